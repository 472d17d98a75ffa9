// The desktop channel SDK sandbox; see DesktopChannelSdk.h.
#include "game/platform/DesktopChannelSdk.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "game/core/DelayCallAction.h"
#include "game/data/GameDataManager.h"

namespace {
using Log = engine::Log;

void LogRequest(const std::string& line) {
    Log::Info("[channel-sdk] " + line);
}

// Product names come from the table; quoted so a space cannot fake another field.
std::string Quoted(const std::string& text) {
    // Dumping a JSON string adds the quotes and escapes inner ones, so a "b" is logged as "a
    // \"b\"" and stays one field on one line.
    return nlohmann::json(text).dump();
}
}  // namespace

DesktopChannelSdk::DesktopChannelSdk(Mode mode, bool exitUnhandled)
    : m_Mode(mode), m_ExitUnhandled(exitUnhandled) {}

// The cast gives null both when no SDK is installed and when the installed one is another class,
// so callers need one check for both.
DesktopChannelSdk* DesktopChannelSdk::Current() {
    return dynamic_cast<DesktopChannelSdk*>(ChannelSdkInterface::Current());
}

// Every answer to the game goes through here, so a handler does not run inside the request that
// caused it. Later takes precedence over DelayCallAction; with neither present the answer is
// dropped. The queued lambdas that hold this need the sandbox to outlive them.
void DesktopChannelSdk::Queue(std::function<void()> answer) {
    if (Later) {
        Later(std::move(answer));
        return;
    }
    if (DelayCallAction* tasks = DelayCallAction::Instance())
        tasks->DelayStart(1, std::move(answer));
}

// The one place that changes m_Panel, so the time scale and the view stay in step with it. The
// scale is saved only on entering Exit from another panel: asking for Exit again while it is open
// must not save the 0 set here, or time would stay stopped afterwards.
void DesktopChannelSdk::SetPanel(Panel panel) {
    // The exit question is modal: game time stops under it, so a timed display (the fairground
    // machine's symbols) has not run out when the player stays.
    if (panel == Panel::Exit && m_Panel != Panel::Exit) {
        m_TimeScaleBeforeExit = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.f);
    } else if (m_Panel == Panel::Exit && panel != Panel::Exit) {
        engine::Time::SetTimeScale(m_TimeScaleBeforeExit);
    }
    // Changed before the notification, because a listener that asks OpenPanel must see the new
    // panel.
    m_Panel = panel;
    if (PanelChanged)
        PanelChanged();
}

// What a closing panel gives way to: a request still waiting keeps its panel (the exit panel
// over a payment, then the payment again).
DesktopChannelSdk::Panel DesktopChannelSdk::WaitingPanel() const {
    if (m_PayRequest)
        return Panel::Pay;
    if (m_LoginWaiting)
        return Panel::Login;
    if (m_VideoWaiting)
        return Panel::Video;
    return Panel::None;
}

void DesktopChannelSdk::SetHandlers(Handlers handlers) {
    m_Handlers = std::move(handlers);
}

void DesktopChannelSdk::Init() {
    LogRequest(std::string("init mode=") + (m_Mode == Mode::Auto ? "auto" : "manual") +
               " exit=" + (m_ExitUnhandled ? "unhandled" : "handled"));
}

// ---- login ----

void DesktopChannelSdk::Login() {
    LogRequest("login");
    if (m_Mode == Mode::Auto) {
        // The handler is looked up when the answer is delivered, not when it is queued, so
        // handlers replaced in between receive it. The other answers work the same way.
        Queue([this] {
            if (m_Handlers.onLogin)
                m_Handlers.onLogin({true, false, ""});
        });
        return;
    }
    m_LoginWaiting = true;
    SetPanel(Panel::Login);
}

// Closes the waiting login and queues its answer. A click with nothing waiting is ignored, which
// also stops a double click from answering twice; SwitchAccount is let through because it needs no
// open login.
void DesktopChannelSdk::ChooseLogin(LoginChoice choice) {
    if (!m_LoginWaiting && choice != LoginChoice::SwitchAccount)
        return;
    m_LoginWaiting = false;
    // Closes the panel only if login is the one in front; a switch made from the bar leaves
    // another open panel alone.
    if (m_Panel == Panel::Login)
        SetPanel(WaitingPanel());
    ChannelLoginResult result;
    result.isSuc = choice != LoginChoice::Fail;
    result.isSwitchAccount = choice == LoginChoice::SwitchAccount;
    result.token = result.isSuc ? "sandbox" : "";
    LogRequest(std::string("answer login ") + (result.isSuc ? "success" : "failure") +
               (result.isSwitchAccount ? " switch-account" : ""));
    Queue([this, result] {
        if (m_Handlers.onLogin)
            m_Handlers.onLogin(result);
    });
}

// Reports a logout in both modes without a panel or a waiting state; the game learns of it through
// onLogout on a later frame.
void DesktopChannelSdk::Logout() {
    LogRequest("logout");
    Queue([this] {
        if (m_Handlers.onLogout)
            m_Handlers.onLogout();
    });
}

// ---- payment ----

void DesktopChannelSdk::Pay(const ChannelPayParams& p) {
    LogRequest("pay productName=" + Quoted(p.productName) + " productDesc=" + Quoted(p.productDesc) +
               " productId=" + p.productId + " price=" + std::to_string(p.price) + " coinNum=" +
               std::to_string(p.coinNum) + " buyNum=" + std::to_string(p.buyNum) + " serverId=" + p.serverId +
               " serverName=" + Quoted(p.serverName) + " roleId=" + Quoted(p.roleId) +
               " roleName=" + Quoted(p.roleName) + " roleLevel=" + std::to_string(p.roleLevel) +
               " payNotifyUrl=" + Quoted(p.payNotifyUrl) + " vip=" + p.vip);
    // Must come before the ID is made and before any save: otherwise numbering would restart at 1
    // and the save would replace the stored pending orders.
    LoadOrders();  // the order counter, and the saved orders a new pending one joins
    Order order{p.productId, "sandbox-" + std::to_string(m_NextOrder++)};
    LogRequest("order " + order.orderId + " for product " + order.productId);
    if (m_Mode == Mode::Auto) {
        // Saves for the counter's sake, though nothing became pending. If a later run reused
        // "sandbox-5", the game's record of credited orders would take the new payment for the old
        // one.
        SaveOrders();
        AnswerPay(order, true);
        return;
    }
    // The device shows one payment at a time: a new request leaves the shown one unpaid.
    if (m_PayRequest)
        LeavePending({m_PayRequest->productId, m_PayOrderId});
    // Request and order ID are set as a pair, before SetPanel, so a view refreshed by the panel
    // change can already read the request. Example: with sandbox-1 on screen, a second request
    // moves sandbox-1 to the pending orders and shows sandbox-2.
    m_PayRequest = p;
    m_PayOrderId = order.orderId;
    SaveOrders();
    SetPanel(Panel::Pay);
}

// Answers as JSON text, the form the payment handler takes, for example
// {"orderID":"sandbox-2","productID":"3","success":true}. It does not touch the pending orders;
// FinishOrder removes them.
void DesktopChannelSdk::AnswerPay(const Order& order, bool success) {
    const std::string json =
        nlohmann::json{{"success", success}, {"productID", order.productId}, {"orderID", order.orderId}}
            .dump();
    LogRequest("answer pay " + json);
    Queue([this, json] {
        if (m_Handlers.onPay)
            m_Handlers.onPay(json);
    });
}

// Saves at once, so an order left pending survives the end of the run. The orders must already be
// loaded, which holds because both callers depend on an earlier or current Pay.
void DesktopChannelSdk::LeavePending(Order order) {
    LogRequest("order " + order.orderId + " for product " + order.productId + " left pending");
    m_PendingOrders.push_back(std::move(order));
    SaveOrders();
}

void DesktopChannelSdk::ChoosePay(PayChoice choice) {
    if (!m_PayRequest)
        return;
    // Copied out before the request is cleared. The clearing has to precede WaitingPanel, which
    // would otherwise return Pay again, and it makes a second click find nothing to answer.
    const Order order{m_PayRequest->productId, m_PayOrderId};
    m_PayRequest.reset();
    m_PayOrderId.clear();
    if (m_Panel == Panel::Pay)
        SetPanel(WaitingPanel());
    switch (choice) {
        case PayChoice::Pay:
            AnswerPay(order, true);
            break;
        case PayChoice::Fail:
        case PayChoice::Cancel:
            AnswerPay(order, false);
            break;
        case PayChoice::LeavePending:
            LeavePending(order);
            break;
    }
}

// Takes the first order in the list not yet delivered this run. With sandbox-1 and sandbox-2
// pending, the first call delivers one, the second the other, and a third just logs. The list
// itself is not shortened here. m_Delivered is not saved, so an order the game did not finish can
// be delivered again in the next run.
void DesktopChannelSdk::DeliverPendingOrder() {
    LoadOrders();
    for (const Order& order : m_PendingOrders) {
        if (std::find(m_Delivered.begin(), m_Delivered.end(), order.orderId) != m_Delivered.end())
            continue;
        m_Delivered.push_back(order.orderId);
        AnswerPay(order, true);
        return;
    }
    LogRequest("no pending order to deliver");
}

void DesktopChannelSdk::FinishOrder(const std::string& orderId) {
    LoadOrders();
    const auto found = std::find_if(m_PendingOrders.begin(), m_PendingOrders.end(),
                                    [&](const Order& order) { return order.orderId == orderId; });
    LogRequest("finish order " + orderId);
    // Usual for an order paid straight from the panel or in auto mode: it never joined the pending
    // list, so there is nothing to remove or save.
    if (found == m_PendingOrders.end())
        return;
    m_PendingOrders.erase(found);
    SaveOrders();
}

// Fills the pending orders and the counter from the file, once per run. The flag is set before
// reading, so early returns count as loaded too; a second read would append the same orders again.
void DesktopChannelSdk::LoadOrders() {
    if (m_OrdersLoaded)
        return;
    m_OrdersLoaded = true;
    // The save store's damage rules: a damaged file is kept aside and its last good copy used, so
    // no paid order is dropped without a copy.
    const GameDataManager::SaveRead read = GameDataManager::ReadSaveText(kOrdersFile);
    if (read.text.empty()) {
        if (read.status == GameDataManager::SaveRead::Status::Lost)
            Log::Warning(std::string("[channel-sdk] ") + kOrdersFile +
                         " is damaged; kept aside, no pending orders");
        return;
    }
    // Parsing does not throw; text that is not an object with a "pending" array leaves the list
    // empty and the counter as it was.
    const nlohmann::json doc = nlohmann::json::parse(read.text, nullptr, false);
    const auto orders = doc.is_object() ? doc.find("pending") : doc.end();
    if (orders == doc.end() || !orders->is_array())
        return;
    // The counter only moves up: a saved nextOrder of 7 makes the next ID sandbox-7, while a saved
    // value below the current one is ignored.
    if (const auto next = doc.find("nextOrder"); next != doc.end() && next->is_number_integer())
        m_NextOrder = std::max(m_NextOrder, next->get<long long>());
    std::vector<std::string> unnumbered;  // product numbers saved before orders had IDs
    for (const auto& order : *orders) {
        if (order.is_string())
            unnumbered.push_back(order.get<std::string>());
        else if (order.is_object() && order.value("productID", nlohmann::json()).is_string() &&
                 order.value("orderID", nlohmann::json()).is_string())
            m_PendingOrders.push_back(
                {order["productID"].get<std::string>(), order["orderID"].get<std::string>()});
    }
    // Numbered after the loop, so these follow the orders that have IDs. With no nextOrder saved,
    // products "3" and "5" become sandbox-1 and sandbox-2, and the next payment gets sandbox-3.
    for (std::string& product : unnumbered)
        m_PendingOrders.push_back({std::move(product), "sandbox-" + std::to_string(m_NextOrder++)});
}

// Writes the whole state each time, for example
// {"nextOrder":2,"pending":[{"orderID":"sandbox-1","productID":"3"}]}. Delivered but unfinished
// orders are included, since they are still in the list.
void DesktopChannelSdk::SaveOrders() const {
    if (GameDataManager::IsLeftAlone(kOrdersFile))
        Log::Warning(std::string("[channel-sdk] ") + kOrdersFile +
                     " cannot be read this run; the pending orders stay in memory only");
    nlohmann::json pending = nlohmann::json::array();
    for (const Order& order : m_PendingOrders)
        pending.push_back({{"productID", order.productId}, {"orderID", order.orderId}});
    GameDataManager::WriteSaveText(kOrdersFile,
                                   nlohmann::json{{"pending", pending}, {"nextOrder", m_NextOrder}}.dump());
}

// ---- rewarded video ----

void DesktopChannelSdk::ShowRewardVideo(const ChannelRewardVideoParam& param) {
    LogRequest("rewardVideo itemId=" + std::to_string(param.itemId) +
               " itemCount=" + std::to_string(param.itemCount));
    if (m_Mode == Mode::Auto) {
        // Needed even though no panel opens: ChooseVideo ignores a call when no video waits.
        m_VideoWaiting = true;
        ChooseVideo(VideoChoice::Watched);
        return;
    }
    m_VideoWaiting = true;
    m_VideoLeft = kVideoSeconds;
    SetPanel(Panel::Video);
}

// Ends the video from a button, the countdown or auto mode. Only Watched reports success; closing
// early and having no video look the same to the game and differ in the log.
void DesktopChannelSdk::ChooseVideo(VideoChoice choice) {
    if (!m_VideoWaiting)
        return;
    m_VideoWaiting = false;
    m_VideoLeft = 0.f;
    if (m_Panel == Panel::Video)
        SetPanel(WaitingPanel());
    ChannelRewardVideoParam answer;
    answer.success = choice == VideoChoice::Watched;
    // Indexed by the enum's value, so the names must keep the order of VideoChoice.
    static constexpr const char* kNames[] = {"watched", "closed-early", "no-video"};
    LogRequest(std::string("answer rewardVideo ") + kNames[static_cast<int>(choice)]);
    Queue([this, answer] {
        if (m_Handlers.onRewardVideo)
            m_Handlers.onRewardVideo(answer);
    });
}

void DesktopChannelSdk::Update(float deltaSeconds) {
    // The countdown runs only while the video is in front; under the exit panel it pauses, and it
    // goes on from the same value if the player stays.
    if (!m_VideoWaiting || m_Panel != Panel::Video)
        return;
    m_VideoLeft -= deltaSeconds;
    // ChooseVideo closes the panel and so notifies the view itself; the other branch notifies it
    // to redraw the seconds. From 3 seconds in steps of 0.5, the sixth update gives the answer.
    if (m_VideoLeft <= 0.f)
        ChooseVideo(VideoChoice::Watched);
    else if (PanelChanged)
        PanelChanged();
}

// ---- role data and exit ----

void DesktopChannelSdk::SubmitGameData(const ChannelGameData& d) {
    LogRequest("submitGameData dataType=" + std::to_string(d.dataType) + " roleID=" + Quoted(d.roleID) +
               " roleName=" + Quoted(d.roleName) + " roleLevel=" + d.roleLevel +
               " serverID=" + std::to_string(d.serverID) + " serverName=" + Quoted(d.serverName) +
               " moneyNum=" + std::to_string(d.moneyNum) + " roleCreateTime=" + d.roleCreateTime +
               " roleLevelUpTime=" + d.roleLevelUpTime);
}

void DesktopChannelSdk::Exit(ExitAnswer answer) {
    LogRequest("exit");
    // Answers false, leaving the exit to the game: no panel opens, time is not stopped and the
    // sandbox does not quit the app.
    if (m_ExitUnhandled) {
        Queue([answer = std::move(answer)] {
            if (answer)
                answer(false);
        });
        return;
    }
    // Stored before either path, because ChooseExit treats a missing answer as no exit question
    // waiting.
    m_ExitAnswer = std::move(answer);
    if (m_Mode == Mode::Auto) {
        ChooseExit(true);
        return;
    }
    SetPanel(Panel::Exit);
}

void DesktopChannelSdk::ChooseExit(bool exit) {
    if (!m_ExitAnswer)
        return;
    ExitAnswer answer = std::move(m_ExitAnswer);
    // Cleared explicitly, since a moved-from std::function is left in an unspecified state and the
    // check above relies on it being empty.
    m_ExitAnswer = nullptr;
    if (m_Panel == Panel::Exit)
        SetPanel(WaitingPanel());
    LogRequest(std::string("answer exit ") + (exit ? "exit" : "cancel"));
    // On cancel the stored answer is dropped without being called, so the game hears nothing;
    // closing the panel has already restored the time scale.
    if (!exit)
        return;
    // The SDK handles the exit: it closes the game itself, as the device's would.
    Queue([answer = std::move(answer)] {
        if (answer)
            answer(true);
        // Quits after the answer has run, so the game's own exit work in that callback comes
        // first.
        if (engine::App* app = engine::App::Current())
            app->Quit(0);
    });
}

// The desktop sandbox of the channel SDK, the one the desktop game uses. Each request is logged
// on one line with its fields ("[channel-sdk] pay productId=3 ..."); answers are queued and
// delivered on a later frame, never inside the request. Manual mode (the default) shows a small
// panel, marked as a desktop stand-in, that the player or a script clicks; auto mode answers
// every request with success at once (tests). Nothing paid is granted unless a panel click or
// auto mode says so. Every payment request gets an order ID ("sandbox-N"), returned in its
// answer. Orders left pending are kept in "ChannelSdkSandbox.json" in the data folder, so a
// later run can deliver them (the order-at-start-up path); a delivered order stays there until
// the game finishes it (its credit is saved), so a crash in between cannot lose it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/ChannelSdkInterface.h"

class DesktopChannelSdk : public ChannelSdkInterface {
public:
    enum class Mode { Manual, Auto };
    enum class Panel { None, Login, Pay, Video, Exit };
    enum class LoginChoice { LogIn, SwitchAccount, Fail };
    enum class PayChoice { Pay, Fail, Cancel, LeavePending };
    enum class VideoChoice { Watched, CloseEarly, NoVideo };

    static constexpr float kVideoSeconds = 3.f;  // the stand-in video's countdown
    static constexpr const char* kOrdersFile = "ChannelSdkSandbox.json";

    DesktopChannelSdk(Mode mode, bool exitUnhandled);
    static DesktopChannelSdk* Current();  // the installed SDK when it is this sandbox

    // ---- ChannelSdkInterface ----
    void SetHandlers(Handlers handlers) override;
    void Init() override;
    void Login() override;
    void Logout() override;
    void Pay(const ChannelPayParams& params) override;
    void ShowRewardVideo(const ChannelRewardVideoParam& param) override;
    void SubmitGameData(const ChannelGameData& data) override;
    void Exit(ExitAnswer answer) override;
    void FinishOrder(const std::string& orderId) override;  // drops it from the pending orders

    // ---- the panels' buttons (ChannelSdkSandboxPanel) ----
    void ChooseLogin(LoginChoice choice);
    void ChoosePay(PayChoice choice);
    void ChooseVideo(VideoChoice choice);
    void ChooseExit(bool exit);
    void DeliverPendingOrder();       // the oldest pending order not delivered this run answers success
    void Update(float deltaSeconds);  // the video countdown; called each frame by the panel

    // ---- what the panels show ----
    Panel OpenPanel() const { return m_Panel; }
    const std::optional<ChannelPayParams>& PayRequest() const { return m_PayRequest; }
    float VideoSecondsLeft() const { return m_VideoLeft; }
    struct Order {
        std::string productId;
        std::string orderId;
    };
    const std::vector<Order>& PendingOrders() const { return m_PendingOrders; }
    Mode GetMode() const { return m_Mode; }

    // The panel's view: told after every change of the open panel.
    static inline std::function<void()> PanelChanged;
    // Delivery on a later frame; unset: DelayCallAction's next frame (tests may run it themselves).
    static inline std::function<void(std::function<void()>)> Later;

private:
    void Queue(std::function<void()> answer);
    void SetPanel(Panel panel);
    Panel WaitingPanel() const;
    void AnswerPay(const Order& order, bool success);
    void LeavePending(Order order);
    void LoadOrders();
    void SaveOrders() const;

    Mode m_Mode;
    bool m_ExitUnhandled;
    Handlers m_Handlers;
    Panel m_Panel = Panel::None;
    std::optional<ChannelPayParams> m_PayRequest;
    std::string m_PayOrderId;  // the order ID of m_PayRequest
    bool m_LoginWaiting = false;
    bool m_VideoWaiting = false;
    float m_VideoLeft = 0.f;
    ExitAnswer m_ExitAnswer;
    std::vector<Order> m_PendingOrders;
    std::vector<std::string> m_Delivered;  // order IDs delivered this run, not finished yet
    long long m_NextOrder = 1;
    float m_TimeScaleBeforeExit = 1.f;  // given back when the exit question closes
    bool m_OrdersLoaded = false;
};

// See GameAnalysis.h.
#include "game/shop/GameAnalysis.h"

#include <array>
#include <utility>

#include "engine/platform/Log.h"
#include "game/data/SaveText.h"
#include "game/i18n/LanguageManager.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/shop/IAPLoading.h"
#include "game/shop/IAPManager.h"
#include "game/ui/UIRoot.h"

namespace {

// Names the distribution channel from the package name, passes analytics events to a sink or the
// log, and runs purchases through the channel SDK. Event methods turn their values into text for
// Report. A purchase keeps its callback in s_PaySuccess until the channel answers, while the
// loading display, if present, covers the wait. There is a single slot, so a new purchase replaces
// the callback of the one before.
struct ChannelRow {
    const char* fragment;
    const char* label;
};

// Tested in this order; the first fragment found anywhere in the name wins.
constexpr std::array<ChannelRow, 16> kChannels = {{
    {".nearme.gamecenter", "OPPO"},
    {".vivo", "VIVO"},
    {".huawei", "华为"},
    {".mi", "小米"},
    {".tx", "应用宝"},
    {".uc", "UC"},
    {".mz", "魅族"},
    {".m4399", "4399"},
    {".samsung", "三星"},
    {".baidu", "百度"},
    {".nubia", "努比亚"},
    {".qihoo", "360"},
    {".yyh", "应用汇"},
    {".aibei", "taptap"},
    {".meta", "233游戏"},
    {".lenovo", "联想"},
}};

std::string Lowercase(std::string text) {
    for (char& c : text) {
        // Changes ASCII letters only, whatever the locale, and leaves other bytes as they are. The
        // channel fragments are lowercase, so names must be too.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string CurrentPackageName() {
    return GameAnalysis::PackageName ? GameAnalysis::PackageName()
                                     : AndroidJavaClassMgr::Instance().GetPackageName();
}

}  // namespace

void GameAnalysis::Init() {
    engine::Log::Info("------------渠道-----------> " + GetChannel());
}

std::string GameAnalysis::GetChannel() {
    const std::string name = Lowercase(CurrentPackageName());
    engine::Log::Info("------------渠道----------" + name);
    return ChannelFor(name);
}

std::string GameAnalysis::ChannelFor(std::string packageName) {
    packageName = Lowercase(std::move(packageName));
    for (const ChannelRow& row : kChannels) {
        // Row order decides between several matches: "com.minigame.VIVO" is lowercased and holds
        // both ".vivo" and ".mi", but ".vivo" is tested first and gives "VIVO".
        // "com.keyhole.desktop" matches no row and falls through to the label below.
        if (packageName.find(row.fragment) != std::string::npos)
            return row.label;
    }
    return "其他";
}

void GameAnalysis::Report(const std::string& hook, const std::string& args) {
    // A sink replaces the log line; an event never goes to both.
    if (Sink) {
        Sink(hook, args);
        return;
    }
    engine::Log::Info("analytics " + hook + "(" + args + ")");
}

void GameAnalysis::OnPurchase(const std::string& item, int itemNumber, int priceInVirtualCurrency) {
    Report("OnPurchase",
           item + ", " + std::to_string(itemNumber) + ", " + std::to_string(priceInVirtualCurrency));
}

void GameAnalysis::VideoGetGold() {
    Report("VideoGetGold", "");
}

void GameAnalysis::VideoCanael() {
    Report("VideoCanael", "");
}

void GameAnalysis::AppraiseGetGold() {
    Report("AppraiseGetGold", "");
}

void GameAnalysis::SetUserLevel(int level) {
    Report("SetUserLevel", std::to_string(level));
}

// ---- purchases ----

bool GameAnalysis::IsPurchaseWaiting() {
    ChannelSdkRegister* channel = ChannelSdkRegister::Instance();
    // The channel is asked as well, because it can still be waiting after ResetPurchase has
    // dropped the callback here.
    return static_cast<bool>(s_PaySuccess) || (channel && channel->IsPurchaseWaiting());
}

void GameAnalysis::ResetPurchase() {
    // The callback is dropped without being run; a later answer still stops the loading display
    // and then ends.
    s_PaySuccess = nullptr;
}

void GameAnalysis::IAPBuyProduct_Analysis(int ID, PaySuccess paySuccess) {
    engine::Log::Info("-------开始内购-------");
    // A purchase still waiting is replaced; its order is credited on the late path if paid.
    ChannelSdkRegister* channel = ChannelSdkRegister::Instance();
    // The failure is reported before this method returns, with no loading display started and any
    // earlier callback left in its slot.
    if (!channel) {
        engine::Log::Error("IAPBuyProduct_Analysis: no channel SDK glue; the purchase fails");
        if (paySuccess)
            paySuccess(false, IAPManager::Instance().ResultFor(ID));
        return;
    }
    // A purchase before the overlay was placed still finds its product.
    if (!IAPManager::Instance().IsConfigLoaded())
        IAPManager::Instance().Init();
    // Stored before BuyProduct, so an answer that arrives during that call finds it.
    s_PaySuccess = std::move(paySuccess);
    if (IAPLoading::Instance)
        IAPLoading::Instance->StartLoading();
    channel->BuyProduct(IAPManager::Instance().GetIAPItemByID(ID),
                        [](bool success, const std::string& productNumber) {
                            // Looked up again, since the display may have gone while the purchase
                            // was waiting.
                            if (IAPLoading::Instance)
                                IAPLoading::Instance->StopLoading();
                            if (!s_PaySuccess)
                                return;
                            // The slot is emptied before the call, so the callback can start
                            // another purchase without losing the new callback.
                            PaySuccess call = std::move(s_PaySuccess);
                            s_PaySuccess = nullptr;
                            // The product number arrives as text: "2" becomes 2, and text that
                            // does not parse becomes 0.
                            const int number = SaveText::ParseInt(productNumber).value_or(0);
                            call(success, IAPManager::Instance().ResultFor(number));
                        });
}

// The analytics facade: names the store channel the package was built for and offers the
// hooks the game calls at its economic and progress moments. The game records nothing itself;
// every call goes to one replaceable sink, which by default writes it to the log so scripts can
// check the calls. The package name comes from a seam (the platform layer sets it).
#pragma once

#include <functional>
#include <string>

#include "game/core/IAPResult.h"

class GameAnalysis {
public:
    // ---- seams ----
    // The application's package name; unset: the platform layer's (a stand-in off Android).
    static inline std::function<std::string()> PackageName;
    // Receives each hook call as its name and its arguments joined by ", "; unset: the log line
    // "analytics <Hook>(<args>)".
    static inline std::function<void(const std::string& hook, const std::string& args)> Sink;

    // ---- channel ----
    static void Init();                                      // logs the channel label once at start-up
    static std::string GetChannel();                         // label from the lowercased package name
    static std::string ChannelFor(std::string packageName);  // the table itself

    // ---- purchases ----
    // Starts a purchase of product ID; paySuccess runs once with the answer. A purchase still
    // waiting is replaced: its paySuccess never runs, its order is credited on the late path.
    using PaySuccess = std::function<void(bool success, const IAPResult& result)>;
    static void IAPBuyProduct_Analysis(int ID, PaySuccess paySuccess);
    static bool IsPurchaseWaiting();
    static void ResetPurchase();  // forgets the waiting purchase (tests)

    // ---- hooks ----
    static void OnPurchase(const std::string& item, int itemNumber, int priceInVirtualCurrency);
    static void VideoGetGold();
    static void VideoCanael();
    static void AppraiseGetGold();
    static void SetUserLevel(int level);

private:
    static void Report(const std::string& hook, const std::string& args);
    static inline PaySuccess s_PaySuccess;  // the purchase waiting for its answer
};

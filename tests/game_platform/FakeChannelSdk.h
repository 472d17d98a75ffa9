// A channel SDK for tests: records every request and lets the test answer through the handlers
// the glue registered, whenever it likes (the real SDK answers on a later frame).
#pragma once

#include <vector>

#include "game/platform/ChannelSdkInterface.h"

struct FakeChannelSdk : ChannelSdkInterface {
    Handlers handlers;
    int inits = 0, logins = 0, logouts = 0;
    std::vector<ChannelPayParams> pays;
    std::vector<ChannelRewardVideoParam> videos;
    std::vector<ChannelGameData> gameData;
    std::vector<ExitAnswer> exits;
    std::vector<std::string> finished;  // FinishOrder's order IDs

    void SetHandlers(Handlers h) override { handlers = std::move(h); }
    void Init() override { ++inits; }
    void Login() override { ++logins; }
    void Logout() override { ++logouts; }
    void Pay(const ChannelPayParams& p) override { pays.push_back(p); }
    void ShowRewardVideo(const ChannelRewardVideoParam& p) override { videos.push_back(p); }
    void SubmitGameData(const ChannelGameData& d) override { gameData.push_back(d); }
    void Exit(ExitAnswer answer) override { exits.push_back(std::move(answer)); }
    void FinishOrder(const std::string& orderId) override { finished.push_back(orderId); }

    // ---- answers ----
    void AnswerLogin(bool ok, bool switched = false) { handlers.onLogin({ok, switched, "secret-token"}); }
    void AnswerPay(const std::string& json) { handlers.onPay(json); }
    void AnswerVideo(bool ok) {
        ChannelRewardVideoParam p;
        p.success = ok;
        handlers.onRewardVideo(p);
    }
};

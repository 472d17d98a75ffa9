// What chapter scripts ask of the in-chapter HUD and the hint catalogue (skip offers, the gift
// offer, whether the first hint can be bought). Without a HUD window nothing is offered and the
// tutorial leaves out its hint steps. Main thread only.
#pragma once

#include <functional>
#include <string>

class ChapterHud {
public:
    // Window_Common.ShowSkip(SkipID, callback, still-usable test) and HideSkipBtn.
    static void ShowSkip(const std::string& SkipID, std::function<void()> SkipCallBack,
                         std::function<bool()> IsUsable);
    static void HideSkip();
    // Window_Common.OpenGift; false when there is no HUD window to offer it.
    static bool OpenGift();
    // The hint steps of the tutorial can run: a HUD help button and enough gold for the first hint.
    static bool HintStepsUsable();
};

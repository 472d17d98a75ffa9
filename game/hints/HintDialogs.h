// The common dialogs the hint viewer and the HUD open: not enough gold, the daily video limit,
// and the watch-a-video-for-gold offer. One place, so the screens above stay free of the
// dialog window's details.
#pragma once

class HintDialogs {
public:
    static void GoldNotEnough();  // its OK leads to the store
    static void AdEnough();
    static void ADConfirm(int Num);  // Yes shows a rewarded video; watched: Num gold, one more video counted
};

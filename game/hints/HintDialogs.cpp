// See HintDialogs.h.
#include "game/hints/HintDialogs.h"

#include "engine/platform/Log.h"

void HintDialogs::GoldNotEnough() {
    engine::Log::Info("dialog: not enough gold");
}

void HintDialogs::AdEnough() {
    engine::Log::Info("dialog: daily video limit reached");
}

void HintDialogs::ADConfirm(int Num) {
    engine::Log::Info("dialog: watch a video for " + std::to_string(Num) + " gold");
}

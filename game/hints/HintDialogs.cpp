// See HintDialogs.h.
#include "game/hints/HintDialogs.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/ui/Window_CW.h"

namespace {
// Each notice is logged by name, so a run shows what the player was told.
Window_CW* Dialog(const std::string& what) {
    engine::Log::Info("dialog: " + what);
    Window_CW* dialog = Window_CW::OpenWindow();
    if (!dialog)
        engine::Log::Error("no common dialog for the notice: " + what);
    return dialog;
}
}  // namespace

void HintDialogs::GoldNotEnough() {
    if (Window_CW* dialog = Dialog("not enough gold"))
        dialog->ShowGoldNotEnough();
}

void HintDialogs::AdEnough() {
    if (Window_CW* dialog = Dialog("daily video limit reached"))
        dialog->ShowAdEnough();
}

void HintDialogs::ADConfirm(int Num) {
    if (Window_CW* dialog = Dialog("watch a video for " + std::to_string(Num) + " gold"))
        dialog->ShowADConfirm(Num);
}

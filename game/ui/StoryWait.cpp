// See StoryWait.h.
#include "game/ui/StoryWait.h"

#include <string>
#include <utility>

#include "engine/routines/Routine.h"
#include "game/core/CoroutineManager.h"
#include "game/ui/WindowManager.h"
#include "game/ui/Window_Anim.h"

namespace {

constexpr const char* kTaskName = "StoryWait";

// Existing() may give null, as may FindWindow; both count as not shown, so asking never opens a
// window.
bool Shown(WindowName name) {
    WindowManager* windows = WindowManager::Existing();
    WindowBase* window = windows ? windows->FindWindow(name) : nullptr;
    return window && window->Owner().ActiveInHierarchy();
}

// open is taken by value, so it is kept in the coroutine's frame until the wait ends.
engine::Routine OpenLater(std::function<void()> open) {
    co_await engine::WaitUntil{[] { return !StoryWait::StoryOnScreen(); }};
    open();
}

}  // namespace

bool StoryWait::StoryOnScreen() {
    if (Shown(WindowName::Window_Chat))
        return true;
    // The animation window being active is not enough: with AnimCount() at 0 it does not hold the
    // screen.
    WindowManager* windows = WindowManager::Existing();
    auto* anim = windows ? dynamic_cast<Window_Anim*>(windows->FindWindow(WindowName::Window_Anim)) : nullptr;
    return anim && anim->Owner().ActiveInHierarchy() && anim->AnimCount() > 0;
}

void StoryWait::OpenAfterStory(std::function<void()> open) {
    if (!open)
        return;
    // Null either because the screen is free or because there is no task manager; both open at
    // once instead of dropping the offer.
    CoroutineManager* tasks = StoryOnScreen() ? CoroutineManager::Instance() : nullptr;
    if (!tasks) {
        open();
        return;
    }
    tasks->AddCoroutine(kTaskName, OpenLater(std::move(open)));
}

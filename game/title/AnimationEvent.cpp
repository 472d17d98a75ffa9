// See AnimationEvent.h.
#include "game/title/AnimationEvent.h"

#include "engine/platform/Log.h"
#include "engine/tween/UiTweens.h"
#include "game/core/ChapterNavigation.h"
#include "game/data/ChapterTable.h"
#include "game/data/GameDataManager.h"
#include "game/platform/VeltrixSDK.h"
#include "game/title/Window_Start.h"
#include "game/ui/EndCard.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/WindowManager.h"

KEYHOLE_REGISTER(AnimationEvent) {
    type.Method("Anim1", &AnimationEvent::Anim1);
    type.Method("Anim2", &AnimationEvent::Anim2);
    type.Method("Anim3", &AnimationEvent::Anim3);
    type.Method("Anim4", &AnimationEvent::Anim4);
    type.Method("Anim5", &AnimationEvent::Anim5);
}

namespace {
using engine::Log;

bool StartChat(const char* paragraph, bool isSave) {
    if (!WindowHooks::ChargeStartChat) {
        Log::Error(std::string("animation: no chat window to start paragraph ") + paragraph);
        return false;
    }
    return WindowHooks::ChargeStartChat(paragraph, isSave);
}

void CloseAnimWindow() {
    WindowManager* windows = WindowManager::Existing();
    if (windows && windows->FindWindow(WindowName::Window_Anim))
        windows->CloseWindow(WindowName::Window_Anim);
}
}  // namespace

void AnimationEvent::Anim1() {
    StartChat("4", true);
    CloseAnimWindow();
}

void AnimationEvent::Anim2() {
    CloseAnimWindow();
    // The fairground's ending: on into the chapter the table names after the one being played.
    const ChapterRow* row = ChapterTable::Find(GameDataManager::LastMission());
    if (!row || row->Next < 0) {
        engine::Log::Error("Anim2: the chapter last entered has no next chapter");
        return;
    }
    ChapterNavigation::Go(row->Next, true);
}

void AnimationEvent::Anim3() {
    StartChat("10", true);
    CloseAnimWindow();
}

void AnimationEvent::Anim4() {
    StartChat("14", true);
    CloseAnimWindow();
}

void AnimationEvent::Anim5() {
    // Without the last chat the ending would stop on the animation's last frame for ever.
    if (!StartChat("18", false) || !WindowHooks::SetChatFinish) {
        Log::Warning("animation: chat 18 did not start; the ending goes on without it");
        ClosingSequence();
        return;
    }
    WindowHooks::SetChatFinish(&AnimationEvent::ClosingSequence);
}

void AnimationEvent::ClosingSequence() {
    // The game is finished: kept in the same whole step as the finale's last chat.
    GameDataManager::SetGameCompleted(true);
    UIRoot* root = UIRoot::Instance;
    engine::Image* cover = root ? root->m_LoadingBg.Get() : nullptr;
    auto finish = [] {
        CloseAnimWindow();
        ChapterNavigation::BackToTitle();
        if (UIRoot* r = UIRoot::Instance; r && r->m_LoadingBg)
            r->m_LoadingBg->SetAlpha(0.f);
        if (Window_Start* start = Window_Start::GetWindow())
            start->Btn_CloseMissionPanel();
        // The end card over the title; the title's own close of the ending comes after it.
        EndCard::Show([] {
            if (Window_Start* start = Window_Start::GetWindow()) {
                start->RefreshCompleted();
                if (VeltrixSDK::SdkType() != IAPTYPE::Dravo)
                    start->Btn_Like();
            }
        });
    };
    if (!cover) {
        finish();
        return;
    }
    // The caption on the last frame is the story's last line: it is read before the screen goes black.
    engine::UiTweens::Fade(*cover, 1.f, kCoverSeconds).SetDelay(kLastLineSeconds).OnComplete(finish);
}

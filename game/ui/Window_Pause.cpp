// See Window_Pause.h.
#include "game/ui/Window_Pause.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"

// Freezes game time and pauses the music on opening, then sets both going again on closing,
// calling the advertisement hooks on the way. Init only stretches the background over the screen.
KEYHOLE_REGISTER(Window_Pause) {
    type.Base<WindowBase>();
    type.Field("m_BgTrans", &Window_Pause::m_BgTrans);
}

void Window_Pause::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (m_BgTrans && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(*m_BgTrans, UIRoot::CoverBy::SizeDelta);
}

void Window_Pause::Open() {
    WindowBase::Open();
    // With a scale of 0, anything that runs on scaled time stands still until Close.
    engine::Time::SetTimeScale(0.f);
    engine::Log::Info("---------------游戏暂停了--------------");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PauseBGM();
    WindowHooks::Call(WindowHooks::ShowClueAd, false);
    WindowHooks::Call(WindowHooks::HideBanner);
    IsOpen = true;
}

void Window_Pause::Close() {
    // Sets 1 outright; the scale in force before Open is not remembered.
    engine::Time::SetTimeScale(1.f);
    engine::Log::Info("---------------游戏恢复了--------------");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBGM();
    WindowHooks::Call(WindowHooks::HideClueAd);
    IsOpen = false;
    WindowBase::Close();
}

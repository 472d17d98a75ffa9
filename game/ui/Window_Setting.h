// The settings window: the sound switch (a knob that slides), the language (a press picks the
// next one and every open text follows at once), privacy and terms links, and, opened from a
// chapter, the home, store and links row.
// A hidden button opens the in-game log viewer on its 11th press. Main thread only.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

class Window_Setting : public WindowBase {
    KEYHOLE_COMPONENT(Window_Setting)

public:
    static constexpr float kKnobOffX = 23.f;  // the knob's anchored X with sound off
    static constexpr float kKnobSeconds = 0.25f;
    static constexpr int kLogViewerPresses = 10;  // the press after this many opens the viewer

    // ---- lifecycle ----
    void Init(WindowName Name) override;
    void Open() override;
    void RefreshLanguage();

    // ---- which buttons show ----
    void HomeShow();   // from the title window: privacy row only
    void OtherShow();  // from a chapter: both rows

    // ---- buttons ----
    void Btn_SoundClick();
    void Btn_LanguageClick();
    void Btn_Like();
    void Btn_MoreGame();
    void Btn_Store();
    void Btn_Home();
    void Btn_Privacy();
    void Btn_Terms();
    void Btn_Permission();
    void Btn_LogViewer();
    void Btn_TextSpeedClick();  // slow, normal, fast, instant, in turn
    void Btn_HighlightClick();  // the hotspot highlight on or off
    void Btn_FullscreenClick();

    // ---- state, read freely ----
    int LogPresses() const { return showLogCount; }
    const engine::Tween& SoundTweener() const { return m_SoundTweener; }

    // ---- set in the template ----
    engine::Ref<engine::Image> m_SoundTrigger;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_LanguageTitleText;
    engine::Ref<engine::Text> m_LanguageText;
    engine::Ref<engine::Text> m_SoundTitleText;
    engine::Ref<engine::Text> m_SoundText;
    engine::Ref<engine::SceneObject> m_MaskTrans;
    engine::Ref<engine::SceneObject> m_LanguageBgTrans;
    engine::Ref<engine::SceneObject> m_SoundBtnTrans;
    engine::Ref<engine::SceneObject> m_HorizontalGo;
    engine::Ref<engine::SceneObject> m_PrivacyGo;
    // Option rows: a caption and a plate naming the choice; a plate grows to its text.
    engine::Ref<engine::Text> m_TextSpeedTitleText;
    engine::Ref<engine::Text> m_TextSpeedText;
    engine::Ref<engine::SceneObject> m_TextSpeedBgTrans;
    engine::Ref<engine::Text> m_HighlightTitleText;
    engine::Ref<engine::Text> m_HighlightText;
    engine::Ref<engine::SceneObject> m_HighlightBgTrans;
    engine::Ref<engine::Text> m_FullscreenTitleText;
    engine::Ref<engine::Text> m_FullscreenText;
    engine::Ref<engine::SceneObject> m_FullscreenBgTrans;

private:
    void EnableSoundTrigger();
    void RefreshOptions();  // the option rows' captions and choices, in the current language

    int m_NowLanguage = 0;
    engine::Tween m_SoundTweener;
    int showLogCount = 0;
};

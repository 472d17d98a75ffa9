// The dialogue window: a chat paragraph played line by line over the scene, two portrait sides
// facing each other, a name plate per side, the line typed out character by character and a
// bobbing cursor. A paragraph saved as seen ("WatchChat" + ID in the chapter data) never plays
// again. Lives in the upper window layer, so nothing under it takes clicks; main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

class Window_Chat : public WindowBase {
    KEYHOLE_COMPONENT(Window_Chat)

public:
    static constexpr int kSpeakerCount = 4;
    static constexpr float kCursorY = -50.f;
    static constexpr float kCursorSeconds = 0.5f;
    static constexpr float kPlateSeconds = 0.1f;
    static constexpr float kPlatePadding = 60.f;
    static constexpr const char* kSeenPrefix = "WatchChat";

    // ---- starting chats (static: the window is found or made through WindowManager) ----
    // Starts a paragraph unless it was seen; true when it started. No entry or no window: false.
    static bool ChargeStartChat(const std::string& ParagraphId, bool IsSave);
    // ChargeStartChat, and the callback runs when that chat closes; always true. A paragraph
    // that does not start leaves the callback of a chat already showing alone.
    static bool StartChat(const std::string& ParagraphId, std::function<void()> FinishedCallBack,
                          bool IsSave);
    static void SetFinishCallBack(std::function<void()> FinishedCallBack);

    // ---- window ----
    void Init(WindowName Name) override;
    void Close() override;  // seen flag if saved, clears the sides, hides, then the finish callback

    // ---- button action ----
    void Btn_ContentClick();  // completes the typing, or shows the next line, or closes
    void RefreshLanguage();   // on the bus's RefreshLanguage: names and the line on screen

    // ---- set in the template ----
    engine::Ref<engine::Image> m_MaskImage;
    std::vector<engine::Ref<engine::Image>> m_ChImages;    // side 0, side 1
    std::vector<engine::Ref<engine::Text>> m_ChNameTexts;  // side 0, side 1
    engine::Ref<engine::Text> m_ContentText;
    engine::Ref<engine::SceneObject> m_CursorTrans;
    std::vector<engine::Ref<engine::SceneObject>> m_ChNameBgTrans;  // side 0, side 1

    // ---- state, read freely ----
    std::string m_ParagraphId;
    std::vector<std::string> m_TextsId;
    int m_NowIndex = 0;
    bool m_IsTypeWord = false;
    bool m_IsBegin = false;
    bool m_IsSave = false;
    int m_LastSide = 1;
    static inline std::function<void()> m_FinishedCallBack;
    std::array<std::shared_ptr<engine::Sprite>, kSpeakerCount> m_ChSprites;
    std::array<std::string, kSpeakerCount> m_ChNames;

    float PerWordSpeed() const { return m_PerWordSpeed; }
    const engine::Tween& CursorTween() const { return m_CursorTween; }

protected:
    void OnDestroy() override;

private:
    void TypeLine(engine::Text& content, const std::string& text);  // at the chosen text speed
    void StartParagraph(const std::string& ParagraphId, std::vector<std::string> TextsId, bool IsSave);
    void FillNames();
    engine::Routine Opening();
    void SetContentText();
    int SpeakerOf(const std::string& lineId) const;  // 3 (logged) for an unknown line or index
    void ShowPortrait(int side, int speaker);        // the speaker's sprite in white, or clear without one
    void GreyOrClear(int side);                      // the waiting side: grey with a sprite, clear without
    void SetPlateWidth(int side, float width);       // at once, stopping its tween
    void TweenPlate(int side);                       // to the label's width plus padding
    void StopLine();                                 // typing and the opening step, without completing

    float m_PerWordSpeed = 0.05f;
    engine::Tween m_CursorTween;
    engine::Tween m_TypeTween;
    engine::RoutineHandle m_OpeningRoutine;
    bool m_LanguageSubscribed = false;
};

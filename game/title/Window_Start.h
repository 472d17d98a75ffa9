// The title window: the logo, the play button, the chapter picker (picture, name, lock, arrows),
// and the buttons for settings, store, links, more games and deleting progress. Playing goes
// through the channel login; a chapter starts only when it is unlocked ("Mission" + index).
// Opened at start-up and by BackToStart, closed when a chapter starts. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

class Window_Start : public WindowBase {
    KEYHOLE_COMPONENT(Window_Start)

public:
    static constexpr float kLockShakeSeconds = 0.4f;
    static constexpr float kLockShakeDegrees = 14.f;

    static Window_Start* GetWindow();  // the title window if it was made, else none

    // ---- lifecycle ----
    void Init(WindowName Name) override;
    void Open() override;

    // ---- texts and chapter picker ----
    void RefreshLanguage();  // only when the language in use changed since the last fill
    void RefreshMission(int index);
    void RefreshCompleted();          // the finished-game mark shows while the setting says so
    void Btn_MissionNext(int value);  // the arrows pass -1 and +1; wraps around
    void Btn_MissionClick();          // the chapter picture: start it when unlocked
    void Btn_OpenMissionPanel();      // play: the picker once chapter 1 is finished, else chapter 1
    void Btn_CloseMissionPanel();
    // Through the channel login; then runs once the chapter has started (not if the login fails).
    void StartMission(int index, std::function<void()> then = nullptr);

    // ---- deleting progress ----
    void Btn_DeleteMissionInfo();  // asks, then DeleteSave
    void DeleteSave();             // the selected chapter's files; LastMission -1
    void Btn_DeleteInfos();        // asks, then DeleteInfos
    void DeleteInfos();            // every file and setting except the sound switch

    // ---- other buttons ----
    void Btn_Store();
    void Btn_SettingClick();
    void Btn_Like();
    void Btn_MoreGame();
    void Btn_Restore();
    void Btn_Open_leisureGameSubject();
    void Btn_UnlockAll();  // developer button, shown only with --debug-buttons
    void Btn_AddGold();    // developer button, shown only with --debug-buttons

    // ---- state, read freely ----
    int SelectIndex() const { return m_SelectIndex; }
    int ChapterCount() const { return static_cast<int>(m_MissionSprites.size()); }

    // ---- set in the template ----
    engine::Ref<engine::Image> m_MissionImage;
    engine::Ref<engine::Image> m_MissionLock;
    engine::Ref<engine::Image> m_MoreGameTrigger;
    engine::Ref<engine::Image> m_Next;
    engine::Ref<engine::Image> m_Prev;
    engine::Ref<engine::Text> m_MissionName;
    std::vector<engine::AssetRef<engine::Sprite>> m_MissionSprites;
    engine::Ref<engine::SceneObject> m_BgTrans;
    engine::Ref<engine::SceneObject> m_MaskTrans;
    engine::Ref<engine::SceneObject> m_MissionSelectPanel;
    engine::Ref<engine::Image> m_TitleImage;
    engine::Ref<engine::SceneObject> m_OppoGo;
    engine::Ref<engine::SceneObject> m_DebugGo;  // the developer buttons
    engine::Ref<engine::Text> m_CompletedMark;   // "Completed" under the logo; optional

private:
    void ShowPicture(int index);
    static void OpenFirstBuyIfNotBought();
    void ShowLocked();  // the picker's press on a locked chapter  // waits out an intro and its chat

    engine::Tween m_LockShake;
    int m_SelectIndex = 0;
    int m_NowLanguage = 0;
};

// The one general-purpose dialog: a title, a content text and either an OK button or a
// Yes/Cancel pair. Each Show operation fills it for one purpose, sets the captions and keeps the
// actions its buttons run; several also move gold (rewards, spending, videos, the rating offer).
// A button closes the window first and then runs a copy of its action, so an action may open
// the dialog again. Made from the "Window_CW" template (depth Top); main thread only.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

class Window_CW : public WindowBase {
    KEYHOLE_COMPONENT(Window_CW)

public:
    using Action = std::function<void()>;

    static Window_CW* OpenWindow();  // opens (making it on first use); none without a template

    // ---- lifecycle ----
    void Init(WindowName Name) override;

    // ---- buttons ----
    void Btn_CWYes();     // OK and Yes: sound, close, then the Yes action
    void Btn_CWCancel();  // Cancel: sound, close, then the Cancel action

    // ---- layouts (both clear the actions) ----
    void OpenCWOk();
    void OpenCWYesNo();

    // ---- dialogs ----
    void ShowGoldNotEnough();
    void ShowRewardGold(int Num);  // adds the gold now, not on OK
    void ShowUseGoldConfirm(int ConsumeNum, Action YesCallback);
    void ShowSkipConfirm(int ConsumeNum, Action YesCallback);
    void ShowADConfirm(int Num);
    void ShowAppraiseConfirm(int Num);
    void ShowAdEnough();
    void ShowAdNotReady();
    // The title window's confirmations; Yes runs the deletion it hands over (which checks that
    // the title window still exists).
    void ShowDeleteSave(Action DeleteSave);
    void ShowDeleteAll(Action DeleteInfos);  // the delete-all-progress confirmation
    void ShowConnectionFailed();
    void ShowCongratulation(Action m_SelectFinishCallBack);

    // ---- state, read freely ----
    bool HasYesCallback() const { return static_cast<bool>(m_YesCallback); }
    bool HasCancelCallback() const { return static_cast<bool>(m_CancelCallback); }

    // ---- set in the template ----
    engine::Ref<engine::Text> m_CWTitleText;
    engine::Ref<engine::Text> m_CWContent;
    engine::Ref<engine::Text> m_CWOKText;
    engine::Ref<engine::Text> m_CWYesText;
    engine::Ref<engine::Text> m_CWNoText;
    engine::Ref<engine::SceneObject> m_CWYNGo;
    engine::Ref<engine::SceneObject> m_CWOkGo;
    engine::Ref<engine::SceneObject> m_MaskTrans;

private:
    void SetTitle(const std::string& text);
    void SetContent(const std::string& text);
    void RewardVideoResult(int Num, bool success);
    void RatingReward(int Num);

    Action m_YesCallback;
    Action m_CancelCallback;
};

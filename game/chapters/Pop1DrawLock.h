// Chapter 1's desk drawer: four picture dials whose code is the four dish signs. Opened, the
// drawer slides out with the red stone and the turnip; left locked, the tutorial points at it.
// The chat window and the tutorial guide reach it through the two seams below.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/locks/LockSpriteBase.h"

class Pop1DrawLock : public LockSpriteBase {
    KEYHOLE_COMPONENT(Pop1DrawLock)

public:
    static constexpr const char* kLeftLockedChat = "31";

    void OpenInit() override;  // the dials' solved state, then the drawer out at (0, -135)
    void LockOpen() override;  // the lock opens, then the drawer slides to y = -134 over 0.5 s
    void Close() override;     // left locked: chat "31", then the guide's click on the drawer

    // ---- seams tests replace (unset: the chat window and the tutorial guide) ----
    // Window_Chat.StartChat(ParagraphId, FinishedCallBack, IsSave)
    static inline std::function<void(const std::string& ParagraphId, std::function<void()> FinishedCallBack,
                                     bool IsSave)>
        StartChat;
    // The tutorial guide's click circle: position, radius, guide name, guide type (Mission1.GuideClick).
    static inline std::function<void(engine::Vec2 pos, float radius, const std::string& name, int type)>
        ShowGuideClick;

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_OpenTrans;  // the drawer
};

// See Pop1DrawLock.h.
#include "game/chapters/Pop1DrawLock.h"

#include <string_view>

#include "engine/reflect/ReadContext.h"
#include "engine/tween/ObjectTweens.h"
#include "game/chapters/Mission1.h"
#include "game/chat/Window_Chat.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/MissionBase.h"

namespace {
// ---- declared flags (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kReads[] = {"OpenM1DrawLock"};
constexpr ChapterFlags kFlags{{}, kReads, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
// One constant serves both the template check below and the flag test in Close, so the two can't
// drift apart.
constexpr OperationFlag kOperation = Flag("OpenM1DrawLock");
}  // namespace

KEYHOLE_REGISTER(Pop1DrawLock) {
    ChapterFlagsRegistry::Declare("Pop1DrawLock", kFlags);
    type.Base<LockSpriteBase>();
    type.Field("m_OpenTrans", &Pop1DrawLock::m_OpenTrans);
    // Close tests kOperation, not the name stored in the template. A template naming another
    // operation is therefore reported as an error on reading, since the chat would follow the
    // wrong flag.
    type.Check([](const Pop1DrawLock& lock, engine::ReadContext& context) {
        if (lock.m_OpreationName != kOperation.Name()) {
            engine::ReadContext::Scope scope(context, "m_OpreationName");
            context.Error("the drawer lock's operation must be \"" + kOperation.Text() + "\"");
        }
    });
}

void Pop1DrawLock::OpenInit() {
    LockSpriteBase::OpenInit();
    // Places the drawer in its open position at once; the sliding version is in LockOpen.
    if (engine::SceneObject* drawer = m_OpenTrans.Get())
        drawer->Rect().SetAnchoredPosition({0.f, -135.f});
}

void Pop1DrawLock::LockOpen() {
    // Tested before the base call, so a repeated call neither runs the base opening again nor
    // restarts the slide.
    if (m_LockOpend)
        return;
    LockSpriteBase::LockOpen();
    if (engine::SceneObject* drawer = m_OpenTrans.Get())
        engine::ObjectTweens::MoveAnchoredY(*drawer, -134.f, 0.5f);
}

void Pop1DrawLock::Close() {
    LockSpriteBase::Close();
    if (FlagDone(kOperation))
        return;
    // Closed on the way out of the chapter (all popups close): no chat over the title screen.
    for (const engine::SceneObject* up = Owner().Parent(); up; up = up->Parent()) {
        // The chapter is recognised by its MissionBase component somewhere above this popup. If
        // only the popup closes, the chapter is still active, the walk reaches the root and the
        // chat goes ahead.
        if (up->GetComponent<MissionBase>() && !up->ActiveInHierarchy())
            return;
    }
    // Captures nothing, so it can still run after this popup is closed, when the chat calls it.
    auto guide = [] {
        if (ShowGuideClick)
            ShowGuideClick({382.f, 262.f}, 60.f, "Guide4", 0);
        else
            Mission1::GuideClick({382.f, 262.f}, "Guide4", nullptr);
    };
    if (StartChat)
        StartChat(kLeftLockedChat, std::move(guide), true);
    else
        Window_Chat::StartChat(kLeftLockedChat, std::move(guide), true);
}

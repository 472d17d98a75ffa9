// Base of every puzzle lock: a bag popup whose trigger images feed the subclass's check. It owns
// what all locks share: the opened flag in the chapter save (m_OpreationName), wiring trigger j to
// Btn_TriggerClick(j), the closed-to-open picture change described by seven image lists, removing
// used items and closing itself once open. Needs the save store, the bag window and the mission
// manager; the HUD's skip button and the chat window reach it through the seams below.
//
// Seams for other screens:
//   - Skip (HUD): call LockOpen() on the lock on top (MissionManager::m_OpenedPops.back(), cast);
//     IsLockOpend() tells whether an offer still makes sense. LockOpen on an open lock does nothing.
//     LockBase::HideSkipBtn is called at the end of every opening; the HUD sets it.
//   - Lock chat (ComponentLockChat): read IsLockOpend() when enabled; then either poll it each frame
//     or AddOpenedListener(watcher, callback): the callback runs once, right after the lock opens in
//     play, and only while `watcher` still exists; RemoveOpenedListeners(watcher) withdraws them (a
//     watcher that is disabled and enabled again adds one anew). A lock restored open (OpenInit)
//     calls no listener.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/mission/BagPopBase.h"

class LockBase : public BagPopBase {
    KEYHOLE_COMPONENT(LockBase)

public:
    // ---- in slot order (after the popup's) ----
    void Init(const std::vector<std::string>& itemName) override;  // OpenInit or CloseInit, then the popup's
    virtual void OpenInit();   // the solved state at once: no fades, nothing saved, no close
    virtual void CloseInit();  // trigger j's button calls Btn_TriggerClick(j)
    virtual void LockOpen();   // records the flag and shows the open state; once only
    virtual void Btn_TriggerClick(int index) = 0;

    // ---- state ----
    bool IsLockOpend() const { return m_LockOpend; }

    // ---- seams ----
    static inline std::function<void()> HideSkipBtn;  // the HUD's skip button; unset: nothing
    // Runs `callback` once after this lock opens in play, unless `watcher` is gone by then.
    void AddOpenedListener(const engine::Component& watcher, std::function<void()> callback);
    void RemoveOpenedListeners(const engine::Component& watcher);  // e.g. when the watcher is disabled

    // ---- data checks ----
    // Faults in the lock's data that would break it at run time. The bundle build rejects a template
    // with any (warnings are only logged); at run time a lock with faults logs them and ignores clicks.
    virtual void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const;

    // ---- set in the template ----
    std::string m_OpreationName;
    bool m_CompleteClose = false;
    std::vector<std::string> m_DeleteItemNames;
    std::vector<engine::Ref<engine::Image>> m_Triggers;
    std::vector<engine::Ref<engine::Image>> m_HideImages;
    std::vector<engine::Ref<engine::Image>> m_RayCastFalseImages;
    std::vector<engine::Ref<engine::Image>> m_ShowImages;
    std::vector<engine::Ref<engine::Image>> m_RayCastTrueImages;
    std::vector<engine::Ref<engine::Image>> m_InVisiableImages;
    std::vector<engine::Ref<engine::Image>> m_VisiableImages;

protected:
    // False when the lock is open, or (each fault logged) its data is broken or `index` names no trigger.
    bool ClickUsable(int index);
    engine::Image* Trigger(std::size_t index) const;
    static bool SameKey(const std::vector<int>& key, const std::vector<int>& answer);
    // A solved arrangement restored without the opened flag (the game stopped between the two
    // writes): records the flag and opens, but does not close the popup it is building.
    void OpenFoundSolved();

    bool m_LockOpend = false;

private:
    void ShowOpened(bool fade);  // the opened pictures, faded in play or at once on restore
    struct OpenedListener {
        engine::Ref<const engine::Component> watcher;
        std::function<void()> callback;
    };
    std::vector<OpenedListener> m_OpenedListeners;
};

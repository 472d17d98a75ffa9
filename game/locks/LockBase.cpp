// See LockBase.h.
#include "game/locks/LockBase.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/bag/Window_Bag.h"
#include "game/core/CoroutineManager.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"

// Runs a popup lock that is solved once and remembered under m_OpreationName. Init either restores
// the solved look or connects the trigger buttons to Btn_TriggerClick. LockOpen is the single way
// to solve it: it saves, removes used items, switches the images, may schedule closing the popup
// and then tells the listeners. m_LockOpend, set by ShowOpened, keeps later clicks and repeated
// openings from having any effect. CheckData serves both the content check registered here and
// ClickUsable at play time.
KEYHOLE_REGISTER(LockBase) {
    type.Base<BagPopBase>();
    type.Field("m_OpreationName", &LockBase::m_OpreationName);
    type.Field("m_CompleteClose", &LockBase::m_CompleteClose);
    type.Field("m_DeleteItemNames", &LockBase::m_DeleteItemNames);
    type.Field("m_Triggers", &LockBase::m_Triggers);
    type.Field("m_HideImages", &LockBase::m_HideImages);
    type.Field("m_RayCastFalseImages", &LockBase::m_RayCastFalseImages);
    type.Field("m_ShowImages", &LockBase::m_ShowImages);
    type.Field("m_RayCastTrueImages", &LockBase::m_RayCastTrueImages);
    type.Field("m_InVisiableImages", &LockBase::m_InVisiableImages);
    type.Field("m_VisiableImages", &LockBase::m_VisiableImages);
    type.ReadOnly("m_LockOpend", &LockBase::IsLockOpend);
    type.Method("LockOpen", &LockBase::LockOpen);
    type.Method("Btn_TriggerClick", &LockBase::Btn_TriggerClick);
    type.Check([](const LockBase& lock, engine::ReadContext& context) {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        lock.CheckData(errors, warnings);
        for (const std::string& e : errors) context.Error(e);
        for (const std::string& w : warnings)
            engine::Log::Warning(context.file + ": " + context.object + ": " + w);
    });
}

namespace {
// References that point to no image are skipped, so a list with gaps still applies to the rest.
void SetRaycast(const std::vector<engine::Ref<engine::Image>>& images, bool value) {
    for (const auto& image : images) {
        if (image)
            image->SetRaycastTarget(value);
    }
}
}  // namespace

// An empty name counts as not yet opened, without a lookup. The base class's Init runs last in
// both cases, after the lock's own state is set.
void LockBase::Init(const std::vector<std::string>& itemName) {
    if (!m_OpreationName.empty() && GameDataManager::GetOpreationData(m_OpreationName))
        OpenInit();
    else
        CloseInit();
    BagPopBase::Init(itemName);
}

// `fade` is true when the player has just solved the lock and false when a saved solution is
// restored. It affects only m_HideImages and m_ShowImages; the other lists are handled the same
// way in both cases.
void LockBase::ShowOpened(bool fade) {
    SetRaycast(m_Triggers, false);
    for (const auto& image : m_HideImages) {
        if (image && fade)
            Extension::Hide(*image);
        else if (image)
            Extension::InVisiable(*image);
    }
    for (const auto& image : m_ShowImages) {
        if (image && fade)
            Extension::Show(*image);
        else if (image)
            Extension::Visiable(*image);
    }
    for (const auto& image : m_VisiableImages) {
        if (image)
            Extension::Visiable(*image);
    }
    for (const auto& image : m_InVisiableImages) {
        if (image)
            Extension::InVisiable(*image);
    }
    // The order decides for images in several lists: a trigger that is also in m_RayCastTrueImages
    // ends up clickable, and one in both raycast lists does not.
    SetRaycast(m_RayCastTrueImages, true);
    SetRaycast(m_RayCastFalseImages, false);
    m_LockOpend = true;
}

// Restores only the look: nothing is saved or deleted, no listener is called and the triggers get
// no click handlers.
void LockBase::OpenInit() {
    ShowOpened(false);
}

void LockBase::CloseInit() {
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        engine::Image* trigger = Trigger(j);
        engine::Button* button = trigger ? trigger->Owner().GetComponent<engine::Button>() : nullptr;
        if (!button)
            continue;  // reported by CheckData
        // The handler may outlive the lock, so it holds a reference and tests it on each click
        // instead of keeping a bare pointer.
        engine::Ref<LockBase> self(this);
        // Captured by value, so each button keeps its own trigger number after the loop has moved
        // on.
        const int index = static_cast<int>(j);
        button->AddListener([self, index] {
            if (LockBase* lock = self.Get())
                lock->Btn_TriggerClick(index);
        });
    }
}

void LockBase::LockOpen() {
    // The skip, a subclass's check, a strip's move and chapter scripts may all get here; an open
    // lock must not save again, delete a second item of the same name or close a second popup.
    if (m_LockOpend)
        return;
    // Without a name the lock still opens for now, but Init will find it closed the next time.
    if (m_OpreationName.empty())
        engine::Log::Error("lock " + Owner().Path() + " has no m_OpreationName; its opening is not saved");
    else
        GameDataManager::SaveOperationData(m_OpreationName);
    if (!m_DeleteItemNames.empty()) {
        // Fetched only when there is something to delete; without a bag the items are left alone
        // and the opening goes on.
        Window_Bag* bag = OperationBase::Bag();
        for (const std::string& name : m_DeleteItemNames) {
            if (bag)
                bag->DeleteItem(name);
        }
    }
    // Sets m_LockOpend, so a listener below that calls LockOpen again returns at once.
    ShowOpened(true);
    if (m_CompleteClose) {
        if (CoroutineManager* host = CoroutineManager::Instance()) {
            engine::Ref<LockBase> self(this);
            host->DelayStart(1, [self] {
                // Only while this lock is still the popup on top: otherwise another popup would close.
                MissionManager* missions = MissionManager::Existing();
                LockBase* lock = self.Get();
                // The empty test must come before back(), which is undefined on an empty vector.
                if (!lock || !missions || missions->m_OpenedPops.empty() ||
                    missions->m_OpenedPops.back().Get() != lock)
                    return;
                missions->ClosePop();
            });
        }
    }
    // Optional callback; a lock that was given none skips this step.
    if (HideSkipBtn)
        HideSkipBtn();
    // Moved out first: a listener may add listeners or open other locks.
    std::vector<OpenedListener> listeners = std::move(m_OpenedListeners);
    // A moved-from vector has no guaranteed content; clearing it makes sure no old listener stays
    // behind.
    m_OpenedListeners.clear();
    for (OpenedListener& listener : listeners) {
        // A listener whose watcher is gone is dropped without being called, since its callback may
        // refer to that watcher.
        if (listener.watcher && listener.callback)
            listener.callback();
    }
}

// Add before the lock opens: the callback runs once, from LockOpen, and is then discarded.
// Restoring a saved solution does not call it.
void LockBase::AddOpenedListener(const engine::Component& watcher, std::function<void()> callback) {
    m_OpenedListeners.push_back({engine::Ref<const engine::Component>(&watcher), std::move(callback)});
}

// Also clears out entries whose watcher no longer exists, whoever added them.
void LockBase::RemoveOpenedListeners(const engine::Component& watcher) {
    std::erase_if(m_OpenedListeners, [&watcher](const OpenedListener& listener) {
        return !listener.watcher || listener.watcher.Get() == &watcher;
    });
}

// Only appends to `errors`, so the caller passes an empty list if it wants this lock's problems
// alone. The warnings list is left untouched here.
void LockBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>&) const {
    if (m_OpreationName.empty())
        errors.push_back("m_OpreationName is empty: the opening could not be saved");
    else if (m_OpreationName == Owner().Name())
        errors.push_back("m_OpreationName \"" + m_OpreationName +
                         "\" is also the popup's object name, which the popup saves when it opens: "
                         "opening it would count as solving it");
    // Each trigger gets its own error with its index, and a missing image is told apart from an
    // image without a Button.
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        const engine::Image* trigger = m_Triggers[j].Get();
        if (!trigger)
            errors.push_back("m_Triggers[" + std::to_string(j) + "] names no image");
        else if (!trigger->Owner().GetComponent<engine::Button>())
            errors.push_back("m_Triggers[" + std::to_string(j) + "] (" + trigger->Owner().Name() +
                             ") has no Button to click");
    }
}

// Gate for a trigger click: an open lock refuses silently, while a wrongly set up one logs every
// problem and refuses.
bool LockBase::ClickUsable(int index) {
    if (m_LockOpend)
        return false;  // its triggers take no clicks; a click sent by name changes nothing either
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    CheckData(errors, warnings);
    // The negative test comes first, because a negative index cast to an unsigned type would
    // become huge. With four triggers, 0 to 3 are accepted.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Triggers.size())
        errors.push_back("trigger " + std::to_string(index) + " does not exist");
    for (const std::string& e : errors)
        engine::Log::Error("lock " + Owner().Path() + ": " + e + "; the click is ignored");
    return errors.empty();
}

// Returns null both for an index past the end and for a reference that names no image, so callers
// need one test.
engine::Image* LockBase::Trigger(std::size_t index) const {
    return index < m_Triggers.size() ? m_Triggers[index].Get() : nullptr;
}

// Opens the lock but leaves its popup up. LockOpen reads m_CompleteClose before it returns, so the
// flag can be put back right after; saving, item removal and listeners work as usual.
void LockBase::OpenFoundSolved() {
    const bool close = m_CompleteClose;
    m_CompleteClose = false;
    LockOpen();
    m_CompleteClose = close;
}

// Length and order both count: {1, 2} matches neither {2, 1} nor {1, 2, 3}.
bool LockBase::SameKey(const std::vector<int>& key, const std::vector<int>& answer) {
    return key == answer;
}

// Locks on a chapter screen: the chapter fixture (save folder, UI root, mission manager, bag) plus
// building one lock from a small template under the popup frame and clicking its triggers through
// their buttons, as a player's click would reach them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/locks/LockBase.h"
#include "tests/game_mission/ChapterFixture.h"

// A lock template: `type` and its fields, `count` triggers T0..T(count-1) with buttons, and any
// extra children (JSON objects, comma-separated).
inline std::string LockJson(const std::string& type, const std::string& fields, int count,
                            const std::string& extraChildren = "", const std::string& name = "Lock") {
    std::string triggers;
    std::string children;
    for (int i = 0; i < count; ++i) {
        const std::string t = "T" + std::to_string(i);
        triggers += std::string(i ? "," : "") + "\"@" + t + ":Image\"";
        children += std::string(i ? "," : "") + "{\"name\": \"" + t +
                    "\", \"components\": [{\"type\": \"Image\"}, {\"type\": \"Button\"}]}";
    }
    if (!extraChildren.empty())
        children += std::string(count ? "," : "") + extraChildren;
    return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"" + type +
           "\", \"m_OpreationName\": \"Open" + name + "\", \"m_Triggers\": [" + triggers + "]" +
           (fields.empty() ? "" : ", " + fields) + "}], \"children\": [" + children + "]}";
}

class LockFixture : public ChapterFixture {
protected:
    template <class T = LockBase>
    T* Make(const std::string& json, bool init = true) {
        auto templ = Parse("Lock", json);
        if (!templ)
            return nullptr;
        engine::SceneObject* object = templ->Instantiate(m_Missions->m_PopPanel.Get());
        EXPECT_TRUE(object);
        if (!object)
            return nullptr;
        T* lock = object->GetComponent<T>();
        EXPECT_TRUE(lock) << json;
        if (lock && init)
            lock->Init({});
        return lock;
    }
    static engine::SceneObject& Child(LockBase& lock, const std::string& path) {
        engine::SceneObject* found = lock.Owner().Find(path);
        EXPECT_TRUE(found) << path;
        return *found;
    }
    template <class C>
    static C* Get(LockBase& lock, const std::string& path) {
        return Child(lock, path).GetComponent<C>();
    }
    static void Press(LockBase& lock, int trigger) {
        Get<engine::Button>(lock, "T" + std::to_string(trigger))->Press();
    }
    // Clicks each trigger in turn; returns the 1-based click after which the lock was first open, 0 if never.
    int PressAll(LockBase& lock, const std::vector<int>& triggers) {
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            Press(lock, triggers[i]);
            Frames(12);  // every 0.1 s step has ended
            if (lock.IsLockOpend())
                return static_cast<int>(i + 1);
        }
        return 0;
    }
};

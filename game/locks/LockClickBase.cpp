// See LockClickBase.h.
#include "game/locks/LockClickBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/UiTweens.h"

KEYHOLE_REGISTER(LockClickBase) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockClickBase::m_Key);
    type.ReadOnly("m_MyKey", &LockClickBase::MyKey);
}

void LockClickBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    m_MyKey += std::to_string(index);
    // At least as long, not exactly: an index of 10 or more adds two characters and could jump
    // past the key's length, after which the entry would never be compared or reset again.
    if (m_MyKey.size() < m_Key.size())
        return;
    if (m_MyKey == m_Key) {
        LockOpen();
        return;
    }
    m_MyKey.clear();
    Flash();
}

void LockClickBase::Flash() {
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        engine::Image* trigger = Trigger(j);
        if (!trigger)
            continue;
        trigger->SetRaycastTarget(false);
        engine::Ref<engine::Image> image(trigger);
        engine::Ref<LockClickBase> self(this);
        engine::UiTweens::Colorize(*trigger, engine::Color{0.f, 0.f, 0.f, 1.f}, kFlashStepSeconds)
            .SetLoops(kFlashLoops, engine::LoopType::Yoyo)
            .OnComplete([image, self] {
                // A skip during the flash opened the lock: its triggers stay off.
                const LockClickBase* lock = self.Get();
                if (!lock || lock->m_LockOpend)
                    return;
                if (engine::Image* target = image.Get())
                    target->SetRaycastTarget(true);
            });
    }
}

void LockClickBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    if (m_Key.empty())
        errors.push_back("m_Key is empty: any first click would open the lock");
    if (m_Key.find_first_not_of("0123456789") != std::string::npos)
        errors.push_back("m_Key \"" + m_Key + "\" may hold only the digits of trigger indices");
}

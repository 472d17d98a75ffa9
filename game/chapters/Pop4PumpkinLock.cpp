// See Pop4PumpkinLock.h.
#include "game/chapters/Pop4PumpkinLock.h"

#include <string>

#include "engine/reflect/ReadContext.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Extension.h"

KEYHOLE_REGISTER(Pop4PumpkinLock) {
    type.Base<LockSpriteBase>();
    type.Field("m_HummerImage", &Pop4PumpkinLock::m_HummerImage);
    type.Field("m_CageImage", &Pop4PumpkinLock::m_CageImage);
    type.Field("m_CageOpenImage", &Pop4PumpkinLock::m_CageOpenImage);
    type.Check([](const Pop4PumpkinLock& lock, engine::ReadContext& context) {
        if (lock.m_OpreationName != kLock1 && lock.m_OpreationName != kLock2) {
            engine::ReadContext::Scope scope(context, "m_OpreationName");
            context.Error(std::string("a pumpkin lock's operation is \"") + kLock1 + "\" or \"" + kLock2 +
                          "\"");
        }
    });
}

bool Pop4PumpkinLock::BothOpen() {
    return GameDataManager::GetOpreationData(kLock1) && GameDataManager::GetOpreationData(kLock2);
}

bool Pop4PumpkinLock::HammerFree() {
    return BothOpen() && !GameDataManager::GetOpreationData(kHammerTaken);
}

void Pop4PumpkinLock::ShowCageOpen(bool fade) {
    if (m_CageImage) {
        if (fade)
            Extension::Hide(*m_CageImage);
        else
            Extension::InVisiable(*m_CageImage);
    }
    if (m_CageOpenImage) {
        if (fade)
            Extension::Show(*m_CageOpenImage);
        else
            Extension::Visiable(*m_CageOpenImage);
    }
}

void Pop4PumpkinLock::OpenInit() {
    LockSpriteBase::OpenInit();
    if (BothOpen())
        ShowCageOpen(false);
    if (HammerFree() && m_HummerImage)
        Extension::Visiable(*m_HummerImage, true);
}

void Pop4PumpkinLock::LockOpen() {
    if (m_LockOpend)
        return;
    LockSpriteBase::LockOpen();
    if (BothOpen())
        ShowCageOpen(true);
    if (HammerFree() && m_HummerImage)
        Extension::Show(*m_HummerImage, true);
}

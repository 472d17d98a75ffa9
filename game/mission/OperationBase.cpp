// See OperationBase.h.
#include "game/mission/OperationBase.h"

#include "engine/platform/Log.h"
#include "engine/reflect/MethodInfo.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

// Gives puzzle steps their common ground: a saved number, the test for a needed item, access to
// the bag and calls into the current chapter. A pointer click first leaves its position with the
// bag and then goes to the derived class's Click. m_OperationName is the key for both reading and
// writing, so two steps of a chapter with the same name would share one state.
KEYHOLE_REGISTER(OperationBase) {
    type.Field("m_OperationName", &OperationBase::m_OperationName);
    type.Field("m_NeedItemName", &OperationBase::m_NeedItemName);
    type.Field("m_FloatingTextId", &OperationBase::m_FloatingTextId).TextId();
    type.Field("m_ItemDestroy", &OperationBase::m_ItemDestroy);
}

int OperationBase::GetValue() const {
    return GameDataManager::GetMissionData(m_OperationName, 0);
}

void OperationBase::SetValue(int value) {
    GameDataManager::SaveMissionData(m_OperationName, std::to_string(value));
}

void OperationBase::OnPointerClick(const engine::PointerEventData& eventData) {
    if (Window_Bag* bag = Bag())
        bag->m_PointerPosition = eventData.position;
    Click();
}

// No chapter, an empty name, an unknown method and a method that takes a parameter all end in
// false, so a step without a hook can call this freely. The parameter check comes before Invoke,
// which passes no argument.
bool OperationBase::CallHook(const std::string& name) {
    MissionManager* missions = MissionManager::Existing();
    MissionBase* chapter = missions ? missions->m_MissionNow.Get() : nullptr;
    if (!chapter || name.empty())
        return false;
    const engine::MethodInfo* method = engine::reflect::FindMethod(*chapter, name);
    if (!method || method->param != engine::ParamKind::None)
        return false;
    return engine::reflect::Invoke(*chapter, name);
}

Window_Bag* OperationBase::Bag() {
    WindowManager* windows = WindowManager::Existing();
    return windows ? dynamic_cast<Window_Bag*>(windows->FindWindow(WindowName::Window_Bag)) : nullptr;
}

// More than a test: with m_ItemDestroy set, passing also uses up the selected item. A missing bag
// window counts as the item not being selected.
bool OperationBase::PassNeedItem() {
    if (m_NeedItemName.empty())
        return true;
    Window_Bag* bag = Bag();
    if (!bag || !bag->IsSelect(m_NeedItemName)) {
        if (!m_FloatingTextId.empty() && UIRoot::Instance)
            UIRoot::Instance->ShowTop(m_FloatingTextId);
        return false;
    }
    if (m_ItemDestroy)
        bag->UseItem(true);
    return true;
}

void OperationBase::GiveItem(const std::string& name) {
    Window_Bag* bag = Bag();
    if (!bag) {
        engine::Log::Error("operation cannot give " + name + ": there is no bag window");
        return;
    }
    bag->GetItemByName(name, true, true);
}

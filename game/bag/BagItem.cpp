// See BagItem.h.
#include "game/bag/BagItem.h"

#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/ui/UIRoot.h"

// Shows one item at a time and turns its presence into what the slot displays and whether it
// accepts clicks. The window calls Init once to wire the slot, then Refresh and Clear as items
// come and go. Clicks travel back through Btn_ItemClick to the window, which answers with Select
// and UnSelect.
KEYHOLE_REGISTER(BagItem) {
    type.Field("m_Trigger", &BagItem::m_Trigger);
    type.Field("m_Icon", &BagItem::m_Icon);
    type.Field("m_Select", &BagItem::m_Select);
    type.Method("Btn_ItemClick", &BagItem::Btn_ItemClick);
}

namespace {
constexpr float kSelectedScale = 1.25f;
}

void BagItem::Init(Window_Bag& bag) {
    m_Bag = &bag;
    if (engine::Image* icon = m_Icon.Get()) {
        m_IconTrans = &icon->Owner();
        m_OutLine = icon->Owner().GetComponent<engine::Outline>();
    }
}

void BagItem::Refresh(const ItemInfo& info) {
    m_Info = info;
    // The icon image is not switched on here; Window_Bag::GetItem does that at once, or when the
    // flying icon lands.
    if (engine::Image* icon = m_Icon.Get())
        icon->SetSprite(info.m_Sprite);
    if (engine::Image* trigger = m_Trigger.Get())
        trigger->SetRaycastTarget(true);
    // Window_Bag::RemoveItem may have hidden this slot while the bag was over its visible count.
    if (!Owner().ActiveSelf())
        Owner().SetActive(true);
}

void BagItem::Clear() {
    m_Info.reset();
    if (engine::Image* icon = m_Icon.Get())
        icon->SetEnabled(false);
    if (engine::Image* trigger = m_Trigger.Get())
        trigger->SetRaycastTarget(false);
}

void BagItem::Select() {
    if (engine::Outline* outline = m_OutLine.Get())
        outline->SetEnabled(true);
    if (engine::Image* frame = m_Select.Get())
        frame->SetEnabled(true);
    if (engine::SceneObject* icon = m_IconTrans.Get())
        icon->Rect().SetLocalScale({kSelectedScale, kSelectedScale});
    if (m_Info && UIRoot::Instance)
        UIRoot::Instance->ShowTop(m_Info->m_ItemName);
}

void BagItem::UnSelect() {
    if (engine::Outline* outline = m_OutLine.Get())
        outline->SetEnabled(false);
    if (engine::Image* frame = m_Select.Get())
        frame->SetEnabled(false);
    if (engine::SceneObject* icon = m_IconTrans.Get())
        icon->Rect().SetLocalScale({1.f, 1.f});
}

void BagItem::Btn_ItemClick() {
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlayEffect(SoundName::button);
    // The window may select, deselect or switch, so the slot leaves its own look alone here.
    if (m_Info && m_Bag)
        m_Bag->SelectItem(this);
}

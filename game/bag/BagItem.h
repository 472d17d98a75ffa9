// One slot of the bag window: the click image, the item icon with its outline, the selection
// frame and the item it holds (none = empty). Slots are pooled by the window and never destroyed.
#pragma once

#include <optional>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "game/data/ItemInfo.h"

class Window_Bag;

class BagItem : public engine::Component {
    KEYHOLE_COMPONENT(BagItem)

public:
    void Init(Window_Bag& bag);          // remembers the window, the icon's rectangle and its outline
    void Refresh(const ItemInfo& info);  // holds the item: icon sprite, clicks on, slot active
    void Clear();                        // empty: icon off, clicks off
    void Select();                       // outline and frame on, icon at 1.25, the item's name as top message
    void UnSelect();
    void Btn_ItemClick();  // "button" sound, then the window's SelectItem

    bool IsEmpty() const { return !m_Info.has_value(); }
    const std::optional<ItemInfo>& Info() const { return m_Info; }
    Window_Bag* Bag() const { return m_Bag.Get(); }
    engine::SceneObject* IconTrans() const { return m_IconTrans.Get(); }

    // ---- set in the slot template ----
    engine::Ref<engine::Image> m_Trigger;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Image> m_Select;

private:
    engine::Ref<engine::SceneObject> m_IconTrans;
    engine::Ref<engine::Outline> m_OutLine;
    std::optional<ItemInfo> m_Info;
    engine::Ref<Window_Bag> m_Bag;
};

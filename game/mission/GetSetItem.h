// A two-way slot: an item is taken out of it or put into it, back and forth. Value 1 is the
// slot's state 1 (its forward scene change); state changes call the hook name + "1" or + "0".
// Putting an item in always uses it up; taking one out never needs a selection.
#pragma once

#include "engine/scene/Ref.h"
#include "game/mission/ImageOperation.h"

class GetSetItem : public ImageOperation {
    KEYHOLE_COMPONENT(GetSetItem)

public:
    void Init() override;

    std::string m_ItemName;    // the item taken out of the slot
    bool m_FirsetGet = false;  // true: the slot starts full

protected:
    void Click() override;

private:
    engine::Ref<Window_Bag> m_Bag;
};

// Base of the clickable scene objects that perform one step of a chapter's puzzle chain. The
// step's state is saved under m_OperationName in the current chapter's data; Init brings the
// saved state back without animation. Hooks are looked up by exact name on the chapter on screen.
// Needs the save store, the bag window (Window_Bag via WindowManager) and the mission manager.
#pragma once

#include <string>

#include "engine/input/PointerHandlers.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class Window_Bag;

class OperationBase : public engine::Component, public engine::PointerClickHandler {
    KEYHOLE_COMPONENT(OperationBase)

public:
    // ---- saved state ----
    int GetValue() const;      // the chapter data under m_OperationName; 0 when absent or not a number
    void SetValue(int value);  // writes the chapter file at once

    // ---- lifecycle ----
    virtual void Init() = 0;  // apply the saved state at once: no fades, no items, no hooks
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    // ---- shared helpers ----
    // Calls the parameterless method `name` of the chapter on screen; false when there is none.
    static bool CallHook(const std::string& name);
    static Window_Bag* Bag();  // the bag window once made, else none

    // ---- set in the template ----
    std::string m_OperationName;
    std::string m_NeedItemName;    // empty: no item needed
    std::string m_FloatingTextId;  // top message when the needed item is not selected; empty: none
    bool m_ItemDestroy = false;    // the needed item is used up by the click

protected:
    virtual void Click() = 0;  // the kind's own click, after the pointer position reached the bag
    // The need-item test of one-way steps: false (message shown) when the needed item is not selected.
    bool PassNeedItem();
    // Puts the named item into the bag with the flying icon and saves it; unknown names are skipped.
    static void GiveItem(const std::string& name);
};

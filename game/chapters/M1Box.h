// Chapter 1's box (an item popup): three turnip-slice slots that, once all filled, turn into the
// three buttons of a dial code ("312"); opened, it takes the blue, green and red stones. Slots
// and stones are saved as flags, the dials live in memory. The HUD may offer a skip for the code.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/BagPopBase.h"

class Window_Bag;

class M1Box : public BagPopBase {
    KEYHOLE_COMPONENT(M1Box)

public:
    static constexpr int kSlots = 3;
    static constexpr int kDial = 4;  // each dial counts 0 to 3

    void Init(const std::vector<std::string>& paramter) override;
    void Open() override;   // offers the skip again while the code is showing
    void Close() override;  // the skip goes with the popup

    // ---- button actions ----
    void Btn_TriggerClick(int index);  // fill an empty slot, or turn two dials once all are filled
    void Btn_SetStone();               // the selected stone goes into its hole
    void LockOpen();                   // the box opens (also the skip's purchase)

    // ---- state, read freely ----
    std::string DialText() const;  // the three dials as decimal text
    bool AllSlotsFilled() const;
    bool IsOpen() const;

    // ---- set in the template ----
    std::vector<engine::Ref<engine::Image>> m_StoneImages;  // blue, green, red
    std::vector<engine::Ref<engine::Image>> m_Triggers;     // the slots, later the code buttons
    std::vector<engine::Ref<engine::Text>> m_Texts;         // the three digits
    engine::Ref<engine::SceneObject> m_CloseGo;
    engine::Ref<engine::SceneObject> m_OpenGo;
    std::string SkipID;

private:
    void ShowSlot(int index, bool fade);
    void ShowDigits(bool fade);
    void OfferSkip();
    void RefreshTexts();

    Window_Bag* m_Bag = nullptr;
    std::array<bool, kSlots> m_SetTurnip{};
    std::string m_Key = "312";
    std::array<int, kSlots> m_MyKey{};
    std::array<bool, kSlots> m_SetStones{};
};

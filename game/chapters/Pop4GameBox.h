// The fairground's game machine: a coin shows eight random pad symbols, blinking; the player
// presses them back in order. A wrong eighth entry flashes the places red and the turn is over
// until another coin goes in. Open, it takes no more input. The turn lives in memory only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locks/LockBase.h"

class Pop4GameBox : public LockBase {
    KEYHOLE_COMPONENT(Pop4GameBox)

public:
    static constexpr int kLength = 8;
    static const std::array<const char*, kLength> kKeys;

    void Init(const std::vector<std::string>& itemName) override;
    void OpenInit() override;
    void CloseInit() override;  // the buttons wait for the first coin's display
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    void Btn_SetCoin();
    void RandomValues();
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::array<int, kLength>& Values() const { return m_Values; }
    int NowIndex() const { return m_NowIndex; }
    bool Accepting() const { return m_Accepting; }

    // Draws a value from 0 to bound - 1; tests set it to play a known sequence.
    static inline std::function<int(int bound)> RandomSource;

    // ---- set in the template ----
    engine::Ref<engine::Image> m_CoinTrigger;
    std::vector<engine::Ref<engine::Text>> m_Texts;

private:
    void SetButtons(bool on);
    void StopTweens();
    void ShowSymbol(int place, int key, engine::Color color);

    std::array<int, kLength> m_Values{};
    std::array<int, kLength> m_MyKey{};
    int m_NowIndex = 0;
    bool m_Accepting = false;  // a turn's display has ended and it is not over
    std::vector<engine::Tween> m_Tweens;
};

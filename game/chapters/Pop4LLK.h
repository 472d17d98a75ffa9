// The matching board on the prize booth: 70 tiles of 14 kinds, removed in equal pairs anywhere on
// the board. Clearing it opens the booth. The board lives in memory: a restart before the last pair
// deals it afresh; an opened board stays cleared.
#pragma once

#include <array>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/render/Sprite.h"
#include "game/locks/LockBase.h"

class Pop4LLK : public LockBase {
    KEYHOLE_COMPONENT(Pop4LLK)

public:
    static constexpr int kTileCount = 70;
    static constexpr int kKindCount = 14;
    static const std::array<int, kTileCount> kStartKeys;

    void OpenInit() override;   // every tile gone
    void CloseInit() override;  // the board dealt in its fixed order
    void LockOpen() override;   // by the last pair or a skip: the tiles left fade out with it
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::array<int, kTileCount>& Keys() const { return m_Keys; }
    int NowSelect() const { return m_NowSelect; }

    // ---- set in the template ----
    std::vector<engine::AssetRef<engine::Sprite>> m_LLKSprites;

private:
    void Tint(int tile, bool grey);

    std::array<int, kTileCount> m_Keys{};
    int m_NowSelect = -1;
};

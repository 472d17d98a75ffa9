// See Pop4LLK.h.
#include "game/chapters/Pop4LLK.h"

#include <numeric>
#include <string>

#include "game/ui/Extension.h"

// The board is an array of kinds, one per tile, in which -1 marks a removed tile; the images
// merely mirror it. CloseInit deals the fixed layout and OpenInit marks everything removed. A
// click selects a tile, drops or moves the selection, or removes a pair. The last pair calls
// LockOpen, which a skip can also reach with tiles still on the board.
KEYHOLE_REGISTER(Pop4LLK) {
    type.Base<LockBase>();
    type.Field("m_LLKSprites", &Pop4LLK::m_LLKSprites);
    type.ReadOnly("m_NowSelect", &Pop4LLK::NowSelect);
}

// Each kind from 0 to 13 occurs an even number of times, for example 7 twice and 4 ten times. Keep
// it so when editing: an odd count leaves a tile without a partner and the board cannot be
// cleared.
const std::array<int, Pop4LLK::kTileCount> Pop4LLK::kStartKeys = {
    0, 4,  1,  2,  8,  12, 6, 3, 11, 9, 10, 12, 5, 13, 4,  12, 1, 0, 2,  10, 3, 11, 4, 0,
    9, 6,  11, 13, 5,  7,  8, 4, 0,  1, 2,  10, 7, 9,  11, 4,  3, 6, 12, 5,  9, 11, 1, 10,
    1, 13, 4,  1,  12, 2,  6, 3, 0,  1, 12, 4,  4, 13, 4,  11, 4, 9, 1,  0,  5, 9};

namespace {
constexpr engine::Color kGrey{0.55f, 0.55f, 0.55f, 1.f};
}  // namespace

void Pop4LLK::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    if (m_Triggers.size() != kTileCount)
        errors.push_back("the matching board needs " + std::to_string(kTileCount) +
                         " tiles in m_Triggers, not " + std::to_string(m_Triggers.size()));
    if (m_LLKSprites.size() < kKindCount)
        errors.push_back("the matching board needs " + std::to_string(kKindCount) +
                         " tile pictures in m_LLKSprites, not " + std::to_string(m_LLKSprites.size()));
}

void Pop4LLK::CloseInit() {
    LockBase::CloseInit();
    m_Keys = kStartKeys;
    m_NowSelect = -1;
    for (int i = 0; i < kTileCount; ++i) {
        engine::Image* tile = Trigger(static_cast<std::size_t>(i));
        if (!tile)
            continue;
        const auto kind = static_cast<std::size_t>(m_Keys[static_cast<std::size_t>(i)]);
        // A kind with no picture keeps the image it had and can still be played.
        if (kind < m_LLKSprites.size())
            tile->SetSpriteRef(m_LLKSprites[kind]);
        tile->SetColor(engine::Color::White());
        tile->SetRaycastTarget(true);
    }
}

void Pop4LLK::OpenInit() {
    LockBase::OpenInit();
    m_Keys.fill(-1);
    m_NowSelect = -1;
    for (int i = 0; i < kTileCount; ++i) {
        if (engine::Image* tile = Trigger(static_cast<std::size_t>(i)))
            Extension::InVisiable(*tile, false);
    }
}

void Pop4LLK::LockOpen() {
    if (m_LockOpend)
        return;
    LockBase::LockOpen();
    // A skip leaves the board dealt: the stone behind it must show at once, not after a relaunch.
    m_NowSelect = -1;
    // After the last pair this loop finds nothing left to hide; after a skip it clears the
    // remaining tiles.
    for (std::size_t i = 0; i < m_Keys.size(); ++i) {
        if (m_Keys[i] < 0)
            continue;
        m_Keys[i] = -1;
        if (engine::Image* tile = Trigger(i))
            Extension::Hide(*tile, false);
    }
}

void Pop4LLK::Tint(int tile, bool grey) {
    if (engine::Image* image = Trigger(static_cast<std::size_t>(tile)))
        image->SetColor(grey ? kGrey : engine::Color::White());
}

void Pop4LLK::Btn_TriggerClick(int index) {
    if (!ClickUsable(index) || index >= kTileCount)
        return;
    const auto i = static_cast<std::size_t>(index);
    if (m_Keys[i] < 0)
        return;  // already removed; a click sent by name changes nothing
    if (m_NowSelect < 0) {
        m_NowSelect = index;
        Tint(index, true);
        return;
    }
    // This test must come before the kinds are compared: a tile always equals itself, so a second
    // click on it would remove it alone.
    if (m_NowSelect == index) {
        m_NowSelect = -1;
        Tint(index, false);
        return;
    }
    const auto s = static_cast<std::size_t>(m_NowSelect);
    // Different kinds cost nothing; the selection just moves to the tile clicked last.
    if (m_Keys[s] != m_Keys[i]) {
        Tint(m_NowSelect, false);
        m_NowSelect = index;
        Tint(index, true);
        return;
    }
    for (std::size_t tile : {s, i}) {
        m_Keys[tile] = -1;
        if (engine::Image* image = Trigger(tile))
            Extension::Hide(*image, false);
    }
    m_NowSelect = -1;
    // Remaining kinds are 0 or more, so the sum is -70 only when every tile is -1. With two tiles
    // of kind 0 left it is -68.
    if (std::accumulate(m_Keys.begin(), m_Keys.end(), 0) == -kTileCount)
        LockOpen();
}

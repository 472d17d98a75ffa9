// See LockRockerBase.h.
#include "game/locks/LockRockerBase.h"

#include <cstdlib>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

// Gathers the cells the knob enters into a string of digits and opens when it equals m_Key.
// CloseInit and OpenInit initialise the knob; AddMyKey then receives each step with its tween,
// whose completion decides whether the knob is sent back. CheckData walks m_Key over the knob's
// grid to show that it can be dragged.
KEYHOLE_REGISTER(LockRockerBase) {
    type.Base<LockBase>();
    type.Field("m_Rocker", &LockRockerBase::m_Rocker);
    type.Field("m_Key", &LockRockerBase::m_Key);
    type.ReadOnly("m_MyKey", &LockRockerBase::MyKey);
}

void LockRockerBase::KnobOff() {
    if (RockerPart* knob = m_Rocker.Get()) {
        if (auto* image = knob->Owner().GetComponent<engine::Image>())
            image->SetRaycastTarget(false);
    }
}

void LockRockerBase::CloseInit() {
    LockBase::CloseInit();
    if (RockerPart* knob = m_Rocker.Get())
        knob->Init();
}

void LockRockerBase::OpenInit() {
    LockBase::OpenInit();
    if (RockerPart* knob = m_Rocker.Get())
        knob->Init();
    // Comes after Init so that turning the image off is the last word on it.
    KnobOff();
}

void LockRockerBase::LockOpen() {
    if (m_LockOpend)
        return;
    KnobOff();
    LockBase::LockOpen();
}

// With m_Key "125", entries 1 and 2 only wait; a third entry 5 opens the lock, while 4 gives "124"
// and starts over.
void LockRockerBase::AddMyKey(int Key, engine::Tween& tweener) {
    if (m_LockOpend) {
        tweener.OnComplete(nullptr);  // opened by a skip: the knob stays where it lands, off
        return;
    }
    m_MyKey += std::to_string(Key);
    // At least as long ends the attempt: a path that overshot could otherwise never match.
    if (m_MyKey.size() < m_Key.size())
        return;
    if (m_MyKey == m_Key) {
        tweener.OnComplete(nullptr);
        LockOpen();
        return;
    }
    // The path empties at once, but the knob goes back only when its running move completes.
    m_MyKey.clear();
    engine::Ref<RockerPart> knob = m_Rocker;
    tweener.OnComplete([knob] {
        if (RockerPart* part = knob.Get())
            part->ResetRocker();
    });
}

void LockRockerBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    const RockerPart* knob = m_Rocker.Get();
    if (!knob) {
        errors.push_back("m_Rocker names no RockerPart");
        return;
    }
    // The knob reports through its own m_Lock, so the link has to hold in both directions.
    if (knob->m_Lock.Get() != this)
        errors.push_back("m_Rocker's m_Lock is not this lock: its steps would not be counted");
    const int rows = knob->m_RowCount;
    const int cols = knob->m_ColCount;
    if (rows < 1 || cols < 1) {
        errors.push_back("m_Rocker's grid is " + std::to_string(rows) + " x " + std::to_string(cols));
        return;
    }
    // The number of the last cell: 3 x 3 gives 3 * 2 + 2 = 8, which fits; 2 x 6 gives 6 * 1 + 5 =
    // 11, two digits.
    const int largest = cols * (rows - 1) + (cols - 1);
    if (largest > kLargestCell)
        errors.push_back("m_Rocker's " + std::to_string(rows) + " x " + std::to_string(cols) +
                         " grid numbers cells up to " + std::to_string(largest) +
                         ": the path is one digit per cell, so the largest must be below 10");
    if (m_Key.empty()) {
        errors.push_back("m_Key is empty: the joystick could never open");
        return;
    }
    // The path must be walkable from the start cell, one neighbouring cell per step.
    int row = knob->m_NowRowIndex;
    // The start cell is not part of the path; the first digit must be a neighbour of it.
    int col = knob->m_NowColIndex;
    for (std::size_t i = 0; i < m_Key.size(); ++i) {
        const char c = m_Key[i];
        if (c < '0' || c > '9') {
            errors.push_back("m_Key \"" + m_Key + "\" holds '" + std::string(1, c) + "': only cell digits");
            return;
        }
        const int cell = c - '0';
        const int nextRow = cell / cols;
        const int nextCol = cell % cols;
        // The distances must add up to exactly 1, which rules out diagonals and staying put. On 3
        // x 3, cell 4 to 8 is 1 + 1 = 2 and is refused.
        if (nextRow >= rows || std::abs(nextRow - row) + std::abs(nextCol - col) != 1) {
            errors.push_back("m_Key \"" + m_Key + "\": step " + std::to_string(i + 1) + " to cell " +
                             std::to_string(cell) + " is not a neighbour of cell " +
                             std::to_string(cols * row + col) + ": the path cannot be walked");
            return;
        }
        row = nextRow;
        col = nextCol;
    }
}

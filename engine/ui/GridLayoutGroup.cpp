// Grid placement; see GridLayoutGroup.h.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

// Arranges children in equal cells, filling each row before starting the next. ColumnCount settles
// the number of columns, and both measuring and placing derive their rows from it, so the two
// agree for the same width and child count. It returns at least 1, which the divisions and modulo
// in the callers depend on. In flexible mode the columns come from the current width, so the
// preferred height is right only once the width is set.
int GridLayoutGroup::ColumnCount(std::size_t n) const {
    const int count = static_cast<int>(std::max<std::size_t>(n, 1));
    switch (m_Constraint) {
        case GridConstraint::FixedColumnCount:
            return std::max(1, m_ConstraintCount);
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(1, m_ConstraintCount);
            // Rounds up so that the children fit in the given rows: 10 children in 4 rows need 13
            // / 4 = 3 columns.
            return std::max(1, (count + rows - 1) / rows);
        }
        case GridConstraint::Flexible:
            break;
    }
    const float inner = Rect().Size().x - static_cast<float>(m_Padding.m_Left + m_Padding.m_Right);
    const float step = m_CellSize.x + m_Spacing.x;
    // The last column has no spacing after it, so one spacing is added to the width first: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
    // rounding down to one column fewer.
    const int fit = step > 0.f ? static_cast<int>(std::floor((inner + m_Spacing.x + 0.001f) / step)) : 1;
    return std::clamp(fit, 1, count);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const std::size_t n = LayoutChildren().size();
    const int cols = ColumnCount(n);
    const int rows =
        n == 0 ? 0
               : static_cast<int>((n + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    // With fewer children than columns, only the occupied columns count: 3 children in 5 fixed
    // columns measure 3 cells wide. With no children, just the padding remains.
    const int usedCols = std::min<int>(cols, static_cast<int>(n));
    const float w = static_cast<float>(usedCols) * m_CellSize.x +
                    static_cast<float>(std::max(usedCols - 1, 0)) * m_Spacing.x;
    const float h =
        static_cast<float>(rows) * m_CellSize.y + static_cast<float>(std::max(rows - 1, 0)) * m_Spacing.y;
    return {w + static_cast<float>(m_Padding.m_Left + m_Padding.m_Right),
            h + static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom)};
}

void GridLayoutGroup::SetLayout() {
    const auto children = LayoutChildren();
    if (children.empty())
        return;
    const int cols = ColumnCount(children.size());
    const int rows = static_cast<int>((children.size() + static_cast<std::size_t>(cols) - 1) /
                                      static_cast<std::size_t>(cols));
    const int usedCols = std::min<int>(cols, static_cast<int>(children.size()));
    // The early return above guarantees at least one column and row, so the spacing counts cannot
    // go negative.
    const Vec2 block{
        static_cast<float>(usedCols) * m_CellSize.x + static_cast<float>(usedCols - 1) * m_Spacing.x,
        static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y};
    const Vec2 size = Rect().Size();
    const Vec2 inner{size.x - static_cast<float>(m_Padding.m_Left + m_Padding.m_Right),
                     size.y - static_cast<float>(m_Padding.m_Top + m_Padding.m_Bottom)};
    const Vec2 align = AnchorFraction(m_ChildAlignment);
    // Only spare room is shared out by the alignment: 400 inside the padding, a 320 block and a
    // fraction of 0.5 shift it by 40. A block too large for the room starts at the padding and
    // overflows past the far side.
    const Vec2 start{static_cast<float>(m_Padding.m_Left) + std::max(0.f, inner.x - block.x) * align.x,
                     static_cast<float>(m_Padding.m_Top) + std::max(0.f, inner.y - block.y) * align.y};
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        const Vec2 offset{start.x + static_cast<float>(col) * (m_CellSize.x + m_Spacing.x),
                          start.y + static_cast<float>(row) * (m_CellSize.y + m_Spacing.y)};
        PlaceChild(*children[i], offset, m_CellSize);
    }
}

KEYHOLE_ENUM(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount");

KEYHOLE_REGISTER(GridLayoutGroup) {
    type.Base<LayoutGroup>();
    type.Field("m_CellSize", &GridLayoutGroup::m_CellSize);
    type.Field("m_Spacing", &GridLayoutGroup::m_Spacing);
    type.Field("m_Constraint", &GridLayoutGroup::m_Constraint);
    type.Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
}

}  // namespace engine

// Children in equal cells, filled row by row from the top-left; the column count is fixed
// or as many as fit the width. Cells are always sized to m_CellSize.
#pragma once

#include "engine/reflect/Reflect.h"

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
    KEYHOLE_COMPONENT(GridLayoutGroup)

public:
    void SetLayout() override;
    Vec2 PreferredSize() const override;
    int ColumnCount(std::size_t childCount) const;

    Vec2 m_CellSize{100.f, 100.f};
    Vec2 m_Spacing{0.f, 0.f};
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine

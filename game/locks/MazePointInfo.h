// One maze cell: whether the token may leave it upwards (0), downwards (1), to the left (2) and
// to the right (3), the same indices as the maze lock's direction buttons. Plain record.
#pragma once

#include <vector>

struct MazePointInfo {
    std::vector<bool> m_CanMove = std::vector<bool>(4, false);
};

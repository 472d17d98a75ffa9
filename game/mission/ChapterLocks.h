// The chapter locks of one restore stage, in restore order. Plain record.
#pragma once

#include <vector>

#include "game/mission/ChapterLock.h"

struct ChapterLocks {
    std::vector<ChapterLock> m_Locks;
};

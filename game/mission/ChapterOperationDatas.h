// The operations of one restore stage, in restore order. Plain record.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"

class OperationBase;

struct ChapterOperationDatas {
    std::vector<engine::Ref<OperationBase>> m_ChapterOperationDatas;
};

// Asynchronous asset load with a callback; see LoadAssetOperation.h.
#include "game/core/LoadAssetOperation.h"

LoadAssetOperation::LoadAssetOperation(std::shared_ptr<engine::AssetLoadRequest> request,
                                       LoadFinishCallBack callBack)
    : m_Request(std::move(request)), m_CallBack(std::move(callBack)) {}

bool LoadAssetOperation::IsDown() {
    // One return serves two cases: with no request it gives true, so a runner does not wait
    // forever, and the callback is not called; with a request still pending it gives false.
    if (!m_Request || !m_Request->IsDone())
        return !m_Request;
    if (m_CallBack)
        m_CallBack(m_Request->Asset());
    return true;
}

// A missing request reads as 1, in step with IsDown() reporting it done.
float LoadAssetOperation::GetPrograss() {
    return m_Request ? m_Request->Progress() : 1.f;
}

std::shared_ptr<engine::Asset> LoadAssetOperation::GetAssetObject() const {
    return m_Request ? m_Request->Asset() : nullptr;
}

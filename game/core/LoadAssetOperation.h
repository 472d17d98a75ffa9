// An asynchronous asset load from an open bundle, with its completion callback.
// Depends on engine/assets' AssetLoadRequest.
#pragma once

#include <memory>

#include "engine/assets/AssetLoadRequest.h"
#include "game/core/LoadOperationBase.h"

class LoadAssetOperation : public LoadAssetOperationBase {
public:
    LoadAssetOperation(std::shared_ptr<engine::AssetLoadRequest> request, LoadFinishCallBack callBack);

    bool IsDown() override;
    float GetPrograss() override;
    std::shared_ptr<engine::Asset> GetAssetObject() const override;

    std::shared_ptr<engine::AssetLoadRequest> m_Request;
    LoadFinishCallBack m_CallBack;  // may be empty
};

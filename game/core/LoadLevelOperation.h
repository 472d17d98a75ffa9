// A scene load from an open bundle, run by the scene loader that AssetBundleManager is given
// (the game itself loads no scenes). The load runs on the first poll, never inside the call
// that made the operation; the completion action fires only when the load succeeded.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "game/core/LoadMode.h"
#include "game/core/LoadOperationBase.h"

class LoadLevelOperation : public LoadOperationBase {
public:
    using Loader = std::function<bool(engine::AssetBundle& bundle, const std::string& level, LoadMode mode)>;

    LoadLevelOperation(std::shared_ptr<engine::AssetBundle> bundle, std::string levelName, LoadMode mode,
                       std::function<void()> callBack, Loader loader);

    bool IsDown() override;
    float GetPrograss() override { return m_Done ? 1.f : 0.f; }
    bool Succeeded() const { return m_Succeeded; }

private:
    std::shared_ptr<engine::AssetBundle> m_Bundle;
    std::string m_LevelName;
    LoadMode m_Mode;
    std::function<void()> m_CallBack;
    Loader m_Loader;
    bool m_Done = false;
    bool m_Succeeded = false;
};

// Opens the game's five asset bundles and hands out their assets by bundle and name, at once or
// as an operation with a callback; each bundle filed as open is also handed to the templates'
// asset resolver. Lives on the application object; bundles stay open; main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleOpenRequest.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "game/core/AssetBundleNames.h"
#include "game/core/LoadAssetOperation.h"
#include "game/core/LoadLevelOperation.h"
#include "game/core/LoadedAssetBundle.h"

class AssetBundleManager : public engine::Component {
public:
    static constexpr const char* AssetBundlesFodlerName = "AssetBundles";

    // ---- the one manager ----
    static AssetBundleManager* Instance();  // made on the application object on first use
    static AssetBundleManager* Existing();  // none until made
    AssetBundleManager();
    std::string_view TypeName() const override { return "AssetBundleManager"; }

    // ---- platform folder ----
    static std::string GetPlatformName();  // "" where no folder exists
    static std::string GetPlatformName(engine::PlayerPlatform platform);

    // ---- opening bundles ----
    void Init();  // bundle folder, then the manifest bundle, synchronously
    // None when already open; the pending request when one is running; otherwise a new request.
    std::shared_ptr<engine::BundleOpenRequest> LoadAssetBundleAsync(AssetBundleNames assetBundleName);
    void LoadAssetBundle(AssetBundleNames assetBundleName);  // synchronous; nothing when open or pending
    bool IsLoadAseetBundle() const { return !m_AssetBundleRequests.empty(); }  // some request pending
    bool GetLoadedAssetBundle(AssetBundleNames AssetBundleName, const LoadedAssetBundle*& loaded) const;

    // ---- assets ----
    // None when the bundle has no such asset; an error naming both when the bundle is not open.
    template <class T>
    std::shared_ptr<T> LoadAsset(AssetBundleNames AssetBundleName, const std::string& AssetName);
    // None, silently, when the bundle is not open.
    template <class T>
    std::shared_ptr<LoadAssetOperationBase> LoadAssetAsync(AssetBundleNames AssetBundleName,
                                                           const std::string& AssetName,
                                                           LoadFinishCallBack CallBack);

    // The same by kind, for assets without a class of their own yet (templates as RawAsset).
    std::shared_ptr<engine::Asset> LoadAsset(AssetBundleNames AssetBundleName, const std::string& AssetName,
                                             engine::AssetKind kind);
    std::shared_ptr<LoadAssetOperationBase> LoadAssetAsync(AssetBundleNames AssetBundleName,
                                                           const std::string& AssetName,
                                                           engine::AssetKind kind,
                                                           LoadFinishCallBack CallBack);

    // ---- scenes (the game loads none; a scene loader must be set up first) ----
    static inline LoadLevelOperation::Loader LevelLoader;
    void LoadLevel(AssetBundleNames AssetBundleName, const std::string& LevelName, LoadMode mode);
    std::shared_ptr<LoadOperationBase> LoadLevelAsync(AssetBundleNames AssetBundleName,
                                                      const std::string& LevelName, LoadMode mode,
                                                      std::function<void()> CallBack);

    // Headless runs count frames, not wall time: with this set, the per-frame step waits for the
    // background reads to end, so start-up always finishes in the same frame.
    static inline bool FinishRequestsEachFrame = false;

    // ---- launch health ----
    // One line per bundle file (manifest included) that could not be opened, naming the file.
    std::vector<std::string> LaunchProblems() const;
    std::string BundleFilePath(AssetBundleNames name) const;  // m_LoadingAssetPath + the bundle's name

    // ---- state ----
    std::string m_LoadingAssetPath;  // ends in "/"
    std::shared_ptr<engine::BundleManifest> m_AssetBundleManifest;
    std::map<AssetBundleNames, std::shared_ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    std::map<AssetBundleNames, std::shared_ptr<engine::BundleOpenRequest>> m_AssetBundleRequests;

protected:
    void OnUpdate() override;  // files finished requests as open

private:
    engine::AssetBundle* OpenBundle(AssetBundleNames name) const;
    // Files the bundle as open and hands it to the templates' asset resolver.
    void FileAsOpen(AssetBundleNames name, std::shared_ptr<engine::AssetBundle> bundle);
    static void LogMissingBundle(const std::string& prefix, AssetBundleNames name);

    std::string m_ManifestProblem;  // set by Init when the manifest bundle is unusable
};

template <class T>
std::shared_ptr<T> AssetBundleManager::LoadAsset(AssetBundleNames AssetBundleName,
                                                 const std::string& AssetName) {
    return std::dynamic_pointer_cast<T>(LoadAsset(AssetBundleName, AssetName, T::kKind));
}

template <class T>
std::shared_ptr<LoadAssetOperationBase> AssetBundleManager::LoadAssetAsync(AssetBundleNames AssetBundleName,
                                                                           const std::string& AssetName,
                                                                           LoadFinishCallBack CallBack) {
    return LoadAssetAsync(AssetBundleName, AssetName, T::kKind, std::move(CallBack));
}

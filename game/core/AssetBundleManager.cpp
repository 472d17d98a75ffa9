// Bundle opening and asset look-ups; see AssetBundleManager.h.
#include "game/core/AssetBundleManager.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ApplicationObject.h"

// Carries each bundle from a pending request to a filed bundle and answers look-ups from the filed
// ones only. Init has to come first, because BundleFilePath builds on the folder it stores.
// LoadAssetBundleAsync then parks a request in m_AssetBundleRequests, and OnUpdate moves it, once
// done, into m_LoadedAssetBundles through FileAsOpen; LoadAssetBundle files its bundle directly. A
// bundle whose file failed is filed as well, so a filed name means the attempt has ended, not that
// it worked. LaunchProblems tells the two apart.
AssetBundleManager* AssetBundleManager::Instance() {
    engine::SceneObject* host = ApplicationObject::Get();
    if (!host)
        return nullptr;
    if (auto* found = host->GetComponent<AssetBundleManager>())
        return found;
    return host->AddComponent<AssetBundleManager>();
}

AssetBundleManager* AssetBundleManager::Existing() {
    engine::SceneObject* host = ApplicationObject::Existing();
    return host ? host->GetComponent<AssetBundleManager>() : nullptr;
}

// The per-frame step has to be asked for: OnUpdate is the only place where finished requests leave
// the pending map, and start-up waits for that map to be empty.
AssetBundleManager::AssetBundleManager() {
    SetWantsUpdate(true);
}

std::string AssetBundleManager::GetPlatformName(engine::PlayerPlatform platform) {
    return std::string(engine::PlatformFolder::Name(platform));
}

std::string AssetBundleManager::GetPlatformName() {
    return GetPlatformName(engine::PlatformFolder::Current());
}

// Forgets the earlier manifest and problem first, so a second call reports only its own result.
// Bundles already filed or pending are not touched. A failure is kept in m_ManifestProblem for
// LaunchProblems rather than returned.
void AssetBundleManager::Init() {
    const std::string platform = GetPlatformName();
    m_ManifestProblem.clear();
    m_AssetBundleManifest.reset();
    if (platform.empty()) {
        // With no folder the path is empty, so BundleFilePath gives the bare bundle name, such as
        // "textures".
        m_LoadingAssetPath.clear();
        m_ManifestProblem = "this player has no asset bundle folder";
        engine::Log::Error(m_ManifestProblem);
        return;
    }
    m_LoadingAssetPath =
        engine::PlatformFolder::BundleFolder(engine::Platform::StreamingAssetsPath(), platform).string() +
        "/";
    // The manifest bundle is named after the platform and lies in the same folder as the other
    // bundles.
    const std::string manifestPath = m_LoadingAssetPath + platform;
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::Open(manifestPath);
    // A failed open still yields an object, which carries the reason in Error(); that is why the
    // pointer is used without a null test.
    if (!bundle->IsOpen()) {
        m_ManifestProblem = "manifest bundle " + manifestPath + " cannot be opened: " + bundle->Error();
        return;  // AssetBundle::Open has logged it
    }
    m_AssetBundleManifest = bundle->Load<engine::BundleManifest>(engine::BundleManifest::kAssetName);
    if (!m_AssetBundleManifest) {
        m_ManifestProblem = "manifest bundle " + manifestPath + " holds no manifest";
        engine::Log::Error(m_ManifestProblem);
    }
}

std::string AssetBundleManager::BundleFilePath(AssetBundleNames name) const {
    return m_LoadingAssetPath + std::string(AssetBundleNamesText(name));
}

std::shared_ptr<engine::BundleOpenRequest> AssetBundleManager::LoadAssetBundleAsync(
    AssetBundleNames assetBundleName) {
    if (m_LoadedAssetBundles.count(assetBundleName))
        return nullptr;
    // Callers asking for the same name share one request, so the file is opened once and filed
    // once.
    if (auto pending = m_AssetBundleRequests.find(assetBundleName); pending != m_AssetBundleRequests.end())
        return pending->second;
    std::shared_ptr<engine::BundleOpenRequest> request =
        engine::BundleOpenRequest::Start(BundleFilePath(assetBundleName));
    m_AssetBundleRequests.emplace(assetBundleName, request);
    return request;
}

void AssetBundleManager::LoadAssetBundle(AssetBundleNames assetBundleName) {
    // A pending name is left to its request, so the bundle may still not be filed when this
    // returns; it is filed by a later OnUpdate.
    if (m_LoadedAssetBundles.count(assetBundleName) || m_AssetBundleRequests.count(assetBundleName))
        return;
    FileAsOpen(assetBundleName, engine::AssetBundle::Open(BundleFilePath(assetBundleName)));
}

void AssetBundleManager::FileAsOpen(AssetBundleNames name, std::shared_ptr<engine::AssetBundle> bundle) {
    // Sprite and nested-template references inside templates resolve through the same bundle.
    engine::AssetResolver::Default().UseBundle(std::string(AssetBundleNamesText(name)), bundle);
    // The pointer is moved only after the resolver has been given it; in the reverse order the
    // resolver would receive an empty pointer. An entry already under this name is replaced.
    m_LoadedAssetBundles[name] = std::make_shared<LoadedAssetBundle>(std::move(bundle));
}

bool AssetBundleManager::GetLoadedAssetBundle(AssetBundleNames AssetBundleName,
                                              const LoadedAssetBundle*& loaded) const {
    auto found = m_LoadedAssetBundles.find(AssetBundleName);
    // The out pointer is set on a miss too, so the caller never keeps an old value. It is
    // borrowed: the map's entry owns the object.
    loaded = found == m_LoadedAssetBundles.end() ? nullptr : found->second.get();
    return loaded != nullptr;
}

void AssetBundleManager::OnUpdate() {
    // Names are gathered here and erased after the loop, because erasing the entry the loop stands
    // on would invalidate its iterator.
    std::vector<AssetBundleNames> finished;
    for (auto& [name, request] : m_AssetBundleRequests) {
        if (FinishRequestsEachFrame)
            request->Wait();
        if (!request->IsDone())
            continue;
        // A request that ends without a bundle is filed as an empty one with the reason. Skipping
        // it instead would leave the name pending, and start-up would wait for it forever.
        std::shared_ptr<engine::AssetBundle> bundle = request->Bundle();
        if (!bundle)
            bundle = engine::AssetBundle::Empty(request->Path(), "the open request gave no bundle");
        FileAsOpen(name, std::move(bundle));
        finished.push_back(name);
    }
    for (AssetBundleNames name : finished) m_AssetBundleRequests.erase(name);
}

// Null means nothing is filed under the name. A non-null result may still be a bundle whose file
// failed, so callers that need its contents test IsOpen themselves.
engine::AssetBundle* AssetBundleManager::OpenBundle(AssetBundleNames name) const {
    auto found = m_LoadedAssetBundles.find(name);
    if (found == m_LoadedAssetBundles.end())
        return nullptr;
    return found->second->m_AssetBundle.get();
}

std::shared_ptr<engine::Asset> AssetBundleManager::LoadAsset(AssetBundleNames AssetBundleName,
                                                             const std::string& AssetName,
                                                             engine::AssetKind kind) {
    engine::AssetBundle* bundle = OpenBundle(AssetBundleName);
    if (!bundle) {
        engine::Log::Error("There is no asset with name \"" + AssetName + "\" in loadedAssetBundle " +
                           std::string(AssetBundleNamesText(AssetBundleName)));
        return nullptr;
    }
    if (!bundle->IsOpen()) {
        // Filed as open although its file failed at launch: say which file, not just "absent".
        engine::Log::Error("asset \"" + AssetName + "\" cannot load: " + bundle->Describe());
        return nullptr;
    }
    return bundle->LoadAsset(AssetName, kind);
}

std::shared_ptr<LoadAssetOperationBase> AssetBundleManager::LoadAssetAsync(AssetBundleNames AssetBundleName,
                                                                           const std::string& AssetName,
                                                                           engine::AssetKind kind,
                                                                           LoadFinishCallBack CallBack) {
    // Only a name that is not filed, or one filed without a bundle, gives null. IsOpen is not
    // asked here, so a bundle filed after a failed open still gets an operation, unlike in
    // LoadAsset.
    auto found = m_LoadedAssetBundles.find(AssetBundleName);
    if (found == m_LoadedAssetBundles.end() || !found->second->m_AssetBundle)
        return nullptr;
    return std::make_shared<LoadAssetOperation>(found->second->m_AssetBundle->LoadAssetAsync(AssetName, kind),
                                                std::move(CallBack));
}

void AssetBundleManager::LogMissingBundle(const std::string& prefix, AssetBundleNames name) {
    engine::Log::Error(prefix + "\"" + std::string(AssetBundleNamesText(name)));
}

void AssetBundleManager::LoadLevel(AssetBundleNames AssetBundleName, const std::string& LevelName,
                                   LoadMode mode) {
    // Checks run from bundle to loader to result, and each failure logs its own error. Nothing is
    // returned, so the log is the only sign that the scene did not load.
    engine::AssetBundle* bundle = OpenBundle(AssetBundleName);
    if (!bundle) {
        LogMissingBundle("There is no AssetBundle with name ", AssetBundleName);
        return;
    }
    if (!LevelLoader) {
        engine::Log::Error("cannot load scene \"" + LevelName + "\": no scene loader is set up");
        return;
    }
    if (!LevelLoader(*bundle, LevelName, mode))
        engine::Log::Error("scene \"" + LevelName + "\" did not load from " + bundle->Path());
}

std::shared_ptr<LoadOperationBase> AssetBundleManager::LoadLevelAsync(AssetBundleNames AssetBundleName,
                                                                      const std::string& LevelName,
                                                                      LoadMode mode,
                                                                      std::function<void()> CallBack) {
    auto found = m_LoadedAssetBundles.find(AssetBundleName);
    if (found == m_LoadedAssetBundles.end() || !found->second->m_AssetBundle) {
        LogMissingBundle("There is no AssetBundle with name ", AssetBundleName);
        return nullptr;
    }
    // The operation receives the shared pointer rather than the raw one LoadLevel uses.
    // LevelLoader is passed as it is at this moment, even when unset, and is not checked here.
    return std::make_shared<LoadLevelOperation>(found->second->m_AssetBundle, LevelName, mode,
                                                std::move(CallBack), LevelLoader);
}

// An empty result is what lets start-up go on. The manifest's line comes first, then the bundles
// in launch order: with an unusable manifest and a sounds file that failed, the list has two
// lines, the manifest's and then the one for sounds.
std::vector<std::string> AssetBundleManager::LaunchProblems() const {
    std::vector<std::string> problems;
    if (!m_ManifestProblem.empty())
        problems.push_back(m_ManifestProblem);
    for (AssetBundleNames name : kAllAssetBundleNames) {
        const std::string path = BundleFilePath(name);
        auto found = m_LoadedAssetBundles.find(name);
        if (found == m_LoadedAssetBundles.end()) {
            // A bundle still pending is no problem yet and adds no line, so the list is complete
            // only once IsLoadAseetBundle is false. GameManager waits for that before asking.
            if (!m_AssetBundleRequests.count(name))
                problems.push_back("asset bundle " + path + " was never opened");
            continue;
        }
        const std::shared_ptr<engine::AssetBundle>& bundle = found->second->m_AssetBundle;
        if (!bundle || !bundle->IsOpen())
            problems.push_back("asset bundle " + path +
                               " cannot be opened: " + (bundle ? bundle->Error() : "no bundle"));
    }
    return problems;
}

// The window registry; see WindowManager.h.
#include "game/ui/WindowManager.h"

#include <utility>

#include "engine/assets/AssetKind.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIRootTemplates.h"

// Turns a WindowName into a live window: FindWindow looks in m_WindowDic, and on a miss
// CreateWindow takes a template from m_WindowPrefabDic or loads it on the spot, instantiates it,
// records the window and runs its Init. OpenWindowBase then calls Open on whichever window it got.
// Init fills the template map in the background, so it saves loading time but is not needed for a
// window to open. The template map is shared between the load callbacks and CreateWindow under
// m_WindowPrefabLock; the window map has no lock.
KEYHOLE_REGISTER(WindowManager) {}

namespace {

using engine::Log;

// Polls one preload until it is done; the operation fires its callback on that poll.
engine::Routine DriveLoad(std::shared_ptr<LoadAssetOperationBase> operation) {
    // The operation is taken by value, so the suspended routine keeps it alive after Init's loop
    // has moved on.
    co_await operation;
}

engine::SceneObject* InstantiateTemplate(const engine::Asset& templ, engine::SceneObject& parent) {
    if (WindowManager::Instantiator)
        return WindowManager::Instantiator(templ, parent);
    return UIRootTemplates::Instantiate(templ, &parent);
}

}  // namespace

WindowManager* WindowManager::Instance() {
    if (s_Instance)
        return s_Instance;
    engine::SceneObject* host = ApplicationObject::Get();
    // The constructor sets s_Instance, so later calls return above. Without a host nothing is
    // stored, and the next call tries again.
    return host ? host->AddComponent<WindowManager>() : nullptr;
}

WindowManager::WindowManager() {
    if (!s_Instance)
        s_Instance = this;
}

WindowManager::~WindowManager() {
    // Only the registered manager clears the pointer; destroying a second one leaves the first in
    // place.
    if (s_Instance == this)
        s_Instance = nullptr;
}

void WindowManager::Init() {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (!bundles)
        return;
    // Templates are asked for by kind, so any template class fits.
    for (WindowName name : kAllWindowNames) {
        std::shared_ptr<LoadAssetOperationBase> operation = bundles->LoadAssetAsync(
            AssetBundleNames::prefabs, WindowNameText(name), engine::AssetKind::Template,
            [this](const std::shared_ptr<engine::Asset>& asset) { OnTemplateLoaded(asset); });
        if (!operation)
            return;  // prefabs not open: nothing is preloaded, OpenWindow reports it
        engine::StartRoutine(*this, DriveLoad(std::move(operation)));
    }
}

void WindowManager::OnTemplateLoaded(const std::shared_ptr<engine::Asset>& asset) {
    if (!asset)
        return;  // not in the bundle; OpenWindow reports it
    std::lock_guard<std::mutex> lock(m_WindowPrefabLock);
    // Filed under the asset's own name, while CreateWindow looks it up by WindowNameText; the two
    // must match for the preload to be used.
    m_WindowPrefabDic.emplace(asset->Name(), asset);  // an entry made by OpenWindow stays
}

WindowBase* WindowManager::FindWindow(WindowName Name) const {
    auto found = m_WindowDic.find(Name);
    return found == m_WindowDic.end() ? nullptr : found->second.Get();
}

WindowBase* WindowManager::OpenWindowBase(WindowName Name) {
    WindowBase* window = FindWindow(Name);
    if (!window)
        window = CreateWindow(Name);
    // Runs for a window that is already open too, which is what brings it to the front again.
    if (window)
        window->Open();
    return window;
}

WindowBase* WindowManager::CreateWindow(WindowName Name) {
    const std::string name = WindowNameText(Name);
    std::shared_ptr<engine::Asset> templ;
    {
        // Held across the lookup, the load and the insert, so OnTemplateLoaded cannot add the same
        // name in between. templ keeps its own reference for use after the lock is released.
        std::lock_guard<std::mutex> lock(m_WindowPrefabLock);
        auto found = m_WindowPrefabDic.find(name);
        if (found != m_WindowPrefabDic.end()) {
            templ = found->second;
        } else if (AssetBundleManager* bundles = AssetBundleManager::Instance()) {
            // The preload has not arrived yet.
            templ = bundles->LoadAsset(AssetBundleNames::prefabs, name, engine::AssetKind::Template);
            if (templ) {
                m_WindowPrefabDic.emplace(name, templ);
            }
        }
    }
    if (!templ) {
        Log::Error("window " + name + " cannot open: the prefabs bundle has no template \"" + name + "\"");
        return nullptr;
    }
    UIRoot* root = UIRoot::Instance;
    engine::SceneObject* lowest = root ? root->WindowPanel(Depth::Down) : nullptr;
    if (!lowest) {
        Log::Error("window " + name + " cannot open: there is no UI root with window panels");
        return nullptr;
    }
    // The wanted depth is a field of the window component, readable only once an instance exists,
    // so the instance starts in the lowest panel and moves afterwards.
    engine::SceneObject* made = InstantiateTemplate(*templ, *lowest);
    if (!made) {
        Log::Error("window " + name + " cannot open: its template did not instantiate");
        return nullptr;
    }
    WindowBase* window = made->GetComponent<WindowBase>();
    if (!window) {
        Log::Error("window " + name + " cannot open: the root of its template has no window component");
        // Without a window component it cannot be entered in m_WindowDic, so nothing could find or
        // close it later.
        engine::SceneObject::Destroy(made);
        return nullptr;
    }
    engine::SceneObject* panel = root->WindowPanel(window->m_Depth);
    if (!panel) {
        Log::Error("window " + name + " has no window panel for its depth; placed in the lowest one");
        panel = lowest;
    }
    if (panel != lowest)
        made->SetParent(panel, false);
    // Assignment also replaces an entry whose reference has become null, which emplace would
    // leave. It comes before Init, so a lookup of this name made during Init finds the window.
    m_WindowDic[Name] = window;
    window->Init(Name);
    return window;
}

void WindowManager::CloseWindow(WindowName Name) {
    WindowBase* window = FindWindow(Name);
    if (!window) {
        Log::Warning("不存在可关闭窗口：" + WindowNameText(Name));
        return;
    }
    window->Close();
}

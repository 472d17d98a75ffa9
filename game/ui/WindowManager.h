// Makes each window from its template the first time it is opened, keeps it for the run, and
// opens, finds and closes windows by WindowName. Templates are preloaded at start-up; one that
// has not arrived yet is loaded at once. A missing template is an error naming the window, and
// no window. Lives on the application object; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowName.h"

class WindowManager : public engine::Component {
    KEYHOLE_COMPONENT(WindowManager)

public:
    // ---- seams ----
    // Makes an instance of a loaded template under parent; unset: the engine's template instantiation.
    static inline std::function<engine::SceneObject*(const engine::Asset& templ, engine::SceneObject& parent)>
        Instantiator;

    // ---- the one manager ----
    static WindowManager* Instance();  // made on the application object on first use
    static WindowManager* Existing() { return s_Instance; }
    WindowManager();
    ~WindowManager() override;

    // ---- start-up ----
    void Init();  // preload every window template, in WindowName order
    void OnTemplateLoaded(const std::shared_ptr<engine::Asset>& asset);  // keeps the first of a name

    // ---- windows ----
    template <class T>
    T* OpenWindow(WindowName Name);  // made on first opening; none (logged) without a template
    template <class T>
    T* GetWindow(WindowName Name);      // the made window, open or closed; none (warned) if never made
    void CloseWindow(WindowName Name);  // warned if never made
    WindowBase* OpenWindowBase(WindowName Name);
    WindowBase* FindWindow(WindowName Name) const;  // no warning

    // ---- state ----
    std::map<WindowName, engine::Ref<WindowBase>> m_WindowDic;
    std::map<std::string, std::shared_ptr<engine::Asset>> m_WindowPrefabDic;  // guarded by m_WindowPrefabLock
    std::mutex m_WindowPrefabLock;

private:
    WindowBase* CreateWindow(WindowName Name);
    template <class T>
    T* As(WindowBase* window, WindowName Name) const;

    static inline WindowManager* s_Instance = nullptr;
};

template <class T>
T* WindowManager::As(WindowBase* window, WindowName Name) const {
    if (!window)
        return nullptr;
    T* typed = dynamic_cast<T*>(window);
    if (!typed) {
        engine::Log::Error("window " + WindowNameText(Name) + " is a " + std::string(window->TypeName()) +
                           ", not the class asked for");
    }
    return typed;
}

template <class T>
T* WindowManager::OpenWindow(WindowName Name) {
    return As<T>(OpenWindowBase(Name), Name);
}

template <class T>
T* WindowManager::GetWindow(WindowName Name) {
    WindowBase* window = FindWindow(Name);
    if (!window) {
        engine::Log::Warning("不存在已打开窗口：" + WindowNameText(Name));
        return nullptr;
    }
    return As<T>(window, Name);
}

// See Window_Anim.h.
#include "game/ui/Window_Anim.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIRootTemplates.h"
#include "game/ui/WindowManager.h"

// Plays chapter animations as children of this window and swaps them with the HUD. OpenAnim loads
// a template by name, instantiates it under the window's own object, holds it in m_Anims and
// closes Window_Common; Close destroys what is held and opens Window_Common again. Both touch the
// HUD only if it has already been made, so neither creates it.
KEYHOLE_REGISTER(Window_Anim) {
    type.Base<WindowBase>();
    type.Method("OpenAnim", &Window_Anim::OpenAnim);
}

Window_Anim* Window_Anim::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_Anim>(WindowName::Window_Anim) : nullptr;
}

void Window_Anim::OpenAnim(const std::string& AnimName) {
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    std::shared_ptr<engine::Asset> templ =
        bundles ? bundles->LoadAsset(AssetBundleNames::prefabs, AnimName, engine::AssetKind::Template)
                : nullptr;
    engine::SceneObject* made = templ ? UIRootTemplates::Instantiate(*templ, &Owner()) : nullptr;
    if (!made) {
        engine::Log::Error("animation window: the prefabs bundle has no template \"" + AnimName + "\"");
        // Leaves before the top messages and the HUD are touched, so a failed load does not take
        // the HUD off the screen.
        return;
    }
    made->Rect().SetLocalScale({1.f, 1.f});
    // Added to the earlier ones, not replacing them: two OpenAnim calls without a Close leave two
    // animations held.
    m_Anims.emplace_back(made);
    // A message or item name from before would sit over the story.
    if (UIRoot::Instance)
        UIRoot::Instance->HideTop();
    if (WindowManager* windows = WindowManager::Existing();
        windows && windows->FindWindow(WindowName::Window_Common))
        windows->CloseWindow(WindowName::Window_Common);
}

void Window_Anim::Close() {
    for (const engine::Ref<engine::SceneObject>& anim : m_Anims) {
        if (engine::SceneObject* object = anim.Get())
            engine::SceneObject::Destroy(object);
    }
    m_Anims.clear();
    // The HUD exists once a chapter ran; before that there is nothing to bring back.
    if (WindowManager* windows = WindowManager::Existing();
        windows && windows->FindWindow(WindowName::Window_Common))
        windows->OpenWindowBase(WindowName::Window_Common);
    WindowBase::Close();
}

std::size_t Window_Anim::AnimCount() const {
    std::size_t count = 0;
    for (const engine::Ref<engine::SceneObject>& anim : m_Anims) {
        // An object already marked for destruction can still be reachable through its reference,
        // so it is left out of the count.
        if (anim && !anim->IsDestroying())
            ++count;
    }
    return count;
}

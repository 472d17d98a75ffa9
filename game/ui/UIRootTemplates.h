// Instantiates the game's object templates for the UI root and the window manager with the
// engine's template builder. References inside resolve through the bundles AssetBundleManager
// has opened. Main thread only; logs what it cannot make.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"

class UIRootTemplates {
public:
    // Under `parent`, or as a new root of the current scene when parent is none; none (logged)
    // when the asset is not an object template or nothing could be built.
    static engine::SceneObject* Instantiate(const engine::Asset& templ, engine::SceneObject* parent);
};

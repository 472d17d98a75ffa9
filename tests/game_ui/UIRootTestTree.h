// A UI root built in code with every reference the template sets, for tests that must not
// depend on the shipped template's layout (UIRootTemplateTest covers that one).
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/ui/UIRoot.h"

// Assembles a small UI root by hand and fills in its references, returning a component that the
// scene owns. The caller still has to call Init. Children are created in drawing order, and the
// three window panels are added low to high because they are looked up by depth. Start values that
// the tests rely on, such as the 0.8 popup scale and the floating plate at height 60, are set
// here.
inline UIRoot* BuildTestUIRoot(engine::Scene& scene) {
    using engine::Vec2;
    engine::SceneObject* root = scene.CreateRoot("UIRoot");
    root->AddComponent<engine::Canvas>();
    auto* ui = root->AddComponent<UIRoot>();
    ui->m_MissionPanel = root->CreateChild("MissionPanel");
    for (const char* name : {"WindowDown", "WindowMid", "WindowTop"}) {
        ui->m_WindowPanels.emplace_back(root->CreateChild(name));
    }
    engine::SceneObject* closeMask = root->CreateChild("PopCloseMask");
    ui->m_PopCloseMask = closeMask->AddComponent<engine::Image>();
    // Starts hidden, so a test can see ShowPops switch it on.
    closeMask->SetActive(false);
    engine::SceneObject* popScale = root->CreateChild("PopScale");
    // The small end of the pop-in, to which HidePops returns.
    popScale->Rect().SetLocalScale({0.8f, 0.8f});
    ui->m_PopScaleTrans = popScale;
    ui->m_PopFg = popScale->CreateChild("PopFg")->AddComponent<engine::Image>();
    engine::SceneObject* popPanel = popScale->CreateChild("PopPanel");
    popPanel->AddComponent<engine::RectMask>();
    ui->m_PopPanel = popPanel;
    engine::SceneObject* floating = root->CreateChild("FloatingBg");
    floating->Rect().SetAnchoredPosition({0.f, 60.f});
    ui->m_FloatingBg = floating->AddComponent<engine::Image>();
    engine::SceneObject* floatingText = floating->CreateChild("FloatingText");
    auto* label = floatingText->AddComponent<engine::Text>();
    // Without wrapping the preferred width is that of the whole message, which the plate size is
    // computed from.
    label->SetWrap(false);
    ui->m_FloatingText = label;
    engine::SceneObject* top = root->CreateChild("TopMaskBg");
    ui->m_TopMaskBg = top->AddComponent<engine::Image>();
    engine::SceneObject* topText = top->CreateChild("TopText");
    ui->m_TopText = topText->AddComponent<engine::Text>();
    // Switched off with its text below it until ShowTop is called.
    top->SetActive(false);
    engine::SceneObject* loading = root->CreateChild("LoadingBg");
    ui->m_LoadingBg = loading->AddComponent<engine::Image>();
    ui->m_LoadingBg->SetColor(engine::Color::Black());
    ui->m_LoadingSign = root->CreateChild("LoadingSign")->AddComponent<engine::Image>();
    return ui;
}

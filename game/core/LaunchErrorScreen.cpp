// The launch error notice; see LaunchErrorScreen.h.
#include "game/core/LaunchErrorScreen.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Joins the heading, the problem lines and the closing advice, with a blank line between the
// parts. For problems {"a", "b"} the result is the heading, an empty line, "a", "b", an empty line
// and the advice; an empty list leaves no problem lines but still gives the heading and the
// advice.
std::string LaunchErrorScreen::Compose(const std::vector<std::string>& problems) {
    std::string text = kHeading;
    text += "\n";
    for (const std::string& line : problems) text += "\n" + line;
    text += "\n\nReinstall the game to restore them.";
    return text;
}

// Returns null when there is no current scene. Every other call builds a new root without looking
// for an earlier one, so calling twice stacks two notices.
engine::SceneObject* LaunchErrorScreen::Show(const std::vector<std::string>& problems) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene)
        return nullptr;
    engine::SceneObject* root = scene->CreateRoot(kObjectName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetScreenSize(engine::Platform::ScreenSize());

    engine::SceneObject* cover = root->CreateChild("Cover");
    cover->Rect().Stretch();
    auto* image = cover->AddComponent<engine::Image>();
    image->SetColor(engine::Color{0.08f, 0.08f, 0.1f, 1.f});

    engine::SceneObject* message = cover->CreateChild("Message");
    message->Rect().Stretch();
    message->Rect().SetSizeDelta({-80.f, -80.f});  // a margin on every side
    auto* text = message->AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetWrap(true);
    text->SetRichText(false);  // file names are shown as they are
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::White());
    // The text is composed once here; later changes to the list do not reach the screen.
    text->SetText(Compose(problems));
    return root;
}

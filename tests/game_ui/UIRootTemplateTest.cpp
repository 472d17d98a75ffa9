// The shipped "UIRoot" template from the built bundles: every reference set and working, and
// the real start-up (headless, Japanese) drawn with a floating text and a top message.
// Writes uiroot-ja.png, uiroot-overlays.png and uiroot-loading.png into the build folder for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Utf8.h"
#include "game/boot/GameStart.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/ui/UIRoot.h"

namespace {

using engine::Vec2;

// Build-folder copy of the streaming assets. The fixture opens its bundles from here directly,
// while the start-up test hands the same path to the app through an environment variable.
const std::filesystem::path kStreaming = std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets";

// Every character of `text` has a glyph in the font chain (a broken byte counts as missing).
bool AllDrawable(const std::string& text) {
    const auto decoded = engine::Utf8::DecodeStrict(text);
    if (!decoded)
        return false;
    for (char32_t cp : *decoded) {
        // The space and the control characters below it, line breaks included, are skipped because
        // they need no glyph. "A\nB" therefore only looks up A and B, and an empty text passes.
        if (cp > ' ' && !engine::FontLibrary::HasGlyph(cp))
            return false;
    }
    return true;
}

// The errors logged so far, one a line; empty when there were none.
std::string LoggedErrors() {
    // Covers everything since the last Log::Clear, so a test that compares this with "" has to
    // clear the log before the work it wants to judge.
    return engine::Log::Texts(engine::LogLevel::Error);
}

// Puts the shipped UIRoot template into a live scene but does not call Init. Each test calls it
// when ready, so the first one can inspect the references exactly as the template set them before
// Init touches anything.
class UIRootTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Cleared before the bundles open, so that errors logged while loading and instantiating
        // are still there for the first test's check.
        engine::Log::Clear();
        engine::Platform::Reset();
        // The same size as the canvas reference resolution, so the fit is 1:1 and the sizes
        // expected in the tests are plain canvas units.
        engine::Platform::SetScreenSize({1136.f, 640.f});
        // Instantiate below gets no parent and is not handed this scene, yet the tests advance the
        // made objects through it, so it has to exist first.
        m_Scene = std::make_unique<engine::Scene>();
        const std::string dir = (kStreaming / "AssetBundles" / "Linux").string() + "/";
        // All three bundles are registered with the resolver before the template is loaded, so
        // that references leading out of the prefabs bundle can be resolved.
        for (const char* name : {"textures", "prefabs", "others"}) {
            auto bundle = engine::AssetBundle::Open(dir + name);
            // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still
            // runs TearDown, which therefore must not touch m_Root or m_Canvas.
            ASSERT_TRUE(bundle && bundle->IsOpen()) << name;
            engine::AssetResolver::Default().UseBundle(name, bundle);
            if (std::string(name) == "prefabs")
                m_Prefabs = bundle;
        }
        auto templ = m_Prefabs->Load<engine::Template>("UIRoot");
        ASSERT_NE(templ, nullptr) << "the prefabs bundle has no UIRoot";
        engine::SceneObject* made = templ->Instantiate(nullptr);
        ASSERT_NE(made, nullptr);
        m_Root = made->GetComponent<UIRoot>();
        ASSERT_NE(m_Root, nullptr);
        m_Canvas = made->GetComponent<engine::Canvas>();
        ASSERT_NE(m_Canvas, nullptr);
    }
    void TearDown() override {
        // The handler is static and would outlive the test, while the lambda a test stores in it
        // captures a local by reference. It is dropped before anything else is torn down.
        UIRoot::ClosePopHandler = nullptr;
        // The scene goes first, so its objects are destroyed while the bundles they were made from
        // are still registered.
        m_Scene.reset();
        engine::AssetResolver::Default().Clear();
        engine::Platform::Reset();
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number does not lose one: 0.4 s gives 24 frames, 0.3 s gives 18.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) m_Scene->Frame(1.f / 60.f);
    }

    std::unique_ptr<engine::Scene> m_Scene;
    std::shared_ptr<engine::AssetBundle> m_Prefabs;
    // Both raw pointers lead to components owned by m_Scene's objects and are valid only until the
    // scene is reset.
    UIRoot* m_Root = nullptr;
    engine::Canvas* m_Canvas = nullptr;
};

TEST_F(UIRootTemplateTest, EveryReferenceIsSetAndEveryPictureIsFound) {
    EXPECT_EQ(LoggedErrors(), "") << "the template or its assets logged problems";
    EXPECT_EQ(m_Canvas->GetReferenceResolution(), Vec2(1136.f, 640.f));

    struct Picture {
        const char* field;
        engine::Image* image;
        // False for the two images that are allowed to have no sprite, the loading cover and the
        // mask behind the popup. Their pointers must be set all the same.
        bool needsSprite;
    };
    const Picture pictures[] = {
        {"m_LoadingBg", m_Root->m_LoadingBg.Get(), false},
        {"m_LoadingSign", m_Root->m_LoadingSign.Get(), true},
        {"m_FloatingBg", m_Root->m_FloatingBg.Get(), true},
        {"m_TopMaskBg", m_Root->m_TopMaskBg.Get(), true},
        {"m_PopCloseMask", m_Root->m_PopCloseMask.Get(), false},
        {"m_PopFg", m_Root->m_PopFg.Get(), true},
    };
    for (const Picture& p : pictures) {
        ASSERT_NE(p.image, nullptr) << p.field;
        if (p.needsSprite) {
            EXPECT_NE(p.image->GetSprite(), nullptr) << p.field;
        }
    }
    EXPECT_NE(m_Root->m_FloatingText.Get(), nullptr);
    EXPECT_NE(m_Root->m_TopText.Get(), nullptr);
    EXPECT_NE(m_Root->m_MissionPanel.Get(), nullptr);
    EXPECT_NE(m_Root->m_PopPanel.Get(), nullptr);
    EXPECT_NE(m_Root->m_PopScaleTrans.Get(), nullptr);
    EXPECT_NE(m_Root->m_Guide.Get(), nullptr);
    // The reference must lead back to the canvas on the root object itself, not merely to some
    // canvas.
    EXPECT_EQ(m_Root->m_GraphicRaycast.Get(), m_Canvas);
    ASSERT_EQ(m_Root->m_WindowPanels.size(), 3u);
    EXPECT_EQ(m_Root->m_WindowPanels[0]->Name(), "WindowDown");
    EXPECT_EQ(m_Root->m_WindowPanels[1]->Name(), "WindowMid");
    EXPECT_EQ(m_Root->m_WindowPanels[2]->Name(), "WindowTop");
    // Layers in draw order: chapter, popup, windows low to high, then the overlays.
    const engine::SceneObject& root = m_Root->Owner();
    // Position among the root's direct children; a higher one is drawn later and so lies on top.
    // An object nested deeper, or not under the root, gives -1.
    auto index = [&root](const engine::SceneObject* child) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (root.Child(i) == child)
                return static_cast<int>(i);
        }
        return -1;
    };
    // Image fields point to components, so their owner objects are looked up; the panel fields
    // already are scene objects.
    EXPECT_LT(index(m_Root->m_MissionPanel.Get()), index(&m_Root->m_PopCloseMask->Owner()));
    EXPECT_LT(index(&m_Root->m_PopCloseMask->Owner()), index(m_Root->m_PopScaleTrans.Get()));
    EXPECT_LT(index(m_Root->m_PopScaleTrans.Get()), index(m_Root->m_WindowPanels[0].Get()));
    EXPECT_LT(index(m_Root->m_WindowPanels[0].Get()), index(m_Root->m_WindowPanels[1].Get()));
    EXPECT_LT(index(m_Root->m_WindowPanels[1].Get()), index(m_Root->m_WindowPanels[2].Get()));
    EXPECT_LT(index(m_Root->m_WindowPanels[2].Get()), index(&m_Root->m_LoadingBg->Owner()));

    // Up to here the template was checked as instantiated. What follows is the resting state after
    // Init: popup mask found, cover transparent and open to input, sign and top strip off.
    m_Root->Init();
    EXPECT_EQ(LoggedErrors(), "");
    EXPECT_NE(m_Root->m_PopCutOutMask.Get(), nullptr) << "the popup panel has no rectangle mask";
    EXPECT_EQ(m_Root->m_LoadingBg->GetAlpha(), 0.f);
    EXPECT_FALSE(m_Root->m_LoadingBg->GetRaycastTarget());
    EXPECT_FALSE(m_Root->m_LoadingSign->Owner().ActiveSelf());
    EXPECT_FALSE(m_Root->m_TopMaskBg->Owner().ActiveSelf());
    EXPECT_EQ(m_Root->m_FloatingBg->GetAlpha(), 0.f);
}

TEST_F(UIRootTemplateTest, ClosingButtonsCallBtnClosePop) {
    int closes = 0;
    // Counts into a local by reference, which holds because TearDown clears the handler before
    // another test can call it.
    UIRoot::ClosePopHandler = [&closes] { ++closes; };
    m_Root->Init();
    m_Root->ShowPops(true, {600.f, 400.f});
    m_Scene->Frame(1.f / 60.f);
    // The two ways to close a popup: the mask behind it and the button in its frame. Showing the
    // popup with its frame first switches both on.
    for (const char* path : {"PopCloseMask", "PopScale/PopFg/BtnClose"}) {
        engine::SceneObject* object = m_Root->Owner().Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        const int before = closes;
        // Press goes straight to the component, so this proves the wiring from button to handler,
        // not that a pointer can reach the button.
        button->Press();
        // Compared with the count just before the press, so a button wired twice fails as surely
        // as one not wired at all.
        EXPECT_EQ(closes, before + 1) << path;
    }
}

TEST_F(UIRootTemplateTest, OverlaysTurnRiseAndFitTheirText) {
    m_Root->Init();
    m_Root->ShowTransLoading();
    Seconds(0.5f);
    EXPECT_TRUE(m_Root->m_LoadingSign->Owner().ActiveInHierarchy());
    // A quarter turn in half a second means a full turn takes two seconds.
    EXPECT_NEAR(m_Root->m_LoadingSign->Owner().Rect().LocalRotation(), -90.f, 1.f);  // a quarter of the turn

    const std::string message = "広告を削除しました！";
    m_Root->ShowFloatingText(message, true);
    const float startY = m_Root->m_FloatingBg->Owner().Rect().AnchoredPosition().y;
    EXPECT_TRUE(AllDrawable(message));
    const Vec2 plate = m_Root->m_FloatingBg->Owner().Rect().Size();
    // The plate is sized from the text: 50 units are added to its preferred width and again to its
    // preferred height.
    EXPECT_NEAR(plate.x, m_Root->m_FloatingText->PreferredWidth() + 50.f, 0.5f);
    EXPECT_NEAR(plate.y, m_Root->m_FloatingText->PreferredHeight() + 50.f, 0.5f);
    Seconds(1.f);
    const float y = m_Root->m_FloatingBg->Owner().Rect().AnchoredPosition().y;
    // One second into a three-second rise, so the plate must have left its start but not yet
    // reached 200, where the rise ends.
    EXPECT_GT(y, startY);
    EXPECT_LT(y, 200.f);
    m_Root->ShowPops(true, {560.f, 360.f});
    Seconds(0.4f);
    // The frame is 95 units wider and 99 taller than the popup it surrounds: 560 + 95 = 655 and
    // 360 + 99 = 459.
    EXPECT_EQ(m_Root->m_PopFg->Owner().Rect().Size(), Vec2(655.f, 459.f));

    // Pictures: the popup frame with a message over it, then the loading cover with its icon.
    auto renderer = engine::Renderer::CreateOffscreen(1136, 640);
    ASSERT_NE(renderer, nullptr);
    // The translucent cover from the start of the test is still up; closing it without a fade
    // clears the view. The message is 1.4 s old by now, about half faded, so it still shows in the
    // picture.
    m_Root->CloseLoading(false);
    renderer->Draw(*m_Canvas);
    EXPECT_TRUE(renderer->SaveScreenshot(std::string(KEYHOLE_BINARY_DIR) + "/uiroot-overlays.png"));
    m_Root->ShowLoading(true);
    // 18 frames turn the icon by about 54 degrees, so the picture shows it in mid-turn.
    Seconds(0.3f);
    renderer->Draw(*m_Canvas);
    EXPECT_TRUE(renderer->SaveScreenshot(std::string(KEYHOLE_BINARY_DIR) + "/uiroot-loading.png"));
}

// The top strip holds one- and two-line messages in the Latin, Cyrillic, Chinese and Korean
// fonts: its text area holds every line, a one-line message keeps the template's strip and a
// wrapped one grows it downwards. Writes uiroot-top-<language>-<lines>.png for a look by eye.
TEST_F(UIRootTemplateTest, TopStripHoldsOneAndTwoLineMessages) {
    m_Root->Init();
    auto renderer = engine::Renderer::CreateOffscreen(1136, 640);
    ASSERT_NE(renderer, nullptr);
    const engine::RectTransform& strip = m_Root->m_TopMaskBg->Owner().Rect();
    const engine::RectTransform& area = m_Root->m_TopText->Owner().Rect();
    // Read before the first ShowTop, because a wrapped message makes the strip taller.
    const float templateHeight = strip.Size().y;
    struct Message {
        const char* language;
        std::size_t lines;
        const char* text;
    };
    const Message messages[] = {
        {"en", 1, "The windmill's door is locked."},
        {"en", 2, "The child in the tree house won't come down. He wants something sweet."},
        {"de", 1, "Die Winde ist mit einem Seil festgebunden."},
        {"de", 2, "Die Wippe ist fest verschraubt. Ich brauche Werkzeug, um sie zu zerlegen."},
        {"ru", 1, "Под кроватью что-то есть, но рукой не достать."},
        {"ru", 2, "Качели крепко привинчены. Нужен инструмент, чтобы их разобрать и унести."},
        {"zh", 1, "床底下有东西，可是手够不着。"},
        {"zh", 2, "树屋里的小孩不肯下来，他好像想要甜食。也许厨房的柜子里能找到一块糖，拿来给他吧。"},
        {"ko", 1, "침대 밑에 뭔가 있는데 손이 닿지 않는다."},
        {"ko", 2,
         "진행 상황을 저장할 수 없습니다. 저장 공간이 가득 찼거나 읽기 전용입니다. 계속 플레이할 수 "
         "있습니다."},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(std::string(m.language) + " " + m.text);
        // ShowTop takes a text key, so each sample is stored under one temporary key that the next
        // sample overwrites.
        LanguageManager::Instance().m_TextDic["top-sample"] = m.text;
        m_Root->ShowTop("top-sample");
        const auto lines = m_Root->m_TopText->Layout(1.f, area.Size().x);
        // Fatal on purpose: the height checks below choose their case by m.lines, so they mean
        // nothing if the sample wraps differently.
        ASSERT_EQ(lines.size(), m.lines) << "the sample does not take the lines it is meant to";
        EXPECT_LE(m_Root->m_TopText->PreferredHeight(), area.Size().y + 0.5f)
            << "the lines overflow the text area";
        for (const auto& line : lines) EXPECT_LE(line.width, area.Size().x);
        // Corner 0 is at the bottom and corner 1 at the top, with y growing upwards.
        const auto stripCorners = strip.WorldCorners(), areaCorners = area.WorldCorners();
        EXPECT_GE(areaCorners[0].y, stripCorners[0].y) << "the text area reaches below the strip";
        EXPECT_LE(areaCorners[1].y, stripCorners[1].y) << "the text area reaches above the strip";
        // The 640-unit canvas is centred on zero, so its top edge is at 320 and the strip's at
        // 242. That edge is the same for every message, which is why extra lines can only grow the
        // strip downwards.
        EXPECT_EQ(stripCorners[1].y, 320.f - 78.f) << "the plate hangs from under the HUD's top row";
        if (m.lines == 1) {
            EXPECT_EQ(strip.Size().y, templateHeight);  // also after a two-line message
        } else {
            EXPECT_GT(strip.Size().y, templateHeight);
        }
        renderer->Draw(*m_Canvas);
        EXPECT_TRUE(renderer->SaveScreenshot(std::string(KEYHOLE_BINARY_DIR) + "/uiroot-top-" + m.language +
                                             "-" + std::to_string(m.lines) + ".png"));
    }
    // The language manager is shared by the whole process, so the sample key is taken out again
    // for the tests that follow.
    LanguageManager::Instance().m_TextDic.erase("top-sample");
}

// The real start-up through the player with the flags a developer uses for the look:
// headless, first launch on a Japanese system, the preview script showing the messages.
TEST(UIRootStartup, JapaneseStartUpShowsTheFloatingTextAndTheTopStrip) {
    // This test runs without the fixture, so it silences and clears the log itself.
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    const std::filesystem::path data = std::filesystem::path(KEYHOLE_BINARY_DIR) / "uiroot-startup-data";
    const std::string shot = std::string(KEYHOLE_BINARY_DIR) + "/uiroot-ja.png";
    // A picture from an earlier run would satisfy the exists check at the end, so it is removed
    // first.
    std::filesystem::remove(shot);
    ::setenv("KEYHOLE_STREAMING_ASSETS", kStreaming.c_str(), 1);

    // Filled by the hook below on each late phase, so after Run they hold what the last frame
    // showed. They are declared before the app so that they outlive the lambda that writes to
    // them.
    std::string floating, top;
    float floatingAlpha = 0.f;
    bool topShown = false;
    engine::App app;
    const int code =
        app.Run({"--headless", "--language", "ja", "--fresh-data", "--data-dir", data.string(), "--script",
                 std::string(KEYHOLE_SOURCE_DIR) + "/tests/game_ui/UIRootPreview.ks", "--screenshot", shot},
                [&](engine::App& a) {
                    StartKeyhole(a);
                    a.GetScene().AddSystem(engine::FramePhase::Late, [&] {
                        // The hook may run before the UI root exists; such frames leave the copies
                        // as they are.
                        if (!UIRoot::Instance || !UIRoot::Instance->m_FloatingText)
                            return;
                        floating = UIRoot::Instance->m_FloatingText->GetText();
                        floatingAlpha = UIRoot::Instance->m_FloatingText->GetAlpha();
                        top = UIRoot::Instance->m_TopText->GetText();
                        topShown = UIRoot::Instance->m_TopMaskBg->Owner().ActiveInHierarchy();
                    });
                });
    ::unsetenv("KEYHOLE_STREAMING_ASSETS");
    // Start-up leaves data and hooks in statics. They are put back here so later tests in the
    // process start clean, and the checks below need only the copies, the log and the picture.
    GameDataManager::ResetAll();
    GameDataManager::TableReader = nullptr;
    GameDataManager::SpriteLoader = nullptr;
    GameDataManager::FloatingTextShower = nullptr;
    FileUtils::SetPersistentDataPath("");
    engine::AssetResolver::Default().Clear();
    engine::Platform::Reset();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(LoggedErrors(), "") << "start-up logged errors";
    EXPECT_EQ(floating, "応援ありがとうございます！");
    // The fade is linear over three seconds, so an alpha above 0.5 means the message is less than
    // 1.5 s old.
    EXPECT_GT(floatingAlpha, 0.5f);  // still rising when the picture is taken
    EXPECT_EQ(top, "ベッドの下に何かある。でも手が届かない。");
    EXPECT_TRUE(topShown);
    EXPECT_TRUE(AllDrawable(floating + top));
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace

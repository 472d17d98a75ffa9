// The gallery template, built from the real bundles and drawn offscreen: every element shows
// where it should. Writes gallery.png into the build folder for a look by eye.
#include "UiFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class GalleryTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const std::string dir = std::string(KEYHOLE_BINARY_DIR) + "/StreamingAssets/AssetBundles/Linux/";
        for (const char* name : {"textures", "prefabs", "others"}) {
            auto bundle = engine::AssetBundle::Open(dir + name);
            ASSERT_TRUE(bundle && bundle->IsOpen()) << name;
            engine::AssetResolver::Default().UseBundle(name, bundle);
            if (std::string(name) == "others") {
                ASSERT_TRUE(engine::FontLibrary::UseBundle(*bundle));
            }
            if (std::string(name) == "prefabs")
                prefabs = bundle;
        }
        engine::Log::Clear();
        auto gallery = prefabs->Load<engine::Template>("Gallery");
        ASSERT_NE(gallery, nullptr);
        galleryRoot = gallery->Instantiate(root);
        ASSERT_NE(galleryRoot, nullptr);
    }
    void TearDown() override {
        engine::AssetResolver::Default().Clear();
        engine::FontLibrary::UseSystemFonts();
    }
    engine::Vec2 Center(const char* path) {
        engine::SceneObject* o = galleryRoot->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->Rect().WorldPosition() : engine::Vec2{};
    }

    std::shared_ptr<engine::AssetBundle> prefabs;
    engine::SceneObject* galleryRoot = nullptr;
};

TEST_F(GalleryTest, BuildsWithoutErrorsAndDrawsEachElement) {
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << "template or asset problems were logged:\n"
                                                               << engine::Log::Texts(engine::LogLevel::Error);
    Draw();
    ASSERT_TRUE(renderer->SaveScreenshot(std::string(KEYHOLE_BINARY_DIR) + "/gallery.png"));

    // Horizontal fill: left part solid, right part only the faint ghost.
    const engine::Vec2 h = Center("HorizontalFill");
    EXPECT_GT(PixelAt(h + engine::Vec2{-30, 0}).r, 180);
    EXPECT_LT(PixelAt(h + engine::Vec2{40, 0}).r, 120);
    // Vertical fill from the bottom: 40 %.
    const engine::Vec2 v = Center("VerticalFill");
    EXPECT_GT(PixelAt(v + engine::Vec2{0, -35}).r, 180);
    EXPECT_LT(PixelAt(v + engine::Vec2{0, 35}).r, 120);

    // The scroll content is clipped by its viewport: slots below the mask leave the panel frame visible.
    auto* scroll = galleryRoot->Find("ScrollView/Viewport")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const auto* content = galleryRoot->Find("ScrollView/Viewport/Content");
    EXPECT_GT(content->Rect().Size().y, galleryRoot->Find("ScrollView/Viewport")->Rect().Size().y);
    const engine::Vec2 view = Center("ScrollView/Viewport");
    const auto hitsBelow = engine::RaycastAll(view + engine::Vec2{0, -140});  // under the viewport
    for (auto* hit : hitsBelow) EXPECT_EQ(hit->Name().rfind("Item", 0), std::string::npos) << hit->Name();

    // The tutorial hole: the button shows at full brightness in the hole, the overlay darkens around it.
    const engine::Vec2 button = Center("Button");
    const SDL_Color inHole = PixelAt(button + engine::Vec2{-60, 20});
    const SDL_Color outside = PixelAt(Center("TutorialHole") + engine::Vec2{-220, 60});
    EXPECT_GT(inHole.r, 150);  // the button's terracotta
    EXPECT_LT(outside.r, 30);  // dark background under 70 % black

    // Every language line has a picture of sensible width.
    for (int i = 0; i < 7; ++i) {
        auto* t = galleryRoot->Find("Languages/Lang" + std::to_string(i))->GetComponent<engine::Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->PreferredWidth(), 150.f) << i;
        EXPECT_EQ(t->RenderCount(), 1u);
    }
    Draw();  // a second frame re-renders no text
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(galleryRoot->Find("Languages/Lang" + std::to_string(i))
                      ->GetComponent<engine::Text>()
                      ->RenderCount(),
                  1u);
    }
}

}  // namespace
}  // namespace uitest

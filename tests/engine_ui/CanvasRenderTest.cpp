// Canvas scaling, drawing order, fills, masks and the materials, checked on rendered pixels.
#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectMask.h"

using engine::Color;
using engine::Vec2;

namespace uitest {
namespace {

TEST_F(UiFixture, ScalerMatchesWidthOnNarrowScreensAndHeightOnWide) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        Vec2 size;
    };
    // The expected values follow from a 1136 x 640 reference: match 0 divides the screen width by
    // 1136, match 1 the height by 640. The canvas size is then the screen divided by that scale,
    // as in 2272 x 1280 at scale 2, which gives 1136 x 640 again.
    const Case cases[] = {
        {{1136, 640}, 0.f, 1.f, {1136, 640}},
        {{2272, 1280}, 1.f, 2.f, {1136, 640}},
        {{1024, 768}, 0.f, 1024.f / 1136.f, {1136, 768 * 1136.f / 1024.f}},  // 4:3 keeps the width
        {{1280, 640}, 1.f, 1.f, {1280, 640}},                                // 2:1 keeps the height
    };
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->Size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->Size().y, c.size.y, 0.01f);
        // The root has to follow the canvas size as soon as the screen size is set, with no draw
        // in between.
        EXPECT_NEAR(root->Rect().Size().x, c.size.x, 0.01f);
        const Vec2 p{123, -45};
        // The round trip must hold at each scale, but it would also pass if both directions had y
        // upside down. The check after the loop fixes the actual direction.
        const Vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The match is still 1 from the last case, and 640 / 640 gives scale 1, so the corner lies
    // half a canvas from the centre.
    canvas->SetScreenSize({1136, 640});
    EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), (Vec2{-568, 320}));  // top-left pixel, y up
}

TEST_F(UiFixture, LaterSiblingsDrawOnTopAndInactiveObjectsNotAtAll) {
    // Red spans x from -100 to 100 and green from -50 to 150. That leaves -80 to red alone, while
    // both cover 0.
    Box(root, "Red", {0, 0}, {200, 200}, {1, 0, 0, 1});
    Box(root, "Green", {50, 0}, {200, 200}, {0, 1, 0, 1});
    // Added last, this box would lie on top of the others at (-50, 0), so zero blue there shows
    // that it was skipped and not merely covered.
    auto* hidden = Box(root, "Blue", {-50, 0}, {40, 40}, {0, 0, 1, 1});
    hidden->Owner().SetActive(false);
    Draw();
    EXPECT_EQ(PixelAt({-80, 0}).r, 255);  // red only
    EXPECT_EQ(PixelAt({0, 0}).g, 255);    // green covers red
    EXPECT_EQ(PixelAt({0, 0}).r, 0);
    EXPECT_EQ(PixelAt({-50, 0}).b, 0);  // the inactive box is not drawn
}

TEST_F(UiFixture, FillAmountCoversTheExpectedShare) {
    struct Case {
        engine::FillMethod method;
        int origin;
        float amount;
        Vec2 filledPoint, emptyPoint;  // offsets from the image centre
    };
    // The image spans -100 to 100 on both axes. A horizontal quarter from origin 0 therefore
    // covers x from -100 to -50, with -80 inside and -20 outside; origin 1 starts at the opposite
    // edge. For the radial three quarters, the sweep passes lower left, upper left and upper
    // right, leaving the lower right empty.
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0, 0.25f, {-80, 0}, {-20, 0}},
        {engine::FillMethod::Horizontal, 1, 0.25f, {80, 0}, {20, 0}},
        {engine::FillMethod::Vertical, 0, 0.5f, {0, -40}, {0, 40}},
        {engine::FillMethod::Vertical, 1, 0.5f, {0, 40}, {0, -40}},
        // Radial from the bottom, clockwise: a quarter covers the lower-left quadrant.
        {engine::FillMethod::Radial360, 0, 0.25f, {-60, -30}, {60, -30}},
        {engine::FillMethod::Radial360, 0, 0.75f, {60, 60}, {60, -30}},
    };
    for (const Case& c : cases) {
        auto* img = Box(root, "Fill", {0, 0}, {200, 200}, {1, 1, 1, 1});
        img->SetType(engine::ImageType::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        Draw();
        EXPECT_EQ(PixelAt(c.filledPoint).r, 255) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_EQ(PixelAt(c.emptyPoint).r, 0) << static_cast<int>(c.method) << " " << c.amount;
        // The box must be gone before the next case draws. For example, the lower half filled by
        // the third case would otherwise show at (0, -40), the empty point of the fourth.
        engine::SceneObject::Destroy(&img->Owner());
        scene->FlushDestroyed();
    }
}

TEST_F(UiFixture, FillAmountIsClampedAndEmptyDrawsNothing) {
    auto* img = Box(root, "Fill", {0, 0}, {100, 100});
    img->SetType(engine::ImageType::Filled);
    img->SetFillAmount(2.f);
    EXPECT_EQ(img->GetFillAmount(), 1.f);
    img->SetFillAmount(-1.f);
    EXPECT_EQ(img->GetFillAmount(), 0.f);
    Draw();
    // With the amount clamped to 0, even the centre keeps the black background.
    EXPECT_EQ(PixelAt({0, 0}).r, 0);
}

TEST_F(UiFixture, RectMaskClipsChildrenButNotItself) {
    auto* maskImg = Box(root, "Mask", {0, 0}, {100, 100}, {0, 0, 1, 1});
    maskImg->Owner().AddComponent<engine::RectMask>();
    // The mask spans -50 to 50 on both axes; the child reaches from -50 to 250 in x but only from
    // -25 to 25 in y. So (120, 0) lies in the child alone, and (0, 40) in the mask above the
    // child.
    Box(&maskImg->Owner(), "Inside", {100, 0}, {300, 50}, {1, 0, 0, 1});
    Draw();
    EXPECT_EQ(PixelAt({30, 0}).r, 255);  // child inside the mask
    EXPECT_EQ(PixelAt({120, 0}).r, 0);   // child outside the mask is cut
    EXPECT_EQ(PixelAt({0, 40}).b, 255);  // the mask's own picture shows
}

TEST_F(UiFixture, TutorialHoleDarkensOutsideTheCircleOnly) {
    // A white backdrop makes the darkening measurable: under 75 % black a quarter of 255 is left,
    // about 64.
    Box(root, "Scene", {0, 0}, {1136, 640}, {1, 1, 1, 1});
    auto* overlay = Box(root, "Guide", {0, 0}, {1136, 640}, {0, 0, 0, 0.75f});
    overlay->SetMaterialShader("TutorialHole");
    ASSERT_NE(overlay->GetMaterial(), nullptr);
    overlay->GetMaterial()->SetVector("_Center", {200, 100, 0, 0});
    overlay->GetMaterial()->SetFloat("_Silder", 60);
    Draw();
    // The hole's centre is given in the same canvas units as PixelAt, with a radius of 60. The
    // samples 55 and 70 units from the centre sit on either side of the rim, leaving a margin for
    // a soft or rounded edge.
    const SDL_Color inside = PixelAt({200, 100});
    const SDL_Color nearRim = PixelAt({200 + 55, 100});
    const SDL_Color outside = PixelAt({200 + 70, 100});
    const SDL_Color far = PixelAt({-400, -200});
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(nearRim.r, 255);
    EXPECT_NEAR(outside.r, 64, 3);  // white under 75 % black
    EXPECT_NEAR(far.r, 64, 3);

    // Moving the hole redraws the mask.
    overlay->GetMaterial()->SetVector("_Center", {-400, -200, 0, 0});
    Draw();
    // The two places swap roles: this point was dark before the move, and the old centre must now
    // be covered.
    EXPECT_EQ(PixelAt({-400, -200}).r, 255);
    EXPECT_NEAR(PixelAt({200, 100}).r, 64, 3);
}

TEST_F(UiFixture, ScratchSurfaceDrawsTheBoundTextureAndItsPixelEdits) {
    auto sprite = engine::Sprite::FromTexture("dirt", std::make_shared<engine::Texture>(4, 4));
    // Four texture pixels across 400 units make each one 100 units wide, so (-150, 150) is the
    // middle of the top-left pixel and (150, -150) the middle of the bottom-right one.
    auto* img = Box(root, "Surface", {0, 0}, {400, 400});
    img->SetSprite(sprite);
    img->SetMaterialShader("ScratchSurface");
    auto work = std::make_shared<engine::Texture>(4, 4);
    // Without smoothing each enlarged pixel keeps its exact colour, so the checks can ask for a
    // full 255.
    work->SetSmooth(false);
    work->Fill({0, 1, 0, 1});
    work->SetPixel(0, 0, {1, 0, 0, 1});  // top-left pixel
    work->Apply();
    img->GetMaterial()->SetTexture("_RendTex", work);
    Draw();
    EXPECT_EQ(PixelAt({-150, 150}).r, 255);
    EXPECT_EQ(PixelAt({150, -150}).g, 255);
    // Read after the first draw, so the initial sending is already in the count and the second
    // draw must add nothing.
    const unsigned uploads = work->UploadCount();
    Draw();
    EXPECT_EQ(work->UploadCount(), uploads);  // unchanged pixels are not sent again
    work->SetPixel(3, 3, {0, 0, 1, 1});
    work->Apply();
    Draw();
    EXPECT_EQ(PixelAt({150, -150}).b, 255);
}

TEST_F(UiFixture, ParticleClipMaterialCutsOutsideItsRectangle) {
    auto* img = Box(root, "Sparks", {0, 0}, {400, 100}, {1, 1, 1, 1});
    img->SetMaterialShader("ParticleClip");
    auto m = img->GetMaterial();
    // The picture spans x from -200 to 200, so x = 150 is inside it and is cut by _MaxX alone. The
    // y limits match the picture's own height.
    m->SetFloat("_MinX", -100);
    m->SetFloat("_MinY", -50);
    m->SetFloat("_MaxX", 100);
    m->SetFloat("_MaxY", 50);
    Draw();
    EXPECT_EQ(PixelAt({0, 0}).r, 255);
    EXPECT_EQ(PixelAt({150, 0}).r, 0);
}

TEST_F(UiFixture, UnknownShaderWarnsAndDrawsPlain) {
    auto* img = Box(root, "Plain", {0, 0}, {100, 100}, {1, 1, 1, 1});
    img->SetMaterialShader("NoSuchShader");
    // An unknown name leaves the material null, so code that sets shader values must check for
    // that first. The image itself is still drawn.
    EXPECT_EQ(img->GetMaterial(), nullptr);
    Draw();
    EXPECT_EQ(PixelAt({0, 0}).r, 255);
}

// A stretched nine-slice is one even sheet: no pixel between its pieces is left out (a dark
// seam) or drawn twice (a light one under half alpha), whether the sprite has transparent
// corners or not, at fractional sizes, rotated, scaled and at other window sizes.
TEST_F(UiFixture, SlicedImageHasNoSeamsBetweenItsPieces) {
    struct Case {
        const char* name;
        bool transparentCorner;
        Vec2 output, position, size;
        float rotation, scale;
    };
    const Case cases[] = {
        {"whole units", true, {1136, 640}, {0, 0}, {300, 80}, 0, 1},
        {"fractional", true, {1136, 640}, {0.37f, -0.61f}, {301.37f, 77.71f}, 0, 1},
        {"opaque fractional", false, {1136, 640}, {-10.33f, 5.5f}, {233.33f, 99.9f}, 0, 1},
        {"quarter turn, small window", true, {777, 437}, {0, 0}, {505.5f, 290.3f}, 90, 1},
        {"quarter turn, scaled, big window", true, {1500, 845}, {0.25f, 0.4f}, {120, 110}, 90, 0.73f},
        {"opaque quarter turn, scaled", false, {1136, 640}, {0.25f, 0.4f}, {120, 110}, 90, 0.73f},
        {"opaque tilted", false, {1000, 563}, {3.1f, -2.2f}, {333.3f, 201.7f}, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own output size, so it needs a new renderer, and the canvas must be
        // told the same size or positions would map to the wrong pixels.
        renderer =
            engine::Renderer::CreateOffscreen(static_cast<int>(c.output.x), static_cast<int>(c.output.y));
        ASSERT_NE(renderer, nullptr);
        canvas->SetScreenSize(c.output);
        // Green is the same everywhere in the texture, so any change of green is a seam.
        auto texture = std::make_shared<engine::Texture>(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, {x / 64.f, 1, y / 64.f, 1});
        }
        if (c.transparentCorner)
            texture->SetPixel(0, 0, {0, 0, 0, 0});
        texture->Apply();
        auto sprite =
            std::make_shared<engine::Sprite>("Plate", texture, engine::Rect{0, 0, 64, 64}, Vec2{0.5f, 0.5f},
                                             engine::SpriteBorder{16, 16, 16, 16});
        // Half alpha over black tells three states apart: green is about 128 where the plate is
        // drawn once, 0 in a gap, and about 191 where two pieces overlap.
        auto* img = Box(root, "Plate", c.position, c.size, {1, 1, 1, 0.5f});
        img->SetSprite(sprite);
        img->SetType(engine::ImageType::Sliced);
        img->Owner().Rect().SetLocalRotation(c.rotation);
        img->Owner().Rect().SetLocalScale({c.scale, c.scale});
        Draw();
        // Read the part of the plate that is inside it at any of these turns.
        const float inner = std::min(c.size.x, c.size.y) * c.scale * 0.4f;
        // The sampled square reaches 0.4 of the shorter side from the centre, against 0.5 for the
        // plate's edge. At 7 degrees its corners reach 0.4 x (cos 7 + sin 7), about 0.45, so they
        // stay inside. Screen y runs downwards, so the corner with positive canvas y comes first.
        const Vec2 from = canvas->CanvasToScreen(c.position + Vec2{-inner, inner});
        const Vec2 to = canvas->CanvasToScreen(c.position + Vec2{inner, -inner});
        // Rounding the start up and taking one off the size keeps the area to whole pixels within
        // the square at fractional positions.
        const SDL_Rect area{static_cast<int>(std::ceil(from.x)), static_cast<int>(std::ceil(from.y)),
                            static_cast<int>(to.x - from.x) - 1, static_cast<int>(to.y - from.y) - 1};
        std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer->Sdl(), &area, SDL_PIXELFORMAT_ABGR8888, pixels.data(), area.w * 4),
            0);
        int seams = 0;
        for (Uint32 p : pixels) {
            // In ABGR8888 red is the lowest byte of the packed value and green the next, hence the
            // shift by 8.
            const int green = static_cast<int>((p >> 8) & 0xFF);  // half of 255 over black
            if (std::abs(green - 128) > 2)
                ++seams;
        }
        EXPECT_EQ(seams, 0) << "of " << pixels.size() << " pixels";
        engine::SceneObject::Destroy(&img->Owner());
        scene->FlushDestroyed();
    }
}

TEST_F(UiFixture, ScreenshotWritesAPngThatLoadsBack) {
    Box(root, "Red", {0, 0}, {1136, 640}, {1, 0, 0, 1});
    Draw();
    const std::string path = std::string(KEYHOLE_BINARY_DIR) + "/ui_screenshot_test.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    auto tex = engine::Texture::FromFile(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 1136);
    // Opaque red in the same byte order: alpha is the top byte and red the lowest.
    EXPECT_EQ(tex->GetPixel32(10, 10), 0xFF0000FFu);
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/x.png"));
}

// PNG bytes of a 3x2 picture whose pixel (x, y) is 0xRRGGBBAA = (x * 80, y * 90, 40, 200).
std::vector<std::uint8_t> SmallPng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 80);
            p[1] = static_cast<std::uint8_t>(y * 90);
            p[2] = 40;
            p[3] = 200;
        }
    std::vector<std::uint8_t> bytes(4096);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, rw, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

TEST_F(UiFixture, PicturePixelsLiveOnlyWhereNeeded) {
    const std::vector<std::uint8_t> png = SmallPng();
    auto tex = engine::Texture::FromImageBytes(png);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 3);
    EXPECT_EQ(tex->Height(), 2);
    EXPECT_FALSE(tex->HoldsPixels());  // not decoded until drawn or read
    ASSERT_NE(tex->GpuTexture(renderer->Sdl()), nullptr);
    EXPECT_FALSE(tex->HoldsPixels());  // uploaded: the GPU has the one copy
    EXPECT_TRUE(tex->HasTransparency());
    EXPECT_EQ(tex->GetPixel32(2, 1), 0xA05A28C8u);  // decoded again from the kept bytes
    // Another renderer gets the same pixels; afterwards they are dropped again.
    auto second = engine::Renderer::CreateOffscreen(4, 4);
    ASSERT_NE(tex->GpuTexture(second->Sdl()), nullptr);
    EXPECT_FALSE(tex->HoldsPixels());
    // Written pixels are the truth from then on: they stay after the upload.
    tex->SetPixel32(0, 0, 0x112233FFu);
    tex->Apply();
    ASSERT_NE(tex->GpuTexture(second->Sdl()), nullptr);
    EXPECT_TRUE(tex->HoldsPixels());
    EXPECT_EQ(tex->GetPixel32(0, 0), 0x112233FFu);
    EXPECT_EQ(tex->GetPixel32(1, 1), 0x505A28C8u);

    // A picture whose body is damaged behind a sound header reads as transparent, said once.
    std::vector<std::uint8_t> damaged(png.begin(), png.begin() + 33);
    damaged.resize(png.size(), 0x5A);
    auto broken = engine::Texture::FromImageBytes(damaged);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetPixel32(1, 1), 0u);
    EXPECT_TRUE(engine::Log::Contains("picture does not decode"));
    EXPECT_NE(broken->GpuTexture(renderer->Sdl()), nullptr);
}

}  // namespace
}  // namespace uitest

// Shared set-up for the UI tests: a scene with one 1136x640 canvas and an offscreen renderer
// of the same size, so one canvas unit is one pixel; helpers to add elements and read pixels.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<engine::Scene>();
        root = scene->CreateRoot("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        renderer = engine::Renderer::CreateOffscreen(1136, 640);
        ASSERT_NE(renderer, nullptr);
        canvas->SetScreenSize({1136, 640});
    }

    engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size) {
        engine::SceneObject* o = parent->CreateChild(name);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }

    engine::Image* Box(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color color = engine::Color::White()) {
        auto* img = Child(parent, name, pos, size)->AddComponent<engine::Image>();
        img->SetColor(color);
        return img;
    }

    // Pixel of the last drawn frame at a canvas point (canvas = output here).
    SDL_Color PixelAt(engine::Vec2 canvasPoint) {
        const engine::Vec2 s = canvas->CanvasToScreen(canvasPoint);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect r{static_cast<int>(s.x), static_cast<int>(s.y), 1, 1};
        SDL_RenderReadPixels(renderer->Sdl(), &r, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
        SDL_Color c;
        SDL_GetRGBA(*static_cast<Uint32*>(surface->pixels), surface->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(surface);
        return c;
    }

    void Draw() { engine::CanvasRenderer::Draw(*renderer, *canvas); }

    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace uitest

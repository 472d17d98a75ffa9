// The root of a UI tree: scales the reference layout (1136 x 640) to the screen. The scale
// factor blends width and height matching in log space (match 0 = width, 1 = height), the canvas
// rectangle is the screen size divided by it, and screen pixels map to canvas units through it.
// Screen pixels: origin top-left, y down. Canvas units: origin at the centre, y up.
#pragma once

#include "engine/reflect/Reflect.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas : public Component {
    KEYHOLE_COMPONENT(Canvas)

public:
    Canvas();
    ~Canvas() override;

    // ---- scaler ----
    Vec2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 size);
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);  // 0 = match width, 1 = match height
    Vec2 ScreenSize() const { return m_ScreenSize; }
    void SetScreenSize(Vec2 pixels);  // the window or offscreen target; the canvas follows it
    float ScaleFactor() const { return m_ScaleFactor; }
    Vec2 Size() const;  // canvas units

    // ---- conversion ----
    Vec2 ScreenToCanvas(Vec2 screenPx) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // ---- layout ----
    void UpdateLayout();  // runs layout groups and fitters below this canvas (drawing does it too)

    // ---- all enabled canvases, in the order they were enabled (later = on top) ----
    static const std::vector<Canvas*>& All();
    static Canvas* Main();  // the first enabled canvas not inside another, or none

    Vec2 m_ReferenceResolution{1136.f, 640.f};
    float m_MatchWidthOrHeight = 0.f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    Vec2 m_ScreenSize{1136.f, 640.f};
    float m_ScaleFactor = 1.f;
};

}  // namespace engine

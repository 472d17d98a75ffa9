// Draws a canvas tree into one renderer frame: the canvas follows the output size and is laid
// out, then objects are drawn parent first, children in order; RectMasks clip what lies below
// them. The UI's side of drawing, so that engine/render knows no UI component.
#pragma once

namespace engine {

class Canvas;
class Renderer;

class CanvasRenderer {
public:
    static void Draw(Renderer& renderer, Canvas& canvas);
};

}  // namespace engine

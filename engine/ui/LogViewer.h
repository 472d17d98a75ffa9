// The in-game log viewer: a dimmed full-canvas overlay on top of everything that shows the
// newest lines of engine::Log's ring buffer, refreshed while it is open, with a close button.
// Opened and closed by code (the settings window); one viewer at a time, on the main canvas.
// Lines are shown as plain text (no rich-text tags), newest at the bottom; older ones are clipped.
#pragma once

#include <cstddef>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class SceneObject;

class LogViewer : public Component {
    KEYHOLE_COMPONENT(LogViewer)

public:
    static constexpr std::size_t kMaxLines = 60;  // more never fit on the reference canvas

    // ---- opening and closing ----
    static LogViewer* Open();  // on Canvas::Main(); none (logged) without a canvas; the open one if open
    static void Close();       // nothing when it is not open
    static bool IsOpen();
    static LogViewer* Toggle();  // opens or closes; the viewer when it is now open
    static LogViewer* Current();
    void Btn_Close();  // the close button; callable by name

    // ---- content ----
    void Refresh();                                   // re-reads the log now (it also does so each frame)
    const std::string& ShownText() const;             // what the lines text shows
    static std::string Format(std::size_t maxLines);  // the newest lines, oldest first, one a line

protected:
    void OnUpdate() override;

private:
    Ref<Text> m_Lines;
    std::string m_Shown;
};

}  // namespace engine

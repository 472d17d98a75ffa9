// The log viewer overlay; see LogViewer.h.
#include "engine/ui/LogViewer.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// One shared reference names the current viewer, and opening, closing and toggling go through it.
// Open builds the overlay in code under the main canvas, fills in the text once and then stores
// the reference. After that each update formats the newest log entries and passes them to the text
// only if they changed. Closing destroys the overlay's root object, which carries the viewer
// component.
Ref<LogViewer>& Slot() {
    static Ref<LogViewer> viewer;
    return viewer;
}

// Fills the parent except for the insets. With a central pivot, unequal insets shift the middle by
// half their difference: the frame's 24 below and 72 above give a height delta of -96 and a y of
// -24.
void Stretch(SceneObject& object, Vec2 insetMin, Vec2 insetMax) {
    auto& r = object.Rect();
    r.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)});
    r.SetAnchoredPosition({(insetMin.x - insetMax.x) * 0.5f, (insetMin.y - insetMax.y) * 0.5f});
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

LogViewer* LogViewer::Current() {
    return Slot().Get();
}
bool LogViewer::IsOpen() {
    // A viewer marked for destruction may still be reachable through the reference; counting it as
    // closed lets Open build a new one.
    return Current() != nullptr && !Current()->Owner().IsDestroying();
}

LogViewer* LogViewer::Open() {
    if (IsOpen()) {
        Current()->Owner().SetAsLastSibling();
        return Current();
    }
    Canvas* canvas = Canvas::Main();
    if (!canvas) {
        Log::Warning("log viewer: there is no canvas to show it on");
        return nullptr;
    }
    SceneObject* root = canvas->Owner().CreateChild("LogViewer");
    Stretch(*root, {}, {});
    auto* cover = root->AddComponent<Image>();
    cover->SetColor({0.f, 0.f, 0.f, 0.82f});  // also catches clicks meant for the game below

    SceneObject* frame = root->CreateChild("Frame");
    // The 72 at the top clears the close button, which reaches 14 + 44 = 58 down.
    Stretch(*frame, {24.f, 24.f}, {24.f, 72.f});
    frame->AddComponent<RectMask>();
    // The text needs an object of its own below the frame, as a RectMask does not clip the graphic
    // on its own object.
    SceneObject* lines = frame->CreateChild("Lines");
    Stretch(*lines, {}, {});
    auto* text = lines->AddComponent<Text>();
    text->SetRichText(false);  // log lines are shown as written, '<' included
    text->SetFontSize(16);
    text->SetAlignment(TextAnchor::LowerLeft);
    text->SetWrap(true);
    text->SetColor({0.957f, 0.922f, 0.851f, 1.f});
    text->SetRaycastTarget(false);

    SceneObject* close = root->CreateChild("Close");
    auto& r = close->Rect();
    r.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    r.SetPivot({1.f, 1.f});
    r.SetSizeDelta({120.f, 44.f});
    r.SetAnchoredPosition({-24.f, -14.f});
    close->AddComponent<Image>()->SetColor({0.784f, 0.333f, 0.239f, 1.f});
    close->AddComponent<Button>()->AddListener([] { LogViewer::Close(); });
    SceneObject* caption = close->CreateChild("Label");
    Stretch(*caption, {}, {});
    auto* label = caption->AddComponent<Text>();
    label->SetText("Close");
    label->SetFontSize(18);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor({0.957f, 0.922f, 0.851f, 1.f});
    label->SetRaycastTarget(false);

    auto* viewer = root->AddComponent<LogViewer>();
    viewer->m_Lines = text;
    viewer->SetWantsUpdate(true);
    // m_Lines must be set before this: Refresh records the text in m_Shown even without a target
    // and would skip the same text next time.
    viewer->Refresh();
    Slot() = viewer;
    return viewer;
}

void LogViewer::Close() {
    if (LogViewer* viewer = Current())
        SceneObject::Destroy(&viewer->Owner());
    Slot() = nullptr;
}

void LogViewer::Btn_Close() {
    // An older viewer closing itself must not clear the reference to a newer one.
    if (Current() == this)
        Slot() = nullptr;
    SceneObject::Destroy(&Owner());
}

LogViewer* LogViewer::Toggle() {
    if (IsOpen()) {
        Close();
        return nullptr;
    }
    return Open();
}

std::string LogViewer::Format(std::size_t maxLines) {
    const std::vector<LogEntry> entries = Log::Entries();
    // With 75 entries and a limit of 60 this starts at 15; the comparison avoids unsigned wrap
    // when there are fewer.
    const std::size_t first = entries.size() > maxLines ? entries.size() - maxLines : 0;
    std::string out;
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (!out.empty())
            out += '\n';
        out += LevelTag(entries[i].level);
        out += entries[i].text;
    }
    return out;
}

void LogViewer::Refresh() {
    std::string text = Format(kMaxLines);
    if (text == m_Shown)
        return;  // the picture is only re-made when a line came in
    m_Shown = std::move(text);
    if (Text* lines = m_Lines.Get())
        lines->SetText(m_Shown);
}

const std::string& LogViewer::ShownText() const {
    return m_Shown;
}

void LogViewer::OnUpdate() {
    Refresh();
}

KEYHOLE_REGISTER(LogViewer) {
    type.Method("Btn_Close", &LogViewer::Btn_Close);
}

}  // namespace engine

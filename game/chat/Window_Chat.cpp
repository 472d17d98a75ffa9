// The dialogue window; see Window_Chat.h.
#include "game/chat/Window_Chat.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/RichTextTyping.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/TextID.h"
#include "game/shop/AdManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

// Plays a paragraph as a small state machine: ChargeStartChat finds the lines and opens the
// window, StartParagraph resets the state, and the Opening routine shows the first line a frame
// later. From then on a click finishes the typing, calls SetContentText for the next line, or
// calls Close. m_NowIndex points at the next line to show, so the line on screen is m_NowIndex -
// 1. The text in the name labels doubles as the record of who stands on which side. The finish
// callback is static and belongs to whichever chat is showing, so it has to be set after the
// start.
KEYHOLE_REGISTER(Window_Chat) {
    type.Base<WindowBase>();
    type.Field("m_MaskImage", &Window_Chat::m_MaskImage);
    type.Field("m_ChImages", &Window_Chat::m_ChImages);
    type.Field("m_ChNameTexts", &Window_Chat::m_ChNameTexts);
    type.Field("m_ContentText", &Window_Chat::m_ContentText);
    type.Field("m_CursorTrans", &Window_Chat::m_CursorTrans);
    type.Field("m_ChNameBgTrans", &Window_Chat::m_ChNameBgTrans);
    type.Method("Btn_ContentClick", &Window_Chat::Btn_ContentClick);
}

namespace {
using engine::Log;

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};

// Speaker index -> name text ID and portrait; speaker 3 is nameless.
constexpr std::array<const char*, Window_Chat::kSpeakerCount> kNameIds = {
    TextIds::SpeakerBoy, TextIds::SpeakerGirl, TextIds::SpeakerOther, nullptr};
// A null entry leaves that speaker's slot in m_ChSprites empty, and ShowPortrait then clears the
// side.
constexpr std::array<const char*, Window_Chat::kSpeakerCount> kSpriteNames = {"Boy", "Girl", nullptr,
                                                                              nullptr};
constexpr int kNamelessSpeaker = 3;

// Null for a side outside the list as well as for an empty reference, so callers need one check
// for both.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int side) {
    return side >= 0 && static_cast<std::size_t>(side) < list.size()
               ? list[static_cast<std::size_t>(side)].Get()
               : nullptr;
}
}  // namespace

// ---- starting chats ----

bool Window_Chat::ChargeStartChat(const std::string& ParagraphId, bool IsSave) {
    // Checked whatever IsSave says: a seen paragraph stays closed even to a caller that would not
    // save it.
    if (GameDataManager::GetOpreationData(kSeenPrefix + ParagraphId))
        return false;
    Log::Info("对话=============id:" + ParagraphId + "==================");
    auto found = GameDataManager::m_ChatParagraphDic.find(ParagraphId);
    if (found == GameDataManager::m_ChatParagraphDic.end())
        return false;
    // Without this check a blank window would open, and the click that closes it could save the
    // paragraph as seen.
    if (found->second.empty()) {
        Log::Warning("chat " + ParagraphId + " has no lines; nothing opens");
        return false;
    }
    WindowManager* windows = WindowManager::Instance();
    Window_Chat* chat = windows ? windows->OpenWindow<Window_Chat>(WindowName::Window_Chat) : nullptr;
    if (!chat)
        return false;
    // Only a chat that really starts drops the callback of the one it replaces.
    m_FinishedCallBack = nullptr;
    chat->StartParagraph(ParagraphId, found->second, IsSave);
    return true;
}

bool Window_Chat::StartChat(const std::string& ParagraphId, std::function<void()> FinishedCallBack,
                            bool IsSave) {
    // The order matters: a successful start clears the old callback, so the new one goes in
    // afterwards. If nothing starts, the callback passed in is dropped without running.
    if (ChargeStartChat(ParagraphId, IsSave))
        m_FinishedCallBack = std::move(FinishedCallBack);
    return true;
}

void Window_Chat::SetFinishCallBack(std::function<void()> FinishedCallBack) {
    // Replaces any callback already waiting; the next chat that really starts clears it again.
    m_FinishedCallBack = std::move(FinishedCallBack);
}

// ---- window ----

void Window_Chat::Init(WindowName Name) {
    WindowBase::Init(Name);
    // The flag keeps a repeated Init from registering a second observer; OnDestroy uses it to
    // unregister.
    if (!m_LanguageSubscribed) {
        engine::Ref<Window_Chat> self(this);
        NotificationCenter::Instance().addObserver(
            [self](const std::any&) {
                if (Window_Chat* chat = self.Get())
                    chat->RefreshLanguage();
            },
            this, NotificationName::RefreshLanguage);
        m_LanguageSubscribed = true;
    }
    if (engine::SceneObject* cursor = m_CursorTrans.Get()) {
        // One endless tween serves every chat, so it must not kill itself: Opening plays it and
        // Close pauses it.
        m_CursorTween = engine::ObjectTweens::MoveAnchoredY(*cursor, kCursorY, kCursorSeconds);
        m_CursorTween.SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetAutoKill(false)
            .SetPaused(true);
    }
    if (engine::Image* mask = m_MaskImage.Get(); mask && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(mask->Owner(), UIRoot::CoverBy::SizeDelta);
    FillNames();
    for (int s = 0; s < kSpeakerCount; ++s) {
        const char* sprite = kSpriteNames[static_cast<std::size_t>(s)];
        if (sprite && GameDataManager::SpriteLoader) {
            m_ChSprites[static_cast<std::size_t>(s)] = GameDataManager::SpriteLoader(sprite);
            if (!m_ChSprites[static_cast<std::size_t>(s)])
                Log::Warning(std::string("chat: no portrait \"") + sprite + "\" in the textures bundle");
        }
    }
}

void Window_Chat::OnDestroy() {
    if (m_LanguageSubscribed)
        NotificationCenter::Instance().RemoveObserver(this);
    m_LanguageSubscribed = false;
    WindowBase::OnDestroy();
}

void Window_Chat::RefreshLanguage() {
    // The names on the plates and the line on screen change language in place; a line being
    // typed starts over in the new language.
    const std::array<std::string, kSpeakerCount> oldNames = m_ChNames;
    // The labels hold translated text, not speaker indexes, so the old names are copied before
    // this call overwrites them; they are the only way to tell whose plate is whose.
    FillNames();
    for (int side = 0; side < 2; ++side) {
        engine::Text* label = At(m_ChNameTexts, side);
        // An empty label must be skipped, or it would match the nameless speaker's empty name and
        // get its plate resized.
        if (!label || label->GetText().empty())
            continue;
        for (int s = 0; s < kSpeakerCount; ++s) {
            if (label->GetText() == oldNames[static_cast<std::size_t>(s)]) {
                label->SetText(m_ChNames[static_cast<std::size_t>(s)]);
                TweenPlate(side);
                break;
            }
        }
    }
    engine::Text* content = m_ContentText.Get();
    // An index equal to the size is valid here: with three lines, m_NowIndex is 3 while the last
    // one, entry 2, is on screen.
    if (!content || !m_IsBegin || m_NowIndex <= 0 || static_cast<std::size_t>(m_NowIndex) > m_TextsId.size())
        return;
    const std::string text =
        LanguageManager::Instance().GetText(m_TextsId[static_cast<std::size_t>(m_NowIndex - 1)]);
    if (m_IsTypeWord) {
        // Left running, the old tween would go on writing the previous language into the same
        // text.
        m_TypeTween.Kill();
        TypeLine(*content, text);
    } else {
        content->SetText(text);
    }
}

void Window_Chat::TypeLine(engine::Text& content, const std::string& text) {
    // Read again for each line, so a changed text speed applies from the next line typed.
    m_PerWordSpeed = GameDataManager::TextSecondsPerCharacter();
    content.SetText("");
    // Uses the visible count rather than the string's length: at 0.05 seconds per character, 20
    // visible characters take 1 second.
    const float seconds = m_PerWordSpeed * static_cast<float>(engine::RichTextTyping(text).VisibleCount());
    m_TypeTween = engine::UiTweens::Type(content, text, seconds);
    m_TypeTween.OnComplete([this] { m_IsTypeWord = false; });
    m_IsTypeWord = true;
}

void Window_Chat::FillNames() {
    for (int s = 0; s < kSpeakerCount; ++s) {
        const char* id = kNameIds[static_cast<std::size_t>(s)];
        // The nameless speaker gets an empty string, which SetContentText tests for to keep the
        // plate shut.
        m_ChNames[static_cast<std::size_t>(s)] = id ? LanguageManager::Instance().GetText(id) : std::string();
    }
}

void Window_Chat::StopLine() {
    // Killed, not completed: completing would write the old line's end into the new chat.
    m_TypeTween.Kill();
    m_TypeTween = engine::Tween();
    m_OpeningRoutine.Stop();
    m_IsTypeWord = false;
    // With this off, Btn_ContentClick ignores clicks until Opening has shown the new chat's first
    // line.
    m_IsBegin = false;
}

void Window_Chat::StartParagraph(const std::string& ParagraphId, std::vector<std::string> TextsId,
                                 bool IsSave) {
    // A chat may replace one that is still typing or still waiting in Opening, so both are stopped
    // before the state they use changes.
    StopLine();
    FillNames();
    m_IsSave = IsSave;
    m_ParagraphId = ParagraphId;
    m_TextsId = std::move(TextsId);
    m_NowIndex = 0;
    m_LastSide = 1;  // the first new speaker goes to side 0
    m_OpeningRoutine = engine::StartRoutine(*this, Opening());
    if (AdManager* ads = AdManager::Instance)
        ads->HideBannerAd();
    else
        Log::Info("chat: banner ad hidden (no advertising layer)");
}

engine::Routine Window_Chat::Opening() {
    m_CursorTween.PlayForward();
    co_await engine::NextFrame{};
    SetContentText();
    // Set after the line is up, so a click during the opening frame can neither skip a line nor
    // close the window.
    m_IsBegin = true;
}

void Window_Chat::Close() {
    StopLine();
    // Written before the finish callback runs, so whatever that starts already finds this
    // paragraph seen.
    if (m_IsSave && !m_ParagraphId.empty())
        GameDataManager::SaveOperationData(kSeenPrefix + m_ParagraphId);
    m_CursorTween.Pause();
    for (int side = 0; side < 2; ++side) {
        if (engine::Image* portrait = At(m_ChImages, side)) {
            portrait->SetColor(engine::Color::Clear());
            portrait->SetSprite(nullptr);
        }
        // SetContentText finds a speaker's side by label text; a name left here would tie the next
        // chat's speaker to an old side.
        if (engine::Text* label = At(m_ChNameTexts, side))
            label->SetText("");
    }
    if (engine::Text* content = m_ContentText.Get())
        content->SetText("");
    const engine::SceneObject* plate1 = At(m_ChNameBgTrans, 1);
    // Both plates take side 1's height; only the width collapses.
    const float height = plate1 ? plate1->Rect().SizeDelta().y : 0.f;
    for (int side = 0; side < 2; ++side) {
        if (engine::SceneObject* plate = At(m_ChNameBgTrans, side)) {
            engine::Tween::KillAll(plate);
            plate->Rect().SetSizeDelta({0.f, height});
        }
    }
    // Hidden before the callback, which may open this same window again; closing afterwards would
    // shut the new chat.
    WindowBase::Close();
    // Moved out first: the callback usually starts the next chat, which sets a new one.
    std::function<void()> callback = std::move(m_FinishedCallBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_FinishedCallBack = nullptr;
    if (callback)
        callback();
}

// ---- lines ----

int Window_Chat::SpeakerOf(const std::string& lineId) const {
    // The result is within 0 to 3 on every path, which lets callers index m_ChNames and
    // m_ChSprites without checking.
    auto found = GameDataManager::m_ChatManDic.find(lineId);
    if (found == GameDataManager::m_ChatManDic.end()) {
        Log::Warning("chat line " + lineId + " has no speaker; shown without a name");
        return kNamelessSpeaker;
    }
    if (found->second < 0 || found->second >= kSpeakerCount) {
        Log::Warning("chat line " + lineId + " has speaker " + std::to_string(found->second) +
                     ", not 0 to 3; shown without a name");
        return kNamelessSpeaker;
    }
    return found->second;
}

void Window_Chat::ShowPortrait(int side, int speaker) {
    engine::Image* portrait = At(m_ChImages, side);
    if (!portrait)
        return;
    // The speaker's own portrait, never whatever an earlier speaker left on this side.
    const std::shared_ptr<engine::Sprite>& sprite = m_ChSprites[static_cast<std::size_t>(speaker)];
    if (sprite) {
        portrait->SetSprite(sprite);
        // Must follow SetSprite, since the size comes from the sprite just set.
        portrait->SetNativeSize();
        portrait->SetColor(engine::Color::White());
    } else {
        portrait->SetSprite(nullptr);
        portrait->SetColor(engine::Color::Clear());
    }
}

void Window_Chat::GreyOrClear(int side) {
    engine::Image* portrait = At(m_ChImages, side);
    if (!portrait)
        return;
    if (portrait->GetSprite()) {
        portrait->SetColor(kGrey);
    } else {
        portrait->SetColor(engine::Color::Clear());
    }
}

void Window_Chat::SetPlateWidth(int side, float width) {
    engine::SceneObject* plate = At(m_ChNameBgTrans, side);
    if (!plate)
        return;
    // A resize still running would overwrite the width set below.
    engine::Tween::KillAll(plate);
    plate->Rect().SetSizeDelta({width, plate->Rect().SizeDelta().y});
}

void Window_Chat::TweenPlate(int side) {
    engine::SceneObject* plate = At(m_ChNameBgTrans, side);
    engine::Text* label = At(m_ChNameTexts, side);
    if (!plate || !label)
        return;
    engine::Tween::KillAll(plate);
    // Measured from the label, so the name must be set before this call: a name 120 wide gives a
    // plate of 180.
    const float width = label->PreferredWidth() + kPlatePadding;
    engine::ObjectTweens::Resize(*plate, {width, plate->Rect().SizeDelta().y}, kPlateSeconds);
}

void Window_Chat::SetContentText() {
    if (m_NowIndex < 0 || static_cast<std::size_t>(m_NowIndex) >= m_TextsId.size())
        return;
    const std::string& lineId = m_TextsId[static_cast<std::size_t>(m_NowIndex)];
    const int speaker = SpeakerOf(lineId);
    const std::string& name = m_ChNames[static_cast<std::size_t>(speaker)];
    const std::string text = LanguageManager::Instance().GetText(lineId);

    int side = -1;
    // The first match wins. An empty name matches an empty label, so a nameless opening line takes
    // side 0 and leaves m_LastSide alone.
    for (int s = 0; s < 2 && side < 0; ++s) {
        if (const engine::Text* label = At(m_ChNameTexts, s); label && label->GetText() == name)
            side = s;
    }
    if (side >= 0) {
        // A speaker already on screen keeps its side.
        const int other = 1 - side;
        GreyOrClear(other);
        SetPlateWidth(other, 0.f);
        ShowPortrait(side, speaker);
        if (name.empty())
            SetPlateWidth(side, 0.f);
        else
            TweenPlate(side);
    } else {
        // A new speaker takes the side of the one before the last. The last speaker's plate
        // closes even without a portrait: two lit plates would name two speakers at once.
        const int previous = m_LastSide;
        GreyOrClear(previous);
        SetPlateWidth(previous, 0.f);
        // With Boy on side 0 and Girl on side 1, m_LastSide is 1, so a third speaker gets (1 + 1)
        // % 2 = 0 and replaces Boy.
        side = (previous + 1) % 2;
        ShowPortrait(side, speaker);
        // The label keeps its earlier name while the plate has zero width, so that earlier speaker
        // still matches this side on returning.
        if (name.empty()) {
            SetPlateWidth(side, 0.f);
        } else {
            if (engine::Text* label = At(m_ChNameTexts, side))
                label->SetText(name);
            TweenPlate(side);
        }
        // Changes only when a side is newly assigned; a speaker who keeps a side does not move it.
        m_LastSide = side;
    }

    if (engine::Text* content = m_ContentText.Get())
        TypeLine(*content, text);
    // Set even without a content text; Btn_ContentClick clears it when there is no typing to
    // complete.
    m_IsTypeWord = true;
    m_NowIndex += 1;
}

void Window_Chat::Btn_ContentClick() {
    if (!m_IsBegin)
        return;
    if (m_IsTypeWord) {
        // Completion shows the whole line and clears m_IsTypeWord.
        if (!m_TypeTween.Complete())
            m_IsTypeWord = false;
        // The click that completes a line never advances too, so a line still being typed takes
        // two clicks to pass.
        return;
    }
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlayEffect(SoundName::button);
    // m_NowIndex already points past the line on screen, so reaching the size means the last line
    // has been read.
    if (static_cast<std::size_t>(m_NowIndex) < m_TextsId.size())
        SetContentText();
    else
        Close();
}

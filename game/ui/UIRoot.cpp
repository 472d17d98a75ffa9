// The UI root and its overlays; see UIRoot.h. The five overlay animations are built once in
// Init and replayed; the black fade's callbacks fire once each, when the fade arrives.
#include "game/ui/UIRoot.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CoroutineManager.h"
#include "game/core/DelayCallAction.h"
#include "game/i18n/LanguageManager.h"
#include "game/ui/UIRootTemplates.h"

// Builds the game's UI root from a bundle template, fits its canvas to the screen and runs the
// overlays that lie over the whole game. CreateFromTemplate only makes the object; Init must
// follow, and until it has run to its end the show and close methods return early, the black fade
// still calling its callback. The loading cover and the black fade share one image, m_LoadingBg,
// so the black fade's methods finish a running loading fade before they start. Showing an overlay
// mostly means restarting, pausing or reversing a tween that Init left paused. OnUpdate compares
// the screen size with the last fitted one and resizes the registered covers when it differs.
KEYHOLE_REGISTER(UIRoot) {
    type.Field("m_LoadingBg", &UIRoot::m_LoadingBg);
    type.Field("m_LoadingSign", &UIRoot::m_LoadingSign);
    type.Field("m_FloatingBg", &UIRoot::m_FloatingBg);
    type.Field("m_FloatingText", &UIRoot::m_FloatingText);
    type.Field("m_TopMaskBg", &UIRoot::m_TopMaskBg);
    type.Field("m_TopText", &UIRoot::m_TopText);
    type.Field("m_MissionPanel", &UIRoot::m_MissionPanel);
    type.Field("m_WindowPanels", &UIRoot::m_WindowPanels);
    type.Field("m_GraphicRaycast", &UIRoot::m_GraphicRaycast);
    type.Field("m_PopCloseMask", &UIRoot::m_PopCloseMask);
    type.Field("m_PopFg", &UIRoot::m_PopFg);
    type.Field("m_PopPanel", &UIRoot::m_PopPanel);
    type.Field("m_PopScaleTrans", &UIRoot::m_PopScaleTrans);
    type.Field("m_Guide", &UIRoot::m_Guide);
    type.Method("Btn_ClosePop", &UIRoot::Btn_ClosePop);
    type.Method("ShowTop", &UIRoot::ShowTop);
    // Bound to the one-argument form, which takes the text as given and restarts the animation;
    // ShowFloatingText itself is overloaded.
    type.Method("ShowFloatingText", &UIRoot::ShowFloatingTextNow);
    type.Method("HidePops", &UIRoot::HidePops);
}

namespace {

using engine::Log;
using engine::Vec2;

constexpr float kLoadingSignTurnSeconds = 2.f;
constexpr float kFloatingSeconds = 3.f;
constexpr float kFloatingRiseToY = 200.f;
constexpr float kLoadingFadeSeconds = 2.f;
constexpr float kBlackFadeSeconds = 1.f;
constexpr float kPopInSeconds = 0.3f;
constexpr float kTopSeconds = 3.f;
constexpr float kTransLoadingAlpha = 0.4f;
constexpr float kFloatingPadding = 50.f;
// Added to the popup's size to get the frame's: a popup of 600 by 400 gets a frame of 695 by 499.
const Vec2 kPopFramePadding{95.f, 99.f};
// Names the task that hides the top strip; the floating message is driven by its tween and has no
// task.
constexpr const char* kTopTaskName = "FloatingText";
constexpr const char* kInterstitialNotice = "128";

// Default stream formatting gives six significant digits, so 1920 prints as "1920" and 16:9 as
// "1.77778".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic)
        graphic->SetAlpha(alpha);
}

// The engine's template instantiation, unless a test put its own in.
engine::SceneObject* Instantiate(const engine::Asset& templ) {
    if (UIRoot::TemplateInstantiator)
        return UIRoot::TemplateInstantiator(templ, nullptr);
    return UIRootTemplates::Instantiate(templ, nullptr);
}

// The root can be destroyed during the wait, so the reference travels with the raw pointer and is
// tested before the pointer is used.
engine::Routine HideTopLater(UIRoot* root, engine::Ref<UIRoot> alive) {
    co_await engine::WaitForSeconds{kTopSeconds};
    if (alive)
        root->HideTop();
}

}  // namespace

// Returns null when the bundle is not loaded, the template is missing or the made object has no
// UIRoot. Init is left to the caller.
UIRoot* UIRoot::CreateFromTemplate() {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    const LoadedAssetBundle* loaded = nullptr;
    std::shared_ptr<engine::Asset> templ;
    if (bundles && bundles->GetLoadedAssetBundle(AssetBundleNames::prefabs, loaded) && loaded &&
        loaded->m_AssetBundle) {
        templ = loaded->m_AssetBundle->LoadAsset("UIRoot", engine::AssetKind::Template);
    }
    if (!templ) {
        Log::Error("the prefabs bundle has no template \"UIRoot\"; the game has no UI");
        return nullptr;
    }
    engine::SceneObject* made = Instantiate(*templ);
    UIRoot* root = made ? made->GetComponent<UIRoot>() : nullptr;
    if (!root) {
        Log::Error("the template \"UIRoot\" did not make an object with a UIRoot component");
        // Without this the useless object would stay behind in the scene.
        if (made)
            engine::SceneObject::Destroy(made);
    }
    return root;
}

UIRoot::UIRoot() {
    SetWantsUpdate(true);  // two floats compared a frame: a resized window refits at once
}

// Clears Instance only if it still points here, since the Init of another root may have taken it
// over.
UIRoot::~UIRoot() {
    if (Instance == this)
        Instance = nullptr;
}

// Compares the two aspects and derives how far a full-screen element must grow. With a reference
// of 1136 by 640, a 1024 by 768 screen is narrower: d = 1.775 / 1.3333 = 1.33125 and the size
// becomes 1136 by 852. A 1420 by 640 screen is wider: d = 1420 / 1136 = 1.25 and the size becomes
// 1420 by 800, taller than the 640 units the canvas then shows.
UIRoot::ScreenFit UIRoot::FitScreen(Vec2 referenceResolution, Vec2 screenPixels) {
    ScreenFit fit;
    // A screen of no height gets aspect 0 and so takes the narrow branch for a real reference,
    // where d falls back to 1 instead of dividing by zero.
    const float aspect = screenPixels.y > 0.f ? screenPixels.x / screenPixels.y : 0.f;
    const float referenceAspect =
        referenceResolution.y > 0.f ? referenceResolution.x / referenceResolution.y : 0.f;
    if (aspect < referenceAspect) {
        // Narrower: match width. The canvas is taller than the reference, so a full-screen
        // element grows to its height (a blocker of the reference size would leave the HUD's
        // top and bottom rows open to clicks under a modal window).
        fit.match = 0.f;
        const float d = aspect > 0.f ? referenceAspect / aspect : 1.f;
        fit.fullScreenScale = {d, d};
        fit.fullScreenSize = {referenceResolution.x, referenceResolution.y * d};
    } else {
        // Wider than the reference: match height and widen full-screen elements.
        fit.match = 1.f;
        const float d = screenPixels.x / (screenPixels.y / referenceResolution.y * referenceResolution.x);
        // The scale is the same on both axes, so a scaled picture overflows the screen rather than
        // being distorted.
        fit.fullScreenScale = {d, d};
        fit.fullScreenSize = {referenceResolution.x * d, referenceResolution.y * d};
    }
    return fit;
}

// Goes through the whole list instead of stopping at the first gap, so one run logs everything
// that is missing. m_Guide and m_GraphicRaycast are not required: Init skips the first when unset
// and uses the canvas for the second.
bool UIRoot::CheckReferences() const {
    bool ok = true;
    auto need = [&ok](bool present, const char* field) {
        if (!present) {
            Log::Error(std::string("UIRoot: the template does not set ") + field);
            ok = false;
        }
    };
    need(static_cast<bool>(m_LoadingBg), "m_LoadingBg");
    need(static_cast<bool>(m_LoadingSign), "m_LoadingSign");
    need(static_cast<bool>(m_FloatingBg), "m_FloatingBg");
    need(static_cast<bool>(m_FloatingText), "m_FloatingText");
    need(static_cast<bool>(m_TopMaskBg), "m_TopMaskBg");
    need(static_cast<bool>(m_TopText), "m_TopText");
    need(static_cast<bool>(m_MissionPanel), "m_MissionPanel");
    // The count is compared first, so a list that is too short is not indexed.
    need(m_WindowPanels.size() == kDepthCount && m_WindowPanels[0] && m_WindowPanels[1] && m_WindowPanels[2],
         "all three m_WindowPanels");
    need(static_cast<bool>(m_PopCloseMask), "m_PopCloseMask");
    need(static_cast<bool>(m_PopFg), "m_PopFg");
    need(static_cast<bool>(m_PopPanel), "m_PopPanel");
    need(static_cast<bool>(m_PopScaleTrans), "m_PopScaleTrans");
    return ok;
}

// Must run before the overlays are used. If a reference is missing it stops early with Instance
// set but m_Initialized false, which the other methods test.
void UIRoot::Init() {
    // 1. references
    Instance = this;
    m_Canvas = GetComponent<engine::Canvas>();
    if (!m_Canvas)
        m_Canvas = Owner().AddComponent<engine::Canvas>();
    if (!m_GraphicRaycast)
        m_GraphicRaycast = m_Canvas;
    if (!CheckReferences())
        return;  // an overlay without its parts would crash later
    m_FloatingTrans = &m_FloatingBg->Owner();
    m_PopFgTrans = &m_PopFg->Owner();
    m_PopCutOutMask = m_PopPanel->GetComponent<engine::RectMask>();
    if (m_TopStripHeight <= 0.f) {  // the template's strip, before any message resized it
        m_TopStripHeight = m_TopMaskBg->Owner().Rect().Size().y;
        // What the strip has beyond its text box: a strip of 60 around a text of 40 leaves 20,
        // which ShowTop adds to the height of longer messages.
        m_TopTextMargin = std::max(0.f, m_TopStripHeight - m_TopText->Owner().Rect().Size().y);
    }

    // 2-3. screen and aspect (again on every size change, see OnUpdate)
    FitToScreen();

    // 4. loading icon: a full turn every 2 s while shown
    engine::Ref<engine::Image> sign = m_LoadingSign;
    // Showing and hiding the icon hangs on the tween's play and pause handlers, so the loading
    // methods need only restart or pause it. The handlers hold a reference and test it because the
    // icon may be gone by then.
    m_LoadingSignTweener = engine::ObjectTweens::Rotate(
        m_LoadingSign->Owner(), -360.f, kLoadingSignTurnSeconds, engine::RotateMode::Beyond360);
    m_LoadingSignTweener.SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetAutoKill(false)
        .SetLifetime(*this)
        .SetPaused(true)
        .OnPlay([sign] {
            if (sign)
                sign->Owner().SetActive(true);
        })
        .OnPause([sign] {
            if (sign)
                sign->Owner().SetActive(false);
        });
    // The tween was paused before its pause handler was attached, so the icon is switched off here
    // directly.
    m_LoadingSign->Owner().SetActive(false);

    // 5. floating message: rises to y = 200 and fades out over 3 s; the start is the template's
    engine::Sequence floating = engine::Sequence::Create();
    // All three parts are inserted at time 0 and last equally long, so plate and text rise and
    // fade together.
    floating
        .Insert(0.f, engine::ObjectTweens::MoveAnchoredY(*m_FloatingTrans, kFloatingRiseToY, kFloatingSeconds)
                         .SetEase(engine::Ease::Linear))
        .Insert(0.f,
                engine::UiTweens::Fade(*m_FloatingBg, 0.f, kFloatingSeconds).SetEase(engine::Ease::Linear))
        .Insert(0.f,
                engine::UiTweens::Fade(*m_FloatingText, 0.f, kFloatingSeconds).SetEase(engine::Ease::Linear));
    floating.SetAutoKill(false).SetLifetime(*this).SetPaused(true);
    m_FloatingTweener = floating;
    m_FloatingTweener.Complete();  // idle: risen and invisible until the first message

    // 6. loading fade: the cover to transparent in 2 s, from wherever it is
    m_CloseLoadingTweener = engine::Tween::To<float>([this] { return m_LoadingFadeProgress; },
                                                     [this](float t) {
                                                         m_LoadingFadeProgress = t;
                                                         // The tween always runs 0 to 1 and the starting
                                                         // alpha is multiplied in, so one tween serves every
                                                         // cover. From the see-through cover's 0.4, a quarter
                                                         // of the way (0.5 s) gives 0.4 * 0.75 = 0.3.
                                                         SetCoverAlpha(m_LoadingFadeFrom * (1.f - t));
                                                     },
                                                     1.f, kLoadingFadeSeconds);
    m_CloseLoadingTweener.SetEase(engine::Ease::Linear).SetAutoKill(false).SetLifetime(*this).SetPaused(true);

    // 7. black fade: the template's opaque cover <-> transparent; starts transparent
    m_BlackOpaqueAlpha = m_LoadingBg->GetAlpha() > 0.f ? m_LoadingBg->GetAlpha() : 1.f;
    // One tween serves both directions: progress 0 is black and 1 is transparent. HideBlack plays
    // it forwards and ShowBlack backwards, so a change of mind halfway continues from the current
    // shade.
    m_CloseBlackTweener = engine::Tween::To<float>([this] { return m_BlackFadeProgress; },
                                                   [this](float t) {
                                                       m_BlackFadeProgress = t;
                                                       SetCoverAlpha(m_BlackOpaqueAlpha * (1.f - t));
                                                   },
                                                   1.f, kBlackFadeSeconds);
    m_CloseBlackTweener.SetEase(engine::Ease::Linear)
        .SetAutoKill(false)
        .SetLifetime(*this)
        .SetPaused(true)
        .OnComplete([this] { ArrivedTransparent(); })
        .OnRewind([this] { ArrivedBlack(); });
    // The handlers are already attached, but no callback is stored yet, so arriving here calls
    // nothing.
    m_CloseBlackTweener.Complete();
    // From here on the cover stays enabled and active. Whether it is seen depends on its alpha,
    // and whether it blocks input on its raycast flag, so both must be kept in step.
    m_LoadingBg->SetRaycastTarget(false);
    m_LoadingBg->SetEnabled(true);
    m_LoadingBg->Owner().SetActive(true);

    // 8. pop-in: from the template's scale to 1 in 0.3 s, overshooting a little
    m_PopScaleTweener = engine::ObjectTweens::Scale(*m_PopScaleTrans, engine::Vec2{1.f, 1.f}, kPopInSeconds);
    m_PopScaleTweener.SetEase(engine::Ease::OutBack).SetAutoKill(false).SetLifetime(*this).SetPaused(true);

    // 9. full-screen covers
    CoverScreen(m_LoadingBg->Owner(), CoverBy::Size);
    CoverScreen(m_PopCloseMask->Owner(), CoverBy::Size);

    // 10. tutorial overlay
    if (m_Guide && GuideInitializer)
        GuideInitializer(*m_Guide);
    // Set last, so overlay calls made from within the guide's start-up above are still ignored.
    m_Initialized = true;
}

// Reads the screen size, sets the canvas match and brings every registered cover to the new size.
// Init calls it before registering its own covers, because CoverScreen applies the size found here
// at once.
void UIRoot::FitToScreen() {
    const Vec2 reference = m_Canvas->GetReferenceResolution();
    Vec2 screen = engine::Platform::ScreenSize();
    if (screen.x <= 0.f || screen.y <= 0.f)
        screen = m_Canvas->ScreenSize();
    // Remembered as used, fallback included, because OnUpdate compares against it.
    m_FittedScreen = screen;
    m_ScreenAspect = screen.y > 0.f ? screen.x / screen.y : 0.f;
    // The three lines log screen width, screen height and aspect ratio.
    Log::Info("屏幕宽度:" + Number(screen.x));
    Log::Info("屏幕高度:" + Number(screen.y));
    Log::Info("屏幕宽高比:" + Number(m_ScreenAspect));

    const ScreenFit fit = FitScreen(reference, screen);
    m_Canvas->SetScreenSize(screen);
    m_Canvas->SetMatchWidthOrHeight(fit.match);
    m_FullScreenScale = fit.fullScreenScale;
    m_FullScreenSize = fit.fullScreenSize;
    // Elements destroyed since the last fit are dropped before the rest are resized.
    std::erase_if(m_Covers, [](const Cover& c) { return !c.object; });
    for (const Cover& c : m_Covers) ApplyCover(c);
}

void UIRoot::OnUpdate() {
    if (!m_Initialized || !m_Canvas)
        return;
    // Must choose the size just as FitToScreen does; otherwise the comparison could differ every
    // frame and refit and log each time.
    Vec2 screen = engine::Platform::ScreenSize();
    if (screen.x <= 0.f || screen.y <= 0.f)
        screen = m_Canvas->ScreenSize();
    if (screen != m_FittedScreen)
        FitToScreen();
}

// Registering the same object in the same way again only reapplies the fit. The same object with
// another CoverBy gets its own entry, and both are applied in the order they were added.
void UIRoot::CoverScreen(engine::SceneObject& object, CoverBy by) {
    for (const Cover& c : m_Covers) {
        if (c.object.Get() == &object && c.by == by) {
            ApplyCover(c);
            return;
        }
    }
    m_Covers.push_back({engine::Ref<engine::SceneObject>(&object), by});
    ApplyCover(m_Covers.back());
}

void UIRoot::ApplyCover(const Cover& cover) const {
    engine::SceneObject* object = cover.object.Get();
    if (!object)
        return;
    switch (cover.by) {
        case CoverBy::Size:
            object->Rect().SetSize(m_FullScreenSize);
            break;
        case CoverBy::SizeDelta:
            object->Rect().SetSizeDelta(m_FullScreenSize);
            break;
        case CoverBy::Scale:
            object->Rect().SetLocalScale(m_FullScreenScale);
            break;
    }
}

// The member is emptied before the call, so the callback runs once and may itself start a new fade
// and store a new callback without losing it.
void UIRoot::ArrivedBlack() {
    Callback callback = std::exchange(m_ShowBlackCallBack, nullptr);
    if (callback)
        callback();
}

// Works from a local copy as ArrivedBlack does: a callback that calls ShowBlack clears
// m_HideBlackCallBack while it is still running.
void UIRoot::ArrivedTransparent() {
    Callback callback = std::exchange(m_HideBlackCallBack, nullptr);
    if (callback)
        callback();
}

// True when the black fade stands at its black end. ShowBlack asks this so that it need not rely
// on a tween with nothing left to play to report an arrival.
bool UIRoot::BlackAtBlack() const {
    return !m_CloseBlackTweener.IsComplete() && m_CloseBlackTweener.Elapsed() <= 0.f;
}

// The bounds test matters because a root whose references failed the check can still be asked for
// a panel.
engine::SceneObject* UIRoot::WindowPanel(Depth depth) const {
    const auto index = static_cast<std::size_t>(depth);
    return index < m_WindowPanels.size() ? m_WindowPanels[index].Get() : nullptr;
}

void UIRoot::SetCoverAlpha(float alpha) {
    SetAlpha(m_LoadingBg.Get(), alpha);
}

// ---- loading cover ----

void UIRoot::ShowLoading(bool /*ShowLoadIcon*/) {
    if (!m_Initialized)
        return;
    m_CloseLoadingTweener.Pause();  // a fade still running must not thin the new cover
    m_LoadingBg->SetColor(engine::Color::Black());
    m_LoadingBg->SetRaycastTarget(true);
    // Restarting also brings the icon back, through the play handler set in Init.
    m_LoadingSignTweener.Restart();
}

void UIRoot::ShowTransLoading() {
    if (!m_Initialized)
        return;
    m_CloseLoadingTweener.Pause();
    // CloseLoading reads this alpha back as the start of its fade.
    m_LoadingBg->SetColor({0.f, 0.f, 0.f, kTransLoadingAlpha});
    m_LoadingBg->SetRaycastTarget(true);
    m_LoadingSignTweener.Restart();
}

void UIRoot::CloseLoading(bool Fade) {
    if (!m_Initialized)
        return;
    // Pausing hides the icon through the pause handler.
    m_LoadingSignTweener.Pause();
    m_LoadingBg->SetRaycastTarget(false);
    if (Fade) {
        // Must be read before the restart, which sets progress back to 0 and draws the cover from
        // this value; a stale one would make it jump.
        m_LoadingFadeFrom = m_LoadingBg->GetAlpha();
        m_CloseLoadingTweener.Restart();
    } else {
        SetCoverAlpha(0.f);
    }
}

// ---- black fade ----

void UIRoot::ShowBlack(bool RightNow, Callback FinishCallBack) {
    // The callback still runs, so a caller that continues its work from there is not left waiting.
    if (!m_Initialized) {
        if (FinishCallBack)
            FinishCallBack();
        return;
    }
    m_LoadingBg->SetColor(engine::Color::Clear());
    // Both fades write the alpha of the same image, so the loading fade is finished before the
    // black one moves.
    if (m_CloseLoadingTweener.IsPlaying())
        m_CloseLoadingTweener.Complete();
    m_LoadingBg->SetRaycastTarget(true);
    m_HideBlackCallBack = nullptr;  // a fade back that was under way is overtaken
    if (RightNow) {
        // Emptied before the rewind, whose handler would otherwise fire a callback left from an
        // earlier fade. The new callback is called directly below.
        m_ShowBlackCallBack = nullptr;
        m_CloseBlackTweener.Rewind();  // black, so a later HideBlack fades from here
        if (FinishCallBack)
            FinishCallBack();
        return;
    }
    // Stored before the test below, because ArrivedBlack takes it from the member.
    m_ShowBlackCallBack = std::move(FinishCallBack);
    if (BlackAtBlack()) {
        // The colour was cleared at the top and the tween has no step left to write, so the alpha
        // is put back by hand.
        SetCoverAlpha(m_BlackOpaqueAlpha);  // already black
        ArrivedBlack();
        return;
    }
    // Takes only as long as the way back: overtaking a HideBlack that is 0.3 s in needs 0.3 s to
    // reach black.
    m_CloseBlackTweener.PlayBackwards();
}

void UIRoot::HideBlack(bool RightNow, Callback FinishCallBack) {
    if (!m_Initialized) {
        if (FinishCallBack)
            FinishCallBack();
        return;
    }
    if (m_CloseLoadingTweener.IsPlaying())
        m_CloseLoadingTweener.Complete();
    // Input passes from the start of the fade, not only once the cover is transparent.
    m_LoadingBg->SetRaycastTarget(false);
    m_ShowBlackCallBack = nullptr;
    if (RightNow) {
        m_HideBlackCallBack = nullptr;
        m_CloseBlackTweener.Pause();
        SetCoverAlpha(0.f);
        m_CloseBlackTweener.Complete();  // transparent; no callback is pending
        if (FinishCallBack)
            FinishCallBack();
        return;
    }
    m_HideBlackCallBack = std::move(FinishCallBack);
    // The callback then runs within this call, before HideBlack returns, so callers must be ready
    // for that.
    if (m_CloseBlackTweener.IsComplete()) {
        ArrivedTransparent();  // already transparent
        return;
    }
    m_CloseBlackTweener.PlayForward();
}

// ---- messages ----

void UIRoot::ShowFloatingText(TextID textId, bool restart) {
    // Looks the ID up in the current language; the string overload below expects finished text,
    // unlike ShowTop, whose string is an ID.
    ShowFloatingText(LanguageManager::Instance().GetText(textId), restart);
}

void UIRoot::ShowFloatingText(const std::string& text, bool restart) {
    if (!m_Initialized)
        return;
    m_FloatingText->SetText(text);
    // Measured after the text is set, since the preferred size depends on it. A text of 300 by 40
    // gets a plate of 350 by 90.
    m_FloatingBg->Owner().Rect().SetSize({m_FloatingText->PreferredWidth() + kFloatingPadding,
                                          m_FloatingText->PreferredHeight() + kFloatingPadding});
    // Without a restart only the words and plate change. Once the last message has faded out, new
    // text stays invisible until a restart.
    if (restart)
        m_FloatingTweener.Restart();
}

void UIRoot::ShowTop(const std::string& ID) {
    if (!m_Initialized)
        return;
    // Kept so that HideTopFor can tell whether the strip still shows that message.
    m_TopID = ID;
    m_TopText->SetText(LanguageManager::Instance().GetText(ID));
    // A message that wraps grows the strip downwards (it hangs from the top edge) so every line
    // sits inside it with the template's margins; a one-line message keeps the template's strip.
    engine::RectTransform& strip = m_TopMaskBg->Owner().Rect();
    // With a template strip of 60 and a margin of 20, a text 70 high gives max(60, 90) = 90, while
    // one of 40 keeps 60.
    const float height = std::max(m_TopStripHeight, m_TopText->PreferredHeight() + m_TopTextMargin);
    strip.SetSize({strip.Size().x, height});
    m_TopMaskBg->Owner().SetActive(true);
    m_TopText->Owner().SetActive(true);
    // Without a coroutine manager the strip stays up until HideTop is called.
    if (CoroutineManager* tasks = CoroutineManager::Instance()) {
        tasks->AddCoroutine(kTopTaskName, HideTopLater(this, engine::Ref<UIRoot>(this)));
    }
}

void UIRoot::HideTopFor(const std::string& ID) {
    // The ID is empty while the strip is hidden, so an empty argument is refused rather than
    // matched.
    if (!ID.empty() && ID == m_TopID)
        HideTop();
}

// Tests each reference itself instead of m_Initialized, so it can also be called on a root whose
// Init stopped early.
void UIRoot::HideTop() {
    m_TopID.clear();
    if (m_TopMaskBg)
        m_TopMaskBg->Owner().SetActive(false);
    if (m_TopText)
        m_TopText->Owner().SetActive(false);
}

// ---- popup frame ----

void UIRoot::ShowPops(bool MaskEnable, Vec2 Size) {
    if (!m_Initialized)
        return;
    // Asked before the mask is switched on below: the pop-in plays only when the frame was closed,
    // not when an open one changes size.
    if (!m_PopCloseMask->Owner().ActiveSelf())
        m_PopScaleTweener.Restart();
    m_PopCloseMask->Owner().SetActive(true);
    if (m_PopCutOutMask)
        m_PopCutOutMask->SetEnabled(MaskEnable);
    // With MaskEnable false the popup gets neither clipping nor frame, and Size is not used.
    m_PopFg->Owner().SetActive(MaskEnable);
    if (MaskEnable) {
        m_PopPanel->Rect().SetSize(Size);
        m_PopFgTrans->Rect().SetSize(Size + kPopFramePadding);
    }
}

void UIRoot::HidePops() {
    if (!m_Initialized)
        return;
    m_PopCloseMask->Owner().SetActive(false);
    // The frame is no child of the mask: left on, it would stay drawn and take the room's clicks.
    m_PopFg->Owner().SetActive(false);
    // Back to the small starting scale, ready for the next pop-in.
    m_PopScaleTweener.Rewind();
}

// Only plays the sound and passes the request on; the frame stays until the handler or someone
// else calls HidePops.
void UIRoot::Btn_ClosePop() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundName::button);
    if (ClosePopHandler) {
        ClosePopHandler();
    } else {
        Log::Warning("UIRoot.Btn_ClosePop: no mission manager to close the popup");
    }
}

// ---- advertising ----

void UIRoot::InterstitialAdCloseCall() {
    if (DelayCallAction* delay = DelayCallAction::Instance()) {
        // Looks Instance up when the delay ends instead of capturing this, because the root may be
        // gone by then. The text is fetched then too, in the language set at that moment.
        delay->DelayAction(0.5f, [] {
            if (Instance)
                Instance->ShowFloatingText(LanguageManager::Instance().GetText(kInterstitialNotice), true);
        });
    }
}

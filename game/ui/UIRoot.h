// The component on the game's one UI canvas: fits the canvas to the screen's aspect, holds the
// panels that chapters, popups and windows hang in, and owns the screen-wide overlays (loading
// cover with a turning icon, black fade, rising floating text, top message strip, popup frame).
// Made from the "UIRoot" template at start-up; every reference below must be set there.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/i18n/TextID.h"
#include "game/ui/Depth.h"

class UIRoot : public engine::Component {
    KEYHOLE_COMPONENT(UIRoot)

public:
    using Callback = std::function<void()>;

    static inline UIRoot* Instance = nullptr;  // set by Init

    UIRoot();
    ~UIRoot() override;

    // ---- start-up ----
    // Instantiates the "UIRoot" template of the prefabs bundle as a scene root; none (logged)
    // when the template is missing or has no UIRoot component.
    static UIRoot* CreateFromTemplate();
    void Init();
    // The scaler match, scale and size that make a full-screen element cover a screen.
    struct ScreenFit {
        float match = 0.f;  // 0 = match width, 1 = match height
        engine::Vec2 fullScreenScale{1.f, 1.f};
        engine::Vec2 fullScreenSize;
    };
    static ScreenFit FitScreen(engine::Vec2 referenceResolution, engine::Vec2 screenPixels);

    // ---- loading cover ----
    void ShowLoading(bool ShowLoadIcon);  // opaque black, blocks input, icon turns
    void ShowTransLoading();              // the same, see-through (alpha 0.4)
    void CloseLoading(bool Fade);         // icon hides, input passes; fade out in 2 s or at once

    // ---- black fade (1 s) ----
    void ShowBlack(bool RightNow, Callback FinishCallBack);  // to black, blocks input
    void HideBlack(bool RightNow, Callback FinishCallBack);  // back to transparent, input passes

    // ---- messages ----
    void ShowFloatingText(TextID textId, bool restart);
    void ShowFloatingText(const std::string& text, bool restart);                        // shown as given
    void ShowFloatingTextNow(const std::string& text) { ShowFloatingText(text, true); }  // by name
    void ShowTop(const std::string& ID);  // text ID; hides 3 s after the last call
    void HideTop();
    void HideTopFor(const std::string& ID);  // only while the strip shows that text ID (an item gone)

    // ---- popup frame ----
    void ShowPops(bool MaskEnable, engine::Vec2 Size);
    void HidePops();
    void Btn_ClosePop();  // "button" sound, then the mission manager closes the top popup

    // ---- advertising ----
    void InterstitialAdCloseCall();  // 0.5 s later: the floating text "128"

    // ---- template references ----
    engine::Ref<engine::Image> m_LoadingBg;
    engine::Ref<engine::Image> m_LoadingSign;
    engine::Ref<engine::Image> m_FloatingBg;
    engine::Ref<engine::Text> m_FloatingText;
    engine::Ref<engine::Image> m_TopMaskBg;
    engine::Ref<engine::Text> m_TopText;
    engine::Ref<engine::SceneObject> m_MissionPanel;
    std::vector<engine::Ref<engine::SceneObject>> m_WindowPanels;  // by Depth: Down, Mid, Top
    engine::Ref<engine::Canvas> m_GraphicRaycast;                  // the canvas whose hits the HUD asks for
    engine::Ref<engine::Image> m_PopCloseMask;
    engine::Ref<engine::Image> m_PopFg;
    engine::Ref<engine::SceneObject> m_PopPanel;
    engine::Ref<engine::SceneObject> m_PopScaleTrans;
    engine::Ref<engine::SceneObject> m_Guide;  // the tutorial overlay; its Guide component gets Init

    // ---- state set by Init ----
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::SceneObject> m_FloatingTrans;
    engine::Ref<engine::SceneObject> m_PopFgTrans;
    engine::Ref<engine::RectMask> m_PopCutOutMask;
    float m_ScreenAspect = 0.f;
    engine::Vec2 m_FullScreenScale{1.f, 1.f};  // z is always 1
    engine::Vec2 m_FullScreenSize{1136.f, 640.f};

    // Built once in Init, paused, kept after completion and replayed; they stop with the UI root.
    engine::Tween m_LoadingSignTweener;  // endless turn; shows the icon on play, hides it on pause
    engine::Sequence m_FloatingTweener;  // rise and fade of plate and text
    engine::Tween m_CloseLoadingTweener;
    engine::Tween m_CloseBlackTweener;  // forwards = to transparent, backwards = to black
    engine::Tween m_PopScaleTweener;

    // ---- seams ----
    // Makes an instance of a loaded template (parent none: a scene root); unset: engine::Template.
    static inline std::function<engine::SceneObject*(const engine::Asset& templ, engine::SceneObject* parent)>
        TemplateInstantiator;
    // Closes the top popup; the mission manager sets it (Btn_ClosePop logs while it is unset).
    static inline Callback ClosePopHandler;
    // Starts the guide overlay's Init; the guide sets it (Init skips the step while unset).
    static inline std::function<void(engine::SceneObject& guide)> GuideInitializer;

    engine::SceneObject* WindowPanel(Depth depth) const;  // none when the template lacks it

    // ---- full-screen elements ----
    // Sizes (or scales) an element to cover the screen now and again after every size change
    // of the window; an element that is destroyed drops out.
    enum class CoverBy { Size, SizeDelta, Scale };
    void CoverScreen(engine::SceneObject& object, CoverBy by);

protected:
    void OnUpdate() override;  // refits when the screen size changed

private:
    struct Cover {
        engine::Ref<engine::SceneObject> object;
        CoverBy by = CoverBy::Size;
    };
    bool CheckReferences() const;  // logs each missing one
    void FitToScreen();            // canvas match, full-screen size and scale, every cover
    void ApplyCover(const Cover& cover) const;
    void SetCoverAlpha(float alpha);
    void ArrivedBlack();        // the black fade reached black: its callback, once
    void ArrivedTransparent();  // ... reached transparent
    bool BlackAtBlack() const;

    bool m_Initialized = false;
    engine::Vec2 m_FittedScreen;  // the screen size the last fit was for
    std::vector<Cover> m_Covers;
    Callback m_ShowBlackCallBack;       // fired when the black fade arrives at black
    Callback m_HideBlackCallBack;       // fired when it arrives at transparent
    float m_LoadingFadeFrom = 1.f;      // the cover's alpha when its fade-out began
    float m_LoadingFadeProgress = 0.f;  // 0..1, driven by m_CloseLoadingTweener
    float m_BlackOpaqueAlpha = 1.f;     // the template's cover alpha
    float m_BlackFadeProgress = 0.f;    // 0 black .. 1 transparent, driven by m_CloseBlackTweener
    float m_TopStripHeight = 0.f;       // the template's strip height: the least it has
    std::string m_TopID;                // the text ID the strip shows, empty once hidden
    float m_TopTextMargin = 0.f;        // strip height minus its text's height, kept as the strip grows
};

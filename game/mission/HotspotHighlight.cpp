// See HotspotHighlight.h.
#include "game/mission/HotspotHighlight.h"

#include <algorithm>
#include <functional>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/RevealKey.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/data/GameDataManager.h"
#include "game/ui/UIRoot.h"

// Finds the objects that can be pressed right now and draws a ring over each. Instance builds the
// layer on demand; Reveal starts a timed showing, while OnUpdate watches the held key and the
// timer and decides when to hide. Show takes a snapshot through Pressable, so rings do not follow
// objects that move or change afterwards. Hide clears the rings and is also the first step of
// Show.
KEYHOLE_REGISTER(HotspotHighlight) {
    type.Method("Reveal", &HotspotHighlight::Reveal);
    type.ReadOnly("m_Showing", &HotspotHighlight::IsShowing);
    type.ReadOnly("m_Shown", &HotspotHighlight::Shown);
}

namespace {
constexpr const char* kLayerName = "HotspotLayer";
constexpr const char* kRingSprite = "UI_Hotspot";
constexpr float kRingMin = 56.f, kRingMax = 150.f;

engine::Ref<HotspotHighlight> s_Instance;

// Disabled components do not count, so an object whose handlers are all switched off gets no ring.
bool TakesInput(const engine::SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const engine::Component* c = object.ComponentAt(i);
        if (!c->Enabled())
            continue;
        if (dynamic_cast<const engine::PointerClickHandler*>(c) ||
            dynamic_cast<const engine::PointerDownHandler*>(c) ||
            dynamic_cast<const engine::BeginDragHandler*>(c))
            return true;
    }
    return false;
}

// An inactive object ends the walk for its whole subtree; an active one that takes no input still
// has its children searched.
void Collect(engine::SceneObject& object, const engine::EventSystem& events,
             std::vector<engine::SceneObject*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroying())
        return;
    if (TakesInput(object)) {
        const engine::Graphic* graphic = object.GetComponent<engine::Graphic>();
        const engine::Vec2 centre = object.Rect().LocalToWorld(object.Rect().LocalRect().Center());
        const auto hits = graphic && graphic->GetRaycastTarget() ? events.RaycastAll(centre)
                                                                 : std::vector<engine::SceneObject*>{};
        // Only the front hit matters: an object covered at its centre by something other than its
        // own child is left out.
        if (!hits.empty() && (hits.front() == &object || hits.front()->IsDescendantOf(&object)))
            out.push_back(&object);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), events, out);
}
}  // namespace

HotspotHighlight::HotspotHighlight() {
    SetWantsUpdate(true);
}

HotspotHighlight* HotspotHighlight::Instance() {
    if (s_Instance)
        return s_Instance.Get();
    UIRoot* root = UIRoot::Instance;
    engine::SceneObject* below = root ? root->WindowPanel(Depth::Down) : nullptr;
    if (!root || !below)
        return nullptr;
    engine::SceneObject* layer = root->Owner().CreateChild(kLayerName);
    layer->Rect().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    layer->Rect().SetSizeDelta({0.f, 0.f});
    layer->SetSiblingIndex(below->SiblingIndex());  // above the room and close-ups, under the windows
    s_Instance = layer->AddComponent<HotspotHighlight>();
    return s_Instance.Get();
}

std::vector<engine::SceneObject*> HotspotHighlight::Pressable() {
    std::vector<engine::SceneObject*> out;
    UIRoot* root = UIRoot::Instance;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!root || !events)
        return out;
    for (engine::SceneObject* view : {root->m_MissionPanel.Get(), root->m_PopScaleTrans.Get()}) {
        if (view)
            Collect(*view, *events, out);
    }
    return out;
}

void HotspotHighlight::Reveal() {
    if (!GameDataManager::ShowHotspots())
        return;
    // A repeated press sets the time back to two seconds rather than adding to it.
    m_Left = kRevealSeconds;
    Show();
}

// Key and timer each keep the rings up, and they go only when both have ended. With 0.01 seconds
// left and a 0.016 second frame, the timer stops at 0 and the rings go in that same update, unless
// the key is held.
void HotspotHighlight::OnUpdate() {
    const bool held = engine::RevealKey::IsDown() && GameDataManager::ShowHotspots();
    if (m_Left > 0.f)
        m_Left = std::max(0.f, m_Left - engine::Time::DeltaTime());
    if (held && !m_Showing)
        Show();
    if (m_Showing && !held && m_Left <= 0.f)
        Hide();
}

void HotspotHighlight::Show() {
    // Clearing first keeps a second reveal from stacking rings on the old ones.
    Hide();
    const std::vector<engine::SceneObject*> found = Pressable();
    std::shared_ptr<engine::Sprite> sprite =
        GameDataManager::SpriteLoader ? GameDataManager::SpriteLoader(kRingSprite) : nullptr;
    std::string names;
    for (engine::SceneObject* target : found) {
        engine::SceneObject* ring = Owner().CreateChild(target->Name());
        engine::Image* image = ring->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        // A ring that caught raycasts would block the press on its target and hide it from the
        // next Pressable search.
        image->SetRaycastTarget(false);
        const engine::Vec2 size = target->Rect().Size();
        // The ring takes 80% of the longer side, within limits: 100 by 50 gives 80, 40 by 40 gives
        // 32 and is raised to 56, 300 by 200 gives 240 and is cut to 150.
        const float side = std::clamp(std::max(size.x, size.y) * 0.8f, kRingMin, kRingMax);
        ring->Rect().SetSizeDelta({side, side});
        ring->Rect().SetWorldPosition(target->Rect().LocalToWorld(target->Rect().LocalRect().Center()));
        m_Rings.emplace_back(ring);
        names += (names.empty() ? "" : " ") + target->Name();
    }
    // Set even when nothing was found, so a held key does not repeat the search on each update.
    m_Showing = true;
    m_Shown = names;
    engine::Log::Info("hotspots shown: " + (names.empty() ? std::string("none") : names));
}

// m_Left is left alone, because Reveal sets it before Show calls this; clearing it here would end
// the reveal at the next update.
void HotspotHighlight::Hide() {
    for (const engine::Ref<engine::SceneObject>& ring : m_Rings) {
        if (engine::SceneObject* object = ring.Get())
            engine::SceneObject::Destroy(object);
    }
    m_Rings.clear();
    m_Showing = false;
    m_Shown.clear();
}

void HotspotHighlight::OnDestroy() {
    // Only the registered instance clears the reference, so destroying another one leaves it in
    // place.
    if (s_Instance.Get() == this)
        s_Instance.Reset();
}

// Clip parsing and sampling.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/reflect/AssetResolver.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Turns a JSON description into an immutable clip and applies that clip to an object tree at a
// given time. Parse checks every track, key and event, sorts them by time and works out the
// length; the first fault ends it with a null clip and a message naming the place. Sample then
// finds each track's object and sets one property, blending numbers between keys and switching
// sprites and active flags in steps. It relies on what Parse ensures: each track has at least one
// key, and keys are in time order.
std::optional<AnimationProperty> PropertyFromName(const std::string& name) {
    if (name == "anchoredPosition")
        return AnimationProperty::AnchoredPosition;
    if (name == "scale")
        return AnimationProperty::Scale;
    if (name == "rotation")
        return AnimationProperty::Rotation;
    if (name == "alpha")
        return AnimationProperty::Alpha;
    if (name == "color")
        return AnimationProperty::Color;
    if (name == "sprite")
        return AnimationProperty::Sprite;
    if (name == "active")
        return AnimationProperty::Active;
    return std::nullopt;
}

// Accepts only an array of exactly count numbers; count may be at most 4, the size of out. On
// failure out can be partly written: [1, "x"] leaves 1 in the first slot.
bool Numbers(const nlohmann::json& v, std::size_t count, std::array<float, 4>& out) {
    if (!v.is_array() || v.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!v[i].is_number())
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Reads one key value for a property; false when it does not fit.
bool ReadValue(AnimationProperty property, const nlohmann::json& v, AnimationKey& key, AssetSource& sprites,
               std::string& why) {
    switch (property) {
        case AnimationProperty::AnchoredPosition:
            if (Numbers(v, 2, key.value))
                return true;
            why = "needs [x, y]";
            return false;
        case AnimationProperty::Scale:
            if (v.is_number()) {
                // One number scales both axes alike: 2 becomes (2, 2).
                key.value = {v.get<float>(), v.get<float>(), 0.f, 0.f};
                return true;
            }
            if (Numbers(v, 2, key.value))
                return true;
            why = "needs a number or [x, y]";
            return false;
        case AnimationProperty::Rotation:
        case AnimationProperty::Alpha:
            if (v.is_number()) {
                key.value[0] = v.get<float>();
                return true;
            }
            why = "needs a number";
            return false;
        case AnimationProperty::Color: {
            if (Numbers(v, 4, key.value))
                return true;
            Color c;
            if (v.is_string() && Color::FromHex(v.get<std::string>().c_str(), c)) {
                key.value = {c.r, c.g, c.b, c.a};
                return true;
            }
            why = "needs [r, g, b, a] or \"#RRGGBB[AA]\"";
            return false;
        }
        case AnimationProperty::Active:
            if (v.is_boolean()) {
                // Stored as a number in the first slot; Sample reads anything but 0 as active.
                key.value[0] = v.get<bool>() ? 1.f : 0.f;
                return true;
            }
            why = "needs true or false";
            return false;
        case AnimationProperty::Sprite: {
            if (!v.is_string()) {
                why = "needs \"bundle/name\"";
                return false;
            }
            key.spriteRef = v.get<std::string>();
            const auto slash = key.spriteRef.find('/');
            // Both parts must be non-empty, so "/icon" and "ui/" are refused. The split is at the
            // first slash: "ui/a/b" means bundle "ui" and name "a/b".
            if (slash == std::string::npos || slash == 0 || slash + 1 == key.spriteRef.size()) {
                why = "needs \"bundle/name\"";
                return false;
            }
            std::shared_ptr<Asset> found;
            const bool exists = sprites.FindAsset(key.spriteRef.substr(0, slash),
                                                  key.spriteRef.substr(slash + 1), AssetKind::Sprite, found);
            // An asset of another type turns into null here and is refused below. If the source
            // reports that the sprite exists but hands nothing over, the key is accepted with a
            // null sprite.
            key.sprite = std::dynamic_pointer_cast<Sprite>(found);
            // A checking source only answers whether it exists; a loading one must hand it over.
            if (!exists || (found && !key.sprite)) {
                why =
                    "\"" + key.spriteRef + "\" not found";  // after the property name: sprite "x/y" not found
                return false;
            }
            return true;
        }
    }
    return false;
}

// Index of the last key at or before `time` (0 when before the first); a key a hair ahead counts.
std::size_t KeyAt(const std::vector<AnimationKey>& keys, float time) {
    time += 1e-5f;
    // Needs keys sorted by time. It finds the first key later than time and steps back one: with
    // keys at 0, 0.5 and 1, time 0.7 finds index 2 and returns 1. Of several keys at the same
    // time, the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

std::array<float, 4> Interpolate(const std::vector<AnimationKey>& keys, float time) {
    const std::size_t i = KeyAt(keys, time);
    if (time <= keys.front().time || i + 1 >= keys.size())
        return keys[time <= keys.front().time ? 0 : i].value;
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    const float span = b.time - a.time;
    // The check keeps the division defined if two neighbouring keys share a time.
    const float f = span > 0.f ? (time - a.time) / span : 1.f;
    std::array<float, 4> out{};
    for (std::size_t k = 0; k < 4; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * f;
    return out;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const std::string& name, const std::string& json,
                                                          std::string& error, AssetSource* sprites) {
    // With these arguments malformed text gives a discarded value instead of an exception, and
    // comments in the JSON are accepted.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false, true);
    ClipError fault;
    auto clip = doc.is_discarded() ? nullptr : Parse(name, doc, fault, sprites);
    if (doc.is_discarded())
        fault.message = "not a JSON object";
    if (!clip) {
        // Gives, for example: animation clip "Walk": tracks[0].keys[1]: rotation needs a number.
        // On success error is left as it was.
        error = "animation clip \"" + name + "\": " + (fault.field.empty() ? "" : fault.field + ": ") +
                fault.message;
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const std::string& name, const nlohmann::json& doc,
                                                          ClipError& error, AssetSource* sprites) {
    AssetSource& source = sprites ? *sprites : AssetResolver::Default();
    // Returns a null pointer so that each check can record its fault and leave in one statement;
    // the half-built clip is then dropped.
    auto fail = [&error](std::string field, std::string message) {
        error = {std::move(field), std::move(message)};
        return nullptr;
    };
    if (!doc.is_object())
        return fail("", "not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->m_Name = name;
    // Latest time seen in any key or event; it sets the clip length at the end.
    float last = 0.f;
    // A missing list counts as empty, so a clip with only events is valid. The same holds for
    // "events" below.
    const nlohmann::json tracks = doc.value("tracks", nlohmann::json::array());
    if (!tracks.is_array())
        return fail("", "\"tracks\" must be a list");
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const nlohmann::json& t = tracks[ti];
        const std::string at = "tracks[" + std::to_string(ti) + "]";
        // The order matters: reading a missing key from a const JSON object is undefined, so
        // contains has to come before the lookup.
        if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) {
            return fail(at, "needs a \"property\"");
        }
        AnimationTrack track;
        track.path = t.value("path", std::string());
        const auto property = PropertyFromName(t["property"].get<std::string>());
        if (!property)
            return fail(at, "unknown property \"" + t["property"].get<std::string>() + "\"");
        track.property = *property;
        const nlohmann::json keys = t.value("keys", nlohmann::json::array());
        // Interpolate reads the first key without checking, and Sample indexes the list directly,
        // so an empty track must not get through.
        if (!keys.is_array() || keys.empty())
            return fail(at, "needs at least one key");
        for (std::size_t ki = 0; ki < keys.size(); ++ki) {
            const nlohmann::json& k = keys[ki];
            const std::string keyAt = at + ".keys[" + std::to_string(ki) + "]";
            if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || k["t"].get<float>() < 0.f ||
                !k.contains("v")) {
                return fail(keyAt, "needs \"t\" (seconds, not negative) and \"v\"");
            }
            AnimationKey key;
            key.time = k["t"].get<float>();
            std::string why;
            if (!ReadValue(track.property, k["v"], key, source, why)) {
                return fail(keyAt, t["property"].get<std::string>() + " " + why);
            }
            last = std::max(last, key.time);
            track.keys.push_back(std::move(key));
        }
        // Stable, so keys with equal times stay in file order, which allows jumps. With 0 at 0 s,
        // then 5 and 9 both at 1 s, time 0.9 gives 4.5 and time 1 gives 9.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
        clip->m_Tracks.push_back(std::move(track));
    }
    const nlohmann::json events = doc.value("events", nlohmann::json::array());
    if (!events.is_array())
        return fail("", "\"events\" must be a list");
    for (std::size_t ei = 0; ei < events.size(); ++ei) {
        const nlohmann::json& e = events[ei];
        const std::string at = "events[" + std::to_string(ei) + "]";
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || e["t"].get<float>() < 0.f ||
            !e.contains("method") || !e["method"].is_string() || e["method"].get<std::string>().empty()) {
            return fail(at, "needs \"t\" (seconds, not negative) and a \"method\" name");
        }
        AnimationEventKey event;
        event.time = e["t"].get<float>();
        event.method = e["method"].get<std::string>();
        // The argument is optional; without it event.arg keeps its default.
        if (e.contains("arg") && !reflect::ArgFromJson(e["arg"], event.arg)) {
            return fail(at, "\"arg\" must be a number, a bool or a string");
        }
        last = std::max(last, event.time);
        clip->m_Events.push_back(std::move(event));
    }
    // Animation::FireEvents stops at the first event beyond the current frame, so it would miss
    // events in an unsorted list. Events at the same time fire in file order.
    std::stable_sort(clip->m_Events.begin(), clip->m_Events.end(),
                     [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    if (doc.contains("length")) {
        if (!doc["length"].is_number() || doc["length"].get<float>() < 0.f) {
            return fail("", "\"length\" must be a number of seconds");
        }
        // A given length can extend the clip but not cut it: 1 with a last key at 1.5 becomes 1.5,
        // while 3 holds the last values until 3 s.
        clip->m_Length = std::max(doc["length"].get<float>(), last);
    } else {
        clip->m_Length = last;
    }
    return clip;
}

// Tracks are applied in file order, so if two set the same property of one object, the later one
// wins. A path that finds no object is added to missing once per track and the rest still run; an
// object that lacks the needed component is passed over without a report.
void AnimationClip::Sample(SceneObject& root, float time, std::vector<std::string>* missing) const {
    for (const AnimationTrack& track : m_Tracks) {
        SceneObject* o = track.path.empty() ? &root : root.Find(track.path);
        if (!o) {
            if (missing)
                missing->push_back(track.path);
            continue;
        }
        switch (track.property) {
            case AnimationProperty::AnchoredPosition: {
                const auto v = Interpolate(track.keys, time);
                o->Rect().SetAnchoredPosition({v[0], v[1]});
                break;
            }
            case AnimationProperty::Scale: {
                const auto v = Interpolate(track.keys, time);
                o->Rect().SetLocalScale({v[0], v[1]});
                break;
            }
            case AnimationProperty::Rotation:
                o->Rect().SetLocalRotation(Interpolate(track.keys, time)[0]);
                break;
            case AnimationProperty::Alpha:
                if (auto* g = o->GetComponent<Graphic>())
                    g->SetAlpha(Interpolate(track.keys, time)[0]);
                break;
            case AnimationProperty::Color:
                if (auto* g = o->GetComponent<Graphic>()) {
                    const auto v = Interpolate(track.keys, time);
                    g->SetColor({v[0], v[1], v[2], v[3]});
                }
                break;
            case AnimationProperty::Sprite:
                if (auto* image = o->GetComponent<Image>()) {
                    // Sprites cannot be blended, so the key at or before time applies in full;
                    // ahead of the first key, the first one is used.
                    const auto& key = track.keys[KeyAt(track.keys, time)];
                    if (image->GetSprite() != key.sprite)
                        image->SetSprite(key.sprite);
                }
                break;
            case AnimationProperty::Active: {
                const bool active = track.keys[KeyAt(track.keys, time)].value[0] != 0.f;
                // Set only on a change, so a running clip does not call SetActive again in each
                // frame.
                if (o->ActiveSelf() != active)
                    o->SetActive(active);
                break;
            }
        }
    }
}

}  // namespace engine

// A keyframe clip read from JSON: tracks that drive child objects (found by path from the
// animated object; "" is the object itself) over time, and events that call a method by name.
// Numeric tracks interpolate linearly between keys; sprite and active tracks step. Shape:
//   {"length": 2, "tracks": [{"path": "Boy", "property": "anchoredPosition",
//                             "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, 0]}]}, ...],
//    "events": [{"t": 1.5, "method": "Anim1"}, {"t": 2, "method": "Say", "arg": "hi"}]}
// Properties: anchoredPosition [x,y], scale [x,y] or n, rotation n, alpha n, color [r,g,b,a] or
// "#RRGGBB[AA]", sprite "bundle/name" (resolved through AssetResolver), active true/false.
// Depends on engine/scene, engine/ui (graphics, images) and engine/reflect (asset look-up).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/MethodArg.h"

namespace engine {

class AssetSource;
class SceneObject;
class Sprite;

enum class AnimationProperty { AnchoredPosition, Scale, Rotation, Alpha, Color, Sprite, Active };

struct AnimationKey {
    float time = 0.f;
    std::array<float, 4> value{};    // numbers; Active uses value[0] != 0
    std::shared_ptr<Sprite> sprite;  // Sprite tracks
    std::string spriteRef;           // "bundle/name", kept for messages
};

struct AnimationTrack {
    std::string path;
    AnimationProperty property = AnimationProperty::AnchoredPosition;
    std::vector<AnimationKey> keys;  // by time
};

struct AnimationEventKey {
    float time = 0.f;
    std::string method;
    MethodArg arg;
};

struct ClipError {
    std::string field;  // e.g. "tracks[1].keys[0]"; empty when the whole document is at fault
    std::string message;
};

class AnimationClip {
public:
    // None, with `error` saying what and where, when the JSON does not describe a clip.
    // Sprites are looked up in `sprites` (the open bundles when none is given).
    static std::shared_ptr<const AnimationClip> Parse(const std::string& name, const std::string& json,
                                                      std::string& error, AssetSource* sprites = nullptr);
    static std::shared_ptr<const AnimationClip> Parse(const std::string& name, const nlohmann::json& document,
                                                      ClipError& error, AssetSource* sprites = nullptr);

    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }  // "length", or the last key or event time
    const std::vector<AnimationTrack>& Tracks() const { return m_Tracks; }
    const std::vector<AnimationEventKey>& Events() const { return m_Events; }  // by time

    // Puts every track's value at `time` onto the objects under `root`. Missing paths are skipped
    // (reported once per clip and path by the caller's warning list).
    void Sample(SceneObject& root, float time, std::vector<std::string>* missing = nullptr) const;

private:
    std::string m_Name;
    float m_Length = 0.f;
    std::vector<AnimationTrack> m_Tracks;
    std::vector<AnimationEventKey> m_Events;
};

}  // namespace engine

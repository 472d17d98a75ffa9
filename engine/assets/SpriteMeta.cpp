// Sprite meta; see SpriteMeta.h.
#include "engine/assets/SpriteMeta.h"

namespace engine {
namespace {

// Converts sprite meta to JSON and back, checking it on the way in. Reading takes the three groups
// in turn: Group finds the object, ReadNumber copies each number present, and the first wrong type
// ends the read with a message naming the key. Range checks come last, once every value is known,
// because the border is measured against the rect.
template <class T>
bool ReadNumber(const nlohmann::json& obj, const char* group, const char* key, T& out, std::string& error) {
    const auto it = obj.find(key);
    if (it == obj.end())
        return true;
    if (!it->is_number()) {
        error = std::string(group) + "." + key + " must be a number";
        return false;
    }
    // Any JSON number is accepted, and get converts it to the field's type: 12.7 read into an int
    // field becomes 12.
    out = it->get<T>();
    return true;
}

// Has three outcomes: true with out set when the group is there, true with out null when it is
// missing, and false when it is not an object. The pointer refers into meta, so it is valid only
// while meta lives unchanged.
bool Group(const nlohmann::json& meta, const char* key, const nlohmann::json*& out, std::string& error) {
    // The caller reuses one pointer for all groups; without this reset a missing pivot would be
    // read from the rect object.
    out = nullptr;
    const auto it = meta.find(key);
    if (it == meta.end())
        return true;
    if (!it->is_object()) {
        error = std::string(key) + " must be an object";
        return false;
    }
    out = &*it;
    return true;
}

}  // namespace

nlohmann::json SpriteMeta::ToJson() const {
    return {{"rect", {{"x", x}, {"y", y}, {"width", width}, {"height", height}}},
            {"pivot", {{"x", pivotX}, {"y", pivotY}}},
            {"border",
             {{"left", borderLeft}, {"top", borderTop}, {"right", borderRight}, {"bottom", borderBottom}}}};
}

bool SpriteMeta::FromJson(const nlohmann::json& meta, SpriteMeta& out, std::string& error) {
    // Starting from defaults lets missing keys keep them. After a failure out may hold the values
    // read so far, so use it only when the result is true.
    out = {};
    if (!meta.is_object()) {
        error = "sprite meta must be an object";
        return false;
    }
    const nlohmann::json* g = nullptr;
    if (!Group(meta, "rect", g, error))
        return false;
    if (g && !(ReadNumber(*g, "rect", "x", out.x, error) && ReadNumber(*g, "rect", "y", out.y, error) &&
               ReadNumber(*g, "rect", "width", out.width, error) &&
               ReadNumber(*g, "rect", "height", out.height, error))) {
        return false;
    }
    if (!Group(meta, "pivot", g, error))
        return false;
    if (g && !(ReadNumber(*g, "pivot", "x", out.pivotX, error) &&
               ReadNumber(*g, "pivot", "y", out.pivotY, error))) {
        return false;
    }
    if (!Group(meta, "border", g, error))
        return false;
    if (g && !(ReadNumber(*g, "border", "left", out.borderLeft, error) &&
               ReadNumber(*g, "border", "top", out.borderTop, error) &&
               ReadNumber(*g, "border", "right", out.borderRight, error) &&
               ReadNumber(*g, "border", "bottom", out.borderBottom, error))) {
        return false;
    }
    if (out.width < 0 || out.height < 0) {
        error = "rect width and height must not be negative";
        return false;
    }
    // Must come before the sum below: insets of -10 and 110 add up to 100 and would pass for a
    // width of 100.
    if (out.borderLeft < 0 || out.borderRight < 0 || out.borderTop < 0 || out.borderBottom < 0) {
        error = "border insets must not be negative";
        return false;
    }
    // Insets may fill the rect exactly but not overlap: for width 100, 60 and 40 pass, 60 and 50
    // fail. Without a rect the size is 0, so only zero insets pass.
    if (out.borderLeft + out.borderRight > out.width || out.borderTop + out.borderBottom > out.height) {
        error = "border is wider than the sprite";
        return false;
    }
    return true;
}

}  // namespace engine

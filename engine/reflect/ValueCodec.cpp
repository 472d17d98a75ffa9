// Reading and writing untyped field values; see ValueCodec.h.
#include "engine/reflect/ValueCodec.h"

#include <cmath>
#include <limits>

#include "engine/assets/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/AssetSource.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WriteContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Appended in steps: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string(...).
std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

namespace {

// Returns false so that a reader can report and leave in one statement.
bool Fail(ReadContext& context, const std::string& message) {
    context.Error(message);
    return false;
}

std::string_view JsonTypeName(const nlohmann::json& j) {
    return j.type_name();
}

// Each kind of asset lives in one bundle unless the data names another.
std::string_view DefaultBundle(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "textures";
        case AssetKind::Template:
            return "prefabs";
        case AssetKind::AudioClip:
            return "sounds";
        case AssetKind::Font:
            return "others";
        default:
            return "gamedatas";
    }
}

// Path of `object` below `root`, "" for the root itself; false when it is not inside.
bool RelativePath(const SceneObject* object, const SceneObject* root, std::string& out) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = object; o; o = o->Parent()) {
        if (o == root) {
            out.clear();
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!out.empty())
                    out += '/';
                out += (*it)->Name();
            }
            return true;
        }
        chain.push_back(o);
    }
    return false;
}

// The exact name is tried first and needs no registry. Otherwise the registered bases count too,
// so a reference may name a base type of the component it means.
bool MatchesType(const Component& component, std::string_view typeName) {
    if (component.TypeName() == typeName)
        return true;
    const TypeInfo* info = TypeRegistry::Find(typeid(component));
    return info && info->IsA(typeName);
}

}  // namespace

// On failure `out` keeps its old value, so a field's default survives bad data.
bool ValueCodec::ReadInt(const nlohmann::json& j, int& out, ReadContext& context) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // The value is read as long long and compared before narrowing: 3000000000 is reported
        // here instead of turning into some other int.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return Fail(context, "number " + j.dump() + " is out of range");
        }
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // Whole floats are accepted, so 3.0 reads as 3 while 3.5 drops to the error below. The
        // limit of 2e9 lies inside the int range, which keeps the cast from overflowing.
        if (std::floor(v) == v && std::fabs(v) < 2e9) {
            out = static_cast<int>(v);
            return true;
        }
    }
    return Fail(context, "expected an int, found " + std::string(JsonTypeName(j)) + " " + j.dump());
}

bool ValueCodec::ReadFloat(const nlohmann::json& j, float& out, ReadContext& context) {
    // Integers pass as well: 2 is read as 2.0.
    if (!j.is_number())
        return Fail(context, "expected a number, found " + std::string(JsonTypeName(j)));
    out = j.get<float>();
    return true;
}

bool ValueCodec::ReadBool(const nlohmann::json& j, bool& out, ReadContext& context) {
    // Strict on purpose of type: 0, 1 and "true" are refused, not converted.
    if (!j.is_boolean())
        return Fail(context, "expected true or false, found " + std::string(JsonTypeName(j)));
    out = j.get<bool>();
    return true;
}

bool ValueCodec::ReadString(const nlohmann::json& j, std::string& out, ReadContext& context) {
    if (!j.is_string())
        return Fail(context, "expected a string, found " + std::string(JsonTypeName(j)));
    out = j.get<std::string>();
    return true;
}

bool ValueCodec::ReadVec2(const nlohmann::json& j, Vec2& out, ReadContext& context) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    // The size test refuses extra keys, so {"x": 1, "y": 2, "z": 3} is an error. contains() must
    // come before j["x"], because operator[] on a const object requires the key to exist.
    if (j.is_object() && j.size() == 2 && j.contains("x") && j.contains("y") && j["x"].is_number() &&
        j["y"].is_number()) {
        out = {j["x"].get<float>(), j["y"].get<float>()};
        return true;
    }
    return Fail(context, "expected a vector [x, y], found " + j.dump());
}

bool ValueCodec::ReadColor(const nlohmann::json& j, Color& out, ReadContext& context) {
    if (j.is_string()) {
        if (Color::FromHex(j.get_ref<const std::string&>().c_str(), out))
            return true;
        return Fail(context, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.dump());
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] is an opaque colour. Components are collected here and
        // `out` is set only once all are numbers; values outside 0 to 1 are kept as they are.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                return Fail(context, "colour components must be numbers from 0 to 1");
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return Fail(context, "expected a colour \"#RRGGBB[AA]\" or [r, g, b, a], found " + j.dump());
}

// Takes a registered name or a registered number. A number that has no name in the enum is
// refused, just like an unknown name.
bool ValueCodec::ReadEnum(const nlohmann::json& j, std::type_index type, int& out, ReadContext& context) {
    const EnumInfo* info = TypeRegistry::FindEnum(type);
    if (!info)
        return Fail(context, "the enum of this field is not registered");
    if (j.is_string()) {
        if (auto v = info->ValueOf(j.get_ref<const std::string&>())) {
            out = *v;
            return true;
        }
    } else if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // The range test has to stand before NameOf, since the cast to int would otherwise change
        // a large number into one that might be registered.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() &&
            info->NameOf(static_cast<int>(v))) {
            out = static_cast<int>(v);
            return true;
        }
    }
    return Fail(context, "unknown value " + j.dump() + " for " + info->name + " (" + info->Names() + ")");
}

bool ValueCodec::ReadArg(const nlohmann::json& j, MethodArg& out, ReadContext& context) {
    if (reflect::ArgFromJson(j, out))
        return true;
    return Fail(context, "an argument is an int, a float, a bool, a string or null, not " + j.dump());
}

// Resolves "@path" below the template root and other paths in the current scene. `out` is cleared
// first, so it is null after a failure. JSON null and "" mean "no object" and succeed with null,
// so a caller that needs an object must test for it.
bool ValueCodec::ReadObjectRef(const nlohmann::json& j, SceneObject*& out, ReadContext& context) {
    out = nullptr;
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty()))
        return true;
    if (!j.is_string())
        return Fail(context, "expected an object path such as \"@Panel/Button\", found " + j.dump());
    const std::string& text = j.get_ref<const std::string&>();
    // The colon separates object from component, and ReadComponentRef cuts its part off before
    // calling here. A colon still present means a component path was given for an object field.
    if (text.find(':') != std::string::npos)
        return Fail(context, "an object reference names no component: " + Quote(text));
    // front() needs a non-empty string; the empty one has already returned above.
    if (text.front() == '@') {
        // "@Panel/Button" becomes "Panel/Button". A lone "@" gives an empty path, which is how
        // WriteObjectRef writes the root itself.
        const std::string path = text.substr(1);
        if (!context.root)
            return Fail(context, "no template root to resolve " + Quote(text));
        out = context.FindUnderRoot(path);
        if (!out)
            return Fail(context, "no object " + Quote(path) + " in the template");
        return true;
    }
    // A template is built detached, so a scene path in it would depend on whichever scene happens
    // to be open.
    if (context.insideTemplate) {
        return Fail(context, "references in templates start with @ (inside the template): " + Quote(text));
    }
    Scene* scene = Scene::Current();
    out = scene ? scene->Find(text) : nullptr;
    if (!out)
        return Fail(context, "no object " + Quote(text) + " in the scene");
    return true;
}

// Splits the text, resolves the object part with ReadObjectRef, then takes the first fitting
// component in the object's order. `accepts` tests for the C++ type of the field; `type` only
// supplies its name for messages.
bool ValueCodec::ReadComponentRef(const nlohmann::json& j, bool (*accepts)(const Component*),
                                  std::type_index type, Component*& out, ReadContext& context) {
    out = nullptr;
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty()))
        return true;
    if (!j.is_string())
        return Fail(context, "expected a component path such as \"@Panel/Button:Image\", found " + j.dump());
    const std::string& text = j.get_ref<const std::string&>();
    // The last colon splits the text: "@Panel/Button:Image" gives "@Panel/Button" and "Image".
    // Without a colon the type name stays empty and any component the field accepts will do.
    const auto colon = text.rfind(':');
    const std::string objectText = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    SceneObject* object = nullptr;
    if (!ReadObjectRef(objectText, object, context))
        return false;
    // ":Image" has an empty object part, which ReadObjectRef accepts as "no object", so null is
    // still possible here.
    if (!object)
        return Fail(context, "no object in " + Quote(text));
    const std::string wanted = ComponentTypeName(type);
    // Checked before the search so that a misspelt type is reported as unknown, not as missing
    // from the object.
    if (!typeName.empty() && !TypeRegistry::FindComponent(typeName)) {
        return Fail(context, "unknown component type " + Quote(typeName));
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        // A component on its way out is passed over, so a reference never binds to it.
        if (c->IsDestroying())
            continue;
        if (!typeName.empty() && !MatchesType(*c, typeName))
            continue;
        // With no type named, an unsuitable component is just skipped. With one named, the data
        // asked for exactly this component, so the mismatch is an error and the search ends.
        if (!accepts(c)) {
            if (typeName.empty())
                continue;
            return Fail(context, typeName + " on " + Quote(objectText) + " is not a " + wanted);
        }
        out = c;
        return true;
    }
    return Fail(context, "object " + Quote(objectText) + " has no " + (typeName.empty() ? wanted : typeName));
}

// Fills `ref` from the data and, when there is an asset source, looks the asset up. Both outputs
// are cleared first; null and "" mean no asset and succeed. `ref` stays filled when the lookup
// fails.
bool ValueCodec::ReadAssetRef(const nlohmann::json& j, AssetKind kind, AssetRefBase& ref,
                              std::shared_ptr<Asset>& asset, ReadContext& context) {
    ref = AssetRefBase{};
    asset.reset();
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty()))
        return true;
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // The first slash ends the bundle: "textures/ui/Bag" is "ui/Bag" in bundle textures. With
        // no slash the kind decides, so a sprite field reads "Bag" as textures/Bag.
        const auto slash = text.find('/');
        if (slash == std::string::npos) {
            ref = {std::string(DefaultBundle(kind)), text};
        } else {
            ref = {text.substr(0, slash), text.substr(slash + 1)};
        }
    } else if (j.is_object() && j.contains("name") && j["name"].is_string() &&
               (!j.contains("bundle") || j["bundle"].is_string())) {
        ref = {j.value("bundle", std::string(DefaultBundle(kind))), j["name"].get<std::string>()};
    } else {
        return Fail(context, "expected an asset reference \"bundle/name\", found " + j.dump());
    }
    // Catches "/Bag" and "textures/", where one half is empty after the split.
    if (ref.bundle.empty() || ref.name.empty())
        return Fail(context, "incomplete asset reference " + j.dump());
    // Without a source only the reference is kept and its existence goes unchecked.
    if (!context.assets)
        return true;
    // Success does not promise a loaded asset: the validator's source returns true and leaves
    // `asset` empty.
    if (!context.assets->FindAsset(ref.bundle, ref.name, kind, asset)) {
        return Fail(context, "no " + std::string(AssetKindName(kind)) + " " + Quote(ref.name) +
                                 " in bundle " + ref.bundle);
    }
    return true;
}

// Reads one field through its typed reader, then checks text IDs where the field holds them. By
// then the value is already stored, so an unknown ID is reported but stays in the object.
bool ValueCodec::ReadField(const FieldInfo& field, void* object, const nlohmann::json& j,
                           ReadContext& context) {
    // Keeps the field's name in the context until return, so errors raised in nested reads carry
    // the path to it.
    ReadContext::Scope scope(context, field.name);
    if (!field.read(object, j, context))
        return false;
    if (field.textId && context.assets) {
        const auto check = [&](const nlohmann::json& id) {
            // An empty string means no text and passes. Non-strings pass too, since their type was
            // the reader's business.
            if (id.is_string() && !id.get_ref<const std::string&>().empty() &&
                !context.assets->IsTextId(id.get_ref<const std::string&>())) {
                return Fail(context, "unknown text ID " + id.dump());
            }
            return true;
        };
        if (j.is_array()) {
            bool ok = true;
            // check(id) stands first so that it runs for every element; with `ok` first, && would
            // stop checking after the first bad ID.
            for (const auto& id : j) ok = check(id) && ok;
            return ok;
        }
        return check(j);
    }
    return true;
}

// Unknown keys and bad fields are reported one by one and the rest is still read, so a single pass
// shows all faults. A field absent from the data keeps the value the record already had.
bool ValueCodec::ReadRecord(const nlohmann::json& j, std::type_index type, void* record,
                            ReadContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || info->IsComponent())
        return Fail(context, "the record type of this field is not registered");
    if (!j.is_object())
        return Fail(context, "expected an object for " + info->Name() + ", found " + j.dump());
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (!info->FindField(key))
            ok = Fail(context, "unknown field " + Quote(key) + " in " + info->Name());
    }
    for (const FieldInfo* field : info->Fields()) {  // registration order, as for components
        auto it = j.find(field->name);
        // ReadField comes before `&& ok` so that a failure in one field does not skip the fields
        // after it.
        if (it != j.end())
            ok = ReadField(*field, record, *it, context) && ok;
    }
    // Runs after the fields because the check looks at the finished record, even if some fields
    // failed. It reports through the context only and does not alter the result.
    info->RunCheck(record, context);
    return ok;
}

nlohmann::json ValueCodec::WriteVec2(Vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}

// Writes eight digits, alpha included, in the form ReadColor accepts.
nlohmann::json ValueCodec::WriteColor(const Color& c) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "#";
    for (float f : {c.r, c.g, c.b, c.a}) {
        // Clamping keeps v within 0 to 255, so both digit lookups stay inside the table. For 0.5
        // the product is 127.5, lround gives 128, and the digits are 128 >> 4 = 8 and 128 & 15 =
        // 0: "80".
        const int v = static_cast<int>(std::lround(std::fmin(std::fmax(f, 0.f), 1.f) * 255.f));
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

nlohmann::json ValueCodec::WriteEnum(std::type_index type, int value) {
    if (const EnumInfo* info = TypeRegistry::FindEnum(type)) {
        if (const std::string* name = info->NameOf(value))
            return *name;
    }
    // An unregistered enum or a value without a name is written as its number, so the value is not
    // lost.
    return value;
}

nlohmann::json ValueCodec::WriteObjectRef(const SceneObject* object, const WriteContext& context) {
    if (!object)
        return nullptr;
    std::string relative;
    if (context.root && RelativePath(object, context.root, relative))
        return "@" + relative;
    return object->Path();
}

nlohmann::json ValueCodec::WriteComponentRef(const Component* component, const WriteContext& context) {
    if (!component)
        return nullptr;
    // get<std::string>() would throw on JSON null, but Owner() is a reference, so the object
    // passed is never null and a string comes back. The result has the form "@Panel/Button:Image".
    return WriteObjectRef(&component->Owner(), context).get<std::string>() + ":" +
           std::string(component->TypeName());
}

nlohmann::json ValueCodec::WriteAssetRef(const AssetRefBase& ref) {
    if (!ref.IsSet())
        return nullptr;
    return ref.Text();
}

// Writes every field, inherited ones included, whether or not it differs from its default. An
// unregistered type gives JSON null.
nlohmann::json ValueCodec::WriteRecord(std::type_index type, const void* record,
                                       const WriteContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info)
        return nullptr;
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo* f : info->Fields()) out[f->name] = f->write(record, context);
    return out;
}

// Used for messages, so an unregistered type gets the general word "component" instead of failing.
std::string ValueCodec::ComponentTypeName(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    return info ? info->Name() : std::string("component");
}

}  // namespace engine

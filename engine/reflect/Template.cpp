// Building objects from template documents; see Template.h and content/README-templates.md.
// Two passes: first every object and component of the tree (nested templates included) is
// created, detached; then fields are read, so "@path" references can point anywhere in it.
#include "engine/reflect/Template.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentJson.h"
#include "engine/platform/Log.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/ValueCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The outermost document has depth 0 and each nested template adds 1. An entry at depth 31 may
// still open a template, one at depth 32 is refused. Plain children keep their parent's depth, so
// wide or deep object trees do not count.
constexpr int kMaxDepth = 32;  // nesting of templates inside templates

// Fields to read once the whole tree exists.
struct PendingFields {
    Component* component = nullptr;
    const nlohmann::json* fields = nullptr;  // the component node; "type" and "enabled" are skipped
    SceneObject* root = nullptr;             // where "@" references start
    // Label of the document the fields are written in. For overrides that is the outer template,
    // not the one that declares the component, so messages lead to the text to edit.
    std::string file;
    std::string object;
    std::string where;  // prefix of the field path: "components[1]" or "overrides.Icon"
};

// Builds one tree and is then used up: m_Pending and m_Paths are not cleared, so a second Run
// would read the first tree's fields again. Most problems are reported through the context and the
// bad part is skipped, so one run can list many errors.
class Builder {
public:
    Builder(AssetSource* assets, ReadContext& context) : m_Assets(assets), m_Context(context) {}

    std::unique_ptr<SceneObject> Run(const Template& tmpl) {
        // The outermost name goes on the stack too, so a nested template that refers back to it is
        // caught as a cycle.
        m_Stack.push_back(tmpl.Name());
        auto root = BuildNode(tmpl.Document(), nullptr, std::string(), tmpl.Label(), 0);
        m_Stack.pop_back();
        // Null comes back just when the root itself cannot be built. Bad children, components or
        // fields are left out and the rest of the tree is still returned.
        if (!root)
            return nullptr;
        // List order matters. A nested template queues its components before the entry that uses
        // it queues overrides, so the overrides are read later and win.
        for (const PendingFields& p : m_Pending) ReadFields(p);
        RunChecks();
        m_Context.rootPaths = nullptr;  // the index lives with this builder
        return root;
    }

private:
    void Error(const std::string& file, const std::string& object, const std::string& field,
               const std::string& message) {
        // Sets the context's file and object for this message; the scope adds the field and takes
        // it off again. An empty field adds nothing to the path, so the message then names just
        // the object.
        m_Context.file = file;
        m_Context.object = object;
        ReadContext::Scope scope(m_Context, field);
        m_Context.Error(message);
    }

    static std::string ChildPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // `root`: the root of the template this node belongs to (none while building that root).
    std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, SceneObject* root,
                                           const std::string& parentPath, const std::string& file,
                                           int depth) {
        if (!node.is_object()) {
            Error(file, parentPath, "", "an object entry must be a JSON object");
            return nullptr;
        }
        // Tested before any other key, because a nested entry accepts a different set of keys.
        // This holds for a document's root as well, so a template can be another template plus
        // changes.
        if (node.contains("template"))
            return BuildInstance(node, root, parentPath, file, depth);

        std::string name = "Object";
        // The contains() test has to come first: operator[] on a const json requires the key to
        // exist. A bad name is reported and the object keeps "Object", so its contents are still
        // built and checked. A '/' is refused because it separates the parts of a path.
        if (node.contains("name")) {
            if (node["name"].is_string() && !node["name"].get_ref<const std::string&>().empty() &&
                node["name"].get_ref<const std::string&>().find('/') == std::string::npos) {
                name = node["name"].get<std::string>();
            } else {
                Error(file, ChildPath(parentPath, "?"), "name", "a name is a non-empty string without '/'");
            }
        }
        const std::string path = ChildPath(parentPath, name);
        auto object = std::make_unique<SceneObject>(name);
        SceneObject* self = object.get();
        // The root of a document is its own reference root and hands itself down, so all objects
        // written in that document resolve "@" paths from the same place.
        SceneObject* refRoot = root ? root : self;

        for (const auto& [key, value] : node.items()) {
            if (key == "name")
                continue;
            if (key == "active") {
                if (value.is_boolean())
                    self->SetActive(value.get<bool>());
                else
                    Error(file, path, key, "expected true or false");
            } else if (key == "rect") {
                ReadRect(value, *self, file, path);
            } else if (key == "components") {
                BuildComponents(value, *self, refRoot, file, path);
            } else if (key == "children") {
                if (!value.is_array()) {
                    Error(file, path, key, "expected a list of objects");
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // A child that cannot be built has already been reported; it is skipped and
                    // its siblings go on.
                    if (auto child = BuildNode(value[i], refRoot, path, file, depth))
                        self->AddChild(std::move(child));
                }
            } else if (key == "overrides") {
                Error(file, path, key, "overrides belong to a nested template entry");
            } else {
                Error(file, path, key, "unknown key " + Quote(key));
            }
        }
        return object;
    }

    std::unique_ptr<SceneObject> BuildInstance(const nlohmann::json& node, SceneObject* root,
                                               const std::string& parentPath, const std::string& file,
                                               int depth) {
        const nlohmann::json& ref = node["template"];
        const nlohmann::json* givenName =
            node.contains("name") && node["name"].is_string() ? &node["name"] : nullptr;
        // A name for messages before the object exists: the entry's name, else the template's
        // name, else "?".
        const std::string shown =
            ChildPath(parentPath, givenName ? givenName->get<std::string>()
                                            : (ref.is_string() ? ref.get<std::string>() : "?"));
        if (!ref.is_string() || ref.get_ref<const std::string&>().empty()) {
            Error(file, shown, "template", "expected a template name");
            return nullptr;
        }
        const std::string& templateName = ref.get_ref<const std::string&>();
        // The stack holds just the templates open at this moment. If A uses B and B uses A, the
        // stack is A, B when A comes up again, and it is refused. Two entries of one template side
        // by side pass, since the first is popped before the second starts.
        for (const std::string& open : m_Stack) {
            if (open == templateName) {
                Error(file, shown, "template", "template " + Quote(templateName) + " contains itself");
                return nullptr;
            }
        }
        // The cycle check above stops loops; this limit stops long chains of different templates
        // before they use up the call stack.
        if (depth >= kMaxDepth) {
            Error(file, shown, "template", "templates are nested too deeply");
            return nullptr;
        }
        // Without an asset source no nested template can be found, and the entry fails with the
        // same message as an unknown name.
        std::shared_ptr<const Template> nested = m_Assets ? m_Assets->FindTemplate(templateName) : nullptr;
        if (!nested) {
            Error(file, shown, "template", "no template " + Quote(templateName) + " in bundle prefabs");
            return nullptr;
        }
        m_Stack.push_back(templateName);
        // The nested template's own paths start at its root, named as in this file.
        auto object = BuildNode(nested->Document(), nullptr, parentPath, nested->Label(), depth + 1);
        m_Stack.pop_back();
        if (!object)
            return nullptr;
        SceneObject* self = object.get();
        if (node.contains("name")) {
            if (node["name"].is_string() && !node["name"].get_ref<const std::string&>().empty()) {
                // Renaming happens before the object joins its parent and before paths are
                // indexed, so "@" paths in the outer template use the new name. Errors from inside
                // the nested document still show the root's own name: "Window_Bag/Slot" there,
                // "Window_Bag/Slot1" here.
                self->SetName(node["name"].get<std::string>());
            } else {
                Error(file, shown, "name", "a name is a non-empty string");
            }
        }
        const std::string path = ChildPath(parentPath, self->Name());
        // References in the overrides start at the outer template's root, while those in the
        // nested document start at the nested root. When the entry is itself the root of its
        // document, the two are the same object.
        SceneObject* refRoot = root ? root : self;
        // nlohmann::json keeps object keys sorted, so "active" is applied before "overrides" and
        // "rect" after it. If the entry and its "" override both set a rect value, the entry's
        // value stands; for "active" the override's does.
        for (const auto& [key, value] : node.items()) {
            if (key == "template" || key == "name")
                continue;
            if (key == "active") {
                if (value.is_boolean())
                    self->SetActive(value.get<bool>());
                else
                    Error(file, path, key, "expected true or false");
            } else if (key == "rect") {
                ReadRect(value, *self, file, path);
            } else if (key == "overrides") {
                ReadOverrides(value, *self, refRoot, file, path);
            } else {
                Error(file, path, key, "unknown key " + Quote(key) + " for a nested template");
            }
        }
        return object;
    }

    void BuildComponents(const nlohmann::json& list, SceneObject& object, SceneObject* refRoot,
                         const std::string& file, const std::string& path) {
        if (!list.is_array()) {
            Error(file, path, "components", "expected a list of components");
            return;
        }
        // The index is the position in the data, counting entries that are skipped, so
        // "components[2]" in a message is the third entry of the list even if the second was
        // refused.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "components[" + std::to_string(i) + "]";
            const nlohmann::json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Error(file, path, where, "a component is an object with a \"type\"");
                continue;
            }
            const std::string& typeName = entry["type"].get_ref<const std::string&>();
            const TypeInfo* info = TypeRegistry::FindComponent(typeName);
            if (!info) {
                Error(file, path, where + ".type", "unknown component type " + Quote(typeName));
                continue;
            }
            if (!info->CanCreate()) {
                Error(file, path, where + ".type",
                      "component type " + Quote(typeName) + " cannot be created from data");
                continue;
            }
            // The component joins the object with its fields still unread. "enabled" is applied at
            // once because it refers to no other object; the fields wait for the whole tree.
            Component* component = object.AddComponent(info->Create());
            if (entry.contains("enabled")) {
                if (entry["enabled"].is_boolean())
                    component->SetEnabled(entry["enabled"].get<bool>());
                else
                    Error(file, path, where + ".enabled", "expected true or false");
            }
            // An entry is queued even when it has no fields, because RunChecks walks this same
            // list. Field errors carry the type name as prefix, as in "Image.m_Foo", where errors
            // in the entry itself carry its list position.
            m_Pending.push_back({component, &entry, refRoot, file, path, typeName});
        }
    }

    // {"Icon": {"active": false, "rect": {...}, "Image": {"m_Sprite": "..."}}, "": {...}}
    void ReadOverrides(const nlohmann::json& overrides, SceneObject& instance, SceneObject* refRoot,
                       const std::string& file, const std::string& path) {
        if (!overrides.is_object()) {
            Error(file, path, "overrides", "expected an object keyed by paths inside the nested template");
            return;
        }
        for (const auto& [target, changes] : overrides.items()) {
            const std::string where = "overrides." + (target.empty() ? std::string("(root)") : target);
            // Paths start below the instance and leave out its name: "Icon", not "Slot1/Icon". The
            // nested tree is already complete here, so objects from templates nested deeper can be
            // reached as well.
            SceneObject* object = target.empty() ? &instance : instance.Find(target);
            if (!object) {
                Error(file, path, where, "no object " + Quote(target) + " in the nested template");
                continue;
            }
            if (!changes.is_object()) {
                Error(file, path, where, "expected an object of changes");
                continue;
            }
            const std::string objectPath = target.empty() ? path : path + "/" + target;
            for (const auto& [key, value] : changes.items()) {
                if (key == "active") {
                    if (value.is_boolean())
                        object->SetActive(value.get<bool>());
                    else
                        Error(file, objectPath, where + ".active", "expected true or false");
                    continue;
                }
                if (key == "rect") {
                    ReadRect(value, *object, file, objectPath);
                    continue;
                }
                // Keys other than "active" and "rect" are taken as component type names. The error
                // below tells a type that exists but is not on this object from one that is not
                // registered.
                Component* component = FindComponent(*object, key);
                if (!component) {
                    Error(file, objectPath, where + "." + key,
                          TypeRegistry::FindComponent(key) ? "the object has no " + key
                                                           : "unknown component type " + Quote(key));
                    continue;
                }
                if (!value.is_object()) {
                    Error(file, objectPath, where + "." + key, "expected an object of fields");
                    continue;
                }
                // The object given here is the instance, and the prefix holds the way down to the
                // component. An unknown field m_Foo reads "Window_Bag/Slot1 >
                // overrides.Icon.Image.m_Foo".
                m_Pending.push_back({component, &value, refRoot, file, path, where + "." + key});
            }
        }
    }

    // Takes the first component whose own name matches or whose registered type passes IsA. An
    // exact match gets no preference over an earlier match by IsA, and of two components of one
    // type just the first can be overridden.
    static Component* FindComponent(const SceneObject& object, std::string_view typeName) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            const TypeInfo* info = reflect::TypeOf(*c);
            if (c->TypeName() == typeName || (info && info->IsA(typeName)))
                return c;
        }
        return nullptr;
    }

    void ReadRect(const nlohmann::json& rect, SceneObject& object, const std::string& file,
                  const std::string& path) {
        if (!rect.is_object()) {
            Error(file, path, "rect", "expected an object");
            return;
        }
        m_Context.file = file;
        m_Context.object = path;
        // Rects are read in the first pass, while the tree is still incomplete, so the context
        // offers no root to look references up in. ReadFields sets both pointers again for each
        // component.
        m_Context.root = nullptr;
        m_Context.rootPaths = nullptr;
        RectTransform& r = object.Rect();
        using Vec2Setter = void (RectTransform::*)(Vec2);
        static const std::pair<const char*, Vec2Setter> kVec2Keys[] = {
            {"anchorMin", &RectTransform::SetAnchorMin}, {"anchorMax", &RectTransform::SetAnchorMax},
            {"pivot", &RectTransform::SetPivot},         {"pos", &RectTransform::SetAnchoredPosition},
            {"size", &RectTransform::SetSizeDelta},      {"scale", &RectTransform::SetLocalScale}};
        // Keys that are absent leave their value alone, so an override with just "pos" moves the
        // object and keeps its size and anchors. A value that fails to read is not set either.
        for (const auto& [key, value] : rect.items()) {
            ReadContext::Scope scope(m_Context, "rect." + key);
            if (key == "rot") {
                float f = 0;
                if (ValueCodec::ReadFloat(value, f, m_Context))
                    r.SetLocalRotation(f);
                continue;
            }
            const std::string& keyName =
                key;  // a structured binding cannot be captured before C++23 in clang
            const auto* entry = std::find_if(std::begin(kVec2Keys), std::end(kVec2Keys),
                                             [&keyName](const auto& k) { return keyName == k.first; });
            if (entry == std::end(kVec2Keys)) {
                m_Context.Error("unknown rect key " + Quote(key) +
                                " (anchorMin, anchorMax, pivot, pos, size, scale, rot)");
                continue;
            }
            Vec2 v;
            if (ValueCodec::ReadVec2(value, v, m_Context))
                (r.*(entry->second))(v);
        }
    }

    // Paths under a root as SceneObject::Find resolves them: of siblings with one name, the first.
    const std::unordered_map<std::string, SceneObject*>* PathsUnder(SceneObject* root) {
        if (!root)
            return nullptr;
        // One index per root, built on first use and kept for later fields and checks. It must not
        // be asked for before the tree is complete: an entry is not rebuilt, and objects added
        // later would be found just by the slower search in FindUnderRoot.
        auto [it, added] = m_Paths.try_emplace(root);
        if (added) {
            auto& paths = it->second;
            std::vector<std::pair<SceneObject*, std::string>> open{{root, std::string()}};
            while (!open.empty()) {
                // The pair is moved out before pop_back destroys the slot, and before emplace_back
                // below can move the vector's storage.
                auto [object, prefix] = std::move(open.back());
                open.pop_back();
                for (std::size_t i = 0; i < object->ChildCount(); ++i) {
                    SceneObject* child = object->Child(i);
                    if (child->IsDestroying())
                        continue;
                    std::string path = prefix.empty() ? child->Name() : prefix + "/" + child->Name();
                    // The first sibling with a name takes the path, and a later one is not opened.
                    // With two children named "Slot", "Slot/Icon" leads into the first even if
                    // just the second has an Icon; the index then has no entry for it.
                    if (paths.emplace(path, child).second)
                        open.emplace_back(child, std::move(path));
                }
            }
        }
        // The pointer stays valid while indexes for other roots are added, because unordered_map
        // does not move its elements when it grows.
        return &it->second;
    }

    void ReadFields(const PendingFields& p) {
        const TypeInfo* info = reflect::TypeOf(*p.component);
        m_Context.root = p.root;
        m_Context.rootPaths = PathsUnder(p.root);
        m_Context.file = p.file;
        m_Context.object = p.object;
        ReadContext::Scope scope(m_Context, p.where);
        // Unknown keys are reported in a pass of their own, since the loop over registered fields
        // below would pass over them silently. For an unregistered type this reports all keys but
        // "type" and "enabled", and nothing is read.
        for (const auto& [key, value] : p.fields->items()) {
            if (key == "type" || key == "enabled" || (info && info->FindField(key)))
                continue;
            ReadContext::Scope inner(m_Context, key);
            m_Context.Error("unknown field " + Quote(key) + " of " + std::string(p.component->TypeName()));
        }
        if (!info)
            return;
        // In registration order, so a setter can rely on the fields registered before it.
        for (const FieldInfo* field : info->Fields()) {
            // A field that is missing from the data keeps its current value. That is what lets an
            // override name one field and leave the others as the nested template set them.
            auto it = p.fields->find(field->name);
            if (it != p.fields->end())
                ValueCodec::ReadField(*field, p.component, *it, m_Context);
        }
    }

    // Component checks see the whole tree with every field and reference set; a component's own
    // type and each registered base type get their check, once per component.
    void RunChecks() {
        // A component with overrides is in the list more than once. The check runs for its first
        // entry, so a problem in an Image declared in Slot and overridden in Window_Bag is
        // reported with Slot's file and root.
        std::unordered_set<const Component*> checked;
        for (const PendingFields& p : m_Pending) {
            if (!checked.insert(p.component).second)
                continue;
            m_Context.root = p.root;
            m_Context.rootPaths = PathsUnder(p.root);
            m_Context.file = p.file;
            m_Context.object = p.object;
            ReadContext::Scope scope(m_Context, p.where);
            for (const TypeInfo* info = reflect::TypeOf(*p.component); info; info = info->Base())
                info->RunCheck(p.component, m_Context);
        }
    }

    AssetSource* m_Assets;
    ReadContext& m_Context;
    std::vector<PendingFields> m_Pending;
    std::unordered_map<SceneObject*, std::unordered_map<std::string, SceneObject*>> m_Paths;  // by root
    std::vector<std::string> m_Stack;  // templates being built, to refuse cycles
};

// Writes the keys BuildNode reads. Nested templates are not written as such: their objects come
// out as plain nodes with their current values. The root is passed down unchanged so that
// references at all levels are written relative to the same object.
nlohmann::json CaptureNode(const SceneObject& object, const SceneObject& root) {
    nlohmann::json node = nlohmann::json::object();
    node["name"] = object.Name();
    node["active"] = object.ActiveSelf();
    const RectTransform& r = object.Rect();
    // Each inner pair begins with a string, so nlohmann::json turns the braces into an object and
    // not a list of lists.
    node["rect"] = {{"anchorMin", ValueCodec::WriteVec2(r.AnchorMin())},
                    {"anchorMax", ValueCodec::WriteVec2(r.AnchorMax())},
                    {"pivot", ValueCodec::WriteVec2(r.Pivot())},
                    {"pos", ValueCodec::WriteVec2(r.AnchoredPosition())},
                    {"size", ValueCodec::WriteVec2(r.SizeDelta())},
                    {"scale", ValueCodec::WriteVec2(r.LocalScale())},
                    {"rot", r.LocalRotation()}};
    // Made an array from the start: a default json is null, and BuildNode refuses null where it
    // expects a list. An object without components or children thus writes [].
    nlohmann::json components = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.ComponentAt(i);
        if (!c->IsDestroying())
            components.push_back(reflect::Describe(*c, &root));
    }
    node["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.Child(i);
        // Objects being destroyed are left out with all their children, as PathsUnder does.
        if (!child->IsDestroying())
            children.push_back(CaptureNode(*child, root));
    }
    node["children"] = std::move(children);
    return node;
}

// Runs during static initialization, so the loader is in place without a call from elsewhere. The
// bool exists just to make the registration happen. A document that fails to parse is logged with
// its name and yields null.
[[maybe_unused]] const bool kLoaderRegistered = AssetLoaders::Register(
    AssetKind::Template,
    [](const std::string& name, std::span<const std::uint8_t> bytes,
       const nlohmann::json&) -> std::shared_ptr<Asset> {
        std::string error;
        auto parsed = Template::Parse(
            name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
        if (!parsed)
            Log::Error("template " + name + ": " + error);
        return parsed;
    });

}  // namespace

// The label serves as the file in messages about this document, as in "template Window_Bag".
Template::Template(const std::string& name, nlohmann::json document)
    : Asset(name, kKind), m_Document(std::move(document)), m_Label("template " + name) {}

std::shared_ptr<Template> Template::Parse(const std::string& name, std::string_view text,
                                          std::string& error) {
    nlohmann::json document;
    std::string where;
    std::string why;
    // On failure the text joins place and reason, as in "where: why". On success the caller's
    // error string is not touched.
    if (!ContentJson::Parse(text, true, document, where, why)) {
        error = where + ": " + why;
        return nullptr;
    }
    // Valid JSON can also be a list or a number. Refusing it here gives one clear message at load
    // time, before any build is tried.
    if (!document.is_object()) {
        error = "a template is a JSON object";
        return nullptr;
    }
    return std::make_shared<Template>(name, std::move(document));
}

// The caller's context collects the problems and keeps the two settings made here. A tree that
// comes back can still have errors, so a caller that needs clean data must look at errorCount as
// well as at null.
std::unique_ptr<SceneObject> Template::Build(AssetSource* assets, ReadContext& context) const {
    context.insideTemplate = true;
    context.assets = assets;
    Builder builder(assets, context);
    return builder.Run(*this);
}

std::unique_ptr<SceneObject> Template::InstantiateDetached() const {
    // A fresh context has no error list, so problems go to the log.
    ReadContext context;
    return Build(&AssetResolver::Default(), context);
}

SceneObject* Template::Instantiate(SceneObject* parent) const {
    // The target is settled before anything is built, so a call with nowhere to put the tree
    // creates no objects. Past the check one of the two is set: the parent when given, else the
    // current scene.
    Scene* scene = parent ? nullptr : Scene::Current();
    if (!parent && !scene) {
        Log::Error(m_Label + ": no parent and no scene to put it in");
        return nullptr;
    }
    auto tree = InstantiateDetached();
    if (!tree)
        return nullptr;
    // Ownership moves to the parent or the scene; the caller gets a plain pointer and must not
    // delete it.
    return parent ? parent->AddChild(std::move(tree)) : scene->AddRoot(std::move(tree));
}

// The captured object is its own reference root, so paths in the result start at it, as they do
// when a template is built.
nlohmann::json Template::Capture(const SceneObject& root) {
    return CaptureNode(root, root);
}

}  // namespace engine

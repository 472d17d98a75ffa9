// The flag and hook check; see FlagContentValidator.h. Registered as "flags".
#include "game/mission/FlagContentValidator.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/ContentValidators.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mission/ChapterFlags.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using Json = nlohmann::json;

// Fields that name the flag an operation, a lock or a chapter popup records.
const std::set<std::string> kFlagFields = {"m_OperationName", "m_OpreationName"};

// A flag or hook name as a template writes it, with where.
struct Use {
    // `name` is the text as written in the template. `field` is its path, for example
    // "children[0].components[2].m_OperationName", and goes unchanged into the error.
    std::string name;
    std::string field;
};

// What one template names.
struct TemplateUses {
    // Points at an entry owned by the content set, which must outlive this record; its file name
    // heads the errors.
    const ContentEntry* entry = nullptr;
    // Stays empty when the root has no component with a type, and the declaration checks then find
    // no class for the template.
    std::string rootClass;          // the root object's first component type
    // Gathered from the components at all depths of "children". Types that appear only as keys in
    // an override block are not added.
    std::set<std::string> classes;  // every component type in it
    std::vector<Use> flags;         // recorded by a flag field
    std::vector<Use> popups;        // a popup object's name: its seen flag
    std::vector<Use> reads;         // m_NeedPreOperation
    std::vector<Use> calls;         // hooks its operations call by name
    // An animation's clip, with the component types on its object (its events go to them).
    struct Clip {
        Use clip;
        std::vector<std::string> receivers;
    };
    std::vector<Clip> clips;
};

// Null for a type that is not registered, so callers test the result before asking it anything.
const engine::TypeInfo* TypeNamed(const std::string& name) {
    return engine::TypeRegistry::FindComponent(name);
}

// Turns a missing, null or non-string value into "", which lets callers treat those cases as one:
// nothing named.
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The hook names an operation component calls, as its kind does (GetOrSetItem: its name, and
// "Pre" + name when delayed; UIDETB: its name; GetSetItem: name + "1" / "0"; MoveItem: none).
void Calls(const std::string& type, const Json& component, const std::string& name, const std::string& field,
           std::vector<Use>& out) {
    // The first matching kind wins. For the name "Box", a GetSetItem yields "Box1" and "Box0"; a
    // GetOrSetItem yields "Box", plus "PreBox" if m_DelayStart is above zero. An unregistered type
    // yields nothing.
    const engine::TypeInfo* info = TypeNamed(type);
    if (!info || name.empty())
        return;
    if (info->IsA("GetSetItem")) {
        out.push_back({name + "1", field});
        out.push_back({name + "0", field});
    } else if (info->IsA("GetOrSetItem")) {
        out.push_back({name, field});
        auto delay = component.find("m_DelayStart");
        if (delay != component.end() && delay->is_number() && delay->get<double>() > 0.0)
            out.push_back({"Pre" + name, field});
    } else if (info->IsA("UIDETB")) {
        out.push_back({name, field});
    }
}

// The flag fields of one component (or of one override of a nested template's component).
void Fields(const std::string& type, const Json& component, const std::string& at, TemplateUses& uses) {
    // Looks at the component's own keys and not inside nested values. A flag field serves twice:
    // it is noted as a recorded flag, and its text is passed to Calls as a possible hook name.
    for (auto it = component.begin(); it != component.end(); ++it) {
        const std::string field = at + "." + it.key();
        if (kFlagFields.count(it.key()) && !Text(*it).empty()) {
            uses.flags.push_back({Text(*it), field});
            Calls(type, component, Text(*it), field, uses.calls);
        } else if (it.key() == "m_NeedPreOperation" && !Text(*it).empty()) {
            uses.reads.push_back({Text(*it), field});
        }
    }
}

// Recurses over objects and arrays, building the path as it goes; the empty path marks the root
// object. Results are appended to `uses`, so one record serves the whole template.
void Walk(const Json& node, const std::string& path, TemplateUses& uses) {
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            Walk(node[i], path + "[" + std::to_string(i) + "]", uses);
        return;
    }
    if (!node.is_object())
        return;
    // The root has no prefix, which keeps its fields as "components[0]" without a leading dot,
    // while a child's read "children[0].components[0]".
    const std::string prefix = path.empty() ? "" : path + ".";
    auto components = node.find("components");
    if (components != node.end() && components->is_array()) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json& component = (*components)[i];
            if (!component.is_object())
                continue;
            // value() throws on a JSON value that is not an object, hence the test above. The
            // default is a null Json, which Text turns into "".
            const std::string type = Text(component.value("type", Json()));
            if (type.empty())
                continue;
            const std::string at = prefix + "components[" + std::to_string(i) + "]";
            uses.classes.insert(type);
            // Just the root object has an empty path, and the second test keeps its first typed
            // component. Component order on the root therefore decides which class's declaration
            // the template is held to.
            if (path.empty() && uses.rootClass.empty())
                uses.rootClass = type;
            const engine::TypeInfo* info = TypeNamed(type);
            // The flag here is the object's name, not a field of the component. It makes the flag
            // recordable but is not put in `flags`, so it is not held to the declarations.
            if (info && info->IsA("PopBase") && !Text(node.value("name", Json())).empty())
                uses.popups.push_back({Text(node.value("name", Json())), at});
            Fields(type, component, at, uses);
            if (info && info->IsA("Animation") && !Text(component.value("m_Clip", Json())).empty()) {
                TemplateUses::Clip clip{{Text(component["m_Clip"]), at + ".m_Clip"}, {}};
                // Collects the whole component list, including those after the Animation, because
                // an event may be answered by a component at any position on the object.
                for (const Json& other : *components)
                    if (other.is_object() && !Text(other.value("type", Json())).empty())
                        clip.receivers.push_back(Text(other["type"]));
                uses.clips.push_back(std::move(clip));
            }
        }
    }
    // A nested template's overrides: {"Path": {"GetOrSetItem": {"m_OperationName": ...}}}.
    auto overrides = node.find("overrides");
    // The outer key is the target's path and the inner key the component type, so a field reads
    // "overrides.Door.GetOrSetItem.m_OperationName". The inner key also supplies the type Calls
    // needs.
    if (overrides != node.end() && overrides->is_object()) {
        for (auto target = overrides->begin(); target != overrides->end(); ++target) {
            if (!target->is_object())
                continue;
            for (auto type = target->begin(); type != target->end(); ++type)
                if (type->is_object())
                    Fields(type.key(), *type, prefix + "overrides." + target.key() + "." + type.key(), uses);
        }
    }
    auto children = node.find("children");
    if (children != node.end())
        Walk(*children, prefix + "children", uses);
}

// First texts of a row table's rows (the IDs).
std::set<std::string> RowIds(const engine::ContentSet& content, const char* table) {
    // A missing or misshapen table gives an empty set, so names that depend on its IDs then count
    // as not recorded. Rows without a text in first place are passed over.
    std::set<std::string> ids;
    const Json* json = content.Json("gamedatas", table);
    if (!json || !json->is_object() || !json->contains("Infos") || !(*json)["Infos"].is_array())
        return ids;
    for (const Json& row : (*json)["Infos"]) {
        if (!row.is_object() || !row.contains("Texts") || !row["Texts"].is_array() || row["Texts"].empty())
            continue;
        if (row["Texts"][0].is_string())
            ids.insert(row["Texts"][0].get<std::string>());
    }
    return ids;
}

// The set is sorted, so the same names give the same message on each run.
std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The initialiser does the registering, before main and without a call from elsewhere.
const bool kRegistered = engine::ContentValidators::Register("flags", &FlagContentValidator::Check);

}  // namespace

// Works in passes: collect what each template names, build the set of recordable flags, then judge
// templates, declarations, animation events and hint conditions. Collection must finish first
// because a flag read in one template may be recorded in another.
void FlagContentValidator::Check(const engine::ContentSet& content, std::vector<ContentError>& errors) {
    std::vector<TemplateUses> templates;
    for (const ContentEntry* entry : content.Entries("prefabs", engine::AssetKind::Template)) {
        if (!entry->hasJson)
            continue;
        TemplateUses uses;
        uses.entry = entry;
        Walk(entry->json, "", uses);
        templates.push_back(std::move(uses));
    }

    // Everything that can record a flag.
    std::set<std::string> recordable;
    for (const TemplateUses& t : templates) {
        for (const Use& u : t.flags) recordable.insert(u.name);
        for (const Use& u : t.popups) recordable.insert(u.name);
    }
    // Declared records count whether or not the class's template is in this content, since the
    // class's own code may do the recording.
    for (const ChapterFlagsEntry& e : ChapterFlagsRegistry::All())
        for (std::string_view n : e.flags.records) recordable.insert(std::string(n));
    const std::set<std::string> chats = RowIds(content, "Chats");
    const std::set<std::string> items = RowIds(content, "BagItems");
    // A flag passes if a template or declaration records it, or if its name follows one of the two
    // built-in patterns below and the rest of it is a known row ID.
    auto recorded = [&](const std::string& flag) {
        if (recordable.count(flag))
            return true;
        // rfind with position 0 is a prefix test. "WatchChat" has nine letters, so "WatchChat12"
        // passes if "12" is an ID in Chats.
        if (flag.rfind("WatchChat", 0) == 0 && chats.count(flag.substr(9)))
            return true;  // the chat window records a saved chat
        // "Get" is three letters, so "GetKey" passes if "Key" is an ID in BagItems.
        return flag.rfind("Get", 0) == 0 && items.count(flag.substr(3));  // a combined or split item
    };

    // The values point into `templates`, which must not grow from here on or they would dangle.
    std::map<std::string, const TemplateUses*> rootOf;  // declared class -> the template it is the root of
    for (const TemplateUses& t : templates) {
        const ChapterFlagsEntry* root = ChapterFlagsRegistry::Find(t.rootClass);
        // emplace keeps the first template when two have the same root class, so the hook check
        // further down looks at that one.
        if (root)
            rootOf.emplace(t.rootClass, &t);
        // Flags and hooks the template names, against its classes' declarations.
        if (root) {
            // Flags may be declared by any class present in the template, such as a popup's, while
            // hooks are taken from the root class alone. `declaring` serves the error text.
            std::set<std::string> declared, hooks, declaring;
            for (const std::string& c : t.classes) {
                const ChapterFlagsEntry* e = ChapterFlagsRegistry::Find(c);
                if (!e)
                    continue;
                declaring.insert(c);
                for (std::string_view n : e->flags.records) declared.insert(std::string(n));
                for (std::string_view n : e->flags.reads) declared.insert(std::string(n));
            }
            for (std::string_view n : root->flags.hooks) hooks.insert(std::string(n));
            for (const Use& u : t.flags) {
                if (!declared.count(u.name))
                    errors.push_back({t.entry->file, u.field,
                                      "flag \"" + u.name + "\" is declared by no class of this template (" +
                                          Join(declaring) + "); declare it in " + root->sourceFile});
            }
            const engine::TypeInfo* rootType = TypeNamed(t.rootClass);
            for (const Use& u : t.calls) {
                // A name that matches no method is let through here, because an operation name may
                // be just a flag. The error is for a real method of the root class that is called
                // without being declared as a hook.
                const engine::MethodInfo* method = rootType ? rootType->FindMethod(u.name) : nullptr;
                if (method && !hooks.count(u.name))
                    errors.push_back({t.entry->file, u.field,
                                      "the operation calls " + t.rootClass + "." + u.name +
                                          " by name, which is not a declared hook of " + t.rootClass});
            }
        }
        // Runs for templates with an undeclared root class too, as it needs just the recordable
        // set.
        for (const Use& u : t.reads) {
            if (!recorded(u.name))
                errors.push_back(
                    {t.entry->file, u.field, "flag \"" + u.name + "\" is read but nothing records it"});
        }
    }

    // Each declaration: its reads recorded somewhere, its hooks real and called.
    for (const ChapterFlagsEntry& e : ChapterFlagsRegistry::All()) {
        // Only classes found as a template's root are examined below, because the hook test needs
        // that template's list of calls.
        auto root = rootOf.find(e.className);
        if (root == rootOf.end())
            continue;  // not in this content (a test set, a tool's own set)
        const TemplateUses& t = *root->second;
        for (std::string_view n : e.flags.reads) {
            if (!recorded(std::string(n)))
                errors.push_back({e.sourceFile, e.className + " reads",
                                  "flag \"" + std::string(n) +
                                      "\" is read but nothing records it (no template field, no class "
                                      "declaration, no saved chat or made item)"});
        }
        const engine::TypeInfo* type = TypeNamed(e.className);
        std::set<std::string> called;
        // The reverse of the test above: there a call lacked a declaration, here a declared hook
        // may lack a call. This direction catches a misspelt operation name, which matches no
        // method and so raised nothing earlier.
        for (const Use& u : t.calls) called.insert(u.name);
        for (std::string_view n : e.flags.hooks) {
            const std::string hook(n);
            // The method's existence and its lack of a parameter are tested before the calls, so a
            // bad hook is reported once, against the source file; an uncalled one is reported
            // against the template.
            const engine::MethodInfo* method = type ? type->FindMethod(hook) : nullptr;
            if (!method || method->param != engine::ParamKind::None)
                errors.push_back({e.sourceFile, e.className + " hooks",
                                  "hook \"" + hook + "\" is not a registered method without a parameter"});
            else if (!called.count(hook))
                errors.push_back(
                    {t.entry->file, "components[0]",
                     "hook \"" + hook + "\" of " + e.className +
                         " is called by no operation in this template (a misspelt operation name?)"});
        }
    }

    // Animation events call methods by name on the animated object's components.
    for (const TemplateUses& t : templates) {
        for (const TemplateUses::Clip& c : t.clips) {
            // A clip may be written with its bundle. "prefabs/" is eight characters, so
            // "prefabs/DoorOpen" is looked up as "DoorOpen".
            std::string name = c.clip.name;
            if (name.rfind("prefabs/", 0) == 0)
                name = name.substr(8);
            const Json* clip = content.Json("prefabs", name);
            if (!clip || !clip->is_object() || !clip->contains("events") || !(*clip)["events"].is_array())
                continue;  // a missing or broken clip is the clip check's to report
            for (const Json& event : (*clip)["events"]) {
                // An event that is not an object or names no method becomes "" and is skipped.
                const std::string method = event.is_object() ? Text(event.value("method", Json())) : "";
                if (method.empty())
                    continue;
                // One component with the method is enough. A receiver whose type is not registered
                // counts as not having it.
                const bool taken =
                    std::any_of(c.receivers.begin(), c.receivers.end(), [&](const std::string& r) {
                        const engine::TypeInfo* type = TypeNamed(r);
                        return type && type->FindMethod(method);
                    });
                if (!taken)
                    errors.push_back({t.entry->file, c.clip.field,
                                      "the clip " + name + " calls \"" + method +
                                          "\", which no component on this object has"});
            }
        }
    }

    // Hint conditions name flags the hint viewer reads.
    const ContentEntry* tips = content.Find("gamedatas", "TipConfig");
    // The entry supplies the file name for errors and the JSON supplies the rows; both are needed,
    // and without them hints are not checked.
    const Json* tipJson = content.Json("gamedatas", "TipConfig");
    if (tips && tipJson && tipJson->is_object() && tipJson->contains("tipConfig") &&
        (*tipJson)["tipConfig"].is_array()) {
        const Json& rows = (*tipJson)["tipConfig"];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].is_object())
                continue;
            const std::string condition = Text(rows[i].value("Condition", Json()));
            std::size_t start = 0;
            // For "A,B" the pieces are 0 to 1 and 2 to 3, then start becomes 4, past the length 3,
            // and the loop ends. min turns the "not found" result into the length, so the last
            // piece needs no trailing comma.
            while (start <= condition.size()) {
                const std::size_t end = std::min(condition.find(',', start), condition.size());
                const std::string flag = condition.substr(start, end - start);
                // Empty pieces, from an empty condition or doubled commas, are ignored. Spaces are
                // not trimmed: "A, B" looks up " B", so conditions are written without them.
                if (!flag.empty() && !recorded(flag))
                    errors.push_back({tips->file, "tipConfig[" + std::to_string(i) + "].Condition",
                                      "flag \"" + flag + "\" is read but nothing records it"});
                start = end + 1;
            }
        }
    }
}

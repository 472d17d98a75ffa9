// Template checks for the bundle builder; see TemplateValidator.h.
#include "engine/reflect/TemplateValidator.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/assets/ContentValidators.h"
#include "engine/reflect/AssetSource.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A function-local static is built on first use, so SetTextIdCheck can be called from another
// file's static initialiser whatever the start-up order. The function starts empty, which IsTextId
// reads as "accept every ID".
TemplateValidator::TextIdCheck& TextIds() {
    static TemplateValidator::TextIdCheck check;
    return check;
}

// Looks assets up in the collected content; nothing is loaded.
class ContentSource : public AssetSource {
public:
    explicit ContentSource(const ContentSet& content) : m_Content(content) {}

    // Only the return value says whether the asset exists: `out` stays empty even on success. A
    // template in "prefabs" must also hold a JSON object, because it goes through FindTemplate;
    // anything else needs only an entry of that kind.
    bool FindAsset(std::string_view bundle, std::string_view name, AssetKind kind,
                   std::shared_ptr<Asset>& out) override {
        out.reset();
        if (kind == AssetKind::Template && bundle == "prefabs")
            return FindTemplate(name) != nullptr;
        return m_Content.Find(bundle, name, kind) != nullptr;
    }

    std::shared_ptr<const Template> FindTemplate(std::string_view name) override {
        auto it = m_Templates.find(name);
        if (it != m_Templates.end())
            return it->second;
        std::shared_ptr<Template> made;
        // A missing entry, or one whose JSON is not an object, leaves `made` null. The null is
        // cached too, so a bad name is looked up once however many templates use it.
        const ContentEntry* entry = m_Content.Find("prefabs", name, AssetKind::Template);
        if (entry && entry->hasJson && entry->json.is_object()) {
            made = std::make_shared<Template>(entry->name, entry->json);
            made->SetLabel(entry->file);
        }
        m_Templates.emplace(std::string(name), made);
        return made;
    }

    bool IsTextId(std::string_view id) override {
        const auto& check = TextIds();
        return !check || check(m_Content, id);
    }

private:
    const ContentSet& m_Content;
    // std::less<> lets find() take a string_view without building a string. A null value means the
    // name was tried and gave no template.
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> m_Templates;
};

void Run(const std::string& file, const std::string& name, const nlohmann::json& document,
         ContentSource& source, std::vector<ContentError>& errors) {
    if (!document.is_object()) {
        errors.push_back({file, "", "a template is a JSON object"});
        return;
    }
    Template tmpl(name, document);
    tmpl.SetLabel(file);
    // Faults go to a local list first, so those of nested templates and repeats can be dropped
    // before they reach the caller's list.
    std::vector<ContentError> found;
    ReadContext context;
    context.errors = &found;
    tmpl.Build(&source, context);  // the tree is dropped at once; it was never in a scene
    for (ContentError& e : found) {
        // A nested template's own faults are reported for its file already.
        if (e.file != file)
            continue;
        // Two errors are the same when file, field and message all agree. The search covers the
        // caller's whole list, so calling this twice for one document adds nothing new.
        const bool seen = std::any_of(errors.begin(), errors.end(), [&](const ContentError& o) {
            return o.file == e.file && o.field == e.field && o.message == e.message;
        });
        if (!seen)
            errors.push_back(std::move(e));
    }
}

// The variable exists for the side effect of its initialiser, which registers the check at
// start-up; nothing reads it.
[[maybe_unused]] const bool kRegistered =
    ContentValidators::Register("templates", &TemplateValidator::ValidateAll);

}  // namespace

void TemplateValidator::SetTextIdCheck(TextIdCheck check) {
    TextIds() = std::move(check);
}

void TemplateValidator::Validate(const std::string& file, const std::string& name,
                                 const nlohmann::json& document, const ContentSet& content,
                                 std::vector<ContentError>& errors) {
    ContentSource source(content);
    Run(file, name, document, source, errors);
}

std::unique_ptr<SceneObject> TemplateValidator::BuildTree(const ContentSet& content, std::string_view name) {
    ContentSource source(content);
    std::shared_ptr<const Template> tmpl = source.FindTemplate(name);
    if (!tmpl)
        return nullptr;
    // The build needs somewhere to put its faults; this list is dropped on return.
    std::vector<ContentError> ignored;
    ReadContext context;
    context.errors = &ignored;
    return tmpl->Build(&source, context);
}

void TemplateValidator::ValidateAll(const ContentSet& content, std::vector<ContentError>& errors) {
    // Type registration problems belong to no content file, so "(engine)" fills the file column.
    for (const std::string& problem : TypeRegistry::Problems()) errors.push_back({"(engine)", "", problem});
    // One source serves the whole loop, so a template nested in many others is made once and then
    // taken from the cache.
    ContentSource source(content);
    for (const std::string& bundle : content.Bundles()) {
        for (const ContentEntry* entry : content.Entries(bundle, AssetKind::Template)) {
            if (!entry->hasJson) {
                errors.push_back({entry->file, "", "the template was not parsed"});
                continue;
            }
            Run(entry->file, entry->name, entry->json, source, errors);
        }
    }
}

}  // namespace engine

// An object template: the parsed JSON document of one file under content/prefabs/ (format in
// content/README-templates.md), kept as the asset. Instantiate() builds the whole tree
// detached, sets every field and resolves references inside it, and only then attaches it,
// so OnCreate/OnEnable see complete data. Problems are logged naming the template and field;
// a broken part is skipped, the rest is still built.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class AssetSource;
class ReadContext;
class SceneObject;

class Template : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Template;

    Template(const std::string& name, nlohmann::json document);
    // JSON with comments; none with `error` = "line L, column C: ..." when it does not parse.
    static std::shared_ptr<Template> Parse(const std::string& name, std::string_view text,
                                           std::string& error);

    const nlohmann::json& Document() const { return m_Document; }
    // Names the template in messages: "template Window_Bag" unless set (the validator uses the file).
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // ---- instantiating ----
    // Under `parent`, or as a new root of the current scene when parent is none. None when
    // there is nowhere to put it or the document is not a template.
    SceneObject* Instantiate(SceneObject* parent) const;
    // The built tree, not attached anywhere; assets come from AssetResolver::Default().
    std::unique_ptr<SceneObject> InstantiateDetached() const;
    // The same with the caller's asset source and error sink (the content validator).
    std::unique_ptr<SceneObject> Build(AssetSource* assets, ReadContext& context) const;

    // ---- writing back ----
    // A live subtree as a template document; references inside it come out as "@path".
    static nlohmann::json Capture(const SceneObject& root);

private:
    nlohmann::json m_Document;
    std::string m_Label;
};

}  // namespace engine

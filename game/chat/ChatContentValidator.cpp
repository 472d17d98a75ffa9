// The chat trigger check; see ChatContentValidator.h.
#include "game/chat/ChatContentValidator.h"

#include <set>
#include <string>

#include "engine/assets/ContentValidators.h"

namespace {

using Json = nlohmann::json;

// Checks chat triggers in template content against the chat table. Check first gathers the known
// paragraph IDs, then FindParagraphIds walks each template's JSON and uses this test to pick out
// the trigger nodes, and Check reports the IDs that are empty, not strings or unknown. The walk
// only collects; all judging of IDs is done in Check. A node without a string "type" is no
// trigger, but its children are still searched.
bool IsTrigger(const Json& node) {
    auto type = node.find("type");
    return type != node.end() && type->is_string() &&
           (*type == "ComponentChargeChat" || *type == "ComponentLockChat");
}

// Every trigger's m_ParagraphId (written directly or in a nested template's "fields"), with its path.
void FindParagraphIds(const Json& node, const std::string& path,
                      std::vector<std::pair<std::string, Json>>& out) {
    if (node.is_object()) {
        if (IsTrigger(node)) {
            // An ID written directly on the node wins over one under "fields". With neither, a
            // null is recorded so that Check reports the trigger instead of passing over it.
            if (auto id = node.find("m_ParagraphId"); id != node.end())
                out.emplace_back(path + ".m_ParagraphId", *id);
            else if (auto fields = node.find("fields");
                     fields != node.end() && fields->is_object() && fields->contains("m_ParagraphId"))
                out.emplace_back(path + ".fields.m_ParagraphId", (*fields)["m_ParagraphId"]);
            else
                out.emplace_back(path + ".m_ParagraphId", Json());
        }
        // Goes on below a trigger too, since nodes can nest. The path grows with the walk, for
        // example "children[0].m_ParagraphId".
        for (auto it = node.begin(); it != node.end(); ++it)
            FindParagraphIds(*it, path.empty() ? it.key() : path + "." + it.key(), out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            FindParagraphIds(node[i], path + "[" + std::to_string(i) + "]", out);
    }
}

// Initialising this constant is what registers the check under "chats"; nothing here reads its
// value.
const bool kRegistered = engine::ContentValidators::Register("chats", &ChatContentValidator::Check);

}  // namespace

void ChatContentValidator::Check(const engine::ContentSet& content,
                                 std::vector<engine::ContentError>& errors) {
    const Json* chats = content.Json("gamedatas", "Chats");
    if (!chats)
        return;
    std::set<std::string> paragraphs;
    if (auto infos = chats->find("Infos"); infos != chats->end() && infos->is_array()) {
        for (const Json& row : *infos) {
            auto texts = row.is_object() ? row.find("Texts") : row.end();
            // The first entry of a row's "Texts" is the paragraph ID; rows of another shape are
            // skipped without an error here.
            if (texts != row.end() && texts->is_array() && !texts->empty() && (*texts)[0].is_string())
                paragraphs.insert((*texts)[0].get<std::string>());
        }
    }
    for (const engine::ContentEntry* entry : content.Entries("prefabs", engine::AssetKind::Template)) {
        if (!entry->hasJson)
            continue;
        std::vector<std::pair<std::string, Json>> ids;
        FindParagraphIds(entry->json, "", ids);
        for (const auto& [field, id] : ids) {
            if (!id.is_string() || id.get<std::string>().empty())
                errors.push_back({entry->file, field, "a chat trigger needs a chat paragraph ID"});
            else if (paragraphs.count(id.get<std::string>()) == 0)
                errors.push_back(
                    {entry->file, field,
                     "chat paragraph \"" + id.get<std::string>() + "\" is not in the Chats table"});
        }
    }
}

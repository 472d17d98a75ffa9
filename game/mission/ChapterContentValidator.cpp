// The chapter template check; see ChapterContentValidator.h. Registered as "chapters".
#include "game/mission/ChapterContentValidator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/ContentValidators.h"
#include "game/mission/MissionName.h"

namespace {

using Json = nlohmann::json;

// Field names that hold item names, text IDs or chat paragraphs, wherever they are written.
const std::set<std::string> kItemFields = {"m_NeedItemName", "m_GetItemName", "m_ItemName"};
// The three sets should stay disjoint: Walk tests items, then texts, then chats, and applies only
// the first match.
const std::set<std::string> kTextFields = {"m_FloatingTextId", "m_TextId"};
const std::set<std::string> kChatFields = {"m_ParagraphId"};

// Row ID (the first text) to the row's texts; null when the table is absent.
std::optional<std::map<std::string, std::vector<std::string>>> Rows(const engine::ContentSet& content,
                                                                    const char* table) {
    // An absent table and an empty one differ: null makes Walk skip the checks against that table,
    // while a table without an "Infos" array gives an empty map, so every name looked up in it is
    // reported.
    const Json* json = content.Json("gamedatas", table);
    if (!json)
        return std::nullopt;
    std::map<std::string, std::vector<std::string>> rows;
    auto infos = json->find("Infos");
    if (infos == json->end() || !infos->is_array())
        return rows;
    for (const Json& row : *infos) {
        auto texts = row.is_object() ? row.find("Texts") : row.end();
        // A row without a text ID in first place is dropped, so a name that relies on it is
        // reported as missing.
        if (texts == row.end() || !texts->is_array() || texts->empty() || !(*texts)[0].is_string())
            continue;
        std::vector<std::string> values;
        // A text that is not a string becomes an empty one, which keeps later columns at their
        // index.
        for (const Json& t : *texts) values.push_back(t.is_string() ? t.get<std::string>() : std::string());
        // The pair builds its key before its value, so the ID is copied before the vector is moved
        // from. With duplicate IDs the first row stays.
        rows.emplace(values[0], std::move(values));
    }
    return rows;
}

struct Tables {
    std::optional<std::map<std::string, std::vector<std::string>>> items, texts, chats, lines;
};

// Flattens a string or nested arrays of strings into `out`. Empty strings count as unset and are
// passed over, as are numbers and objects.
void Names(const Json& value, std::vector<std::string>& out) {
    if (value.is_string() && !value.get<std::string>().empty())
        out.push_back(value.get<std::string>());
    else if (value.is_array())
        for (const Json& v : value) Names(v, out);
}

// Depth-first over the template JSON, building the path that errors show: key "b" in the second
// element of "a" reads "a[1].b". Errors are appended and the walk goes on, so one run reports them
// all.
void Walk(const Json& node, const std::string& path, const Tables& tables, const std::string& file,
          std::vector<engine::ContentError>& errors) {
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            Walk(node[i], path + "[" + std::to_string(i) + "]", tables, file, errors);
        return;
    }
    if (!node.is_object())
        return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string field = path.empty() ? it.key() : path + "." + it.key();
        std::vector<std::string> names;
        if (kItemFields.count(it.key()) || kTextFields.count(it.key()) || kChatFields.count(it.key()))
            Names(*it, names);
        for (const std::string& name : names) {
            if (kItemFields.count(it.key())) {
                // The two lookups are independent: an item missing from both tables gives two
                // errors.
                if (tables.items && !tables.items->count(name))
                    errors.push_back({file, field, "item \"" + name + "\" has no row in BagItems"});
                if (tables.texts && !tables.texts->count(name))
                    errors.push_back({file, field, "item \"" + name + "\" has no name text in LanguageText"});
            } else if (kTextFields.count(it.key())) {
                if (tables.texts && !tables.texts->count(name))
                    errors.push_back({file, field, "text \"" + name + "\" is not in LanguageText"});
            } else if (tables.chats) {
                auto paragraph = tables.chats->find(name);
                if (paragraph == tables.chats->end()) {
                    errors.push_back(
                        {file, field, "chat paragraph \"" + name + "\" is not in the Chats table"});
                    continue;
                }
                // Column 1 holds the line IDs separated by semicolons. A row with only its ID
                // counts as having no lines.
                const std::string lines = paragraph->second.size() > 1 ? paragraph->second[1] : std::string();
                if (lines.empty())
                    errors.push_back({file, field, "chat paragraph \"" + name + "\" has no lines"});
                std::size_t start = 0;
                while (tables.lines && start < lines.size()) {
                    // For "a;b" end is 1, then 3, and start ends at 4, past the size. Without the
                    // min, the last piece would give npos, whose + 1 wraps to 0 and restarts the
                    // loop forever.
                    const std::size_t end = std::min(lines.find(';', start), lines.size());
                    const std::string line = lines.substr(start, end - start);
                    if (!line.empty() && !tables.lines->count(line))
                        errors.push_back(
                            {file, field,
                             "chat paragraph \"" + name + "\": line \"" + line + "\" is not in ChatTexts"});
                    start = end + 1;
                }
            }
        }
        // Runs for checked fields too, since an array there may hold objects with fields of their
        // own.
        Walk(*it, field, tables, file, errors);
    }
}

// Registration happens during static initialisation, so no explicit call is needed.
const bool kRegistered = engine::ContentValidators::Register("chapters", &ChapterContentValidator::Check);

}  // namespace

// Gathers the chapter templates that have JSON before building any table, so content without
// chapters returns early and reports nothing. The tables are then built once and shared by all
// chapters.
void ChapterContentValidator::Check(const engine::ContentSet& content,
                                    std::vector<engine::ContentError>& errors) {
    std::vector<const engine::ContentEntry*> chapters;
    for (MissionName name : AllMissionNames()) {
        const engine::ContentEntry* entry =
            content.Find("prefabs", MissionNameText(name), engine::AssetKind::Template);
        if (entry && entry->hasJson)
            chapters.push_back(entry);
    }
    if (chapters.empty())
        return;
    // Filled by position in the member order of Tables. All four have the same type, so a swapped
    // pair would still compile and check names against the wrong table.
    Tables tables{Rows(content, "BagItems"), Rows(content, "LanguageText"), Rows(content, "Chats"),
                  Rows(content, "ChatTexts")};
    for (const engine::ContentEntry* entry : chapters) Walk(entry->json, "", tables, entry->file, errors);
}

// See ChapterTableValidator.h. Registered as "chapter-table".
#include "game/mission/ChapterTableValidator.h"

#include <map>
#include <set>
#include <string>

#include "engine/assets/ContentValidators.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/audio/SoundName.h"
#include "game/data/ChapterTable.h"
#include "game/data/SaveFiles.h"

namespace {

using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

constexpr const char* kTable = "Chapters";

// The index is zero-based, so row 2 with key "Template" gives "chapters[2].Template".
std::string Field(std::size_t i, const std::string& key) {
    return "chapters[" + std::to_string(i) + "]." + key;
}

// Every scene-object name in a template document.
void CollectNames(const Json& node, std::set<std::string>& names) {
    // The descent follows "children" alone, through objects and arrays alike, so a name written
    // under another key, such as a component's own "name", is not collected.
    if (node.is_object()) {
        auto name = node.find("name");
        if (name != node.end() && name->is_string())
            names.insert(name->get<std::string>());
        auto children = node.find("children");
        if (children != node.end())
            CollectNames(*children, names);
    } else if (node.is_array()) {
        for (const Json& child : node) CollectNames(child, names);
    }
}

// Compares type names exactly: a component of a class derived from the wanted one does not count.
// A missing or non-array "components" reads as no match.
bool RootHasComponent(const Json& root, const std::string& type) {
    auto components = root.find("components");
    if (components == root.end() || !components->is_array())
        return false;
    for (const Json& component : *components) {
        auto found = component.find("type");
        if (found != component.end() && found->is_string() && *found == type)
            return true;
    }
    return false;
}

// `present` separates two cases that both give an empty set. Without the table the caller skips
// its text check; with a table that has no usable rows, each chapter's NameTextId is reported.
std::set<std::string> LanguageTextIds(const ContentSet& content, bool& present) {
    std::set<std::string> ids;
    const Json* json = content.Json("gamedatas", "LanguageText");
    present = json != nullptr;
    if (!json)
        return ids;
    auto infos = json->find("Infos");
    if (infos == json->end() || !infos->is_array())
        return ids;
    for (const Json& row : *infos) {
        // A row that is not an object yields row.end(), so the one test below rejects it along
        // with rows lacking "Texts". The ID is the first text of a row.
        auto texts = row.is_object() ? row.find("Texts") : row.end();
        if (texts != row.end() && texts->is_array() && !texts->empty() && (*texts)[0].is_string())
            ids.insert((*texts)[0].get<std::string>());
    }
    return ids;
}

// Tests ASCII ranges directly, so the result does not depend on the locale. "Save_1" passes;
// "save.dat", "a/b" and the empty name fail, which keeps separators and extensions out of file
// names.
bool PlainFileName(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}

// `objects` is null when the template could not be read, and the name test is then skipped.
// `levels` belongs to the caller and is carried across calls, so a level repeated in another list
// or another chapter is caught too.
void CheckMilestones(const std::vector<ChapterMilestone>& milestones, const std::string& field,
                     const std::set<std::string>* objects, const std::string& templ, const std::string& file,
                     std::set<int>& levels, std::vector<ContentError>& errors) {
    for (std::size_t m = 0; m < milestones.size(); ++m) {
        const ChapterMilestone& milestone = milestones[m];
        const std::string at = field + "[" + std::to_string(m) + "]";
        // The range is tested before the insert, so zero and negative levels never enter the
        // shared set and get the range message alone.
        if (milestone.Level <= 0)
            errors.push_back({file, at + ".Level", "a milestone level is a whole number from 1"});
        else if (!levels.insert(milestone.Level).second)
            errors.push_back(
                {file, at + ".Level", "level " + std::to_string(milestone.Level) + " is reported twice"});
        if (objects && objects->count(milestone.Name) == 0)
            errors.push_back(
                {file, at + ".Name", "no object \"" + milestone.Name + "\" in template " + templ});
    }
}

void CheckRows(const ContentSet& content, const engine::ContentEntry& table,
               const std::vector<ChapterRow>& rows, std::vector<ContentError>& errors) {
    const std::string& file = table.file;
    bool haveTexts = false;
    const std::set<std::string> textIds = LanguageTextIds(content, haveTexts);
    // These maps and the level set sit outside the loop because uniqueness holds over the whole
    // table, not within one row.
    std::map<std::string, std::size_t> templates, files, prefixes;
    std::set<int> levels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChapterRow& row = rows[i];
        // emplace leaves the first holder in place. If rows 0 and 3 share a template, the error is
        // filed at chapters[3].Template and says it is chapters[0]'s too; a third user is also
        // pointed at row 0.
        auto once = [&](std::map<std::string, std::size_t>& seen, const std::string& value, const char* key,
                        const char* what) {
            auto [it, fresh] = seen.emplace(value, i);
            if (!fresh)
                errors.push_back({file, Field(i, key),
                                  std::string(what) + " \"" + value + "\" is chapters[" +
                                      std::to_string(it->second) + "]'s too"});
        };

        // Template and class: the template's root carries the row's chapter class.
        once(templates, row.Template, "Template", "template");
        // May be null. The checks below that need the template test for this, so a missing
        // template gives its own error and the rest of the row is still checked.
        const engine::ContentEntry* templ =
            content.Find("prefabs", row.Template, engine::AssetKind::Template);
        if (!templ)
            errors.push_back(
                {file, Field(i, "Template"), "no template \"" + row.Template + "\" in bundle prefabs"});
        // The class tests run from registration to base class to the template's root, and stop at
        // the first failure, so one wrong class name gives one error. The root is examined only
        // when the template was found and has JSON.
        const engine::TypeInfo* type = engine::TypeRegistry::FindComponent(row.Class);
        if (!type)
            errors.push_back(
                {file, Field(i, "Class"), "no component class \"" + row.Class + "\" is registered"});
        else if (!type->IsA("MissionBase"))
            errors.push_back(
                {file, Field(i, "Class"), "\"" + row.Class + "\" is not a chapter class (MissionBase)"});
        else if (templ && templ->hasJson && !RootHasComponent(templ->json, row.Class))
            errors.push_back(
                {file, Field(i, "Class"),
                 "the root of template " + row.Template + " has no \"" + row.Class + "\" component"});

        // Save files: the chapter's own, and not a file the game keeps for something else.
        for (const auto& [key, name] :
             {std::pair{"SaveFile", &row.SaveFile}, std::pair{"BagFile", &row.BagFile}}) {
            // Both keys share one map, so a row whose SaveFile equals its BagFile is reported as
            // well, as is a clash between one chapter's save and another's bag.
            once(files, *name, key, "save file");
            if (!PlainFileName(*name)) {
                errors.push_back({file, Field(i, key), "a save file name is letters, digits and _"});
                continue;
            }
            // A name SaveFiles does not know passes, and so does one it marks as a chapter's. A
            // malformed name has already left through the continue above.
            const SaveFileKind* declared = SaveFiles::Find(*name);
            if (declared && !declared->ofChapter)
                errors.push_back(
                    {file, Field(i, key), "\"" + *name + "\" is a save file of the game itself"});
        }

        // Hints are asked for by the prefix as a number.
        once(prefixes, row.HintPrefix, "HintPrefix", "hint prefix");
        if (row.HintNumber() <= 0)
            errors.push_back({file, Field(i, "HintPrefix"), "a hint prefix is a whole number from 1"});

        if (haveTexts && textIds.count(row.NameTextId) == 0)
            errors.push_back(
                {file, Field(i, "NameTextId"), "text \"" + row.NameTextId + "\" is not in LanguageText"});

        // Two separate conditions: the text must map to a SoundName, and the content must hold a
        // clip of that name. The clip is looked up only once the name is known.
        if (!SoundNameFromText(row.Music))
            errors.push_back(
                {file, Field(i, "Music"), "\"" + row.Music + "\" is not a music clip name (SoundName)"});
        else if (!content.Find("sounds", row.Music, engine::AssetKind::AudioClip))
            errors.push_back({file, Field(i, "Music"), "no clip \"" + row.Music + "\" in bundle sounds"});

        std::set<std::string> objects;
        // Kept apart from the set being empty: a template without JSON passes nullptr below, where
        // an empty set would report each milestone name as missing.
        const bool haveObjects = templ && templ->hasJson;
        if (haveObjects)
            CollectNames(templ->json, objects);
        // Zero means no milestone and is not inserted, so several chapters may use it. A positive
        // level goes into the set shared with the panel and popup lists below; whichever use comes
        // second is the one reported.
        if (row.EnterMilestone < 0)
            errors.push_back({file, Field(i, "EnterMilestone"), "0 (none) or a level from 1"});
        else if (row.EnterMilestone > 0 && !levels.insert(row.EnterMilestone).second)
            errors.push_back({file, Field(i, "EnterMilestone"),
                              "level " + std::to_string(row.EnterMilestone) + " is reported twice"});
        CheckMilestones(row.PanelMilestones, Field(i, "PanelMilestones"), haveObjects ? &objects : nullptr,
                        row.Template, file, levels, errors);
        CheckMilestones(row.PopMilestones, Field(i, "PopMilestones"), haveObjects ? &objects : nullptr,
                        row.Template, file, levels, errors);

        // The size is cast to int so that a negative Next is not converted to a huge unsigned
        // value in the comparison. With five rows, -1 and 0 to 4 are accepted.
        if (row.Next != -1 && (row.Next < 0 || row.Next >= static_cast<int>(rows.size())))
            errors.push_back({file, Field(i, "Next"),
                              "chapter " + std::to_string(row.Next) +
                                  " is not a row (-1 for the last chapter, or 0 to " +
                                  std::to_string(rows.size() - 1) + ")"});
        else if (row.Next == row.Index)
            errors.push_back({file, Field(i, "Next"), "a chapter cannot lead to itself"});
    }
}

// Initialising this constant is what registers the check, so it runs during static initialisation
// and no other code has to call Register.
const bool kRegistered = engine::ContentValidators::Register("chapter-table", &ChapterTableValidator::Check);

}  // namespace

void ChapterTableValidator::Check(const ContentSet& content, std::vector<ContentError>& errors) {
    const engine::ContentEntry* table = content.Find("gamedatas", kTable);
    if (!table) {
        // Shipped content has chapters; a test's or a tool's own set has none.
        bool shipsAChapter = false;
        // With no table in the content, the template names come from ChapterTable::Rows(). One of
        // them found in prefabs is enough to make the absence an error.
        for (const ChapterRow& row : ChapterTable::Rows())
            shipsAChapter =
                shipsAChapter || content.Find("prefabs", row.Template, engine::AssetKind::Template);
        if (shipsAChapter)
            errors.push_back({"gamedatas/Chapters.json", "", "the chapter table is missing"});
        return;
    }
    ChapterTable::Problems problems;
    // Read both returns rows and fills `problems`. The problems are copied out first and in either
    // case; the cross-checks against other content run only if rows came back.
    const std::optional<std::vector<ChapterRow>> rows =
        ChapterTable::Read(std::string(table->bytes.begin(), table->bytes.end()), problems);
    for (const auto& [field, message] : problems) errors.push_back({table->file, field, message});
    if (rows)
        CheckRows(content, *table, *rows, errors);
}

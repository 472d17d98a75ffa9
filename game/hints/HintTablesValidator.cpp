// See HintTablesValidator.h.
#include "game/hints/HintTablesValidator.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/ContentValidators.h"
#include "game/data/ChapterTable.h"
#include "game/hints/HintTableReader.h"
#include "game/i18n/TextContentValidator.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

// Whether a hint's chapter number is the HintPrefix of a row of the chapter table.
bool OfAChapter(int number) {
    // The test for a positive number keeps zero or a negative number from matching a chapter, even
    // one whose own HintNumber is the same.
    for (const ChapterRow& chapter : ChapterTable::Rows())
        if (number > 0 && chapter.HintNumber() == number)
            return true;
    return false;
}

std::string HintPrefixes() {
    std::string text;
    for (const ChapterRow& chapter : ChapterTable::Rows())
        text += (text.empty() ? "" : ", ") + chapter.HintPrefix;
    return text;
}

// Gives the same path shape as HintTableReader, so errors from both look alike: list "tipConfig",
// row 2 and key "ID" become "tipConfig[2].ID".
std::string Row(const char* list, std::size_t i, const char* key) {
    return std::string(list) + "[" + std::to_string(i) + "]." + key;
}

// The table's text, or none with an error when it is missing or not text.
const ContentEntry* Table(const ContentSet& content, const char* name, std::vector<ContentError>& errors) {
    const ContentEntry* entry = content.Find("gamedatas", name);
    // The path is put together by hand because without an entry there is no file name to quote.
    // Callers get null and must skip their checks.
    if (!entry)
        errors.push_back({std::string("gamedatas/") + name + ".json", "", "the table is missing"});
    return entry;
}

std::string TextOf(const ContentEntry& entry) {
    return std::string(entry.bytes.begin(), entry.bytes.end());
}

void Report(const ContentEntry& entry, const HintTableReader::Problems& problems,
            std::vector<ContentError>& errors) {
    for (const auto& [field, message] : problems) errors.push_back({entry.file, field, message});
}

// Every ComponentSkip record in a template document, with its JSON path.
void FindSkipIds(const Json& node, const std::string& path, std::vector<std::pair<std::string, Json>>& out) {
    if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && type->is_string() && *type == "ComponentSkip") {
            // A record without the member is still listed, with a null value, so that CheckHints
            // can report it the same way as an empty ID.
            auto id = node.find("SkipID");
            out.emplace_back(path + ".SkipID", id == node.end() ? Json() : *id);
        }
        // The search goes on below a matching record too, so nested ones are found. Paths grow as
        // it descends: member "nodes", element 2, member "skip" gives "nodes[2].skip".
        for (auto it = node.begin(); it != node.end(); ++it)
            FindSkipIds(*it, path.empty() ? it.key() : path + "." + it.key(), out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            FindSkipIds(node[i], path + "[" + std::to_string(i) + "]", out);
    }
}

void CheckHints(const ContentSet& content, std::vector<ContentError>& errors) {
    // Content without any of the three tables (a test bundle, a tool's own set) is not checked,
    // unless a template offers a skip.
    const bool anyTable = content.Find("gamedatas", "TipConfig") || content.Find("gamedatas", "Tipsword") ||
                          content.Find("gamedatas", "SkipConfig");
    // When none of the three tables exists, the "table is missing" errors land in this throwaway
    // list. The three pointers are then null and the table sections are passed over, but the
    // template check at the end still runs.
    std::vector<ContentError> ignored;
    std::vector<ContentError>& missing = anyTable ? errors : ignored;
    const ContentEntry* tipConfig = Table(content, "TipConfig", missing);
    const ContentEntry* tipsword = Table(content, "Tipsword", missing);
    const ContentEntry* skipConfig = Table(content, "SkipConfig", missing);

    // Lives outside the TipConfig block because the caption checks compare against it in both
    // directions.
    std::set<std::string> hintIds;
    if (tipConfig) {
        HintTableReader::Problems problems;
        std::optional<TipData> data = HintTableReader::ReadTipData(TextOf(*tipConfig), problems);
        // Reported before data is tested, since a failed read gives no data and its problems would
        // otherwise be lost.
        Report(*tipConfig, problems, errors);
        if (data) {
            for (std::size_t i = 0; i < data->tipConfig.size(); ++i) {
                const TipsInfo& row = data->tipConfig[i];
                // The first row with an ID is accepted and the error points at the later one.
                // Checking of the row goes on, so one row can give several errors.
                if (!hintIds.insert(row.ID).second)
                    errors.push_back({tipConfig->file, Row("tipConfig", i, "ID"),
                                      "hint ID \"" + row.ID + "\" is used twice"});
                if (!OfAChapter(row.GetMissionId()))
                    errors.push_back({tipConfig->file, Row("tipConfig", i, "ID"),
                                      "hint ID \"" + row.ID + "\" must start with a chapter's hint prefix (" +
                                          HintPrefixes() + ") and \"_\""});
                if (row.UseGold < 0)
                    errors.push_back(
                        {tipConfig->file, Row("tipConfig", i, "UseGold"), "a price cannot be negative"});
                if (row.UseGold_Free < 0)
                    errors.push_back(
                        {tipConfig->file, Row("tipConfig", i, "UseGold_Free"), "a price cannot be negative"});
                if (!content.Find("textures", row.PicName, engine::AssetKind::Sprite))
                    errors.push_back({tipConfig->file, Row("tipConfig", i, "PicName"),
                                      "no picture \"" + row.PicName + "\" in bundle textures"});
            }
        }
    }

    if (tipsword) {
        HintTableReader::Problems problems;
        std::optional<Tipsword> words = HintTableReader::ReadTipsword(TextOf(*tipsword), problems);
        Report(*tipsword, problems, errors);
        if (words) {
            // Serves two checks: a failed insert shows a second caption for the same hint, and
            // after the loop the full set shows which hints have none.
            std::set<std::string> captioned;
            // Holds each non-empty caption with its path, so the glyph check can run once over the
            // whole table and still name the row and language.
            std::vector<std::pair<std::string, std::string>> texts;
            for (std::size_t i = 0; i < words->tipsword.size(); ++i) {
                const Tipword& row = words->tipsword[i];
                if (!captioned.insert(row.ID).second)
                    errors.push_back({tipsword->file, Row("tipsword", i, "ID"),
                                      "hint \"" + row.ID + "\" has two captions"});
                if (tipConfig && hintIds.count(row.ID) == 0)
                    errors.push_back({tipsword->file, Row("tipsword", i, "ID"),
                                      "no hint \"" + row.ID + "\" in TipConfig"});
                // Each pair joins the JSON key, needed for the error path, with a pointer to the
                // text, which avoids copying it. The reader lets a table without "TextKO" through
                // and leaves that text empty; here the same gap becomes an error.
                for (const auto& [key, text] :
                     {std::pair{"TextCN", &row.TextCN}, std::pair{"TextEN", &row.TextEN},
                      std::pair{"TextDE", &row.TextDE}, std::pair{"TextRU", &row.TextRU},
                      std::pair{"TextFR", &row.TextFR}, std::pair{"TextJP", &row.TextJP},
                      std::pair{"TextKO", &row.TextKO}}) {
                    // The game falls back to English, but a shipped table has every language.
                    if (text->empty())
                        errors.push_back(
                            {tipsword->file, Row("tipsword", i, key), "the caption is empty or missing"});
                    else
                        texts.emplace_back(Row("tipsword", i, key), *text);
                }
            }
            // The opposite direction of the row checks: a hint nobody captioned has no row to
            // point at, so the field is left empty.
            for (const std::string& id : hintIds) {
                if (captioned.count(id) == 0)
                    errors.push_back({tipsword->file, "", "hint \"" + id + "\" has no caption row"});
            }
            TextContentValidator::CheckGlyphs(content, tipsword->file, texts, errors);
        }
    }

    std::set<std::string> skipIds;
    // Tells an unreadable table from one that lacks a row. Without it, a single bad row in
    // SkipConfig would leave skipIds empty and every skip in the templates would be reported as
    // having no row, hiding the real problem.
    bool skipsRead = false;
    if (skipConfig) {
        HintTableReader::Problems problems;
        std::optional<SkipConfig> config = HintTableReader::ReadSkipConfig(TextOf(*skipConfig), problems);
        Report(*skipConfig, problems, errors);
        if (config) {
            skipsRead = true;
            for (std::size_t i = 0; i < config->skipConfig.size(); ++i) {
                const SkipInfo& row = config->skipConfig[i];
                if (!skipIds.insert(row.ID).second)
                    errors.push_back({skipConfig->file, Row("skipConfig", i, "ID"),
                                      "skip ID \"" + row.ID + "\" is used twice"});
                if (row.UseGold < 0)
                    errors.push_back(
                        {skipConfig->file, Row("skipConfig", i, "UseGold"), "a price cannot be negative"});
                if (row.UseGold_Free < 0)
                    errors.push_back({skipConfig->file, Row("skipConfig", i, "UseGold_Free"),
                                      "a price cannot be negative"});
            }
        }
    }
    // Runs whether or not any table exists, so a template that offers a skip is an error in
    // content without SkipConfig.
    for (const ContentEntry* entry : content.Entries("prefabs", engine::AssetKind::Template)) {
        if (!entry->hasJson)
            continue;
        std::vector<std::pair<std::string, Json>> uses;
        FindSkipIds(entry->json, "", uses);
        // At most one error is given per use. The string test has to come first, because
        // get<std::string>() throws on the null that stands for a missing SkipID.
        for (const auto& [field, id] : uses) {
            if (!id.is_string() || id.get<std::string>().empty())
                errors.push_back({entry->file, field, "a ComponentSkip needs a SkipID"});
            else if (!skipConfig)
                errors.push_back(
                    {entry->file, field, "offers a skip but the gamedatas bundle has no \"SkipConfig\""});
            else if (skipsRead && skipIds.count(id.get<std::string>()) == 0)
                errors.push_back(
                    {entry->file, field, "skip \"" + id.get<std::string>() + "\" has no row in SkipConfig"});
        }
    }
}

// Initialising this constant is what registers the check; its value is not read in this file. If
// the file is built into a static library, the linker must be made to keep it, or the check
// silently does not run.
const bool kRegistered = engine::ContentValidators::Register("hints", &HintTablesValidator::Check);

}  // namespace

void HintTablesValidator::Check(const ContentSet& content, std::vector<ContentError>& errors) {
    CheckHints(content, errors);
}

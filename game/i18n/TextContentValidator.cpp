// Text table checks for the bundler; see TextContentValidator.h. Registered as "texts".
#include "game/i18n/TextContentValidator.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "engine/assets/ContentValidators.h"
#include "engine/ui/Utf8.h"
#include "game/i18n/FontChainProbe.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/TextID.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

constexpr const char* kLanguageTable = "LanguageText";
constexpr const char* kChatTable = "ChatTexts";
// Keeps a font gap that hits hundreds of characters from burying the other errors; the rest are
// summed up in one closing error.
constexpr std::size_t kMaxGlyphErrorsPerTable = 20;

struct TextRow {
    std::string table;
    std::string file;
    std::size_t row;
};

std::string RowField(std::size_t row, std::size_t column) {
    return "Infos[" + std::to_string(row) + "].Texts[" + std::to_string(column) + "]";
}

// The string cells of a GameDatas document, or none (with an error) when it is not that shape.
std::optional<std::vector<std::vector<std::string>>> Rows(const ContentEntry& entry,
                                                          std::vector<ContentError>& errors) {
    // The order of the tests matters: operator[] on a const nlohmann::json must not be given a key
    // the object lacks, so contains runs first. A document that fails here gives one error and no
    // rows, and callers then pass over that table.
    if (!entry.hasJson || !entry.json.is_object() || !entry.json.contains("Infos") ||
        !entry.json["Infos"].is_array()) {
        errors.push_back(
            {entry.file, "Infos", "a text table needs an array \"Infos\" of {\"Texts\": [...]} rows"});
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> rows;
    const Json& infos = entry.json["Infos"];
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // The conditional yields a temporary either way, and binding it to the reference keeps it
        // alive to the end of this pass. A row that is no object, or has no "Texts", becomes a
        // null value and fails the array test below.
        const Json& texts = infos[i].is_object() && infos[i].contains("Texts") ? infos[i]["Texts"] : Json();
        std::vector<std::string> cells;
        if (!texts.is_array()) {
            errors.push_back(
                {entry.file, "Infos[" + std::to_string(i) + "].Texts", "must be an array of strings"});
        } else {
            for (std::size_t c = 0; c < texts.size(); ++c) {
                if (texts[c].is_string()) {
                    cells.push_back(texts[c].get<std::string>());
                } else {
                    errors.push_back({entry.file, RowField(i, c), "must be a string"});
                    // An empty cell takes the place of the bad one, so that the cells after it
                    // keep their column and with it their language.
                    cells.emplace_back();
                }
            }
        }
        // A malformed row is still pushed, as an empty list, because callers use the position in
        // this vector as the index into Infos in their messages.
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string CodePointName(char32_t cp) {
    // Sixteen bytes hold any 32-bit value: "U+", at most eight hex digits and the terminator make
    // eleven. Small values are padded, so 0xE9 reads "U+00E9".
    char hex[16];
    SDL_snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    return std::string(hex) + " '" + engine::Utf8::Encode(cp) + "'";
}

// Line breaks and tabs are layout, not glyphs.
bool NeedsGlyph(char32_t cp) {
    return cp != U'\n' && cp != U'\t' && cp != U'\r';
}

// ---- template walk ----

// Every LanguageText component in a template document, with the JSON path of its key. Accepts
// the key on the component record itself or inside its "fields" object.
void FindLanguageKeys(const Json& node, const std::string& path,
                      std::vector<std::pair<std::string, Json>>& out) {
    // For {"components": [{"type": "LanguageText", "fields": {"m_LanguageKey": "126"}}]} the path
    // grows from "" to "components" and "components[0]", and the entry added is
    // "components[0].fields.m_LanguageKey" with "126". Values are copied out as they stand;
    // CheckTexts judges whether they are usable IDs.
    if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && type->is_string() && *type == "LanguageText") {
            if (auto key = node.find("m_LanguageKey"); key != node.end()) {
                out.emplace_back(path + ".m_LanguageKey", *key);
            } else if (auto fields = node.find("fields");
                       fields != node.end() && fields->is_object() && fields->contains("m_LanguageKey")) {
                out.emplace_back(path + ".fields.m_LanguageKey", (*fields)["m_LanguageKey"]);
            } else {
                // A component without a key is kept with a null value, so that CheckTexts reports
                // it instead of passing over it.
                out.emplace_back(path + ".m_LanguageKey", Json());
            }
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            FindLanguageKeys(*it, path.empty() ? it.key() : path + "." + it.key(), out);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            FindLanguageKeys(node[i], path + "[" + std::to_string(i) + "]", out);
        }
    }
}

// ---- the check ----

void CheckTexts(const ContentSet& content, std::vector<ContentError>& errors) {
    // The work has two passes. The first reads both text tables, notes each ID in defined and
    // tests languages, characters and speakers. The second looks up the IDs that templates, code,
    // chats and bag items use. It has to wait for both tables, since a template may name an ID
    // that only ChatTexts has.
    const ContentEntry* languageTable = content.Find("gamedatas", kLanguageTable);
    const ContentEntry* chatTable = content.Find("gamedatas", kChatTable);
    std::vector<std::pair<std::string, Json>> templateKeys;
    std::vector<std::pair<const ContentEntry*, std::vector<std::pair<std::string, Json>>>> templates;
    for (const ContentEntry* entry : content.Entries("prefabs", engine::AssetKind::Template)) {
        if (!entry->hasJson)
            continue;
        std::vector<std::pair<std::string, Json>> keys;
        FindLanguageKeys(entry->json, "", keys);
        if (!keys.empty())
            templates.emplace_back(entry, std::move(keys));
    }
    // With neither table there is nothing to look IDs up in, so a template gets one error, at its
    // first key, rather than one per component. Templates without keys were left out above, so
    // front() has an element.
    if (!languageTable && !chatTable) {
        for (const auto& [entry, keys] : templates) {
            errors.push_back(
                {entry->file, keys.front().first,
                 "uses a LanguageText component but the gamedatas bundle has no \"LanguageText\" table"});
        }
        return;
    }

    // IDs with a text in every language; where each ID was defined.
    std::map<std::string, TextRow> defined;
    std::set<std::string> complete;
    // Column 0 is the ID and columns 1 to lastColumn hold one language each; the column number
    // doubles as the code passed to LanguageCode::Name.
    const std::size_t lastColumn = static_cast<std::size_t>(LanguageCode::Last);
    FontChainProbe fonts(content);
    if (!fonts.Error().empty())
        errors.push_back({"others/fonts.json", "", fonts.Error()});
    for (const std::string& missing : fonts.Missing()) {
        errors.push_back({"others/fonts.json", "fonts",
                          "the texts fall back on the font \"" + missing + "\", which is not shipped"});
    }

    for (const ContentEntry* table : {languageTable, chatTable}) {
        if (!table)
            continue;
        const bool isChat = table == chatTable;
        auto rows = Rows(*table, errors);
        if (!rows)
            continue;
        // Keyed by character, so that one missing from the fonts makes a single error per table
        // however often it is used.
        std::map<char32_t, std::pair<std::string, std::size_t>> missingGlyphs;  // first place, count
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const std::vector<std::string>& cells = (*rows)[r];
            if (cells.empty() || cells[0].empty()) {
                errors.push_back({table->file, RowField(r, 0), "the row has no text ID"});
                continue;
            }
            const std::string& id = cells[0];
            // emplace leaves an existing entry alone, so on a repeat the iterator points at the
            // first definition, which the message quotes. The repeating row gets no further
            // checks.
            if (auto [it, added] = defined.emplace(id, TextRow{table->name, table->file, r}); !added) {
                errors.push_back({table->file, RowField(r, 0),
                                  "text ID \"" + id + "\" is already used in " + it->second.file + " row " +
                                      std::to_string(it->second.row) +
                                      " (IDs are unique across both tables)"});
                continue;
            }
            bool allLanguages = true;
            for (std::size_t c = 1; c <= lastColumn; ++c) {
                // The size test guards the access after it. An absent cell counts like an empty
                // one: a row that ends after column 2 gives an error for each column from 3 to
                // lastColumn.
                if (c >= cells.size() || cells[c].empty()) {
                    errors.push_back({table->file, RowField(r, c),
                                      "text ID \"" + id + "\" has no " +
                                          LanguageCode::Name(static_cast<int>(c)) + " text"});
                    allLanguages = false;
                    continue;
                }
                auto decoded = engine::Utf8::DecodeStrict(cells[c]);
                if (!decoded) {
                    errors.push_back({table->file, RowField(r, c), "is not valid UTF-8"});
                    allLanguages = false;
                    continue;
                }
                for (char32_t cp : *decoded) {
                    if (!NeedsGlyph(cp) || fonts.CanDraw(cp))
                        continue;
                    // The count starts at 0 and rises with each occurrence, while emplace keeps
                    // the first place. A character that stands twice in one cell and once in a
                    // later one ends with the first cell and 3.
                    auto [it, added] = missingGlyphs.emplace(cp, std::make_pair(RowField(r, c), 0));
                    ++it->second.second;
                }
            }
            if (isChat) {
                // In ChatTexts column 8 holds the speaker. A row too short to have it is treated
                // as an empty speaker and fails; "02" fails on its length.
                const std::string speaker = cells.size() > 8 ? cells[8] : std::string();
                if (speaker.size() != 1 || speaker[0] < '0' || speaker[0] > '3') {
                    errors.push_back({table->file, RowField(r, 8),
                                      "speaker of chat line \"" + id + "\" must be 0, 1, 2 or 3, not \"" +
                                          speaker + "\""});
                }
            }
            if (allLanguages)
                complete.insert(id);
        }
        std::size_t reported = 0;
        for (const auto& [cp, place] : missingGlyphs) {
            // The comparison sees the count before the increment. With 25 missing characters, 20
            // are listed and the 21st pass adds "5 more" and stops; with exactly 20 the loop ends
            // without that line. The subtraction cannot wrap, since getting there takes at least
            // 21 entries.
            if (reported++ == kMaxGlyphErrorsPerTable) {
                errors.push_back({table->file, "",
                                  std::to_string(missingGlyphs.size() - kMaxGlyphErrorsPerTable) +
                                      " more characters have no glyph in the shipped fonts"});
                break;
            }
            errors.push_back(
                {table->file, place.first,
                 "character " + CodePointName(cp) + " has no glyph in the shipped fonts (" + fonts.Names() +
                     ")" + (place.second > 1 ? "; used " + std::to_string(place.second) + " times" : "")});
        }
    }

    // Uses: an ID that has no row, or a row without every language (reported above), fails.
    auto requireId = [&](const std::string& id, const std::string& file, const std::string& field,
                         const std::string& user) {
        // A row in either table is enough here; one that lacks a language already has its own
        // error and is not reported again for each use.
        if (defined.count(id) == 0) {
            errors.push_back(
                {file, field,
                 user + " uses text ID \"" + id + "\", which neither LanguageText nor ChatTexts has"});
        }
    };
    for (const auto& [entry, keys] : templates) {
        for (const auto& [field, key] : keys) {
            if (!key.is_string() || key.get<std::string>().empty()) {
                errors.push_back({entry->file, field, "a LanguageText component needs a text ID"});
                continue;
            }
            requireId(key.get<std::string>(), entry->file, field, "the template");
        }
    }
    if (languageTable) {
        for (const std::string& id : TextContentValidator::CodeTextIds()) {
            requireId(id, languageTable->file, "", "the game code");
        }
    }
    if (const ContentEntry* chats = content.Find("gamedatas", "Chats")) {
        if (auto rows = Rows(*chats, errors)) {
            for (std::size_t r = 0; r < rows->size(); ++r) {
                const std::vector<std::string>& cells = (*rows)[r];
                if (cells.size() < 2)
                    continue;
                // Column 1 of Chats lists text IDs separated by ';'. "1200;1201;" gives 1200, then
                // 1201, then an empty rest that ends the loop; empty pieces, as in "1200;;1201",
                // are skipped.
                std::string_view lines = cells[1];
                while (!lines.empty()) {
                    const std::size_t cut = lines.find(';');
                    std::string id(lines.substr(0, cut));
                    if (!id.empty())
                        requireId(id, chats->file, RowField(r, 1), "chat paragraph \"" + cells[0] + "\"");
                    // The npos case needs its own branch: npos + 1 wraps to 0, so substr would
                    // return the same view again and the loop would not end.
                    lines = cut == std::string_view::npos ? std::string_view() : lines.substr(cut + 1);
                }
            }
        }
    }
    if (const ContentEntry* items = content.Find("gamedatas", "BagItems")) {
        if (auto rows = Rows(*items, errors)) {
            for (std::size_t r = 0; r < rows->size(); ++r) {
                if (!(*rows)[r].empty() && !(*rows)[r][0].empty()) {
                    requireId((*rows)[r][0], items->file, RowField(r, 0), "the bag item");
                }
            }
        }
    }
}

// The constant is there for its side effect: initializing it hands Check to the registry, so no
// function in this file has to do so.
const bool kRegistered = engine::ContentValidators::Register("texts", &TextContentValidator::Check);

}  // namespace

void TextContentValidator::Check(const ContentSet& content, std::vector<ContentError>& errors) {
    CheckTexts(content, errors);
}

// Sets up its own font probe on each call, so pass the texts of a file together. A font error is
// then the sole result and no text is looked at, whereas CheckTexts goes on after one. Otherwise a
// text yields one error at most, for its first bad character.
void TextContentValidator::CheckGlyphs(const ContentSet& content, const std::string& file,
                                       const std::vector<std::pair<std::string, std::string>>& texts,
                                       std::vector<ContentError>& errors) {
    FontChainProbe fonts(content);
    if (!fonts.Error().empty()) {
        errors.push_back({file, "", fonts.Error()});
        return;
    }
    for (const auto& [field, text] : texts) {
        auto decoded = engine::Utf8::DecodeStrict(text);
        if (!decoded) {
            errors.push_back({file, field, "is not valid UTF-8"});
            continue;
        }
        for (char32_t cp : *decoded) {
            if (NeedsGlyph(cp) && !fonts.CanDraw(cp)) {
                errors.push_back({file, field,
                                  "character " + CodePointName(cp) + " has no glyph in the shipped fonts (" +
                                      fonts.Names() + ")"});
                break;
            }
        }
    }
}

const std::vector<std::string>& TextContentValidator::FontChain() {
    static const std::vector<std::string> chain = {"DejaVuSans", "DroidSansFallbackFull", "NanumGothic"};
    return chain;
}

// The loops run over plain numbers, 100 to 123 and 200 to 211, so each number between the bounds
// needs a text. A single loop would also demand 124 to 199, which no enumerator has. A new
// enumerator after TipTitle or BtnBackToStart is covered only if the bound here moves with it.
std::vector<std::string> TextContentValidator::CodeTextIds() {
    std::vector<std::string> ids;
    for (int id = static_cast<int>(TextID::Language); id <= static_cast<int>(TextID::TipTitle); ++id) {
        ids.push_back(std::to_string(id));
    }
    for (int id = static_cast<int>(TextID::BtnRestorePurchase);
         id <= static_cast<int>(TextID::BtnBackToStart); ++id) {
        ids.push_back(std::to_string(id));
    }
    for (const char* id : {TextIds::HintViewerTitle, TextIds::InterstitialNotice, TextIds::RatingRequest,
                           TextIds::SpeakerGirl, TextIds::SpeakerBoy, TextIds::SpeakerOther}) {
        ids.emplace_back(id);
    }
    // Names come from the chapter table, so a chapter added there needs no change here.
    for (const ChapterRow& chapter : ChapterTable::Rows()) ids.push_back(chapter.NameTextId);
    return ids;
}

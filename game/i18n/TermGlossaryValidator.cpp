// See TermGlossaryValidator.h. Registered as "terms".
#include "game/i18n/TermGlossaryValidator.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/ContentValidators.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/TermPattern.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

// Holds the player-visible texts to the glossary's chosen word per language and concept.
// ReadGlossary turns the JSON into Concepts with compiled patterns for the variants to avoid,
// CollectTable and CollectHintWords flatten three tables into one list of TextCells, and
// CheckTerms runs the patterns of each concept over that list. An exception excuses one text ID in
// one language, and is itself reported once nothing needs it. Faults are appended to the shared
// errors list and the check goes on, so one run reports faults of the glossary and of the texts
// together.
constexpr int kLanguageCount = LanguageCode::Count;

// Languages here count from 0 (Chinese), one less than their table column.
const char* LanguageName(int language) {
    return LanguageCode::Name(language + LanguageCode::First);
}

// Chinese and Japanese put no spaces between words and Korean joins particles to them, so a
// variant there is looked for inside the text instead of as a separate word.
TermPattern::Script ScriptOf(int language) {
    const std::string name = LanguageName(language);
    return name == "Chinese" || name == "Japanese" || name == "Korean" ? TermPattern::Script::Substring
                                                                       : TermPattern::Script::Words;
}

// The match is exact, so "german" is unknown; so is an empty name, which ReadGlossary relies on
// when an exception lacks its language.
std::optional<int> LanguageIndex(const std::string& name) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (name == LanguageName(i))
            return i;
    }
    return std::nullopt;
}

// One player-visible text cell.
struct TextCell {
    std::string file;
    std::string field;
    std::string id;
    int language = 0;  // index into kLanguages
    std::string text;
};

void CollectTable(const ContentEntry* entry, std::vector<TextCell>& cells) {
    if (!entry || !entry->hasJson || !entry->json.is_object())
        return;
    auto infos = entry->json.find("Infos");
    if (infos == entry->json.end() || !infos->is_array())
        return;  // the text checks report the shape
    for (std::size_t r = 0; r < infos->size(); ++r) {
        const Json& row = (*infos)[r];
        if (!row.is_object() || !row.contains("Texts") || !row["Texts"].is_array())
            continue;
        const Json& texts = row["Texts"];
        if (texts.empty() || !texts[0].is_string())
            continue;
        // Texts[0] is the ID and language l stands at l + 1, so a row with an ID and two texts has
        // size 3 and yields l = 0 and l = 1, then stops as 3 < 3 fails. A short row is thus read
        // as far as it goes, and its missing languages get no cell.
        for (int l = 0; l < kLanguageCount && static_cast<std::size_t>(l) + 1 < texts.size(); ++l) {
            if (!texts[l + 1].is_string())
                continue;
            cells.push_back({entry->file,
                             "Infos[" + std::to_string(r) + "].Texts[" + std::to_string(l + 1) + "]",
                             texts[0].get<std::string>(), l, texts[l + 1].get<std::string>()});
        }
    }
}

void CollectHintWords(const ContentEntry* entry, std::vector<TextCell>& cells) {
    if (!entry || !entry->hasJson || !entry->json.is_object())
        return;
    auto rows = entry->json.find("tipsword");
    if (rows == entry->json.end() || !rows->is_array())
        return;
    // The numbers are the zero-based indices used throughout: TextJP is 5, Japanese's code 6 less
    // 1. A language added to LanguageCode raises kLanguageCount but needs its own pair here to be
    // checked.
    const std::pair<const char*, int> columns[] = {{"TextCN", 0}, {"TextEN", 1}, {"TextDE", 2}, {"TextRU", 3},
                                                   {"TextFR", 4}, {"TextJP", 5}, {"TextKO", 6}};
    for (std::size_t r = 0; r < rows->size(); ++r) {
        const Json& row = (*rows)[r];
        if (!row.is_object() || !row.contains("ID") || !row["ID"].is_string())
            continue;
        for (const auto& [key, language] : columns) {
            if (row.contains(key) && row[key].is_string()) {
                cells.push_back({entry->file, "tipsword[" + std::to_string(r) + "]." + key,
                                 row["ID"].get<std::string>(), language, row[key].get<std::string>()});
            }
        }
    }
}

struct Term {
    std::string use;
    std::vector<TermPattern> avoid;
};

// The used flag starts false and is set by CheckTerms when the exception excuses a text; whatever
// is still false at the end is reported as stale.
struct Exception {
    std::string id;
    int language = 0;
    std::string field;
    bool used = false;
};

struct Concept {
    std::string name;
    std::string field;
    // Empty where the glossary gave no usable word; CheckTerms then leaves that language alone for
    // this concept.
    std::optional<Term> terms[kLanguageCount];
    std::vector<Exception> exceptions;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The glossary's concepts; its own faults go to errors and leave the faulty part out.
std::vector<Concept> ReadGlossary(const ContentEntry& entry, std::vector<ContentError>& errors) {
    std::vector<Concept> concepts;
    auto fail = [&](const std::string& field, const std::string& message) {
        errors.push_back({entry.file, field, message});
    };
    // The contains test has to come before operator[], here and below, because nlohmann's
    // operator[] on a const object has no defined result for a missing key.
    if (!entry.hasJson || !entry.json.is_object() || !entry.json.contains("concepts") ||
        !entry.json["concepts"].is_array()) {
        fail("concepts", "the glossary needs an array \"concepts\"");
        return concepts;
    }
    const Json& list = entry.json["concepts"];
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "concepts[" + std::to_string(i) + "]";
        const Json& item = list[i];
        if (!item.is_object() || !item.contains("concept") || !item["concept"].is_string() ||
            item["concept"].get<std::string>().empty()) {
            fail(at + ".concept", "each concept needs a name");
            continue;
        }
        Concept c;
        c.name = item["concept"].get<std::string>();
        c.field = at;
        // A repeated name is reported but not skipped, so the variants of both entries are
        // checked.
        if (!names.insert(c.name).second)
            fail(at + ".concept", "concept " + Quoted(c.name) + " is listed twice");
        const Json* terms = item.contains("terms") && item["terms"].is_object() ? &item["terms"] : nullptr;
        if (!terms) {
            fail(at + ".terms", "needs an object with the chosen word per language");
            continue;
        }
        // Two passes: this one finds keys that are no language, the next finds languages without a
        // key. A misspelt "Englsh" therefore gives two errors, an unknown language and a missing
        // English word.
        for (auto it = terms->begin(); it != terms->end(); ++it) {
            if (!LanguageIndex(it.key()))
                fail(at + ".terms." + it.key(),
                     "unknown language (Chinese, English, German, Russian, "
                     "French, Japanese, Korean)");
        }
        for (int l = 0; l < kLanguageCount; ++l) {
            const std::string tf = at + ".terms." + LanguageName(l);
            auto found = terms->find(LanguageName(l));
            if (found == terms->end()) {
                fail(tf, "concept " + Quoted(c.name) + " has no " + LanguageName(l) + " word");
                continue;
            }
            if (!found->is_object() || !found->contains("use") || !(*found)["use"].is_string() ||
                (*found)["use"].get<std::string>().empty()) {
                fail(tf + ".use", "needs the chosen word");
                continue;
            }
            Term term;
            term.use = (*found)["use"].get<std::string>();
            if (found->contains("avoid")) {
                const Json& avoid = (*found)["avoid"];
                if (!avoid.is_array()) {
                    // Leaves before the term is stored, so a malformed list drops this language of
                    // the concept, chosen word included. A single bad variant further down costs
                    // only itself.
                    fail(tf + ".avoid", "must be an array of variants");
                    continue;
                }
                for (std::size_t v = 0; v < avoid.size(); ++v) {
                    const std::string vf = tf + ".avoid[" + std::to_string(v) + "]";
                    std::string error;
                    std::optional<TermPattern> pattern =
                        avoid[v].is_string()
                            ? TermPattern::Compile(avoid[v].get<std::string>(), ScriptOf(l), error)
                            : std::nullopt;
                    if (!pattern) {
                        fail(vf, avoid[v].is_string() ? error : "must be a string");
                        continue;
                    }
                    // Such a pattern would report texts that use the right word, so it is turned
                    // down here, before it meets any text.
                    if (pattern->Find(term.use)) {
                        fail(vf, "catches the chosen word " + Quoted(term.use) + " itself");
                        continue;
                    }
                    term.avoid.push_back(std::move(*pattern));
                }
            }
            c.terms[l] = std::move(term);
        }
        if (item.contains("exceptions")) {
            const Json& ex = item["exceptions"];
            if (!ex.is_array()) {
                fail(at + ".exceptions", "must be an array of {id, language, reason}");
            } else {
                for (std::size_t e = 0; e < ex.size(); ++e) {
                    const std::string ef = at + ".exceptions[" + std::to_string(e) + "]";
                    const Json& x = ex[e];
                    // Gives an empty string for a missing key, a value that is no string and an x
                    // that is no object, so the one test below covers them all.
                    auto text = [&](const char* key) {
                        return x.is_object() && x.contains(key) && x[key].is_string()
                                   ? x[key].get<std::string>()
                                   : std::string();
                    };
                    const std::optional<int> language = LanguageIndex(text("language"));
                    if (text("id").empty() || !language || text("reason").empty()) {
                        fail(ef, "an exception needs a text id, a language and the reason");
                        continue;
                    }
                    c.exceptions.push_back({text("id"), *language, ef});
                }
            }
        }
        concepts.push_back(std::move(c));
    }
    return concepts;
}

void CheckTerms(const ContentSet& content, std::vector<ContentError>& errors) {
    const ContentEntry* glossary =
        content.Find(TermGlossaryValidator::kBundle, TermGlossaryValidator::kGlossary);
    if (!glossary)
        return;
    std::vector<Concept> concepts = ReadGlossary(*glossary, errors);

    std::vector<TextCell> cells;
    CollectTable(content.Find("gamedatas", "LanguageText"), cells);
    CollectTable(content.Find("gamedatas", "ChatTexts"), cells);
    CollectHintWords(content.Find("gamedatas", "Tipsword"), cells);
    // IDs of all three tables share this set, and a cell that was absent or no string is not in
    // it, so an exception for one counts as pointing nowhere.
    std::set<std::pair<std::string, int>> present;
    for (const TextCell& cell : cells) present.emplace(cell.id, cell.language);

    for (Concept& c : concepts) {
        for (Exception& x : c.exceptions) {
            if (!present.count({x.id, x.language})) {
                errors.push_back(
                    {glossary->file, x.field,
                     "no text " + Quoted(x.id) + " has a " + LanguageName(x.language) + " column"});
                x.used = true;  // reported once
            }
        }
        for (const TextCell& cell : cells) {
            const std::optional<Term>& term = c.terms[cell.language];
            if (!term)
                continue;
            for (const TermPattern& pattern : term->avoid) {
                const std::optional<std::string> found = pattern.Find(cell.text);
                if (!found)
                    continue;
                Exception* excused = nullptr;
                // The search runs on to the last match. With two exceptions for the same text and
                // language the earlier one stays unused and is reported below.
                for (Exception& x : c.exceptions) {
                    if (x.id == cell.id && x.language == cell.language)
                        excused = &x;
                }
                if (excused) {
                    excused->used = true;
                } else {
                    errors.push_back({cell.file, cell.field,
                                      "text " + Quoted(cell.id) + " (" + LanguageName(cell.language) +
                                          ") says " + Quoted(*found) + "; the glossary's " +
                                          LanguageName(cell.language) + " word for " + Quoted(c.name) +
                                          " is " + Quoted(term->use) + " (checks/Glossary.json)"});
                }
                // One finding per text and concept is enough: a text with two avoided variants is
                // reported for the first pattern that hits, in glossary order.
                break;
            }
        }
        // Has to follow the loop over all cells, as only then is it known that no text needed the
        // exception. Once a text is reworded to the chosen word, its exception shows up here.
        for (const Exception& x : c.exceptions) {
            if (!x.used) {
                errors.push_back({glossary->file, x.field,
                                  "text " + Quoted(x.id) + " (" + LanguageName(x.language) +
                                      ") no longer uses a variant of " + Quoted(c.name) +
                                      "; drop the exception"});
            }
        }
    }
}

// Initialising this constant is what registers the check; its value is not read here.
const bool kRegistered = engine::ContentValidators::Register("terms", &TermGlossaryValidator::Check);

}  // namespace

// Only appends to errors, so what other checks put there stays.
void TermGlossaryValidator::Check(const ContentSet& content, std::vector<ContentError>& errors) {
    CheckTerms(content, errors);
}

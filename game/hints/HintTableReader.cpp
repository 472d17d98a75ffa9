// See HintTableReader.h.
#include "game/hints/HintTableReader.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using Problems = HintTableReader::Problems;

enum class Kind { Text, Integer };
struct Key {
    const char* name = nullptr;
    Kind kind = Kind::Text;
    bool optional = false;  // an older table may lack it
};

// The rows of `{listKey: [...]}`; each row checked against `keys` and handed to `take`.
template <class Row, class Take>
bool ReadRows(std::string_view text, const char* listKey, std::initializer_list<Key> keys, Problems& problems,
              std::vector<Row>& out, Take take) {
    // With exceptions turned off, bad text comes back as a discarded value and is reported as a
    // problem instead of being thrown.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problems.emplace_back("", "not valid JSON");
        return false;
    }
    // The order matters: the type is tested first and contains() runs before json[listKey], which
    // on this non-const value would insert a null member for a missing key. A size other than 1
    // refuses a second top-level key beside the list.
    if (!json.is_object() || json.size() != 1 || !json.contains(listKey) || !json[listKey].is_array()) {
        problems.emplace_back(
            "", std::string("must be an object with one key \"") + listKey + "\" holding an array of rows");
        return false;
    }
    // The caller's list may already hold problems from elsewhere, so success is judged by whether
    // this call added to it, not by whether it is empty.
    const std::size_t before = problems.size();
    const Json& rows = json[listKey];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = std::string(listKey) + "[" + std::to_string(i) + "]";
        const Json& row = rows[i];
        if (!row.is_object()) {
            // A bad row is skipped rather than ending the read, so one run reports the problems of
            // all rows.
            problems.emplace_back(at, "must be an object");
            continue;
        }
        bool good = true;
        for (const Key& key : keys) {
            auto found = row.find(key.name);
            if (found == row.end()) {
                // The row stays good without the key; Str later turns the gap into an empty
                // string.
                if (key.optional)
                    continue;
                problems.emplace_back(at + "." + key.name, "missing");
                good = false;
            } else if (key.kind == Kind::Text ? !found->is_string() : !found->is_number_integer()) {
                // An integer must be written as one: 10 passes, while 10.0 is parsed as a float
                // and refused.
                problems.emplace_back(at + "." + key.name,
                                      key.kind == Kind::Text ? "must be a string" : "must be an integer");
                good = false;
            }
        }
        // The loop above finds keys that are absent; this one finds keys that do not belong.
        // Without it a misspelt optional key such as "TextKo" would pass unnoticed. A misspelt
        // required key gives two problems, one for the missing name and one for the unknown name.
        for (auto it = row.begin(); it != row.end(); ++it) {
            bool known = false;
            for (const Key& key : keys) known = known || it.key() == key.name;
            if (!known) {
                problems.emplace_back(at + "." + it.key(),
                                      "is not a key of this table (keys are case-sensitive)");
                good = false;
            }
        }
        // Only a fully checked row reaches take, which is why the row builders below can read its
        // values without testing them again.
        if (good)
            out.push_back(take(row));
    }
    return problems.size() == before;
}

// The default covers optional keys left out of the row; a value of another type would throw here,
// but ReadRows has already refused such a row.
std::string Str(const Json& row, const char* key) {
    return row.value(key, std::string());
}
// Has no default: the key must be present, since operator[] on a const object does not allow a
// missing one. Integer keys must therefore stay required in the key lists.
int Int(const Json& row, const char* key) {
    return row[key].get<int>();
}

}  // namespace

std::optional<TipData> HintTableReader::ReadTipData(std::string_view text, Problems& problems) {
    TipData data;
    const bool good =
        ReadRows(text, "tipConfig",
                 {{"ID", Kind::Text},
                  {"PicName", Kind::Text},
                  {"UseGold", Kind::Integer},
                  {"UseGold_Free", Kind::Integer},
                  {"Condition", Kind::Text},
                  {"InScene", Kind::Text},
                  {"Des", Kind::Text}},
                 problems, data.tipConfig, [](const Json& row) {
                     // Values are matched by position, so their order must follow the fields of
                     // TipsInfo. UseGold and UseGold_Free share a type, and swapping them would
                     // still compile.
                     return TipsInfo{Str(row, "ID"),           Str(row, "PicName"),   Int(row, "UseGold"),
                                     Int(row, "UseGold_Free"), Str(row, "Condition"), Str(row, "InScene"),
                                     Str(row, "Des")};
                 });
    // One bad row costs the whole table: the good rows already collected in data are dropped with
    // it.
    if (!good)
        return std::nullopt;
    return data;
}

std::optional<Tipsword> HintTableReader::ReadTipsword(std::string_view text, Problems& problems) {
    Tipsword words;
    const bool good = ReadRows(text, "tipsword",
                               {{"ID", Kind::Text},
                                {"TextCN", Kind::Text},
                                {"TextEN", Kind::Text},
                                {"TextJP", Kind::Text},
                                {"TextDE", Kind::Text, true},
                                {"TextRU", Kind::Text, true},
                                {"TextFR", Kind::Text, true},
                                {"TextKO", Kind::Text, true}},
                               problems, words.tipsword, [](const Json& row) {
                                   // All eight values are strings, so a wrong order here would
                                   // compile and show one language's caption under another.
                                   return Tipword{Str(row, "ID"),     Str(row, "TextCN"), Str(row, "TextEN"),
                                                  Str(row, "TextJP"), Str(row, "TextDE"), Str(row, "TextRU"),
                                                  Str(row, "TextFR"), Str(row, "TextKO")};
                               });
    if (!good)
        return std::nullopt;
    return words;
}

std::optional<SkipConfig> HintTableReader::ReadSkipConfig(std::string_view text, Problems& problems) {
    SkipConfig config;
    const bool good = ReadRows(
        text, "skipConfig",
        {{"ID", Kind::Text},
         {"UseGold", Kind::Integer},
         {"UseGold_Free", Kind::Integer},
         {"Des", Kind::Text}},
        problems, config.skipConfig, [](const Json& row) {
            return SkipInfo{Str(row, "ID"), Int(row, "UseGold"), Int(row, "UseGold_Free"), Str(row, "Des")};
        });
    if (!good)
        return std::nullopt;
    return config;
}

std::string HintTableReader::Describe(const Problems& problems) {
    std::string out;
    for (const auto& [field, message] : problems) {
        // A problem of the whole text has no field and is written as its message alone. Two row
        // problems join as "tipConfig[0].ID: missing; tipConfig[1]: must be an object".
        out += (out.empty() ? "" : "; ") + (field.empty() ? message : field + ": " + message);
    }
    return out;
}

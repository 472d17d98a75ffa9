// See ChapterTable.h.
#include "game/data/ChapterTable.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace {

using Json = nlohmann::json;
using Problems = ChapterTable::Problems;

enum class Kind { Text, Integer, Milestones };
// One permitted key of a row and the kind of value it must hold. An optional key may be absent,
// but when present its kind is still checked.
struct Key {
    const char* name;
    Kind kind;
    bool optional = false;
};

// Read uses this list twice: to find missing or mistyped keys, and to refuse keys that are not in
// it. RowOf reads the same names by hand, so a key added here also needs a line there to reach
// ChapterRow.
constexpr Key kKeys[] = {
    {"Index", Kind::Integer},
    {"Template", Kind::Text},
    {"Class", Kind::Text},
    {"SaveFile", Kind::Text},
    {"BagFile", Kind::Text},
    {"HintPrefix", Kind::Text},
    {"NameTextId", Kind::Text},
    {"Music", Kind::Text},
    {"EnterMilestone", Kind::Integer},
    {"PanelMilestones", Kind::Milestones},
    {"PopMilestones", Kind::Milestones},
    {"Next", Kind::Integer},
    {"Des", Kind::Text, true},
};

const char* KindText(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "must be a string";
        case Kind::Integer:
            return "must be an integer";
        case Kind::Milestones:
            return "must be an array of {\"Name\": string, \"Level\": integer}";
    }
    return "";
}

bool IsMilestones(const Json& value) {
    if (!value.is_array())
        return false;
    for (const Json& m : value) {
        // The size test refuses extra keys inside a milestone. An empty array passes, which is how
        // a row states that it has no milestones.
        if (!m.is_object() || m.size() != 2 || !m.contains("Name") || !m["Name"].is_string() ||
            !m.contains("Level") || !m["Level"].is_number_integer())
            return false;
    }
    return true;
}

bool HasKind(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.is_string();
        case Kind::Integer:
            return value.is_number_integer();
        case Kind::Milestones:
            return IsMilestones(value);
    }
    return false;
}

std::vector<ChapterMilestone> Milestones(const Json& value) {
    std::vector<ChapterMilestone> out;
    for (const Json& m : value) out.push_back({m["Name"].get<std::string>(), m["Level"].get<int>()});
    return out;
}

// Call this only for a row that passed the key checks in Read: indexing a const JSON object by a
// key it lacks is undefined behaviour. That is why the optional "Des" is tested first.
ChapterRow RowOf(const Json& row) {
    ChapterRow r;
    r.Index = row["Index"].get<int>();
    r.Template = row["Template"].get<std::string>();
    r.Class = row["Class"].get<std::string>();
    r.SaveFile = row["SaveFile"].get<std::string>();
    r.BagFile = row["BagFile"].get<std::string>();
    r.HintPrefix = row["HintPrefix"].get<std::string>();
    r.NameTextId = row["NameTextId"].get<std::string>();
    r.Music = row["Music"].get<std::string>();
    r.EnterMilestone = row["EnterMilestone"].get<int>();
    r.PanelMilestones = Milestones(row["PanelMilestones"]);
    r.PopMilestones = Milestones(row["PopMilestones"]);
    r.Next = row["Next"].get<int>();
    if (row.contains("Des"))
        r.Des = row["Des"].get<std::string>();
    return r;
}

struct State {
    std::vector<ChapterRow> rows;
    int generation = 0;
};

// The built-in table is read on the first call from any accessor. If it is unusable the error is
// logged and the rows stay empty, so Count() gives 0 and Find() gives null.
State& Current() {
    static State state = [] {
        State s;
        Problems problems;
        if (std::optional<std::vector<ChapterRow>> rows =
                ChapterTable::Read(ChapterTable::BuiltText(), problems))
            s.rows = std::move(*rows);
        else
            engine::Log::Error("the chapter table built into the game is unusable: " +
                               ChapterTable::Describe(problems));
        return s;
    }();
    return state;
}

}  // namespace

int ChapterRow::HintNumber() const {
    // Six digits at most keep the number under 1,000,000, well inside an int. 0 stands for no
    // usable number, and a prefix made of zeros gives it too.
    if (HintPrefix.empty() || HintPrefix.size() > 6)
        return 0;
    int number = 0;
    for (char c : HintPrefix) {
        if (c < '0' || c > '9')
            return 0;
        // For "102" the value goes 1, 10, 102.
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<std::vector<ChapterRow>> ChapterTable::Read(std::string_view text, Problems& problems) {
    // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problems.emplace_back("", "not valid JSON");
        return std::nullopt;
    }
    if (!json.is_object() || json.size() != 1 || !json.contains("chapters") || !json["chapters"].is_array()) {
        problems.emplace_back("", "must be an object with one key \"chapters\" holding an array of rows");
        return std::nullopt;
    }
    // The caller's list may already hold entries, so success is judged by whether this call added
    // more.
    const std::size_t before = problems.size();
    const Json& rows = json["chapters"];
    std::vector<ChapterRow> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = "chapters[" + std::to_string(i) + "]";
        const Json& row = rows[i];
        if (!row.is_object()) {
            problems.emplace_back(at, "must be an object");
            continue;
        }
        // A bad key does not end the checks, so one run reports every key problem in the row.
        bool good = true;
        for (const Key& key : kKeys) {
            auto found = row.find(key.name);
            if (found == row.end()) {
                if (!key.optional) {
                    problems.emplace_back(at + "." + key.name, "missing");
                    good = false;
                }
            } else if (!HasKind(*found, key.kind)) {
                problems.emplace_back(at + "." + key.name, KindText(key.kind));
                good = false;
            }
        }
        for (auto it = row.begin(); it != row.end(); ++it) {
            bool known = false;
            for (const Key& key : kKeys) known = known || it.key() == key.name;
            if (!known) {
                problems.emplace_back(at + "." + it.key(),
                                      "is not a key of this table (keys are case-sensitive)");
                good = false;
            }
        }
        if (!good)
            continue;
        ChapterRow parsed = RowOf(row);
        // The index is the MissionName value and the position in every per-chapter list.
        if (parsed.Index != static_cast<int>(i)) {
            bool twice = false;
            for (const ChapterRow& earlier : out) twice = twice || earlier.Index == parsed.Index;
            problems.emplace_back(
                at + ".Index", twice
                                   ? "index " + std::to_string(parsed.Index) + " is used twice"
                                   : "is " + std::to_string(parsed.Index) + "; rows must be in index order " +
                                         "from 0, so this row's index is " + std::to_string(i));
        }
        // A row with a wrong index is still kept, so that later rows can be compared with it; the
        // recorded problem already makes the whole read fail.
        out.push_back(std::move(parsed));
    }
    // One problem anywhere rejects the whole table. An empty "chapters" array is no problem and
    // gives an empty table, which differs from nullopt.
    if (problems.size() != before)
        return std::nullopt;
    return out;
}

std::string ChapterTable::Describe(const Problems& problems) {
    std::string text;
    for (const auto& [field, message] : problems) {
        if (!text.empty())
            text += "; ";
        // A problem with the document as a whole has an empty field and shows its message alone;
        // others read like "chapters[2].Music: missing".
        text += field.empty() ? message : field + ": " + message;
    }
    return text;
}

const std::vector<ChapterRow>& ChapterTable::Rows() {
    return Current().rows;
}

int ChapterTable::Count() {
    return static_cast<int>(Rows().size());
}

// Looks up by position, which equals the row's Index because Read enforces that order; rows handed
// to Use must keep it too. The pointer refers into the current table, so do not hold it across Use
// or UseBuilt.
const ChapterRow* ChapterTable::Find(int index) {
    const std::vector<ChapterRow>& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

// Returns the first match in index order. Read does not require template names to be unique.
const ChapterRow* ChapterTable::FindByTemplate(std::string_view templateName) {
    for (const ChapterRow& row : Rows()) {
        if (row.Template == templateName)
            return &row;
    }
    return nullptr;
}

int ChapterTable::Generation() {
    return Current().generation;
}

void ChapterTable::Use(std::vector<ChapterRow> rows) {
    State& state = Current();
    state.rows = std::move(rows);
    // The count rises on each replacement, even by equal rows, so code that keeps data derived
    // from the table can compare Generation() and rebuild.
    ++state.generation;
}

void ChapterTable::UseBuilt() {
    Problems problems;
    std::optional<std::vector<ChapterRow>> rows = Read(BuiltText(), problems);
    // If the built-in text cannot be read, the table becomes empty; rows set by an earlier Use do
    // not stay.
    Use(rows ? std::move(*rows) : std::vector<ChapterRow>{});
}

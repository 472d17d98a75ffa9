// The declarations of the saved files and their readers; see SaveFiles.h.
#include "game/data/SaveFiles.h"

#include "game/data/ChapterTable.h"
#include "game/data/SaveJson.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

namespace {

// Keeps the list of known save files with the form each must have, checks texts against those
// forms, and packs several files into one journal text and back. The list is built from the
// chapter table and kept until the table's generation changes; a lookup by name finds a file's
// form, and the form picks the reader that judges its text. Reading a journal joins the two: an
// entry counts only when its name is declared for whole steps and its text passes that reader.
constexpr const char* kSettingDamaged = "设置存档损坏！";
constexpr const char* kMissionDamaged = "关卡存档损坏！";
constexpr const char* kBagDamaged = "道具存档信息损坏！";
constexpr const char* kOtherDamaged = "存档损坏！";

std::vector<SaveFileKind> Declare() {
    using Form = SaveFileKind::Form;
    std::vector<SaveFileKind> files;
    // The IDs "3000", "3001" and "3002" repeat GameDataManager's damaged-text constants, so change
    // both places together.
    files.push_back({"Setting", Form::Dictionary, kSettingDamaged, "3000", true});
    for (const ChapterRow& chapter : ChapterTable::Rows()) {
        files.push_back({chapter.SaveFile, Form::Dictionary, kMissionDamaged, "3001", true, true});
        files.push_back({chapter.BagFile, Form::List, kBagDamaged, "3002", true, true});
    }
    // Written with the store's steps (GameDataManager::kStepFiles), so a journal may hold it.
    files.push_back({"GameTips", Form::List, kOtherDamaged, SaveFiles::kOtherDamagedTextId, true});
    files.push_back({"IAPSetting", Form::TextObject, kOtherDamaged, SaveFiles::kOtherDamagedTextId, false});
    files.push_back({"ChannelSdkSandbox.json", Form::PendingOrders, kOtherDamaged,
                     SaveFiles::kOtherDamagedTextId, false});
    return files;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The strict > keeps the subtraction from wrapping and demands something before the ending:
    // "Mission1Bag" matches, a bare "Bag" does not.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

const std::vector<SaveFileKind>& SaveFiles::All() {
    static std::vector<SaveFileKind> files;
    static int generation = -1;  // the chapter table's rows the list was made from
    if (generation != ChapterTable::Generation()) {
        // Assigning here invalidates references and pointers into the old rows.
        files = Declare();
        generation = ChapterTable::Generation();
    }
    return files;
}

// The pointer leads into the list of All(), so use it at once; a changed chapter table makes the
// next call replace the rows.
const SaveFileKind* SaveFiles::Find(std::string_view name) {
    for (const SaveFileKind& kind : All()) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

// Unlike Find, this has an answer for undeclared names, judged by their ending, and returns a copy
// that outlives a rebuild of the list.
SaveFileKind SaveFiles::Describe(std::string_view name) {
    if (const SaveFileKind* kind = Find(name)) {
        return *kind;
    }
    if (EndsWith(name, "Bag")) {
        return {std::string(name), SaveFileKind::Form::List, kBagDamaged, "3002", false, true};
    }
    return {std::string(name), SaveFileKind::Form::Dictionary, kMissionDamaged, "3001", false, true};
}

bool SaveFiles::IsBlank(std::string_view text) {
    return SaveJson::IsBlank(text);
}

bool SaveFiles::Accepts(const SaveFileKind& kind, std::string_view text, std::string* error,
                        std::string* unpaired) {
    // Blank counts as acceptable whatever the form, so a caller that needs content must test
    // IsBlank itself, as ReadJournal does.
    if (SaveJson::IsBlank(text)) {
        return true;
    }
    switch (kind.form) {
        case SaveFileKind::Form::Dictionary:
            return SerializationDictionary<std::string, std::string>::ReadMap(text, error, unpaired)
                .has_value();
        case SaveFileKind::Form::List:
            return SerializationList<std::string>::ReadList(text, error).has_value();
        case SaveFileKind::Form::TextObject: {
            std::optional<nlohmann::json> json = SaveJson::ParseObject(text, error);
            // Exactly kMaxItems keys still pass; one more is refused.
            if (json && json->size() > SaveJson::kMaxItems) {
                SaveJson::SetError(error, "more than " + std::to_string(SaveJson::kMaxItems) + " keys");
                return false;
            }
            return json.has_value();
        }
        case SaveFileKind::Form::PendingOrders: {
            std::optional<nlohmann::json> json = SaveJson::ParseObject(text, error);
            if (!json) {
                return false;
            }
            // Only the presence, type and length of the list are checked; the orders themselves
            // are not looked at.
            auto orders = json->find("pending");
            if (orders == json->end() || !orders->is_array()) {
                SaveJson::SetError(error, "member \"pending\" is missing or not a list");
                return false;
            }
            if (orders->size() > SaveJson::kMaxItems) {
                SaveJson::SetError(error, "more than " + std::to_string(SaveJson::kMaxItems) + " orders");
                return false;
            }
            return true;
        }
    }
    return false;
}

std::string SaveFiles::WriteJournal(const JournalEntries& files) {
    nlohmann::json entries = nlohmann::json::array();
    // Each file becomes a two-string array, giving
    // {"files":[["Setting","..."],["Mission1","..."]]}; the save text is stored as a string, not
    // as nested JSON.
    for (const auto& [name, text] : files) entries.push_back({name, text});
    return SaveJson::Dump(nlohmann::json{{"files", std::move(entries)}});
}

// All or nothing: one bad entry rejects the whole journal, so a caller never gets part of a step.
// An empty "files" list gives an empty result, not none.
std::optional<SaveFiles::JournalEntries> SaveFiles::ReadJournal(std::string_view text, std::string* error) {
    std::optional<nlohmann::json> json = SaveJson::ParseObject(text, error);
    if (!json) {
        return std::nullopt;
    }
    auto files = json->find("files");
    if (files == json->end() || !files->is_array()) {
        SaveJson::SetError(error, "member \"files\" is missing or not a list");
        return std::nullopt;
    }
    JournalEntries entries;
    for (const nlohmann::json& entry : *files) {
        // The type and size tests must come first, because indexing a const JSON value that is no
        // array or is too short is not allowed.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            SaveJson::SetError(error, "an entry is not a name and a text");
            return std::nullopt;
        }
        std::string name = entry[0].get<std::string>();
        std::string body = entry[1].get<std::string>();
        const SaveFileKind* kind = Find(name);
        if (kind == nullptr || !kind->inWholeSteps) {
            SaveJson::SetError(error, "\"" + name + "\" is not a file of the whole steps");
            return std::nullopt;
        }
        // This reason stands when the body is blank, since || then skips Accepts and nothing
        // overwrites it.
        std::string why = "the text is empty";
        if (IsBlank(body) || !Accepts(*kind, body, &why)) {
            SaveJson::SetError(error, "the text for \"" + name + "\" is damaged (" + why + ")");
            return std::nullopt;
        }
        entries.emplace_back(std::move(name), std::move(body));
    }
    return entries;
}

// Save files for automation scripts; see AutomationSaves.h.
#include "game/core/AutomationSaves.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "game/core/NotificationCenter.h"
#include "game/data/ChapterTable.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveFiles.h"
#include "game/data/SaveJson.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

namespace {

using Form = SaveFileKind::Form;

// A declared file, or a test chapter's own files once it is open (--test-chapter).
std::optional<SaveFileKind> KindOf(const std::string& file) {
    // A declared file is looked up first, so the open chapter's names only matter for files Find
    // does not know.
    if (const SaveFileKind* kind = SaveFiles::Find(file))
        return *kind;
    const std::string& chapter = GameDataManager::m_MissionFileName;
    // The emptiness test matters before a chapter is open: without it an empty file name would
    // equal the empty chapter name and be described as a save file.
    if (!chapter.empty() && (file == chapter || file == GameDataManager::m_BagFileName))
        return SaveFiles::Describe(file);
    return std::nullopt;
}

bool IsChapterFile(const std::string& file) {
    // Both tests are needed: the form shuts out a chapter's list files, and ofChapter shuts out
    // key/value files that belong to no chapter.
    const std::optional<SaveFileKind> kind = KindOf(file);
    return kind && kind->ofChapter && kind->form == Form::Dictionary;
}

// "Setting, Mission1 to Mission5": the key/value files, for a refusal.
std::string KeyValueFiles() {
    const std::vector<ChapterRow>& chapters = ChapterTable::Rows();
    std::string text = GameDataManager::kSettingFileName;
    // With no chapters the text is just the settings name; with one it ends at that chapter, as in
    // "Setting, Mission1", without a range.
    if (!chapters.empty())
        text += ", " + chapters.front().SaveFile +
                (chapters.size() > 1 ? " to " + chapters.back().SaveFile : std::string());
    return text;
}

// A JSON string comes back without its quotes, so the string "5" and the number 5 both read as 5;
// other values are given as JSON text.
std::string AsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : SaveJson::Dump(value);
}

}  // namespace

bool AutomationSaves::IsListFile(const std::string& file) {
    const std::optional<SaveFileKind> kind = KindOf(file);
    // A name KindOf does not know counts as no list, so Set refuses it later, at the chapter test.
    return kind && (kind->form == Form::List || kind->form == Form::PendingOrders);
}

engine::SavedFile AutomationSaves::Read(const std::string& file) {
    // A step of this frame lands first, as it would at the frame's end.
    GameDataManager::CommitStep();
    engine::SavedFile out;
    // Filled in before the early returns, so it also holds for a missing or damaged file.
    out.isList = IsListFile(file);
    const FileReadResult read = FileManager::TryReadFile(file);
    if (read.status == FileReadResult::Status::Missing)
        return out;
    if (read.status != FileReadResult::Status::Ok) {
        out.status = engine::SavedFile::Status::Damaged;
        out.error = "cannot read it: " + read.error;
        return out;
    }
    // The file's own reader decides, as the game's would (a member twice, unequal keys and values).
    const SaveFileKind kind = KindOf(file).value_or(SaveFiles::Describe(file));
    std::string error;
    std::string unpaired;
    // Accepts can pass a file and still report unpaired keys and values; either finding marks it
    // Damaged, which keeps Set from rewriting it.
    if (!SaveFiles::Accepts(kind, read.text, &error, &unpaired) || !unpaired.empty()) {
        out.status = engine::SavedFile::Status::Damaged;
        out.error = error.empty() ? unpaired : error;
        return out;
    }
    out.status = engine::SavedFile::Status::Ok;
    // A blank file is Ok with no items and no values, not damaged.
    if (SaveJson::IsBlank(read.text))
        return out;
    switch (kind.form) {
        case Form::List:
            out.items =
                SerializationList<std::string>::ReadList(read.text).value_or(std::vector<std::string>{});
            break;
        case Form::PendingOrders:
            if (auto json = SaveJson::ParseObject(read.text, nullptr)) {
                // Without a "pending" entry, operator[] on the parsed object adds a null, and
                // looping over null yields no items.
                for (const nlohmann::json& order : (*json)["pending"]) out.items.push_back(AsText(order));
            }
            break;
        case Form::TextObject:
            // The purchase settings are the map itself, without the keys/values wrapper (read by key).
            if (auto json = SaveJson::ParseObject(read.text, nullptr)) {
                for (auto it = json->begin(); it != json->end(); ++it)
                    out.values.emplace_back(it.key(), AsText(it.value()));
            }
            break;
        case Form::Dictionary:
            if (auto map = SerializationDictionary<std::string, std::string>::ReadMap(read.text)) {
                for (const auto& [key, value] : *map) out.values.emplace_back(key, value);
            }
            break;
    }
    return out;
}

bool AutomationSaves::Set(const std::string& file, const std::string& key, const std::string& value,
                          std::string& error) {
    if (IsListFile(file)) {
        error = file + " is a list file; set-saved writes keys of key/value files";
        return false;
    }
    if (file == GameDataManager::kSettingFileName) {
        // Compared before the save, since afterwards the stored value would already match. With
        // "3" stored, setting "3" announces nothing and "5" does; a missing Gold reads as empty,
        // so even "0" counts as a change.
        const bool goldChanged = key == "Gold" && GameDataManager::GetSetttingData(key, "") != value;
        GameDataManager::SaveSetting(key, value);
        if (goldChanged)
            NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
        return true;
    }
    if (!IsChapterFile(file)) {
        error = file + " is not a key/value save file of the game (" + KeyValueFiles() + ")";
        return false;
    }
    // The loaded chapter is changed through the store, so its values in memory and its file do not
    // drift apart.
    if (GameDataManager::HasMissionData() && GameDataManager::m_MissionFileName == file) {
        GameDataManager::SaveMissionData(key, value);
        return true;
    }
    // A chapter not on screen: its file, rewritten in the store's own form.
    const engine::SavedFile current = Read(file);
    // The write below replaces the whole file, so pairs that could not be read would be lost.
    if (current.status == engine::SavedFile::Status::Damaged) {
        error = file + " is damaged (" + current.error + "); it is left as it is";
        return false;
    }
    StringMap map;
    // The old pairs go in first and the new one last: A=1, B=2 with B set to 3 is written as A=1,
    // B=3.
    for (const auto& [k, v] : current.values) map.Set(k, v);
    map.Set(key, value);
    if (!FileManager::WriteFile(file, SerializationDictionary<std::string, std::string>::WriteMap(map))) {
        error = "cannot write " + file + " (see the log)";
        return false;
    }
    return true;
}

void AutomationSaves::Install(engine::AutomationHooks& hooks) {
    hooks.readSaved = &AutomationSaves::Read;
    hooks.setSaved = &AutomationSaves::Set;
    // Calling this hook only arms the kill; the process ends when BeforeCommit is next invoked,
    // ahead of the write.
    hooks.killAtNextSave = [] {
        GameDataManager::BeforeCommit = [] {
            engine::Log::Info("script: killed as the changes were about to be written");
            // _Exit flushes no stdio buffers and runs no destructors or exit handlers, so buffered
            // output has to be pushed out first.
            std::fflush(nullptr);
            std::_Exit(0);
        };
    };
}

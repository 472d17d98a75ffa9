// Save files for automation scripts; see AutomationSaves.h.
#include "game/core/AutomationSaves.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "game/core/NotificationCenter.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveJson.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

namespace {

constexpr const char* kHintsFile = "GameTips";
constexpr const char* kPurchaseFile = "IAPSetting";

bool IsChapterFile(const std::string& file) {
    for (int i = 0; i < GameDataManager::kMissionCount; ++i) {
        if (file == GameDataManager::MissionFileName(i))
            return true;
    }
    // A test chapter's files count once it is open (--test-chapter).
    return !file.empty() && file == GameDataManager::m_MissionFileName;
}

std::string AsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : SaveJson::Dump(value);
}

}  // namespace

bool AutomationSaves::IsListFile(const std::string& file) {
    if (file == kHintsFile)
        return true;
    const std::string suffix = GameDataManager::kBagFileSuffix;
    return file.size() > suffix.size() &&
           file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           IsChapterFile(file.substr(0, file.size() - suffix.size()));
}

engine::SavedFile AutomationSaves::Read(const std::string& file) {
    // A step of this frame lands first, as it would at the frame's end.
    GameDataManager::CommitStep();
    engine::SavedFile out;
    out.isList = IsListFile(file);
    const FileReadResult read = FileManager::TryReadFile(file);
    if (read.status == FileReadResult::Status::Missing)
        return out;
    if (read.status == FileReadResult::Status::Failed) {
        out.status = engine::SavedFile::Status::Damaged;
        out.error = "cannot read it: " + read.error;
        return out;
    }
    std::string error;
    out.status = engine::SavedFile::Status::Ok;
    if (out.isList) {
        if (auto items = SerializationList<std::string>::ReadList(read.text, &error))
            out.items = std::move(*items);
        else
            out.status = engine::SavedFile::Status::Damaged;
    } else if (file == kPurchaseFile) {
        // The purchase settings are the map itself, without the keys/values wrapper (read by key).
        if (SaveJson::IsBlank(read.text))
            return out;
        if (auto json = SaveJson::ParseObject(read.text, &error)) {
            for (auto it = json->begin(); it != json->end(); ++it)
                out.values.emplace_back(it.key(), AsText(it.value()));
        } else {
            out.status = engine::SavedFile::Status::Damaged;
        }
    } else if (auto map = SerializationDictionary<std::string, std::string>::ReadMap(read.text, &error)) {
        for (const auto& [key, value] : *map) out.values.emplace_back(key, value);
    } else {
        out.status = engine::SavedFile::Status::Damaged;
    }
    if (out.status == engine::SavedFile::Status::Damaged)
        out.error = error;
    return out;
}

bool AutomationSaves::Set(const std::string& file, const std::string& key, const std::string& value,
                          std::string& error) {
    if (IsListFile(file)) {
        error = file + " is a list file; set-saved writes keys of key/value files";
        return false;
    }
    if (file == GameDataManager::kSettingFileName) {
        const bool goldChanged = key == "Gold" && GameDataManager::GetSetttingData(key, "") != value;
        GameDataManager::SaveSetting(key, value);
        if (goldChanged)
            NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
        return true;
    }
    if (!IsChapterFile(file)) {
        error = file + " is not a key/value save file of the game (Setting, Mission1 to Mission5)";
        return false;
    }
    if (GameDataManager::HasMissionData() && GameDataManager::m_MissionFileName == file) {
        GameDataManager::SaveMissionData(key, value);
        return true;
    }
    // A chapter not on screen: its file, rewritten in the store's own form.
    const engine::SavedFile current = Read(file);
    if (current.status == engine::SavedFile::Status::Damaged) {
        error = file + " is damaged (" + current.error + "); it is left as it is";
        return false;
    }
    StringMap map;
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
    hooks.killAtNextSave = [] {
        GameDataManager::BeforeCommit = [] {
            engine::Log::Info("script: killed as the changes were about to be written");
            std::fflush(nullptr);
            std::_Exit(0);
        };
    };
}

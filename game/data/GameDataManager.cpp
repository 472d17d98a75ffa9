// The save store; see GameDataManager.h. Damaged save files are kept aside under a ".damaged"
// name before anything can overwrite them, and play goes on with empty data.
#include "game/data/GameDataManager.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"
#include "game/data/FileManager.h"
#include "game/data/GameDatas.h"
#include "game/data/SaveText.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

namespace {

constexpr const char* kSettingDamaged = "设置存档损坏！";
constexpr const char* kMissionDamaged = "关卡存档损坏！";
constexpr const char* kBagDamaged = "道具存档信息损坏！";

using Log = engine::Log;

// Logs the notice, moves the file out of the way of the next write, tells the player.
void ReportDamaged(const std::string& fileName, const char* message, const std::string& error) {
    Log::Error(std::string(message) + error);
    std::string kept = FileManager::KeepAside(FileManager::PathOf(fileName));
    if (!kept.empty()) {
        Log::Warning("damaged save file \"" + fileName + "\" kept as \"" + kept + "\"");
    }
    if (GameDataManager::FloatingTextShower) {
        GameDataManager::FloatingTextShower(message);
    }
}

// Reads one save file with the given parse; missing or blank gives an empty value silently.
template <class T, class Parse>
T LoadSave(const std::string& fileName, const char* damagedMessage, Parse parse) {
    if (FileManager::PathOf(fileName).empty()) {
        Log::Error("cannot read save file \"" + fileName + "\": persistent-data folder not set or bad name");
        return T{};
    }
    FileReadResult read = FileManager::TryReadFile(fileName);
    if (read.status == FileReadResult::Status::Missing) {
        return T{};
    }
    if (read.status == FileReadResult::Status::Failed) {
        ReportDamaged(fileName, damagedMessage, read.error);
        return T{};
    }
    std::string error;
    std::optional<T> value = parse(read.text, &error);
    if (!value) {
        ReportDamaged(fileName, damagedMessage, error);
        return T{};
    }
    return std::move(*value);
}

// The rows of one table; no rows (logged) when it cannot be had.
std::vector<GameData> ReadTable(const std::string& tableName) {
    std::optional<std::vector<GameData>> rows = GameDataManager::ReadTableRows(tableName);
    if (!rows) {
        Log::Error("table \"" + tableName + "\" stays empty");
        return {};
    }
    return std::move(*rows);
}

// Rows keyed by column 0. A short row or a repeated key is a content error: logged, row skipped,
// the rest of the table still loads.
template <class Value, class MakeValue>
std::unordered_map<std::string, Value> KeyedRows(const std::string& tableName, std::size_t minColumns,
                                                 MakeValue makeValue) {
    std::unordered_map<std::string, Value> dic;
    std::vector<GameData> rows = ReadTable(tableName);
    dic.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string>& texts = rows[i].Texts;
        if (texts.size() < minColumns) {
            Log::Error("table \"" + tableName + "\" row " + std::to_string(i) + " has " +
                       std::to_string(texts.size()) + " columns, needs " + std::to_string(minColumns) +
                       "; row skipped");
            continue;
        }
        std::string key = texts[0];
        if (dic.count(key) != 0) {
            Log::Error("table \"" + tableName + "\" lists \"" + key + "\" twice; row " + std::to_string(i) +
                       " skipped");
            continue;
        }
        dic.emplace(std::move(key), makeValue(std::move(texts)));
    }
    return dic;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t semi = text.find(';', start);
        if (semi == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, semi - start));
        start = semi + 1;
    }
}

int StrictIntSetting(const std::string& key, int defaultValue) {
    const std::string* text = GameDataManager::m_SettingDic.Find(key);
    if (text == nullptr) {
        return defaultValue;
    }
    return SaveText::ParseInt(*text).value_or(defaultValue);
}

bool TrueSetting(const std::string& key, bool defaultValue) {
    return GameDataManager::GetSetttingData(key, SaveText::FromBool(defaultValue)) == "True";
}

}  // namespace

// ---------------------------------------------------------------- start-up and tables

void GameDataManager::Init() {
    InitSettingData();
    InitBagItemDic();
    InitChatsData();
    if (HintAndSkipTablesLoader) {
        HintAndSkipTablesLoader();
    } else {
        Log::Warning("hint and skip tables not loaded: GameDataManager::HintAndSkipTablesLoader is not set");
    }
}

void GameDataManager::InitSettingData() {
    m_SettingDic = LoadSave<StringMap>(
        kSettingFileName, kSettingDamaged, [](const std::string& text, std::string* error) {
            return SerializationDictionary<std::string, std::string>::ReadMap(text, error);
        });
    s_SettingsLoaded = true;
}

void GameDataManager::InitBagItemDic() {
    m_BagItemDic = KeyedRows<std::vector<std::string>>("BagItems", 4,
                                                       [](std::vector<std::string> texts) { return texts; });
}

void GameDataManager::InitChatsData() {
    m_ChatParagraphDic = KeyedRows<std::vector<std::string>>(
        "Chats", 2, [](std::vector<std::string> texts) { return SplitLines(texts[1]); });
}

void GameDataManager::InitChatsManData(std::unordered_map<std::string, int> map) {
    m_ChatManDic = std::move(map);
}

std::optional<std::vector<GameData>> GameDataManager::ReadTableRows(const std::string& tableName,
                                                                    const char* kind) {
    const std::string table = std::string(kind) + " \"" + tableName + "\"";
    if (!TableReader) {
        Log::Error(table + " not loaded: no table reader set");
        return std::nullopt;
    }
    std::optional<std::string> text = TableReader(tableName);
    if (!text) {
        Log::Error(table + " is missing from the gamedatas bundle");
        return std::nullopt;
    }
    std::string error;
    std::optional<GameDatas> datas = GameDatas::Parse(*text, &error);
    if (!datas) {
        Log::Error(table + " is damaged (" + error + ")");
        return std::nullopt;
    }
    return std::move(datas->Infos);
}

std::optional<ItemInfo> GameDataManager::GetItemInfo(const std::string& ItemName) {
    auto row = m_BagItemDic.find(ItemName);
    if (row == m_BagItemDic.end()) {
        Log::Error("没有道具:" + ItemName + "的信息");
        return std::nullopt;
    }
    const std::vector<std::string>& texts = row->second;
    ItemType type = ItemType::Normal;
    std::optional<int> typeNumber = SaveText::ParseInt(texts[2]);
    if (typeNumber && *typeNumber >= static_cast<int>(ItemType::Normal) &&
        *typeNumber <= static_cast<int>(ItemType::Split)) {
        type = static_cast<ItemType>(*typeNumber);
    } else {
        Log::Error("table \"BagItems\": item \"" + ItemName + "\" has the bad type \"" + texts[2] +
                   "\"; taken as Normal");
    }
    SpriteHandle sprite = SpriteLoader ? SpriteLoader(texts[1]) : nullptr;
    SpriteHandle bigSprite = (SpriteLoader && !texts[3].empty()) ? SpriteLoader(texts[3]) : nullptr;
    ItemInfo info(ItemName, std::move(sprite), type, std::move(bigSprite));
    info.m_SpriteName = texts[1];
    info.m_BigSpriteName = texts[3];
    return info;
}

// ---------------------------------------------------------------- settings

std::string GameDataManager::GetSetttingData(const std::string& Key, const std::string& defaultValue) {
    const std::string* text = m_SettingDic.Find(Key);
    return text == nullptr ? defaultValue : *text;
}

std::string GameDataManager::GetSetttingData(const std::string& Key, const char* defaultValue) {
    return GetSetttingData(Key, std::string(defaultValue == nullptr ? "" : defaultValue));
}

bool GameDataManager::GetSetttingData(const std::string& Key, bool defaultValue) {
    const std::string* text = m_SettingDic.Find(Key);
    return text == nullptr ? defaultValue : !text->empty();
}

int GameDataManager::GetSetttingInt(const std::string& Key, int defaultValue) {
    const std::string* text = m_SettingDic.Find(Key);
    if (text == nullptr) {
        return defaultValue;
    }
    return SaveText::ParseInt(*text).value_or(0);
}

void GameDataManager::SaveSetting(const std::string& Key, const std::string& Value) {
    if (!s_SettingsLoaded) {
        // Writing before the file was read would replace it with this one key; read it first.
        InitSettingData();
    }
    m_SettingDic.Set(Key, Value);
    WriteSettings();
}

void GameDataManager::ClearSettingData() {
    m_SettingDic.clear();
}

void GameDataManager::WriteSettings() {
    FileManager::WriteFile(kSettingFileName,
                           SerializationDictionary<std::string, std::string>::WriteMap(m_SettingDic));
}

int GameDataManager::Gold() {
    return StrictIntSetting("Gold", 0);
}
void GameDataManager::SetGold(int value) {
    SaveSetting("Gold", SaveText::FromInt(value));
}
int GameDataManager::AdCount() {
    return StrictIntSetting("AdCount", 0);
}
void GameDataManager::SetAdCount(int value) {
    SaveSetting("AdCount", SaveText::FromInt(value));
}
int GameDataManager::MissionShowAdCount() {
    return StrictIntSetting("MissionShowAdCount", 0);
}
void GameDataManager::SetMissionShowAdCount(int value) {
    SaveSetting("MissionShowAdCount", SaveText::FromInt(value));
}
int GameDataManager::UnLockMitiAdCount() {
    return StrictIntSetting("UnLockMitiAdCount", 0);
}
void GameDataManager::SetUnLockMitiAdCount(int value) {
    SaveSetting("UnLockMitiAdCount", SaveText::FromInt(value));
}
int GameDataManager::Language() {
    return StrictIntSetting("Language", -1);
}
void GameDataManager::SetLanguage(int value) {
    SaveSetting("Language", SaveText::FromInt(value));
}
int GameDataManager::LastMission() {
    return StrictIntSetting("LastMission", -1);
}
void GameDataManager::SetLastMission(int value) {
    SaveSetting("LastMission", SaveText::FromInt(value));
}
bool GameDataManager::IsBuyAd() {
    return TrueSetting("BuyAd", false);
}
void GameDataManager::SetIsBuyAd(bool value) {
    SaveSetting("BuyAd", SaveText::FromBool(value));
}
bool GameDataManager::IsAppraise() {
    return TrueSetting("Appraise", false);
}
void GameDataManager::SetIsAppraise(bool value) {
    SaveSetting("Appraise", SaveText::FromBool(value));
}
bool GameDataManager::IsOpenSound() {
    return TrueSetting("OpenSound", true);
}
void GameDataManager::SetIsOpenSound(bool value) {
    SaveSetting("OpenSound", SaveText::FromBool(value));
}

// ---------------------------------------------------------------- chapter data

std::string GameDataManager::MissionFileName(int MissionIndex) {
    if (MissionIndex < 0 || MissionIndex >= kMissionCount) {
        return "";
    }
    return "Mission" + std::to_string(MissionIndex + 1);
}

void GameDataManager::GetMissionDatas(int MissionIndex) {
    std::string name = MissionFileName(MissionIndex);
    if (name.empty()) {
        Log::Error("GetMissionDatas: no chapter " + std::to_string(MissionIndex) + "; current chapter kept");
        return;
    }
    m_MissionFileName = name;
    m_BagFileName = name + kBagFileSuffix;
    InitBagData();
    InitMissionData();
}

void GameDataManager::OpenSandboxMissionData(const std::string& name) {
    m_MissionFileName = name;
    m_BagFileName = name + kBagFileSuffix;
    InitBagData();
    InitMissionData();
}

void GameDataManager::InitBagData() {
    m_BagData = LoadSave<std::vector<std::string>>(
        m_BagFileName, kBagDamaged, [](const std::string& text, std::string* error) {
            return SerializationList<std::string>::ReadList(text, error);
        });
}

void GameDataManager::InitMissionData() {
    m_MissionDic = LoadSave<StringMap>(
        m_MissionFileName, kMissionDamaged, [](const std::string& text, std::string* error) {
            return SerializationDictionary<std::string, std::string>::ReadMap(text, error);
        });
    s_MissionLoaded = true;
}

bool GameDataManager::HasMissionData() {
    return s_MissionLoaded;
}

int GameDataManager::GetMissionData(const std::string& Key, int defaultValue) {
    const std::string* text = m_MissionDic.Find(Key);
    if (text == nullptr) {
        return defaultValue;
    }
    return SaveText::ParseInt(*text).value_or(defaultValue);
}

float GameDataManager::GetMissionData(const std::string& Key, float defaultValue) {
    const std::string* text = m_MissionDic.Find(Key);
    if (text == nullptr) {
        return defaultValue;
    }
    return SaveText::ParseFloat(*text).value_or(defaultValue);
}

void GameDataManager::SaveMissionData(const std::string& Key, const std::string& value) {
    unLockCount += 1;
    m_MissionDic.Set(Key, value);
    s_MissionLoaded = true;
    WriteMission();
    if (unLockCount > 9) {
        ShowUnlockAd();
    }
}

void GameDataManager::WriteMission() {
    if (m_MissionFileName.empty()) {
        Log::Error("chapter value written before any chapter was loaded; kept in memory only");
        return;
    }
    FileManager::WriteFile(m_MissionFileName,
                           SerializationDictionary<std::string, std::string>::WriteMap(m_MissionDic));
}

int GameDataManager::ChapterIndex() {
    return GetMissionData("Chapter", 1);
}

void GameDataManager::SetChapterIndex(int value) {
    SaveMissionData("Chapter", SaveText::FromInt(value));
}

void GameDataManager::SaveOperationData(const std::string& Key) {
    SaveMissionData(Key, "1");
}

bool GameDataManager::GetOpreationData(const std::string& Key) {
    if (!s_MissionLoaded) {
        return false;
    }
    const std::string* text = m_MissionDic.Find(Key);
    return text != nullptr && *text == "1";
}

void GameDataManager::ClearMissionData() {
    m_MissionDic.clear();
    s_MissionLoaded = true;
}

void GameDataManager::ClearMissionProgress() {
    // Values first: a bag list left over by a failed second write is cleared again next time,
    // while an emptied bag beside kept values would lose the items of taken pick-ups.
    m_MissionDic.clear();
    s_MissionLoaded = true;
    WriteMission();
    m_BagData.clear();
    WriteBag();
}

void GameDataManager::ClearMissionDatas(int MissionIndex) {
    std::string name = MissionFileName(MissionIndex);
    if (name.empty()) {
        Log::Error("ClearMissionDatas: no chapter " + std::to_string(MissionIndex));
        return;
    }
    FileManager::DeleteFile(name);
    FileManager::DeleteFile(name + kBagFileSuffix);
}

void GameDataManager::ShowUnlockAd() {
    // No unlock advertisement is shown; the counter is read so a future one has its budget.
    (void)UnLockMitiAdCount();
}

// ---------------------------------------------------------------- bag data

void GameDataManager::SaveGetBagData(const std::string& Key) {
    m_BagData.push_back(Key);
    WriteBag();
}

void GameDataManager::SaveUseBagData(const std::string& Key) {
    auto it = std::find(m_BagData.begin(), m_BagData.end(), Key);
    if (it != m_BagData.end()) {
        m_BagData.erase(it);
    }
    WriteBag();
}

void GameDataManager::WriteBag() {
    if (m_BagFileName.empty()) {
        Log::Error("bag changed before any chapter was loaded; kept in memory only");
        return;
    }
    FileManager::WriteFile(m_BagFileName, SerializationList<std::string>::WriteList(m_BagData));
}

// ---------------------------------------------------------------- tests

void GameDataManager::ResetAll() {
    m_SettingDic.clear();
    m_MissionDic.clear();
    m_BagData.clear();
    m_BagItemDic.clear();
    m_ChatParagraphDic.clear();
    m_ChatManDic.clear();
    m_MissionFileName.clear();
    m_BagFileName.clear();
    IsShowBuyOne = false;
    ServerBackInfo = false;
    IsShowAd = true;
    ServerTime = 0;
    unLockCount = 0;
    s_SettingsLoaded = false;
    s_MissionLoaded = false;
}

// The save store; see GameDataManager.h. Damaged save files are kept aside under a ".damaged"
// name before anything can overwrite them, and play goes on with the last good copy or empty data.
#include "game/data/GameDataManager.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/platform/Log.h"
#include "game/data/ChapterTable.h"
#include "game/data/FileManager.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDatas.h"
#include "game/data/SaveFiles.h"
#include "game/data/SaveJson.h"
#include "game/data/SaveText.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

namespace {

using Log = engine::Log;

// What the whole-step writer and the damage handling remember during one run.
struct RunState {
    std::vector<std::string> dirty;   // files changed since the last commit, in change order
    std::vector<std::string> retry;   // files whose last write failed; retried with the next change
    bool journalLeft = false;         // a journal of a commit that did not fully land is on disk
    bool journalChecked = false;      // the journal of an earlier run was looked at
    std::set<std::string> leftAlone;  // there but unreadable: not read, not written this run
    std::set<std::string> knownGood;  // on disk and accepted by its reader (read or written this run)
    std::vector<std::string> queuedNotices;
    bool saveFailedShown = false;
    bool unreadableShown = false;
    std::set<std::string> shutChapters;  // chapters not opened this run, told once each
    std::set<std::string> lost;          // damaged with no good copy this run (the damaged text is kept)
    std::vector<std::function<void()>> whenSaved;  // run once the pending changes landed
    bool keptFromDisk = false;  // a change to a left-alone file was dropped: nothing counts as saved
    std::map<std::string, std::string> stepTexts;  // other owners' files (kStepFiles), latest text
};

// Held in a function-local static so it exists at first use; ResetAll assigns a fresh RunState to
// start a new run.
RunState& Run() {
    static RunState state;
    return state;
}

void Notice(const std::string& textId) {
    // Loading can raise notices before anything on screen can show them, so they wait in the queue
    // until then.
    if (GameDataManager::FloatingTextShower) {
        GameDataManager::FloatingTextShower(textId);
    } else {
        Run().queuedNotices.push_back(textId);
    }
}

// Keeps the order of first addition. Empty names are dropped, which lets CommitStep offer the
// chapter and bag names even when no chapter has been opened.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

// The texts a journal may name: the files its whole steps write (SaveFiles.h).
bool IsStoreFile(const std::string& name) {
    const SaveFileKind* kind = SaveFiles::Find(name);
    return kind != nullptr && kind->inWholeSteps;
}

// The current text of one of the store's files, from memory.
std::optional<std::string> TextOf(const std::string& fileName) {
    if (const auto other = Run().stepTexts.find(fileName); other != Run().stepTexts.end()) {
        return other->second;
    }
    if (fileName == GameDataManager::kSettingFileName) {
        return SerializationDictionary<std::string, std::string>::WriteMap(GameDataManager::m_SettingDic);
    }
    if (fileName == GameDataManager::m_MissionFileName) {
        return SerializationDictionary<std::string, std::string>::WriteMap(GameDataManager::m_MissionDic);
    }
    if (fileName == GameDataManager::m_BagFileName) {
        return SerializationList<std::string>::WriteList(GameDataManager::m_BagData);
    }
    return std::nullopt;
}

// Whether the file now on disk is whole and holds something: only such a file may become the last
// good copy, so a damaged or emptied file never replaces a good one.
bool IsGoodOnDisk(const std::string& fileName) {
    if (Run().knownGood.count(fileName) != 0) {
        return true;
    }
    FileReadResult read = FileManager::TryReadFile(fileName);
    return read.status == FileReadResult::Status::Ok && !SaveFiles::IsBlank(read.text) &&
           SaveFiles::Accepts(SaveFiles::Describe(fileName), read.text, nullptr);
}

void ReportLeftAlone(const std::string& fileName, const std::string& error) {
    if (!Run().leftAlone.insert(fileName).second) {
        return;  // said once this run
    }
    Log::Warning("save file \"" + fileName + "\" cannot be read (" + error +
                 "); it is left alone and this run uses defaults for it");
    // A chapter's own files: the chapter stays shut and says so itself (GetMissionDatas).
    if (!SaveFiles::Describe(fileName).ofChapter && !Run().unreadableShown) {
        Run().unreadableShown = true;
        Notice(GameDataManager::kUnreadableTextId);
    }
}

// The damaged file's last good copy when its reader accepts it; none otherwise.
std::optional<std::string> LastGoodText(const SaveFileKind& kind) {
    const std::string lastName = FileManager::LastGoodName(kind.name);
    FileReadResult last = FileManager::TryReadFile(lastName);
    if (last.status != FileReadResult::Status::Ok) {
        return std::nullopt;
    }
    std::string error;
    if (!SaveFiles::Accepts(kind, last.text, &error)) {
        Log::Warning("last good copy \"" + lastName + "\" is damaged too (" + error + ")");
        return std::nullopt;
    }
    return last.text;
}

}  // namespace

GameDataManager::SaveRead GameDataManager::ReadSaveText(const std::string& fileName) {
    if (FileManager::PathOf(fileName).empty()) {
        Log::Error("cannot read save file \"" + fileName + "\": persistent-data folder not set or bad name");
        return {};
    }
    const SaveFileKind kind = SaveFiles::Describe(fileName);
    FileReadResult read = FileManager::TryReadFile(fileName);
    if (read.status == FileReadResult::Status::Failed) {
        ReportLeftAlone(fileName, read.error);
        return {SaveRead::Status::LeftAlone, ""};
    }
    Run().leftAlone.erase(fileName);
    Run().knownGood.erase(fileName);
    if (read.status == FileReadResult::Status::Missing) {
        // A missing file never comes back from its last good copy: deleting progress stays deleted.
        return {};
    }
    std::string error = read.error;
    std::string unpaired;
    bool whole =
        read.status == FileReadResult::Status::Ok && SaveFiles::Accepts(kind, read.text, &error, &unpaired);
    std::optional<std::string> last;
    if (whole && SaveFiles::IsBlank(read.text)) {
        // The writer never leaves an empty file; with a good copy beside it, it is damage.
        last = LastGoodText(kind);
        if (!last || SaveFiles::IsBlank(*last)) {
            return {};
        }
        whole = false;
        error = "the file is empty";
    }
    if (whole) {
        Run().knownGood.insert(fileName);
        if (!unpaired.empty()) {
            // Read as pairs up to the shorter array; the whole text is kept beside it.
            Log::Error(std::string(kind.damagedMessage) + " (\"" + fileName + "\": " + unpaired + ")");
            std::string kept = FileManager::KeepAside(FileManager::PathOf(fileName), true);
            if (!kept.empty()) {
                Log::Warning("save file \"" + fileName +
                             "\" read up to its shorter list; the whole text kept as \"" + kept + "\"");
            }
            Notice(kind.damagedTextId);
        }
        return {SaveRead::Status::Ok, std::move(read.text)};
    }
    // Damaged: kept aside before anything can overwrite it, then the last good copy, written back at
    // once so the next start finds it in place.
    Log::Error(std::string(kind.damagedMessage) + " (\"" + fileName + "\": " + error + ")");
    std::string kept = FileManager::KeepAside(FileManager::PathOf(fileName));
    if (!kept.empty()) {
        Log::Warning("damaged save file \"" + fileName + "\" kept as \"" + kept + "\"");
    } else {
        // It could not be moved out of the way, so no write may replace it this run.
        Run().leftAlone.insert(fileName);
        Log::Warning("damaged save file \"" + fileName + "\" could not be kept aside; it is left alone");
    }
    Notice(kind.damagedTextId);
    if (!last) {
        last = LastGoodText(kind);
    }
    if (!last) {
        Run().lost.insert(fileName);
        return {SaveRead::Status::Lost, ""};
    }
    Log::Warning("save file \"" + fileName + "\" restored from its last good copy");
    WriteSaveText(fileName, *last);
    return {SaveRead::Status::Restored, std::move(*last)};
}

bool GameDataManager::WriteSaveText(const std::string& fileName, const std::string& text) {
    if (Run().leftAlone.count(fileName) != 0) {
        return true;  // the change stays in memory
    }
    if (IsGoodOnDisk(fileName)) {
        FileManager::KeepLastGood(fileName);
    }
    if (FileManager::WriteFile(fileName, text)) {
        Run().knownGood.insert(fileName);
        return true;
    }
    if (!Run().saveFailedShown) {
        Run().saveFailedShown = true;
        Log::Warning("saving failed; play goes on and the player was told once");
        Notice(GameDataManager::kSaveFailedTextId);
    }
    return false;
}

namespace {

// One of the store's files through the damage rules, parsed; empty when there is nothing to use.
template <class T, class Parse>
T LoadSave(const std::string& fileName, Parse parse) {
    GameDataManager::SaveRead read = GameDataManager::ReadSaveText(fileName);
    if (read.text.empty()) {
        return {};
    }
    std::optional<T> value = parse(read.text);
    return value ? std::move(*value) : T{};
}

bool WriteSaveFile(const std::string& fileName, const std::string& text) {
    return GameDataManager::WriteSaveText(fileName, text);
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
        // Later code indexes columns without checking, so minColumns must cover the highest one
        // used: 4 for "BagItems", where GetItemInfo reads texts[3], and 2 for "Chats", where
        // texts[1] is split.
        if (texts.size() < minColumns) {
            Log::Error("table \"" + tableName + "\" row " + std::to_string(i) + " has " +
                       std::to_string(texts.size()) + " columns, needs " + std::to_string(minColumns) +
                       "; row skipped");
            continue;
        }
        // Copied rather than moved, since the whole row, key column included, is handed to
        // makeValue below.
        std::string key = texts[0];
        // The first row with a key wins; later ones are skipped.
        if (dic.count(key) != 0) {
            Log::Error("table \"" + tableName + "\" lists \"" + key + "\" twice; row " + std::to_string(i) +
                       " skipped");
            continue;
        }
        dic.emplace(std::move(key), makeValue(std::move(texts)));
    }
    return dic;
}

// Splits at each semicolon and keeps empty parts: "a;b" gives "a" and "b", "a;" gives "a" and "",
// and an empty text gives one empty part.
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

// Missing text and text that ParseInt rejects both give the default, unlike GetSetttingInt, which
// gives 0 for rejected text.
int StrictIntSetting(const std::string& key, int defaultValue) {
    const std::string* text = GameDataManager::m_SettingDic.Find(key);
    if (text == nullptr) {
        return defaultValue;
    }
    return SaveText::ParseInt(*text).value_or(defaultValue);
}

// The default is turned into text so that stored and default values pass through the same
// comparison. A stored value counts as true only when it is exactly "True".
bool TrueSetting(const std::string& key, bool defaultValue) {
    return GameDataManager::GetSetttingData(key, SaveText::FromBool(defaultValue)) == "True";
}

}  // namespace

// ---------------------------------------------------------------- start-up and tables

void GameDataManager::Init() {
    InitSettingData();
    InitBagItemDic();
    InitChatsData();
    CheckChapterTable();
    if (HintAndSkipTablesLoader) {
        HintAndSkipTablesLoader();
    } else {
        Log::Warning("hint and skip tables not loaded: GameDataManager::HintAndSkipTablesLoader is not set");
    }
}

void GameDataManager::InitSettingData() {
    RecoverJournal();
    m_SettingDic = LoadSave<StringMap>(kSettingFileName, [](const std::string& text) {
        return SerializationDictionary<std::string, std::string>::ReadMap(text);
    });
    s_SettingsLoaded = true;
}

void GameDataManager::InitBagItemDic() {
    // The columns are item name, sprite name, type number and big sprite name. Rows are kept as
    // text, and GetItemInfo interprets them on request.
    m_BagItemDic = KeyedRows<std::vector<std::string>>("BagItems", 4,
                                                       [](std::vector<std::string> texts) { return texts; });
}

void GameDataManager::InitChatsData() {
    // Column 0 is the key and column 1 holds the paragraphs joined by semicolons.
    m_ChatParagraphDic = KeyedRows<std::vector<std::string>>(
        "Chats", 2, [](std::vector<std::string> texts) { return SplitLines(texts[1]); });
}

void GameDataManager::CheckChapterTable() {
    // The game runs on its compiled-in copy (needed before any bundle opens); a bundle made from
    // another table would name other files and templates, so it is reported, never half-used.
    std::optional<std::string> text = TableReader ? TableReader("Chapters") : std::nullopt;
    if (!text)
        return;  // a test's or a tool's own tables
    ChapterTable::Problems problems;
    const std::optional<std::vector<ChapterRow>> rows = ChapterTable::Read(*text, problems);
    if (!rows || *rows != ChapterTable::Rows())
        Log::Error(
            "table \"Chapters\" in the gamedatas bundle differs from the one this game was built with; "
            "the game's own is used");
}

void GameDataManager::InitChatsManData(std::unordered_map<std::string, int> map) {
    m_ChatManDic = std::move(map);
}

// nullopt means the rows could not be had: no reader, no such table, or text that does not parse,
// each logged with its own reason. A table that parses but has no rows gives an empty vector
// instead.
std::optional<std::vector<GameData>> GameDataManager::ReadTableRows(const std::string& tableName,
                                                                    const char* kind) {
    const std::string table = std::string(kind) + " \"" + tableName + "\"";
    // Calling an unset std::function would throw, so this is caught first.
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
    // Indexes up to 3 are valid here because InitBagItemDic leaves out rows with fewer than four
    // columns.
    const std::vector<std::string>& texts = row->second;
    ItemType type = ItemType::Normal;
    std::optional<int> typeNumber = SaveText::ParseInt(texts[2]);
    // The range is checked before the cast, so a number outside Normal to Split cannot become an
    // ItemType. A bad type is logged and the item is still returned, as Normal.
    if (typeNumber && *typeNumber >= static_cast<int>(ItemType::Normal) &&
        *typeNumber <= static_cast<int>(ItemType::Split)) {
        type = static_cast<ItemType>(*typeNumber);
    } else {
        Log::Error("table \"BagItems\": item \"" + ItemName + "\" has the bad type \"" + texts[2] +
                   "\"; taken as Normal");
    }
    SpriteHandle sprite = SpriteLoader ? SpriteLoader(texts[1]) : nullptr;
    // An empty fourth column means the item has no big sprite, so the loader is not asked for one.
    SpriteHandle bigSprite = (SpriteLoader && !texts[3].empty()) ? SpriteLoader(texts[3]) : nullptr;
    ItemInfo info(ItemName, std::move(sprite), type, std::move(bigSprite));
    // The names are kept beside the handles, so they are available even when no SpriteLoader is
    // set and the handles are null.
    info.m_SpriteName = texts[1];
    info.m_BigSpriteName = texts[3];
    return info;
}

// ---------------------------------------------------------------- settings

std::string GameDataManager::GetSetttingData(const std::string& Key, const std::string& defaultValue) {
    const std::string* text = m_SettingDic.Find(Key);
    return text == nullptr ? defaultValue : *text;
}

// Needed for string literals: without this overload, a const char* argument would convert to bool
// in preference to std::string and pick the overload below. A null default is read as "".
std::string GameDataManager::GetSetttingData(const std::string& Key, const char* defaultValue) {
    return GetSetttingData(Key, std::string(defaultValue == nullptr ? "" : defaultValue));
}

// Tests for the presence of text, not its meaning: any non-empty value, "False" included, gives
// true, and the default applies only when the key is absent. IsBuyAd and its neighbours compare
// the text through TrueSetting instead.
bool GameDataManager::GetSetttingData(const std::string& Key, bool defaultValue) {
    const std::string* text = m_SettingDic.Find(Key);
    return text == nullptr ? defaultValue : !text->empty();
}

// The default covers a missing key only. With a default of 5, an absent key gives 5, while stored
// text that ParseInt rejects gives 0.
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
    // Memory changes first, because the commit takes the file's text from the dictionary through
    // TextOf.
    m_SettingDic.Set(Key, Value);
    WriteSettings();
}

// Empties memory only; the file keeps its contents until a later WriteSettings or SaveSetting.
void GameDataManager::ClearSettingData() {
    m_SettingDic.clear();
}

// Marks the whole settings file as changed. It lands at once, or at the next CommitStep while
// writes are deferred.
void GameDataManager::WriteSettings() {
    WriteOrDefer(kSettingFileName);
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
int GameDataManager::TextSpeed() {
    const int speed = StrictIntSetting("TextSpeed", 1);
    return speed >= 0 && speed < kTextSpeedCount ? speed : 1;
}
void GameDataManager::SetTextSpeed(int value) {
    SaveSetting("TextSpeed", SaveText::FromInt(value));
}
float GameDataManager::TextSecondsPerCharacter() {
    constexpr float kSeconds[kTextSpeedCount] = {0.1f, 0.05f, 0.02f, 0.f};
    return kSeconds[TextSpeed()];
}
bool GameDataManager::ShowHotspots() {
    return TrueSetting("ShowHotspots", false);
}
void GameDataManager::SetShowHotspots(bool value) {
    SaveSetting("ShowHotspots", SaveText::FromBool(value));
}
bool GameDataManager::IsGameCompleted() {
    return TrueSetting("GameCompleted", false);
}
void GameDataManager::SetGameCompleted(bool value) {
    SaveSetting("GameCompleted", SaveText::FromBool(value));
}

// ---------------------------------------------------------------- chapter data

std::string GameDataManager::MissionFileName(int MissionIndex) {
    const ChapterRow* row = ChapterTable::Find(MissionIndex);
    return row ? row->SaveFile : std::string();
}

std::string GameDataManager::BagFileName(int MissionIndex) {
    const ChapterRow* row = ChapterTable::Find(MissionIndex);
    return row ? row->BagFile : std::string();
}

void GameDataManager::GetMissionDatas(int MissionIndex) {
    std::string name = MissionFileName(MissionIndex);
    if (name.empty()) {
        Log::Error("GetMissionDatas: no chapter " + std::to_string(MissionIndex) + "; current chapter kept");
        return;
    }
    // What the chapter being left changed lands before its names are replaced.
    CommitStep();
    RecoverJournal();
    m_MissionFileName = name;
    m_BagFileName = BagFileName(MissionIndex);
    InitBagData();
    InitMissionData();
    // A chapter whose values or bag is lost starts over, which rewrites the other one: that one is
    // kept beside it first, so both halves of the old progress stay on disk.
    for (const auto& [lostName, otherName] :
         {std::pair{m_MissionFileName, m_BagFileName}, std::pair{m_BagFileName, m_MissionFileName}}) {
        if (Run().lost.erase(lostName) != 0 &&
            !FileManager::KeepAside(FileManager::PathOf(otherName), true).empty()) {
            Log::Warning("\"" + otherName + "\" kept beside \"" + lostName + "\", which had no good copy");
        }
    }
    // A chapter and its bag are one save: when either cannot be read, neither is written this run,
    // so nothing derived from defaults can replace what the unreadable one holds.
    if (IsLeftAlone(m_MissionFileName) || IsLeftAlone(m_BagFileName)) {
        Run().leftAlone.insert(m_MissionFileName);
        Run().leftAlone.insert(m_BagFileName);
        Log::Warning("chapter \"" + m_MissionFileName + "\" stays shut this run: its save is left alone");
        if (Run().shutChapters.insert(m_MissionFileName).second) {
            Notice(kMissionUnreadableTextId);
        }
    }
}

bool GameDataManager::IsMissionReadable() {
    return !m_MissionFileName.empty() && !IsLeftAlone(m_MissionFileName) && !IsLeftAlone(m_BagFileName);
}

// Opens a chapter by name instead of index, so MissionFileName's range check does not apply.
// LoadSave still refuses a name that PathOf cannot use and gives empty data.
void GameDataManager::OpenSandboxMissionData(const std::string& name) {
    m_MissionFileName = name;
    m_BagFileName = name + kBagFileSuffix;
    InitBagData();
    InitMissionData();
}

void GameDataManager::InitBagData() {
    m_BagData = LoadSave<std::vector<std::string>>(m_BagFileName, [](const std::string& text) {
        return SerializationList<std::string>::ReadList(text);
    });
}

void GameDataManager::InitMissionData() {
    m_MissionDic = LoadSave<StringMap>(m_MissionFileName, [](const std::string& text) {
        return SerializationDictionary<std::string, std::string>::ReadMap(text);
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
    // From here on memory holds chapter data, even if no chapter file was loaded, so
    // GetOpreationData starts to answer from it.
    s_MissionLoaded = true;
    WriteMission();
    // Counting from 0, the tenth save is the first to pass this test.
    if (unLockCount > 9) {
        ShowUnlockAd();
    }
}

void GameDataManager::WriteMission() {
    // Without a name there is no file to write to. The value is already in the dictionary and can
    // be read back during this run.
    if (m_MissionFileName.empty()) {
        Log::Error("chapter value written before any chapter was loaded; kept in memory only");
        return;
    }
    WriteOrDefer(m_MissionFileName);
}

int GameDataManager::ChapterIndex() {
    return GetMissionData("Chapter", 1);
}

void GameDataManager::SetChapterIndex(int value) {
    SaveMissionData("Chapter", SaveText::FromInt(value));
}

// Marks an operation as done by storing "1", the exact text GetOpreationData looks for.
void GameDataManager::SaveOperationData(const std::string& Key) {
    SaveMissionData(Key, "1");
}

bool GameDataManager::GetOpreationData(const std::string& Key) {
    if (!s_MissionLoaded) {
        return false;
    }
    // Compared as text: a key holding "2" or "01" does not count as done.
    const std::string* text = m_MissionDic.Find(Key);
    return text != nullptr && *text == "1";
}

// Clears memory only; the chapter's file changes at its next write. The cleared chapter counts as
// loaded, so HasMissionData answers true.
void GameDataManager::ClearMissionData() {
    m_MissionDic.clear();
    s_MissionLoaded = true;
}

void GameDataManager::ClearMissionProgress() {
    // Both files change in the frame's one step, so they land together.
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
    CommitStep();  // nothing pending may bring the deleted files back
    FileManager::DeleteFile(name);
    FileManager::DeleteFile(BagFileName(MissionIndex));
}

void GameDataManager::ShowUnlockAd() {
    // No unlock advertisement is shown; the counter is read so a future one has its budget.
    (void)UnLockMitiAdCount();
}

// ---------------------------------------------------------------- bag data

void GameDataManager::SaveGetBagData(const std::string& Key) {
    // The bag is a list, not a set: gaining the same item twice stores it twice.
    m_BagData.push_back(Key);
    WriteBag();
}

void GameDataManager::SaveUseBagData(const std::string& Key) {
    // One use removes one entry, the earliest: from "key", "coin", "key", using "key" leaves
    // "coin", "key". An item that is not there changes nothing, though the bag is still marked for
    // writing.
    auto it = std::find(m_BagData.begin(), m_BagData.end(), Key);
    if (it != m_BagData.end()) {
        m_BagData.erase(it);
    }
    WriteBag();
}

void GameDataManager::WriteBag() {
    // The bag's name is set together with the chapter's, so an empty one means no chapter was
    // opened yet.
    if (m_BagFileName.empty()) {
        Log::Error("bag changed before any chapter was loaded; kept in memory only");
        return;
    }
    WriteOrDefer(m_BagFileName);
}

// ---------------------------------------------------------------- whole steps

bool GameDataManager::WriteOrDefer(const std::string& fileName) {
    RunState& run = Run();
    AddOnce(run.dirty, fileName);
    for (const std::string& name : run.retry) AddOnce(run.dirty, name);
    run.retry.clear();
    return s_DeferWrites || CommitStep();
}

void GameDataManager::DeferWrites(bool on) {
    s_DeferWrites = on;
    // Switching deferral off lands what is pending, so nothing waits for a frame update that may
    // no longer come.
    if (!on) {
        CommitStep();
    }
}

bool GameDataManager::IsDeferringWrites() {
    return s_DeferWrites;
}

bool GameDataManager::SaveFileInStep(const std::string& FileName, std::string text) {
    if (!IsStoreFile(FileName) || FileName == kSettingFileName) {
        Log::Error("\"" + FileName + "\" is not written with the steps");
        return false;
    }
    Run().stepTexts[FileName] = std::move(text);
    return WriteOrDefer(FileName);
}

void GameDataManager::WhenSaved(std::function<void()> action) {
    if (!action) {
        return;
    }
    Run().whenSaved.push_back(std::move(action));
    if (!s_DeferWrites) {
        CommitStep();
    }
}

namespace {
// What waited for the save runs once nothing is pending, failed or kept from the disk.
bool RunWhenSaved(bool landed) {
    RunState& run = Run();
    if (!landed || run.keptFromDisk || !run.retry.empty() || !run.dirty.empty()) {
        return landed;
    }
    std::vector<std::function<void()>> actions = std::move(run.whenSaved);
    run.whenSaved.clear();
    for (std::function<void()>& action : actions) action();
    return landed;
}
}  // namespace

bool GameDataManager::CommitStep() {
    RunState& run = Run();
    if (run.dirty.empty()) {
        return RunWhenSaved(true);
    }
    if (BeforeCommit) {
        BeforeCommit();
    }
    if (run.journalLeft) {
        // An older journal is still on disk: this one must hold everything, or rolling it forward
        // would bring back texts older than what is in memory.
        AddOnce(run.dirty, kSettingFileName);
        AddOnce(run.dirty, m_MissionFileName);
        AddOnce(run.dirty, m_BagFileName);
        for (const auto& other : run.stepTexts) AddOnce(run.dirty, other.first);
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : run.dirty) {
        if (run.leftAlone.count(name) != 0) {
            run.keptFromDisk = true;
            continue;
        }
        if (std::optional<std::string> text = TextOf(name)) {
            files.emplace_back(name, std::move(*text));
        }
    }
    run.dirty.clear();
    if (files.empty()) {
        return RunWhenSaved(true);
    }
    bool journal = files.size() > 1;
    if (journal) {
        if (!FileManager::WriteFile(kJournalFileName, SaveFiles::WriteJournal(files))) {
            journal = false;  // storage is failing; the files are still tried one by one
        }
    }
    bool ok = true;
    for (const auto& [name, text] : files) {
        if (!WriteSaveFile(name, text)) {
            ok = false;
            AddOnce(run.retry, name);
        }
    }
    if (journal) {
        run.journalLeft = !ok;
        if (ok) {
            FileManager::DeleteFile(kJournalFileName);
        }
    }
    return RunWhenSaved(ok);
}

void GameDataManager::RecoverJournal() {
    RunState& run = Run();
    if (run.journalChecked || FileUtils::PersistentDataPath().empty()) {
        return;
    }
    run.journalChecked = true;
    FileReadResult read = FileManager::TryReadFile(kJournalFileName, FileManager::kMaxJournalBytes);
    if (read.status == FileReadResult::Status::Missing) {
        return;
    }
    if (read.status == FileReadResult::Status::Failed) {
        Log::Error("save journal cannot be read (" + read.error + "); left alone");
        return;
    }
    std::string error = read.error;
    std::optional<SaveFiles::JournalEntries> files;
    if (read.status == FileReadResult::Status::Ok) {
        files = SaveFiles::ReadJournal(read.text, &error);
    }
    if (!files) {
        // Written whole by a rename, so this is outside damage; the save files stay as they are.
        Log::Error("save journal is damaged (" + error +
                   "); kept aside, the save files are used as they are");
        FileManager::KeepAside(FileManager::PathOf(kJournalFileName));
        return;
    }
    bool ok = true;
    for (const auto& [name, text] : *files) {
        ok = WriteSaveFile(name, text) && ok;
    }
    if (ok) {
        FileManager::DeleteFile(kJournalFileName);
        Log::Info("save journal of an unfinished step rolled forward (" + std::to_string(files->size()) +
                  " files)");
    } else {
        run.journalLeft = true;
        Log::Error("save journal could not be rolled forward; it stays for the next start");
    }
}

void GameDataManager::FlushNotices() {
    if (!FloatingTextShower) {
        return;
    }
    // The queue is taken over before the first call, so the loop does not walk a list that a
    // callback might change.
    std::vector<std::string> notices = std::move(Run().queuedNotices);
    // A moved-from vector has no promised contents, so it is emptied explicitly; otherwise old
    // notices could be shown again.
    Run().queuedNotices.clear();
    for (const std::string& id : notices) FloatingTextShower(id);
}

// Tells callers that changes to this file stay in memory for now. LoadSave lifts the mark when a
// later read finds the file readable or missing.
bool GameDataManager::IsLeftAlone(const std::string& FileName) {
    return Run().leftAlone.count(FileName) != 0;
}

// ---------------------------------------------------------------- tests

void GameDataManager::ResetAll() {
    // Clears memory only: no file is written or deleted. The hooks, such as TableReader,
    // SpriteLoader and FloatingTextShower, keep their values.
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
    // Set directly rather than through DeferWrites(false), which would commit the pending files
    // with the data just emptied.
    s_DeferWrites = false;
    // Forgets pending and failed writes, files left alone and queued notices. The journal will be
    // looked at again, as at a new start.
    Run() = RunState{};
}

// The save store: settings, the current chapter's values, operation flags and bag list, the
// read-only item and chat tables, and the run-time flags of start-up. Every change is written
// through to its save file at once (FileManager). Static, main thread only; no locks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/ItemInfo.h"
#include "game/data/OrderedMap.h"

using StringMap = OrderedMap<std::string, std::string>;

class GameDataManager {
public:
    // ---- seams that start-up sets ----
    // Text of a table of the "gamedatas" bundle ("BagItems", "Chats"), or none when it is missing.
    static inline std::function<std::optional<std::string>(const std::string& tableName)> TableReader;
    // A sprite of the "textures" bundle by name; unset in headless tests (sprites stay empty).
    static inline std::function<SpriteHandle(const std::string& spriteName)> SpriteLoader;
    // Shows the floating text of a text ID in the player's language; set once the UI root and the
    // text tables exist. Notices raised before that wait in a queue (FlushNotices).
    static inline std::function<void(const std::string& textId)> FloatingTextShower;
    // Loads the hint catalogue ("TipConfig", "Tipsword") and then the skip table ("SkipConfig").
    // Their owners live above this layer, so start-up hands the step in; Init runs it last.
    static inline std::function<void()> HintAndSkipTablesLoader;
    // Called as a step with changes starts to be written (a script's kill at that moment).
    static inline std::function<void()> BeforeCommit;

    // ---- start-up and tables ----
    static void Init();  // settings, bag items, chats, then HintAndSkipTablesLoader
    static void InitSettingData();
    static void InitBagItemDic();
    static void InitChatsData();
    static void CheckChapterTable();  // the bundle's "Chapters" against the built-in table (logged)
    static void InitChatsManData(std::unordered_map<std::string, int> map);   // chat line ID -> speaker
    static std::optional<ItemInfo> GetItemInfo(const std::string& ItemName);  // logs an unknown name
    // The rows of a "gamedatas" table through TableReader; none, logged as `kind` "name", when
    // there is no reader, the table is missing or its text is damaged.
    static std::optional<std::vector<GameData>> ReadTableRows(const std::string& tableName,
                                                              const char* kind = "table");

    // ---- settings (file "Setting") ----
    static std::string GetSetttingData(const std::string& Key, const std::string& defaultValue);
    static std::string GetSetttingData(const std::string& Key, const char* defaultValue);
    static bool GetSetttingData(const std::string& Key, bool defaultValue);  // set = present and not empty
    static int GetSetttingInt(const std::string& Key, int defaultValue);     // not a number: 0
    static void SaveSetting(const std::string& Key, const std::string& Value);
    static void ClearSettingData();  // in memory only; for deleting all progress

    // Typed settings; a stored integer that is not a number reads as the default.
    static int Gold();
    static void SetGold(int value);
    static int AdCount();
    static void SetAdCount(int value);
    static int MissionShowAdCount();
    static void SetMissionShowAdCount(int value);
    static int UnLockMitiAdCount();
    static void SetUnLockMitiAdCount(int value);
    static int Language();  // -1: not chosen yet
    static void SetLanguage(int value);
    static int LastMission();  // -1: none
    static void SetLastMission(int value);
    static bool IsBuyAd();  // stored text is exactly "True"
    static void SetIsBuyAd(bool value);
    static bool IsAppraise();
    static void SetIsAppraise(bool value);
    static bool IsOpenSound();  // default on
    static void SetIsOpenSound(bool value);
    // Player options beyond the first release: the chat's typing speed (0 slow, 1 normal = 0.05 s a
    // character, 2 fast, 3 instant), the hotspot highlight (off by default) and the finished game.
    static constexpr int kTextSpeedCount = 4;
    static int TextSpeed();  // 1 when unset or not 0..3
    static void SetTextSpeed(int value);
    static float TextSecondsPerCharacter();  // of TextSpeed()
    static bool ShowHotspots();
    static void SetShowHotspots(bool value);
    static bool IsGameCompleted();
    static void SetGameCompleted(bool value);

    // ---- chapter data (files named by the chapter table: "Mission1", ...) ----
    static std::string MissionFileName(int MissionIndex);  // "Mission1" for 0; "" out of range
    static std::string BagFileName(int MissionIndex);      // "Mission1Bag" for 0; "" out of range
    static void GetMissionDatas(int MissionIndex);         // makes the chapter current, loads both files
    // False when the current chapter's file or bag could not be read: the chapter must not run.
    static bool IsMissionReadable();
    // A developer screen's own file in place of a chapter's (the lock gallery); not Mission1..5.
    static void OpenSandboxMissionData(const std::string& name);
    static void InitBagData();
    static void InitMissionData();
    static bool HasMissionData();  // false before the first GetMissionDatas
    static int GetMissionData(const std::string& Key, int defaultValue);      // not a number: default
    static float GetMissionData(const std::string& Key, float defaultValue);  // not a number: default
    static void SaveMissionData(const std::string& Key, const std::string& value);
    static int ChapterIndex();  // "Chapter", default 1
    static void SetChapterIndex(int value);
    static void SaveOperationData(const std::string& Key);  // SaveMissionData(Key, "1")
    static bool GetOpreationData(const std::string& Key);   // value exactly "1"
    static void ClearMissionData();                         // in memory only
    // The current chapter from its start: its values and its bag list emptied and written together.
    static void ClearMissionProgress();
    static void ClearMissionDatas(int MissionIndex);  // deletes both files only
    static void ShowUnlockAd();                       // hook; shows nothing

    // ---- bag data (files "Mission1Bag", ...) ----
    static void SaveGetBagData(const std::string& Key);  // append (duplicates allowed) and write
    static void SaveUseBagData(const std::string& Key);  // remove the first occurrence and write

    // ---- whole steps ----
    // With writes deferred (the running game), changes to the settings, the chapter values and the
    // bag stay in memory until CommitStep writes them together, once a frame. When more than one
    // file changed, a journal holding all of their new texts is written and flushed first and rolled
    // forward at the next start, so a crash leaves a step whole or not at all. Off (unit tests):
    // every change is written through at once.
    static void DeferWrites(bool on);  // turning it off commits what is pending
    static bool IsDeferringWrites();
    static bool CommitStep();  // true when everything pending landed
    // Runs `action` once everything changed so far is on disk (at once when nothing is pending
    // and writes are not deferred); kept while a write fails or a file is left alone.
    static void WhenSaved(std::function<void()> action);
    // A file of another owner written with the step, so it lands whole with the changes beside it
    // (a bought hint and its price). Only the files of kStepFiles. Returns whether it landed when
    // writes are not deferred; true when it waits for the step.
    static bool SaveFileInStep(const std::string& FileName, std::string text);
    static constexpr const char* kStepFiles[] = {"GameTips"};
    static void RecoverJournal();  // InitSettingData and GetMissionDatas call it first
    static void FlushNotices();    // shows the notices queued while FloatingTextShower was unset
    // True when the file was there but could not be read this run: it is left alone, not written.
    static bool IsLeftAlone(const std::string& FileName);

    // ---- any saved file (SaveFiles.h), under the same damage rules ----
    // Missing or blank: nothing, silently. Damaged (not whole, a member twice, over the limits): kept
    // aside with the notice, then the last good copy when its reader accepts it (Restored, written
    // back at once) or nothing (Lost). There but unreadable: LeftAlone, and no write replaces it
    // this run. The text returned is one the file's reader accepts.
    struct SaveRead {
        enum class Status { Missing, Ok, Restored, Lost, LeftAlone };
        Status status = Status::Missing;
        std::string text;
    };
    static SaveRead ReadSaveText(const std::string& fileName);
    // Keeps the file on disk as the last good copy when its reader accepts it, then replaces it
    // whole. A file left alone is not written (true: the change stays in memory); a failure tells
    // the player once and returns false.
    static bool WriteSaveText(const std::string& fileName, const std::string& text);

    // Texts of the player notices (text table IDs); the log keeps the Chinese line.
    static constexpr const char* kSettingDamagedTextId = "3000";
    static constexpr const char* kMissionDamagedTextId = "3001";
    static constexpr const char* kBagDamagedTextId = "3002";
    static constexpr const char* kSaveFailedTextId = "3003";
    static constexpr const char* kUnreadableTextId = "3004";
    static constexpr const char* kMissionUnreadableTextId = "4400";
    static constexpr const char* kJournalFileName = "SaveJournal";

    // ---- tests ----
    static void ResetAll();  // every member back to its initial value; seams are left alone

    // ---- state; read freely, change only through the operations above ----
    static inline StringMap m_SettingDic;
    static inline StringMap m_MissionDic;
    static inline std::vector<std::string> m_BagData;
    static inline std::unordered_map<std::string, std::vector<std::string>> m_BagItemDic;
    static inline std::unordered_map<std::string, std::vector<std::string>> m_ChatParagraphDic;
    static inline std::unordered_map<std::string, int> m_ChatManDic;
    static inline std::string m_MissionFileName;
    static inline std::string m_BagFileName;

    // ---- run-time flags of start-up ----
    static inline bool IsShowBuyOne = false;
    static inline bool ServerBackInfo = false;
    static inline bool IsShowAd = true;
    static inline std::int64_t ServerTime = 0;  // seconds since 1970-01-01, local time
    static inline int unLockCount = 0;          // chapter-data writes since the chapter opened

    static constexpr const char* kSettingFileName = "Setting";
    static constexpr const char* kBagFileSuffix = "Bag";  // a developer screen's own bag file

private:
    static inline bool s_SettingsLoaded = false;
    static inline bool s_MissionLoaded = false;
    static inline bool s_DeferWrites = false;

    static void WriteSettings();
    static void WriteMission();
    static void WriteBag();
    static bool WriteOrDefer(const std::string& fileName);  // false: written at once and it failed
};

// See TipManager.h. "GameTips" follows the save store's damage rules (kept aside and restored
// when damaged, left alone when unreadable), so the next purchase cannot overwrite what was paid for.
#include "game/hints/TipManager.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SerializationList.h"
#include "game/hints/HintTableReader.h"
#include "game/i18n/LanguageCode.h"

// Keeps the hint table, the caption table and the list of bought hints in memory, and answers
// lookups from them. Start-up fills the tables and then reads the bought list from the save file;
// after that the tables only change through another Init, while purchases and resets change the
// list. Each change made by a purchase or a reset goes through WriteBoughtList, so memory and file
// are meant to move together. Lookups by chapter rest on the number at the front of a hint ID, for
// table rows and bought IDs alike.
KEYHOLE_REGISTER(TipManager) {}

namespace {
using Log = engine::Log;
}  // namespace

// Looks the manager up by object name each time instead of caching a pointer, so a change of scene
// cannot leave a stale one behind. Null without a scene, the object or the component.
TipManager* TipManager::Existing() {
    engine::Scene* scene = engine::Scene::Current();
    engine::SceneObject* host = scene ? scene->Find(kObjectName) : nullptr;
    return host ? host->GetComponent<TipManager>() : nullptr;
}

TipManager* TipManager::Instance() {
    if (TipManager* found = Existing())
        return found;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        Log::Warning(" TipManager is NUll");
        Log::Warning(
            "It looks like you have the TipManager on a GameObject in your scene. Please remove the script "
            "from your scene.");
        return nullptr;
    }
    // The object may already exist without the component; then only the component is added, so no
    // second object of the same name is made.
    engine::SceneObject* host = scene->Find(kObjectName);
    if (!host)
        host = scene->CreateRoot(std::string(kObjectName));
    return host->AddComponent<TipManager>();
}

// ---------------------------------------------------------------- start-up

void TipManager::Init(const std::string& tipConfigName, const std::string& tipwordName) {
    // An unset table reader gives the same result as a missing table, so both end in the warnings
    // below instead of a call through an empty hook.
    auto read = [](const std::string& name) -> std::optional<std::string> {
        if (!GameDataManager::TableReader)
            return std::nullopt;
        return GameDataManager::TableReader(name);
    };
    Init(read(tipConfigName));
    InitTipWord(read(tipwordName));
}

void TipManager::Init(const std::optional<std::string>& tipConfigText) {
    // Old rows are dropped before anything is read, so a second Init never mixes two tables. Row
    // pointers handed out earlier by the catalogue methods are invalid from here on.
    m_TipData = {};
    m_GameTips.clear();
    if (tipConfigText) {
        HintTableReader::Problems problems;
        std::optional<TipData> data = HintTableReader::ReadTipData(*tipConfigText, problems);
        if (!data) {
            Log::Error("提示配置文件错误!");
            Log::Error("TipConfig: " + HintTableReader::Describe(problems));
            return;
        }
        m_TipData = std::move(*data);
    } else {
        // A missing table is not fatal: the bought list is still loaded below, so the player's
        // purchases remain known even though no rows can be offered.
        Log::Warning("TipConfig is missing from the gamedatas bundle; no hints are offered");
    }
    LoadBoughtList();
}

void TipManager::LoadBoughtList() {
    m_GameTips.clear();
    GameDataManager::SaveRead read = GameDataManager::ReadSaveText(kSaveFile);
    // With no text there is nothing to parse and the list stays empty. Only a missing file, the
    // normal case for a new player, is noted here.
    if (read.text.empty()) {
        if (read.status == GameDataManager::SaveRead::Status::Missing)
            Log::Info("GameTips: no bought hints yet");
        return;
    }
    if (std::optional<std::vector<std::string>> list = SerializationList<std::string>::ReadList(read.text))
        m_GameTips = std::move(*list);
    // Sorted after loading because the order in the file is the order of writing, and AddUnLock
    // appends.
    ShortGameTips();
}

// Captions are independent of the hint table: when they are missing or rejected, GetTipWord
// returns "" and the hints themselves still work.
void TipManager::InitTipWord(const std::optional<std::string>& tipwordText) {
    m_Tipsword = {};
    if (!tipwordText) {
        Log::Warning("Tipsword is missing from the gamedatas bundle; hint captions stay empty");
        return;
    }
    HintTableReader::Problems problems;
    std::optional<Tipsword> words = HintTableReader::ReadTipsword(*tipwordText, problems);
    if (!words) {
        Log::Error("提示多语言配置文件错误!");
        Log::Error("Tipsword: " + HintTableReader::Describe(problems));
        return;
    }
    m_Tipsword = std::move(*words);
}

// ---------------------------------------------------------------- catalogue

std::vector<const TipsInfo*> TipManager::GetNowMissionAllTipsInfo(int mission) const {
    // The pointers refer to rows inside m_TipData and the manager keeps ownership; use them at
    // once and do not store them across an Init.
    std::vector<const TipsInfo*> rows;
    for (const TipsInfo& row : m_TipData.tipConfig) {
        if (row.GetMissionId() == mission)
            rows.push_back(&row);
    }
    return rows;
}

const TipsInfo* TipManager::GetTipInfoByID(const std::string& id) const {
    for (const TipsInfo& row : m_TipData.tipConfig) {
        if (row.ID == id)
            return &row;
    }
    return nullptr;
}

// The first row with the ID decides. English and unlisted languages leave own null and so take
// TextEN, as does an empty caption: a German player whose row has no TextDE reads the English
// text.
std::string TipManager::GetTipWord(const std::string& id) const {
    const int language = GameDataManager::Language();
    for (const Tipword& row : m_Tipsword.tipsword) {
        if (row.ID != id)
            continue;
        const std::string* own = nullptr;
        switch (language) {
            case LanguageCode::Chinese:
                own = &row.TextCN;
                break;
            case LanguageCode::Japanese:
                own = &row.TextJP;
                break;
            case LanguageCode::German:
                own = &row.TextDE;
                break;
            case LanguageCode::Russian:
                own = &row.TextRU;
                break;
            case LanguageCode::French:
                own = &row.TextFR;
                break;
            case LanguageCode::Korean:
                own = &row.TextKO;
                break;
            default:
                break;
        }
        return own && !own->empty() ? *own : row.TextEN;  // an older table: English
    }
    return "";
}

// ---------------------------------------------------------------- bought hints

bool TipManager::TipOrder(const std::string& a, const std::string& b) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = lower(static_cast<unsigned char>(a[i]));
        const char y = lower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    // Reached when the shorter ID is a prefix of the other, ignoring case. Digits compare as text,
    // so the order is "3_1", "3_10", "3_2", not numeric.
    if (a.size() != b.size())
        return a.size() < b.size();
    // Equal but for case: byte order settles it, so only identical IDs tie and the result does not
    // depend on the starting order.
    return a < b;
}

void TipManager::ShortGameTips() {
    std::stable_sort(m_GameTips.begin(), m_GameTips.end(), &TipManager::TipOrder);
}

std::vector<std::string> TipManager::GetMissionAreadyBuyTips(int mission) const {
    std::vector<std::string> ids;
    for (const std::string& id : m_GameTips) {
        if (TipsInfo::MissionIdOf(id) == mission)
            ids.push_back(id);
    }
    return ids;
}

// Exact match, case included, unlike the sort order.
bool TipManager::IsUnLock(const std::string& ID) const {
    return std::find(m_GameTips.begin(), m_GameTips.end(), ID) != m_GameTips.end();
}

bool TipManager::WriteBoughtList() const {
    // A file left alone this run is not replaced, so nothing bought can be recorded in it either.
    if (GameDataManager::IsLeftAlone(kSaveFile))
        return false;
    // With the frame's step: a bought hint and the gold it cost land together or not at all.
    return GameDataManager::SaveFileInStep(kSaveFile, SerializationList<std::string>::WriteList(m_GameTips));
}

bool TipManager::AddUnLock(const std::string& ID) {
    if (IsUnLock(ID)) {
        Log::Error("=====当前提示已经购买过了:" + ID + "======");
        return true;
    }
    // Added before writing because WriteBoughtList saves the whole of m_GameTips. The ID is last,
    // so pop_back undoes exactly this addition if the write fails.
    m_GameTips.push_back(ID);
    if (!WriteBoughtList()) {
        m_GameTips.pop_back();
        Log::Error("hint \"" + ID + "\" not recorded: \"GameTips\" could not be written");
        return false;
    }
    return true;
}

// Uses Instance, so a purchase creates the manager if it is not there yet.
bool TipManager::AddUnLockTip(const std::string& ID) {
    TipManager* manager = Instance();
    return manager && manager->AddUnLock(ID);
}

void TipManager::ClearData() {
    m_GameTips.clear();
    WriteBoughtList();
}

void TipManager::ClearMissionData(int mission) {
    const auto before = m_GameTips.size();
    std::erase_if(m_GameTips,
                  [mission](const std::string& id) { return TipsInfo::MissionIdOf(id) == mission; });
    // Nothing removed means the file already matches, so no write is made.
    if (m_GameTips.size() != before)
        WriteBoughtList();
}

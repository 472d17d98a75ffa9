// Texts in the player's language; see LanguageManager.h. A bad row (short, duplicate ID, speaker
// not a number) is logged and skipped so the rest of the table still loads; the bundle
// validator keeps such rows out of shipped content.
#include "game/i18n/LanguageManager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/i18n/LanguageCode.h"

namespace {

using Log = engine::Log;

// Fills one dictionary from two text tables, using the column of the stored language, and serves
// look-ups from it. Init settles the language first and then loads, because GetLanguageInfo reads
// the stored code. That load empties the dictionary, adds LanguageText and then ChatTexts, and
// passes the speaker of each accepted chat row to GameDataManager. GetText finds nothing until a
// load has run, and a language change needs another GetLanguageInfo to show.
constexpr const char* kLanguageTable = "LanguageText";
constexpr const char* kChatTable = "ChatTexts";
// Column 0 holds the ID and columns 1 to 7 the languages, so the speaker follows at 8 and a chat
// row needs at least nine columns.
constexpr std::size_t kSpeakerColumn = 8;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes of non-ASCII text can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

LanguageManager& LanguageManager::Instance() {
    static LanguageManager instance;
    return instance;
}

void LanguageManager::Init() {
    // Just the not-chosen mark triggers detection, so a stored choice survives a later change of
    // the system language.
    if (GameDataManager::Language() == LanguageCode::NotChosen) {
        GameDataManager::SetLanguage(GetNowLanguage());
    }
    GetLanguageInfo();
}

int LanguageManager::GetNowLanguage() {
    return LanguageCodeFor(engine::Platform::SystemLanguage());
}

int LanguageManager::LanguageCodeFor(std::string_view systemLanguage) {
    // Accepts tags ("zh-Hant-TW", "pt_BR") and language names ("ChineseTraditional", "German").
    std::string lower = Lower(systemLanguage);
    // Cuts at the first separator: "zh-Hant-TW" gives "zh" and "pt_BR" gives "pt". Without a
    // separator the whole text remains, because substr accepts npos as its length.
    std::string primary = lower.substr(0, lower.find_first_of("-_.@"));
    struct Match {
        const char* tag;
        const char* name;  // matched as a prefix, so "chinesesimplified" is Chinese
        int code;
    };
    static constexpr Match kMatches[] = {
        {"zh", "chinese", LanguageCode::Chinese},   {"de", "german", LanguageCode::German},
        {"ru", "russian", LanguageCode::Russian},   {"fr", "french", LanguageCode::French},
        {"ja", "japanese", LanguageCode::Japanese}, {"ko", "korean", LanguageCode::Korean},
    };
    for (const Match& match : kMatches) {
        // The tag must equal the primary part, while the name need only start the text. "pt"
        // matches neither in any row and falls through to English.
        if (primary == match.tag || lower.rfind(match.name, 0) == 0)
            return match.code;
    }
    return LanguageCode::English;
}

void LanguageManager::GetLanguageInfo() {
    m_TextDic.clear();
    int language = GameDataManager::Language();
    // The fallback applies to this load alone; the stored setting is not rewritten.
    if (!LanguageCode::IsValid(language)) {
        Log::Error("stored language " + std::to_string(language) + " has no text column; using English");
        language = LanguageCode::English;
    }
    m_Language = language;
    const auto column = static_cast<std::size_t>(language);

    auto addText = [this](const char* table, std::size_t row, const std::string& id,
                          const std::string& text) {
        // Both tables share the dictionary, so a chat ID already used in LanguageText counts as a
        // duplicate too. emplace leaves the existing text untouched.
        if (!m_TextDic.emplace(id, text).second) {
            Log::Error(std::string("text table \"") + table + "\" row " + std::to_string(row) +
                       ": duplicate text ID \"" + id + "\"; the first one is kept");
            return false;
        }
        return true;
    };

    if (auto rows = GameDataManager::ReadTableRows(kLanguageTable, "text table")) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const std::vector<std::string>& texts = (*rows)[i].Texts;
            // The language code is itself the column index: German is 3, so a row needs at least
            // four columns.
            if (texts.size() <= column) {
                Log::Error(std::string("text table \"") + kLanguageTable + "\" row " + std::to_string(i) +
                           " has no column " + std::to_string(column) + "; skipped");
                continue;
            }
            addText(kLanguageTable, i, texts[0], texts[column]);
        }
    }

    std::unordered_map<std::string, int> speakers;
    if (auto rows = GameDataManager::ReadTableRows(kChatTable, "text table")) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const std::vector<std::string>& texts = (*rows)[i].Texts;
            const std::string where =
                std::string("text table \"") + kChatTable + "\" row " + std::to_string(i);
            // This also covers the language column, which is at most 7.
            if (texts.size() <= kSpeakerColumn) {
                Log::Error(where + " has fewer than " + std::to_string(kSpeakerColumn + 1) +
                           " columns; skipped");
                continue;
            }
            std::optional<int> speaker = SaveText::ParseInt(texts[kSpeakerColumn]);
            if (!speaker) {
                Log::Error(where + ": speaker \"" + texts[kSpeakerColumn] + "\" is not a number; skipped");
                continue;
            }
            // A speaker is stored just for a row whose text was accepted, so a duplicate cannot
            // pair its speaker with the first row's text.
            if (addText(kChatTable, i, texts[0], texts[column]))
                speakers.emplace(texts[0], *speaker);
        }
    }
    // Runs even when the chat table could not be read; the map handed over is then empty.
    GameDataManager::InitChatsManData(std::move(speakers));
}

std::string LanguageManager::GetText(const std::string& id) const {
    auto found = m_TextDic.find(id);
    if (found == m_TextDic.end()) {
        // An unknown ID gives an empty string, the same as a row whose text is blank; HasText
        // tells the two apart.
        Log::Error("ID = " + id + " Language Not Found");
        return std::string();
    }
    return found->second;
}

void LanguageManager::Reset() {
    // Clears what this manager holds; the stored language and the speakers already handed over
    // stay as they are.
    m_TextDic.clear();
    m_Language = -1;
}

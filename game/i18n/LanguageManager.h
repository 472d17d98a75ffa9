// Texts in the player's language: picks the language once (first launch, from the system
// language of engine::Platform), keeps it in the settings, and loads that column of "LanguageText"
// and "ChatTexts". Tables come through GameDataManager::TableReader; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "game/i18n/TextID.h"

class LanguageManager {
public:
    // ---- the one manager ----
    static LanguageManager& Instance();

    // ---- start-up ----
    void Init();             // choose the language on the first launch, then GetLanguageInfo()
    void GetLanguageInfo();  // reload m_TextDic from both tables in the stored language

    // ---- language codes (LanguageCode.h) ----
    static int GetNowLanguage();                                  // code for the system language
    static int LanguageCodeFor(std::string_view systemLanguage);  // "zh-Hant" -> 1, "pt" -> 2, ...

    // ---- texts ----
    std::string GetText(const std::string& id) const;  // logs "ID = <id> Language Not Found" when absent
    std::string GetText(TextID id) const { return GetText(ToIdText(id)); }
    bool HasText(const std::string& id) const { return m_TextDic.count(id) > 0; }
    std::size_t TextCount() const { return m_TextDic.size(); }
    int CurrentLanguage() const { return m_Language; }  // the column loaded last; -1 before

    // ---- tests ----
    void Reset();  // empty dictionary, nothing loaded

    std::unordered_map<std::string, std::string> m_TextDic;

private:
    LanguageManager() = default;

    int m_Language = -1;
};

// Every file the game saves, declared once: its name, the reader that decides whether its text is
// whole, its player notice, and whether it is part of the store's whole steps. The store's damage
// rules, the journal, the fuzz targets and the automation runner all look files up here.
// Standard library and nlohmann-json; no files are touched here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SaveFileKind {
    // How the text is laid out: {"keys":[...],"values":[...]}, {"target":[...]}, a flat object of
    // texts, or {"pending":[...]}.
    enum class Form { Dictionary, List, TextObject, PendingOrders };
    std::string name;
    Form form = Form::Dictionary;
    const char* damagedMessage = "";  // the log line, in Chinese
    const char* damagedTextId = "";   // the notice the player sees
    bool inWholeSteps = false;        // written by the store's whole steps (and so in its journal)
    bool ofChapter = false;           // a chapter's values or bag: the chapter opens only when readable
};

class SaveFiles {
public:
    // ---- the declarations ----
    static const std::vector<SaveFileKind>& All();
    static const SaveFileKind* Find(std::string_view name);  // none for a name the game never saves
    // A declared file, or a developer screen's own chapter-like file ("<name>" / "<name>Bag").
    static SaveFileKind Describe(std::string_view name);

    // ---- the readers ----
    // Whether the file's own reader accepts the text; *error says why not. A blank text is
    // accepted (an empty file holds nothing). *unpaired is set when a dictionary's keys and values
    // differ in length: the text is read, but paired up to the shorter array.
    static bool Accepts(const SaveFileKind& kind, std::string_view text, std::string* error,
                        std::string* unpaired = nullptr);
    static bool IsBlank(std::string_view text);

    // ---- the journal of a whole step: {"files":[[name,text],...]} ----
    using JournalEntries = std::vector<std::pair<std::string, std::string>>;
    static std::string WriteJournal(const JournalEntries& files);
    // The entries, or none with *error set: every name must be a file of the whole steps and every
    // text one its reader accepts and that holds something (the writer never journals less).
    static std::optional<JournalEntries> ReadJournal(std::string_view text, std::string* error);

    static constexpr const char* kJournal = "SaveJournal";
    static constexpr const char* kOtherDamagedTextId = "4401";
};

// The chapter table ("Chapters" in the gamedatas bundle): per chapter index its template, class,
// save files, hint-ID prefix, name text, music, analytics milestones and the chapter that follows.
// Everything that counts chapters or maps an index to a name reads it, so a new chapter is one row
// plus its content. The game uses the copy compiled into this build from
// content/gamedatas/Chapters.json, because the count is needed before any bundle is open (flags,
// save-file declarations); the bundle carries the same file, which the bundle build checks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An analytics milestone: reported when the panel or popup of that scene-object name opens.
struct ChapterMilestone {
    std::string Name;
    int Level = 0;
    friend bool operator==(const ChapterMilestone&, const ChapterMilestone&) = default;
};

struct ChapterRow {
    int Index = 0;           // the MissionName value; rows are in index order from 0
    std::string Template;    // chapter template in the prefabs bundle
    std::string Class;       // the chapter component on the template's root
    std::string SaveFile;    // the chapter's values and flags
    std::string BagFile;     // the chapter's bag list
    std::string HintPrefix;  // hint IDs of this chapter start with this + "_"
    std::string NameTextId;  // the chapter's name, on the title picker and in the HUD
    std::string Music;       // the music clip (a SoundName) started when the chapter opens
    int EnterMilestone = 0;  // analytics milestone reported when the chapter opens
    std::vector<ChapterMilestone> PanelMilestones;
    std::vector<ChapterMilestone> PopMilestones;
    int Next = -1;    // index of the chapter its exit leads to; -1 for the last
    std::string Des;  // a note for content authors

    int HintNumber() const;  // HintPrefix as a number (hints are asked for by it); 0 if not one
    friend bool operator==(const ChapterRow&, const ChapterRow&) = default;
};

class ChapterTable {
public:
    using Problems = std::vector<std::pair<std::string, std::string>>;  // field, message

    // ---- reading ----
    // Strict: every key present with its type, no unknown key, Index = the row's position.
    // Any problem means the table is unusable; the content check reports the rest.
    static std::optional<std::vector<ChapterRow>> Read(std::string_view text, Problems& problems);
    static std::string Describe(const Problems& problems);  // "field: message; ..."

    // ---- the table in use ----
    static const std::vector<ChapterRow>& Rows();  // empty (and logged once) if the built copy is bad
    static int Count();
    static const ChapterRow* Find(int index);  // none outside 0..Count()-1
    static const ChapterRow* FindByTemplate(std::string_view templateName);
    static int Generation();  // changes whenever the rows are replaced (for derived caches)

    // Replaces the rows (a test's fixture table); UseBuilt() goes back to the compiled copy.
    static void Use(std::vector<ChapterRow> rows);
    static void UseBuilt();

    static const char* BuiltText();  // content/gamedatas/Chapters.json as this build read it
};

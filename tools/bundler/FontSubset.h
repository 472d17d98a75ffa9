// Cuts every shipped font down to the characters the content can show: every character of the
// text tables, templates and other text entries, plus printable ASCII, Latin-1, Latin Extended-A,
// Cyrillic and the common punctuation blocks; Chinese, Japanese and Korean keep only what is used. The set is
// taken from the content on each build, so new texts stay covered; the glyph check that runs afterwards reads
// the cut fonts. Runs the system's subsetter
// ("pyftsubset", Debian package fonttools) directly, without a shell; results are cached by
// font, character set and tool.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class FontSubset {
public:
    static constexpr const char* kProgram = "pyftsubset";

    static std::set<char32_t> ShownCharacters(const engine::ContentSet& content);
    // Replaces each font entry's bytes by its cut; an error per font that cannot be cut.
    static void CutAll(engine::ContentSet& content, const std::filesystem::path& cacheDir,
                       std::vector<engine::ContentError>& errors);
};

// See ChapterFlags.h.
#include "game/mission/ChapterFlags.h"

#include "game/data/GameDataManager.h"

namespace {
// The list lives inside the function so it is built on the first call, whichever source file's
// static initialiser makes that call. At namespace scope it could still be unconstructed when
// Declare pushes to it.
std::vector<ChapterFlagsEntry>& Entries() {
    static std::vector<ChapterFlagsEntry> entries;  // filled from static initialisers
    return entries;
}
}  // namespace

bool ChapterFlagsRegistry::Declare(std::string className, ChapterFlags flags, const char* where) {
    // The path as the compiler saw it; the check names the file from the source tree down.
    std::string file = where ? where : "";
    // The last match counts: "/home/game/src/game/mission/X.cpp" becomes "game/mission/X.cpp". A
    // path with neither folder stays whole.
    for (const char* top : {"/game/", "/tests/"}) {
        const std::size_t at = file.rfind(top);
        if (at != std::string::npos) {
            file = file.substr(at + 1);
            break;
        }
    }
    Entries().push_back({std::move(className), flags, std::move(file)});
    return true;
}

// The first entry declared under a name wins. The pointer goes into the vector, so a later Declare
// may invalidate it.
const ChapterFlagsEntry* ChapterFlagsRegistry::Find(std::string_view className) {
    for (const ChapterFlagsEntry& entry : Entries())
        if (entry.className == className)
            return &entry;
    return nullptr;
}

const std::vector<ChapterFlagsEntry>& ChapterFlagsRegistry::All() {
    return Entries();
}

bool FlagDone(OperationFlag flag) {
    return GameDataManager::GetOpreationData(flag.Text());
}

void FlagRecord(OperationFlag flag) {
    GameDataManager::SaveOperationData(flag.Text());
}

int FlagValue(OperationFlag flag) {
    return GameDataManager::GetMissionData(flag.Text(), 0);
}

void FlagClear(OperationFlag flag) {
    GameDataManager::SaveMissionData(flag.Text(), "");
}

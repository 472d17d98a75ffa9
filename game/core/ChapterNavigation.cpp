// The chapter navigation service; see ChapterNavigation.h.
#include "game/core/ChapterNavigation.h"

#include <string>

#include "engine/platform/Log.h"

ChapterNavigation::~ChapterNavigation() {
    // Install simply overwrites the pointer, so an older navigator destroyed after a newer one was
    // installed must not clear it.
    if (s_Current == this)
        s_Current = nullptr;
}

bool ChapterNavigation::Ready() {
    return s_Current && s_Current->IsInitDone();
}

// Ready is not consulted here: a request made before start-up has finished still reaches the
// navigator, which also has to judge whether the index is valid.
void ChapterNavigation::Start(int MissionIndex) {
    if (!s_Current) {
        engine::Log::Error("no chapter navigation: chapter " + std::to_string(MissionIndex) +
                           " does not start");
        return;
    }
    s_Current->StartMission(MissionIndex);
}

void ChapterNavigation::Go(int MissionIndex, bool IsSave) {
    if (!s_Current) {
        engine::Log::Error("no chapter navigation: cannot go to chapter " + std::to_string(MissionIndex));
        return;
    }
    s_Current->GoTo(MissionIndex, IsSave);
}

void ChapterNavigation::BackToTitle() {
    if (!s_Current) {
        engine::Log::Error("no chapter navigation: cannot return to the title");
        return;
    }
    s_Current->BackToStart();
}

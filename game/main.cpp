// The player's entry point: the engine runs the frame loop, the game plugs in at start.
// With --template NAME the player is a template viewer and the game itself does not start.
#include "engine/app/App.h"
#include "game/boot/FolderInUseNotice.h"
#include "game/boot/GameStart.h"
#include "game/data/ChapterTable.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures and their buffers are large and live as long as a chapter: a fixed threshold gives
    // each its own mapping, returned to the system when the chapter is left, instead of letting
    // the allocator raise it and keep the freed pages in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    engine::App app;
    app.SetFolderInUseText(&FolderInUseNotice::Text);
    app.SetOptionLimits({.missionCount = ChapterTable::Count()});
    return app.Run(argc, argv, [](engine::App& a) {
        if (!a.Options().templateName)
            StartKeyhole(a);
    });
}

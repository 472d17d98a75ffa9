// The player's entry point: the engine runs the frame loop, the game plugs in at start.
// With --template NAME the player is a template viewer and the game itself does not start.
#include "engine/app/App.h"
#include "game/core/FolderInUseNotice.h"
#include "game/core/GameStart.h"

int main(int argc, char** argv) {
    engine::App app;
    app.SetFolderInUseText(&FolderInUseNotice::Text);
    return app.Run(argc, argv, [](engine::App& a) {
        if (!a.Options().templateName)
            StartKeyhole(a);
    });
}

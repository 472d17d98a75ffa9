// The player's entry point: the engine runs the frame loop, the game plugs in at start.
#include "engine/platform/App.h"

int main(int argc, char** argv) {
    engine::App app;
    return app.Run(argc, argv, [](engine::App&) {
        // Game start-up is added by the application core.
    });
}

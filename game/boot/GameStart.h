// The game's start hook for the player: makes the start scene's application object
// ("GameManager", a persistent root) with GameManager on it, which brings the game up.
#pragma once

namespace engine {
class App;
}

void StartKeyhole(engine::App& app);

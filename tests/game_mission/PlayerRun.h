// Runs the built player headless on a data folder with a script, for the tests that need the
// real bundles, start-up and renderer. Header only; KEYHOLE_BINARY_DIR names the build folder.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

inline const std::string kPlayerBinary = std::string(KEYHOLE_BINARY_DIR) + "/keyhole";

// The player's output (stdout and stderr); exitCode gets pclose's status, 0 on success.
inline std::string RunPlayer(const std::filesystem::path& dir, const std::string& script,
                             const std::string& flags, int& exitCode) {
    const auto file = dir / "step.ks";
    std::ofstream(file) << script;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kPlayerBinary +
                                " --headless --sdk auto --data-dir " + (dir / "data").string() + " " + flags +
                                " --script " + file.string() + " 2>&1";
    std::string out;
    exitCode = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    exitCode = pclose(pipe);
    return out;
}

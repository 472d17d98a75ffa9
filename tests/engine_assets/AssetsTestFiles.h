// Small helpers for the asset tests: a fresh scratch folder per test and whole-file I/O.
// Fixtures are made by the tests themselves; nothing binary is checked in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace assets_test {

// The folder is named after the running test, so this must be called from inside one:
// current_test_info() is null elsewhere. A second call in the same test wipes what the first one
// held.
inline std::filesystem::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(KEYHOLE_BINARY_DIR) / "test-scratch" / "engine_assets" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::string clean = dir.string();
    for (char& c : clean) {
        if (c == '<' || c == '>' || c == ' ' || c == ',')
            c = '_';
    }
    dir = clean;
    // Clears files left by an earlier run before the folder is made anew.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode stops line ends from being translated, which would shift bundle offsets and
    // checksums.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators read every byte, white space included. A file that cannot be opened
    // gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A plain literal is cut at its first zero byte on the way to string_view; pass a std::string with
// a length to keep zeros.
inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace assets_test

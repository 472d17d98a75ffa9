// Font cutting through the system's subsetter; see FontSubset.h.
#include "tools/bundler/FontSubset.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/assets/BundleFormat.h"
#include "engine/ui/Utf8.h"

// Gathers the characters the content can display, writes them once as a list of hex code points,
// and swaps each font entry's bytes for a smaller cut made by a child process. Each cut is a file
// in the cache folder named after a hash of its input, so the subsetter starts only when no such
// file can be read. Success is judged by whether the cut reads back non-empty as well as by the
// exit code. A font that fails keeps its original bytes and adds an error, and the loop goes on to
// the next one.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Always kept, text tables or not: the whole of the small alphabets the languages use (a name or
// number made at run time), and the punctuation blocks.
constexpr std::pair<char32_t, char32_t> kAlwaysKept[] = {
    {0x20, 0x7E},      // ASCII
    {0xA0, 0xFF},      // Latin-1
    {0x100, 0x17F},    // Latin Extended-A (French, German and other European names)
    {0x400, 0x4FF},    // Cyrillic
    {0x2000, 0x206F},  // general punctuation
    {0x3000, 0x303F},  // CJK symbols and punctuation
    {0xFF00, 0xFFEF},  // full- and half-width forms
    {0xFFFD, 0xFFFD},  // the replacement character
};

// Opens at the end so that tellg gives the size. An empty file counts as a failure, which makes an
// empty cut a cache miss before the subsetter runs and an error after it.
bool ReadAll(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A short read is a failure too, so a caller never takes a partly filled buffer for the whole
    // file.
    return static_cast<std::streamoff>(in.gcount()) == size;
}

bool WriteAll(const fs::path& file, std::string_view text) {
    // A failed open leaves the stream in a failed state and the write then does nothing, so the
    // one test at the end covers both steps.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

bool WriteAll(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    return WriteAll(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// False with the reason when the program cannot run or fails.
bool Run(std::vector<std::string> args, std::string& error) {
    // posix_spawnp wants mutable char pointers ended by a null. They point into args, which is
    // this function's own copy and must not change until the spawn returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up on PATH and hands it this process's environment. The error number is
    // the return value, not errno, hence strerror(spawned) below.
    const int spawned = ::posix_spawnp(&pid, FontSubset::kProgram, nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        error = std::string("cannot run the font subsetter \"") + FontSubset::kProgram + "\" (" +
                std::strerror(spawned) + "; Debian package fonttools, installed by scripts/setup.sh)";
        return false;
    }
    int status = 0;
    // Only a normal exit with code 0 passes. A child ended by a signal has no exit code, so the
    // message then leaves it out.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string("the font subsetter \"") + FontSubset::kProgram + "\" failed" +
                (WIFEXITED(status) ? " with exit code " + std::to_string(WEXITSTATUS(status)) : "");
        return false;
    }
    return true;
}

// Cuts of this font for other characters or an older font: "<name>-<16 hex digits>.ttf".
void DropOlderCuts(const fs::path& dir, const std::string& name, const fs::path& keep) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The 21 is the dash, 16 hex digits and ".ttf": 1 + 16 + 4. For a font "Body" only names
        // of 25 characters starting "Body-" match, so a cut of "Body-Bold", 30 characters long,
        // survives although it shares the prefix.
        if (file.size() == name.size() + 21 && file.compare(0, name.size() + 1, name + "-") == 0 &&
            file.ends_with(".ttf") && it->path() != keep)
            fs::remove(it->path(), ec);
    }
}

}  // namespace

// Returns an ordered set, so the list built from it comes out the same whatever order the entries
// are in. That matters because the list is part of the cache key.
std::set<char32_t> FontSubset::ShownCharacters(const engine::ContentSet& content) {
    std::set<char32_t> shown;
    for (const auto& [from, to] : kAlwaysKept)
        for (char32_t cp = from; cp <= to; ++cp) shown.insert(cp);
    for (const std::string& bundle : content.Bundles()) {
        for (const engine::ContentEntry* entry : content.Entries(bundle)) {
            if (entry->kind != engine::AssetKind::Text && entry->kind != engine::AssetKind::Template)
                continue;
            const std::string_view text(reinterpret_cast<const char*>(entry->bytes.data()),
                                        entry->bytes.size());
            // Control characters such as line breaks and tabs are skipped, as they need no glyph.
            // A character outside the fixed ranges, say U+4E2D, gets in only if some entry
            // contains it.
            for (char32_t cp : engine::Utf8::Decode(text))
                if (cp >= 0x20)
                    shown.insert(cp);
        }
    }
    return shown;
}

void FontSubset::CutAll(engine::ContentSet& content, const fs::path& cacheDir,
                        std::vector<engine::ContentError>& errors) {
    const std::set<char32_t> shown = ShownCharacters(content);
    std::string unicodes;
    for (char32_t cp : shown) {
        char hex[16];
        // One code point per line in upper-case hex without a prefix: U+0041 becomes "41", U+4E2D
        // becomes "4E2D".
        std::snprintf(hex, sizeof hex, "%X\n", static_cast<unsigned>(cp));
        unicodes += hex;
    }
    const fs::path dir = cacheDir / "fonts";
    std::error_code ec;
    // The result is not tested here, because a folder that could not be made shows up as a failed
    // write of the character list just below.
    fs::create_directories(dir, ec);
    // The process id keeps two bundlers that share a cache folder from overwriting each other's
    // list.
    const fs::path unicodesFile = dir / ("unicodes-" + std::to_string(::getpid()) + ".txt");
    if (!WriteAll(unicodesFile, unicodes)) {
        errors.push_back({"others/fonts.json", "fonts", "cannot write " + unicodesFile.string()});
        return;
    }
    for (const std::string& bundle : content.Bundles()) {
        for (const engine::ContentEntry* found : content.Entries(bundle, engine::AssetKind::Font)) {
            // Entries hands out read-only pointers, so the entry is looked up again by name to get
            // one whose bytes can be replaced.
            engine::ContentEntry* font = content.Edit(bundle, found->name);
            // The same font and characters give the same cut: a rebuild reuses it.
            std::vector<std::uint8_t> key(font->bytes);
            // The key is the whole font followed by the character list, so one new character in
            // any text gives every font a new file name and a fresh cut.
            key.insert(key.end(), unicodes.begin(), unicodes.end());
            const fs::path cut = dir / (font->name + "-" + engine::BundleFormat::HashHex(key) + ".ttf");
            std::vector<std::uint8_t> bytes;
            if (!ReadAll(cut, bytes)) {
                const fs::path source = dir / (font->name + "-" + std::to_string(::getpid()) + ".in.ttf");
                std::string error;
                // The steps stop at the first failure, and only Run fills in the error text. The
                // cut is read back from the file the subsetter wrote, since that is what ships.
                const bool ok = WriteAll(source, font->bytes) &&
                                Run({kProgram, source.string(), "--unicodes-file=" + unicodesFile.string(),
                                     "--output-file=" + cut.string(), "--layout-features=*",
                                     "--notdef-outline", "--name-IDs=*", "--name-languages=*",
                                     "--drop-tables+=FFTM,TSI0,TSI1,TSI2,TSI3,TSI5"},
                                    error) &&
                                ReadAll(cut, bytes);
                fs::remove(source, ec);
                if (!ok) {
                    // Whatever a failed run left under the cut's name must go, or the next build
                    // would read it as a finished cut.
                    fs::remove(cut, ec);
                    errors.push_back({font->file, font->name,
                                      "font " + font->name + " cannot be cut: " +
                                          (error.empty() ? "the subsetter wrote nothing" : error)});
                    continue;
                }
            }
            // Runs after a cache hit as well, leaving one cut per font name in the folder.
            DropOlderCuts(dir, font->name, cut);
            font->bytes = std::move(bytes);
        }
    }
    fs::remove(unicodesFile, ec);
}

// keyhole_bundler: builds the streaming-assets folder from content/.
//   keyhole_bundler --content <content dir> --out <dir> [--platform Linux] [--quiet] [--skip-validators]
// Collects every asset, runs all registered content validators, and writes nothing unless
// the whole content is valid; exits non-zero naming each file and field at fault.
// --skip-validators keeps only the bundler's own checks (for testing it on tiny content).
// Rendered sounds are cached in "<out>.cache" beside the output folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/ContentValidators.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/platform/Log.h"
#include "tools/bundler/BundleOutput.h"
#include "tools/bundler/ContentCollector.h"
#include "tools/bundler/FontSubset.h"

namespace {

// Runs the build as a fixed sequence: parse the arguments, collect the content, cut the fonts,
// validate, then write. The steps share one content set and one error list, so a single run can
// report problems from several of them, and the writer is reached only while that list is empty.
// The exit code is 2 for bad arguments, 1 for bad content or a failed write, and 0 on success.
int Usage(const char* message) {
    std::fprintf(stderr,
                 "keyhole_bundler: %s\nusage: keyhole_bundler --content <dir> --out <dir> [--platform NAME] "
                 "[--quiet] [--skip-validators]\n",
                 message);
    return 2;
}

// Changes whenever this executable is rebuilt; empty (no caching) when it cannot be told.
std::string ToolStamp() {
    std::error_code ec;
    // Follows the link to the real executable. If that file was replaced while running, the link
    // names a path that no longer exists, file_size fails, and the stamp is empty.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const auto size = std::filesystem::file_size(self, ec);
    if (ec)
        return {};
    const auto time = std::filesystem::last_write_time(self, ec);
    if (ec)
        return {};
    // Size and modification time joined, for example "5000000@1700". The tick count is only
    // compared with other stamps, so its unit and epoch do not matter.
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path contentDir, outDir;
    std::string platform(engine::PlatformFolder::CurrentName());
    bool quiet = false;
    bool skipValidators = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A value option given as the last argument matches no branch that needs a value and ends
        // in the final else, which is why the message says "unknown or incomplete".
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            contentDir = argv[++i];
        } else if (arg == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--platform" && hasValue) {
            platform = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--skip-validators") {
            skipValidators = true;
        } else {
            return Usage(("unknown or incomplete argument '" + std::string(arg) + "'").c_str());
        }
    }
    if (contentDir.empty() || outDir.empty())
        return Usage("--content and --out are required");
    // Checked before any work is done, so a mistyped platform fails at once instead of after the
    // sounds have been rendered.
    if (!engine::PlatformFolder::FromName(platform)) {
        return Usage(
            ("unknown platform '" + platform + "' (Android, iOS, WebGL, Windows, OSX, Linux)").c_str());
    }
    std::error_code ec;
    // Made absolute so that the error lines further down print full paths. If this fails the path
    // is empty, and the folder test below rejects it.
    contentDir = std::filesystem::absolute(contentDir, ec).lexically_normal();
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "keyhole_bundler: content folder %s does not exist\n",
                     contentDir.string().c_str());
        return 1;
    }
    engine::Log::SetEcho(!quiet);
    // Comes before collecting, which decodes pictures. Each return after this point calls IMG_Quit
    // first.
    IMG_Init(IMG_INIT_PNG);

    engine::ContentSet content;
    std::vector<engine::ContentError> errors;
    std::vector<std::string> notes;
    ContentCollector collector(contentDir);
    // concat changes the path it is called on, so it works on a copy of outDir. It adds text
    // without a separator: "build/assets" gives "build/assets.cache", a sibling that stays out of
    // the shipped folder.
    collector.SetSoundCache(std::filesystem::path(outDir).concat(".cache"), ToolStamp());
    collector.Collect(content, errors, notes);
    // Needs the collected texts and fonts, so it follows Collect, and it precedes the validators
    // so that they see the fonts as they will ship.
    FontSubset::CutAll(content, std::filesystem::path(outDir).concat(".cache"), errors);
    if (!skipValidators)
        engine::ContentValidators::RunAll(content, errors);

    // Quiet drops the notes and the closing summary, while errors are printed regardless.
    if (!quiet) {
        for (const std::string& note : notes)
            std::fprintf(stderr, "keyhole_bundler: note: %s\n", note.c_str());
    }
    if (!errors.empty()) {
        for (const engine::ContentError& e : errors) {
            engine::ContentError shown = e;
            // Entries name files relative to the content folder, so "others/fonts.json" is printed
            // with the folder in front. The change is made on a copy, leaving the list as it was.
            shown.file = (contentDir / e.file).generic_string();
            std::fprintf(stderr, "keyhole_bundler: error: %s\n", shown.ToString().c_str());
        }
        std::fprintf(stderr, "keyhole_bundler: %zu content error(s); no bundle was written\n", errors.size());
        IMG_Quit();
        return 1;
    }

    BundleOutput::Summary summary;
    std::string error;
    // From here on a failure comes as one message in error, not through the content error list.
    const bool ok = BundleOutput::Write(content, outDir, platform, summary, error);
    IMG_Quit();
    if (!ok) {
        std::fprintf(stderr, "keyhole_bundler: error: %s\n", error.c_str());
        return 1;
    }
    if (!quiet) {
        std::printf("keyhole_bundler: %zu assets for %s in %s (%d file(s) written, %d unchanged)\n",
                    summary.assets, platform.c_str(), outDir.string().c_str(), summary.written,
                    summary.unchanged);
    }
    return 0;
}

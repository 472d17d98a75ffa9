// Ogg Vorbis encoding through the encoder program; see OggEncoder.h.
#include "tools/bundler/OggEncoder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

// Runs an external encoder over a pair of temporary files: the WAV bytes go to disk, the program
// converts them, and the result is read back into memory. The file helpers report success as a
// bool, and Encode puts the reason for a failure into an error text. File names carry the process
// id and a shared counter, so runs do not meet in the work folder.
extern char** environ;

namespace fs = std::filesystem;

namespace {

bool WriteAll(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadAll(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    // Opened at the end so that tellg gives the size before the seek back to the start.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

}  // namespace

bool OggEncoder::Encode(const std::vector<std::uint8_t>& wav, const fs::path& workDir,
                        std::vector<std::uint8_t>& ogg, std::string& error) {
    static std::atomic<int> counter{0};
    std::error_code ec;
    // A failure here shows up in the write below, which then names the path.
    fs::create_directories(workDir, ec);
    const std::string stem = "encode-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const fs::path in = workDir / (stem + ".wav");
    const fs::path out = workDir / (stem + ".ogg");
    if (!WriteAll(in, wav)) {
        error = "cannot write " + in.string();
        return false;
    }
    const std::string quality = std::to_string(kQuality);
    const std::string inText = in.string();
    const std::string outText = out.string();
    // These pointers lead into quality, outText and inText, so the strings must outlive the spawn,
    // and the list must end in nullptr.
    std::vector<char*> argv{const_cast<char*>(kProgram),       const_cast<char*>("-Q"),
                            const_cast<char*>("-q"),           const_cast<char*>(quality.c_str()),
                            const_cast<char*>("-o"),           const_cast<char*>(outText.c_str()),
                            const_cast<char*>(inText.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, kProgram, nullptr, nullptr, argv.data(), environ);
    int status = 0;
    const bool ran = spawned == 0 && ::waitpid(pid, &status, 0) == pid;
    // The output is read before both files are removed, and only after exit code 0, so a failed
    // encoder leaves ogg untouched.
    const bool ok = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ReadAll(out, ogg);
    fs::remove(in, ec);
    fs::remove(out, ec);
    // posix_spawnp returns its error number instead of setting errno.
    if (spawned != 0) {
        error = std::string("cannot run the Ogg Vorbis encoder \"") + kProgram + "\" (" +
                std::strerror(spawned) + "; Debian package vorbis-tools, installed by scripts/setup.sh)";
        return false;
    }
    if (!ok) {
        error = std::string("the Ogg Vorbis encoder \"") + kProgram + "\" failed" +
                (ran && WIFEXITED(status) ? " with exit code " + std::to_string(WEXITSTATUS(status)) : "");
        return false;
    }
    return true;
}

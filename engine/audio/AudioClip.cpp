// Header readers for WAV (RIFF chunks) and Ogg Vorbis (identification header + last page's
// granule position): enough to know a clip's format and length without decoding it.
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <utility>

namespace engine {
namespace {

// Reads format and length from WAV or Ogg Vorbis bytes without decoding them, and wraps raw
// samples in a WAV header so that generated clips carry the same kind of bytes as loaded ones.
// FromBytes tries the WAV reader, then the Ogg reader; each returns whether it recognised the
// container and reports damage through the error text. U32 and U16 do no bounds checks, so the
// readers compare sizes before calling them. A clip keeps its bytes until SetNative is told to
// drop them.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    // Assembled byte by byte, low byte first, so the result depends on neither the host's byte
    // order nor alignment.
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagAt(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

struct Format {
    int frequency = 0;
    int channels = 0;
    double length = 0.0;
};

// Returns false only when the bytes are not a RIFF/WAVE file. A damaged or unsupported WAV returns
// true with error set, which keeps FromBytes from trying Ogg and losing the precise message.
bool ReadWav(std::span<const std::uint8_t> b, Format& f, std::string& error) {
    if (b.size() < 12 || !TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE"))
        return false;
    std::uint16_t blockAlign = 0;
    bool haveFormat = false;
    // Chunks start after the 12-byte file header, each with a 4-byte tag and a 4-byte size;
    // unknown ones are skipped.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = b.size() - body;
        if (TagAt(b, at, "fmt ")) {
            // Both sizes count: the chunk must claim the 16 bytes read below, and the file must
            // really contain them.
            if (size < 16 || available < 16) {
                error = "the WAV format chunk is too short";
                return true;
            }
            const std::uint16_t tag = U16(b, body);
            f.channels = U16(b, body + 2);
            f.frequency = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            const std::uint16_t bits = U16(b, body + 14);
            // 1 = PCM, 3 = float, 0xFFFE = extensible (PCM or float inside)
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                error =
                    "the WAV data is compressed (format " + std::to_string(tag) + "); use PCM or Ogg Vorbis";
                return true;
            }
            if (f.channels < 1 || f.channels > 8 || f.frequency < 1000 || f.frequency > 384000 || bits == 0 ||
                blockAlign == 0) {
                error = "the WAV format chunk has impossible values";
                return true;
            }
            haveFormat = true;
        } else if (TagAt(b, at, "data")) {
            // The length below divides by blockAlign and frequency, which are known to be non-zero
            // only after a valid format chunk.
            if (!haveFormat) {
                error = "the WAV data comes before its format chunk";
                return true;
            }
            // A truncated file plays what is there.
            const std::size_t bytes = std::min<std::size_t>(size, available);
            // The integer division drops an incomplete last frame. With 4-byte frames at 44100 Hz,
            // 176402 bytes give 44100 whole frames, or 1.0 second.
            f.length = static_cast<double>(bytes / blockAlign) / f.frequency;
            return true;
        }
        // Chunks are padded to an even length: a chunk at 36 with size 5 has its body at 44 and
        // the next chunk at 50, not 49.
        const std::size_t next = body + size + (size & 1u);
        // The first test catches an offset that wrapped around where size_t is 32 bits; it would
        // otherwise send the loop backwards.
        if (next <= at || next > b.size())
            break;
        at = next;
    }
    error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return true;
}

// Follows the same contract as ReadWav: false means not an Ogg file, true with error set means an
// Ogg file that cannot be used.
bool ReadOgg(std::span<const std::uint8_t> b, Format& f, std::string& error) {
    if (!TagAt(b, 0, "OggS"))
        return false;
    // First page: header (27 bytes + segment table), then the identification packet.
    if (b.size() < 28) {
        error = "the Ogg file is truncated";
        return true;
    }
    // Byte 26 holds the number of one-byte entries in the segment table, so with one entry the
    // packet starts at 28.
    const std::size_t packet = 27 + b[26];
    // The 16 bytes cover everything read from the packet: type at 0, "vorbis" at 1 to 6, channels
    // at 11 and frequency at 12 to 15.
    if (packet + 16 > b.size() || b[packet] != 1 || !TagAt(b, packet + 1, "vorbis")) {
        error = "the Ogg file is not Vorbis";
        return true;
    }
    f.channels = b[packet + 11];
    f.frequency = static_cast<int>(U32(b, packet + 12));
    if (f.channels < 1 || f.frequency < 1000 || f.frequency > 384000) {
        error = "the Vorbis header has impossible values";
        return true;
    }
    // The last page's granule position is the stream's sample count.
    for (std::size_t at = b.size() >= 14 ? b.size() - 14 : 0;; --at) {
        if (TagAt(b, at, "OggS")) {
            const std::uint64_t granule = static_cast<std::uint64_t>(U32(b, at + 6)) |
                                          static_cast<std::uint64_t>(U32(b, at + 10)) << 32;
            // All bits set marks a page on which no packet ends; the length then stays 0.
            // Otherwise a granule of 88200 at 44100 Hz gives 2 seconds.
            if (granule != ~std::uint64_t{0})
                f.length = static_cast<double>(granule) / f.frequency;
            return true;
        }
        if (at == 0)
            break;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes, int frequency, int channels,
                     double length)
    : Asset(std::move(name), kKind),
      m_Bytes(std::move(bytes)),
      m_Frequency(frequency),
      m_Channels(channels),
      m_Length(length) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string& error) {
    // Text left over from an earlier call would be taken for a failure below.
    error.clear();
    Format f;
    // The generic message is set only when both readers decline, so it never overwrites a specific
    // one.
    if (!ReadWav(bytes, f, error) && !ReadOgg(bytes, f, error))
        error = "not a WAV or Ogg Vorbis file";
    if (!error.empty())
        return nullptr;
    return std::make_shared<AudioClip>(std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                       f.frequency, f.channels, f.length);
}

// Writes a 44-byte header followed by the samples, low byte first. Four samples make 8 data bytes
// and a 52-byte clip. The arguments are not validated; channels and frequency go into the header
// as given.
std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int frequency, int channels,
                                                std::span<const std::int16_t> samples) {
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 + data - 8.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame two lines down; each sample takes 2 bytes.
    u32(static_cast<std::uint32_t>(frequency * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(data);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    // Samples are counted across channels, so 88200 stereo samples at 44100 Hz are 44100 frames,
    // or 1 second. A zero or negative channel count or frequency gives length 0 instead of a bad
    // division.
    const double length =
        channels > 0 && frequency > 0
            ? static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / frequency
            : 0.0;
    return std::make_shared<AudioClip>(std::move(name), std::move(out), frequency, channels, length);
}

void AudioClip::SetNative(std::unique_ptr<AudioClipNative> native, bool dropBytes) {
    m_Native = std::move(native);
    // The bytes go only when a native form replaces them; with a null native they remain the
    // clip's only data.
    if (dropBytes && m_Native) {
        m_Bytes.clear();
        // clear alone keeps the capacity, so this asks for the memory back.
        m_Bytes.shrink_to_fit();
    }
}

}  // namespace engine

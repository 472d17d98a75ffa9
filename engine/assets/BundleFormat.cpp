// Bundle file parsing and hashing; see BundleFormat.h.
#include "engine/assets/BundleFormat.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace engine {
namespace {

// Checks and decodes bundle files from memory. ParseHeader tests the magic, version and block
// sizes against the real file size, ParseIndex then uses that header to verify the index hash and
// walk the entries, and Parse runs the two in that order. CheckEntry is separate, for when an
// entry's bytes are at hand. Each check makes the reads and subtractions after it valid, so the
// order of the checks matters.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The low word comes first: bytes 01 00 00 00 02 00 00 00 give 0x0000000200000001.
std::uint64_t ReadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

}  // namespace

// Xors each byte in before multiplying (the FNV-1a order) and relies on unsigned wrap-around.
// Empty input returns the starting value. Stored hashes depend on this exact arithmetic, so
// changing it makes existing bundles fail their checks.
std::uint64_t BundleFormat::Hash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

std::string BundleFormat::HashHex(std::span<const std::uint8_t> bytes) {
    // Sixteen digits plus the terminator. Zero padding keeps the width fixed, so 0xab becomes
    // "00000000000000ab".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Hash(bytes)));
    return text;
}

bool BundleFormat::ParseHeader(std::span<const std::uint8_t> header, std::uint64_t fileSize, Header& out,
                               std::string& error) {
    out = {};
    if (fileSize == 0) {
        error = "file is empty";
        return false;
    }
    // Both sizes are tested: fileSize is the whole file's, while header may hold only its first
    // bytes, and the fixed offsets below need all 48.
    if (fileSize < kHeaderSize || header.size() < kHeaderSize) {
        error = "file is too short for a bundle header (" + std::to_string(fileSize) + " bytes)";
        return false;
    }
    const std::uint8_t* h = header.data();
    if (std::memcmp(h, kMagic.data(), kMagic.size()) != 0) {
        error = "not a bundle file (bad magic)";
        return false;
    }
    const std::uint32_t version = ReadU32(h + 8);
    if (version != kVersion) {
        error = "unsupported bundle version " + std::to_string(version) + " (expected " +
                std::to_string(kVersion) + ")";
        return false;
    }
    out.count = ReadU32(h + 12);
    out.indexSize = ReadU64(h + 16);
    out.dataSize = ReadU64(h + 24);
    out.indexHash = ReadU64(h + 32);

    const std::uint64_t body = fileSize - kHeaderSize;
    // Subtracting instead of adding the two sizes avoids overflow from a damaged header. With a
    // body of 100, an index of 60 and data of 50, 50 > 100 - 60 rejects the file.
    if (out.indexSize > body || out.dataSize > body - out.indexSize) {
        error = "file is truncated (header promises " + std::to_string(out.indexSize) + " index bytes and " +
                std::to_string(out.dataSize) + " data bytes, file has " + std::to_string(body) +
                " after the header)";
        return false;
    }
    if (out.indexSize + out.dataSize != body) {
        error =
            "file has " + std::to_string(body - out.indexSize - out.dataSize) + " unexpected trailing bytes";
        return false;
    }
    return true;
}

// Needs a header that ParseHeader accepted. On failure out may already hold the entries read so
// far, so use it only after true.
bool BundleFormat::ParseIndex(std::span<const std::uint8_t> index, const Header& header, BundleIndex& out,
                              std::string& error) {
    out = {};
    if (index.size() != header.indexSize || Hash(index) != header.indexHash) {
        error = "index is damaged (checksum mismatch)";
        return false;
    }
    // Runs before the reserve below, so a wrong count cannot request a huge allocation. Three
    // entries need at least 120 bytes, so an index of 100 is rejected.
    if (static_cast<std::uint64_t>(header.count) * kEntryFixedSize > header.indexSize) {
        error = "index is damaged (" + std::to_string(header.count) + " entries cannot fit in " +
                std::to_string(header.indexSize) + " bytes)";
        return false;
    }

    std::set<std::string, std::less<>> names;
    std::size_t pos = 0;
    out.entries.reserve(header.count);
    for (std::uint32_t i = 0; i < header.count; ++i) {
        const std::string where = "index entry " + std::to_string(i);
        // pos never passes index.size(), so this subtraction cannot wrap.
        if (index.size() - pos < kEntryFixedSize) {
            error = where + " runs past the end of the index";
            return false;
        }
        const std::uint8_t* e = index.data() + pos;
        BundleEntry entry;
        const auto kind = AssetKindFromNumber(e[0]);
        if (!kind) {
            error = where + " has unknown asset kind " + std::to_string(e[0]);
            return false;
        }
        entry.kind = *kind;
        const std::uint32_t nameLen = ReadU32(e + 4);
        const std::uint32_t metaLen = ReadU32(e + 8);
        entry.offset = ReadU64(e + 16);
        entry.size = ReadU64(e + 24);
        entry.hash = ReadU64(e + 32);
        pos += kEntryFixedSize;
        // The name is tested before its length is subtracted for the meta test. With 50 bytes
        // left, a name of 20 and a meta of 40 fail because 30 < 40.
        if (nameLen == 0 || index.size() - pos < nameLen || index.size() - pos - nameLen < metaLen) {
            error = where + " has a name or meta that runs past the end of the index";
            return false;
        }
        entry.name.assign(reinterpret_cast<const char*>(index.data() + pos), nameLen);
        pos += nameLen;
        const std::span<const std::uint8_t> metaText = index.subspan(pos, metaLen);
        pos += metaLen;
        if (entry.offset > header.dataSize || entry.size > header.dataSize - entry.offset) {
            error = where + " ('" + entry.name + "') points outside the data block";
            return false;
        }
        if (metaLen > 0) {
            // With exceptions off, bad JSON yields a discarded value, which is not an object and
            // so fails the next test. A zero metaLen skips this and keeps the default empty
            // object.
            entry.meta = nlohmann::json::parse(metaText.begin(), metaText.end(), nullptr, false);
            if (!entry.meta.is_object()) {
                error = where + " ('" + entry.name + "') has meta that is not a JSON object";
                return false;
            }
        }
        if (!names.insert(entry.name).second) {
            error = "index names '" + entry.name + "' twice";
            return false;
        }
        out.entries.push_back(std::move(entry));
    }
    if (pos != index.size()) {
        error = "index has " + std::to_string(index.size() - pos) + " bytes after its last entry";
        return false;
    }
    out.dataStart = kHeaderSize + header.indexSize;
    return true;
}

bool BundleFormat::Parse(std::span<const std::uint8_t> file, BundleIndex& out, std::string& error) {
    out = {};
    Header header;
    if (!ParseHeader(file, file.size(), header, error))
        return false;
    // ParseHeader has already shown that the index lies within the file, so the subspan is in
    // range.
    return ParseIndex(file.subspan(kHeaderSize, header.indexSize), header, out, error);
}

bool BundleFormat::CheckEntry(const BundleEntry& entry, std::span<const std::uint8_t> bytes,
                              std::string& error) {
    // The size is compared first, so bytes of the wrong length are rejected without hashing.
    if (bytes.size() != entry.size || Hash(bytes) != entry.hash) {
        error = "entry '" + entry.name + "' is damaged (checksum mismatch)";
        return false;
    }
    return true;
}

}  // namespace engine

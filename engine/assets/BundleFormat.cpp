// Bundle file parsing and hashing; see BundleFormat.h.
#include "engine/assets/BundleFormat.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace engine {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t ReadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

}  // namespace

std::uint64_t BundleFormat::Hash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

std::string BundleFormat::HashHex(std::span<const std::uint8_t> bytes) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Hash(bytes)));
    return text;
}

bool BundleFormat::Parse(std::span<const std::uint8_t> file, BundleIndex& out, std::string& error) {
    out = {};
    if (file.empty()) {
        error = "file is empty";
        return false;
    }
    if (file.size() < kHeaderSize) {
        error = "file is too short for a bundle header (" + std::to_string(file.size()) + " bytes)";
        return false;
    }
    const std::uint8_t* h = file.data();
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
    const std::uint32_t count = ReadU32(h + 12);
    const std::uint64_t indexSize = ReadU64(h + 16);
    const std::uint64_t dataSize = ReadU64(h + 24);
    const std::uint64_t indexHash = ReadU64(h + 32);
    const std::uint64_t dataHash = ReadU64(h + 40);

    const std::uint64_t body = file.size() - kHeaderSize;
    if (indexSize > body || dataSize > body - indexSize) {
        error = "file is truncated (header promises " + std::to_string(indexSize) + " index bytes and " +
                std::to_string(dataSize) + " data bytes, file has " + std::to_string(body) +
                " after the header)";
        return false;
    }
    if (indexSize + dataSize != body) {
        error = "file has " + std::to_string(body - indexSize - dataSize) + " unexpected trailing bytes";
        return false;
    }
    const std::span<const std::uint8_t> index = file.subspan(kHeaderSize, indexSize);
    const std::span<const std::uint8_t> data = file.subspan(kHeaderSize + indexSize, dataSize);
    if (Hash(index) != indexHash) {
        error = "index is damaged (checksum mismatch)";
        return false;
    }
    if (static_cast<std::uint64_t>(count) * kEntryFixedSize > indexSize) {
        error = "index is damaged (" + std::to_string(count) + " entries cannot fit in " +
                std::to_string(indexSize) + " bytes)";
        return false;
    }

    std::set<std::string, std::less<>> names;
    std::size_t pos = 0;
    out.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "index entry " + std::to_string(i);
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
        pos += kEntryFixedSize;
        if (nameLen == 0 || index.size() - pos < nameLen || index.size() - pos - nameLen < metaLen) {
            error = where + " has a name or meta that runs past the end of the index";
            return false;
        }
        entry.name.assign(reinterpret_cast<const char*>(index.data() + pos), nameLen);
        pos += nameLen;
        const std::span<const std::uint8_t> metaText = index.subspan(pos, metaLen);
        pos += metaLen;
        if (entry.offset > data.size() || entry.size > data.size() - entry.offset) {
            error = where + " ('" + entry.name + "') points outside the data block";
            return false;
        }
        if (metaLen > 0) {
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
    if (Hash(data) != dataHash) {
        error = "data is damaged (checksum mismatch)";
        return false;
    }
    out.dataStart = kHeaderSize + indexSize;
    return true;
}

}  // namespace engine

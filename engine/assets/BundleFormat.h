// The bundle file format, little-endian. A player reads the header and index at open and
// each entry's bytes only when that entry is first loaded.
//   header (48 bytes): magic "KHBUNDLE", u32 version, u32 entry count,
//                      u64 index size, u64 data size, u64 index hash, u64 zero
//   index: per entry u8 kind, 3 zero bytes, u32 name length, u32 meta length, u32 zero,
//          u64 offset into data, u64 size, u64 hash of the entry's bytes, then the name
//          and the meta JSON text
//   data: the entries' bytes
// Hashes are 64-bit FNV-1a: the index hash is checked at open, an entry's hash on each read
// of its bytes, so damage is caught before anything is decoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKind.h"

namespace engine {

struct BundleEntry {
    AssetKind kind = AssetKind::Text;
    std::string name;
    nlohmann::json meta = nlohmann::json::object();
    std::uint64_t offset = 0;  // from the start of the data block
    std::uint64_t size = 0;
    std::uint64_t hash = 0;  // of the entry's bytes
};

struct BundleIndex {
    std::vector<BundleEntry> entries;  // in file order (sorted by name by the writer)
    std::size_t dataStart = 0;         // byte offset of the data block in the file
};

class BundleFormat {
public:
    static constexpr std::array<char, 8> kMagic{'K', 'H', 'B', 'U', 'N', 'D', 'L', 'E'};
    static constexpr std::uint32_t kVersion = 2;
    static constexpr std::size_t kHeaderSize = 48;
    static constexpr std::size_t kEntryFixedSize = 40;

    struct Header {
        std::uint32_t count = 0;
        std::uint64_t indexSize = 0;
        std::uint64_t dataSize = 0;
        std::uint64_t indexHash = 0;
    };

    // ---- hashing ----
    static std::uint64_t Hash(std::span<const std::uint8_t> bytes);
    static std::string HashHex(std::span<const std::uint8_t> bytes);  // 16 lower-case hex digits

    // ---- reading ----
    // On failure each returns false with a short reason such as "not a bundle file (bad magic)".
    // The first `header` bytes of a file of `fileSize` bytes: magic, version and sizes.
    static bool ParseHeader(std::span<const std::uint8_t> header, std::uint64_t fileSize, Header& out,
                            std::string& error);
    // The index block: its hash, every entry's range and meta.
    static bool ParseIndex(std::span<const std::uint8_t> index, const Header& header, BundleIndex& out,
                           std::string& error);
    // A whole file in memory: header and index (entries are checked when read).
    static bool Parse(std::span<const std::uint8_t> file, BundleIndex& out, std::string& error);
    // An entry's bytes against its hash; false with "entry 'NAME' is damaged (checksum mismatch)".
    static bool CheckEntry(const BundleEntry& entry, std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine

// The bundle file format: one file, read whole, little-endian.
//   header (48 bytes): magic "KHBUNDLE", u32 version, u32 entry count,
//                      u64 index size, u64 data size, u64 index hash, u64 data hash
//   index: per entry u8 kind, 3 zero bytes, u32 name length, u32 meta length, u32 zero,
//          u64 offset into data, u64 size, then the name and the meta JSON text
//   data: the entries' bytes
// Hashes are 64-bit FNV-1a; they catch damaged files before any asset is decoded.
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
};

struct BundleIndex {
    std::vector<BundleEntry> entries;  // in file order (sorted by name by the writer)
    std::size_t dataStart = 0;         // byte offset of the data block in the file
};

class BundleFormat {
public:
    static constexpr std::array<char, 8> kMagic{'K', 'H', 'B', 'U', 'N', 'D', 'L', 'E'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 48;
    static constexpr std::size_t kEntryFixedSize = 32;

    // ---- hashing ----
    static std::uint64_t Hash(std::span<const std::uint8_t> bytes);
    static std::string HashHex(std::span<const std::uint8_t> bytes);  // 16 lower-case hex digits

    // ---- reading ----
    // Checks the whole file (sizes, hashes, every entry's range and meta); on failure
    // returns false with a short reason such as "not a bundle file (bad magic)".
    static bool Parse(std::span<const std::uint8_t> file, BundleIndex& out, std::string& error);
};

}  // namespace engine

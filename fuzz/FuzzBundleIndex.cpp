// The bundle index: any bytes are checked without reading outside the file, and a bundle the
// writer made reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::BundleIndex index;
    std::string error;
    if (engine::BundleFormat::Parse(std::span<const std::uint8_t>(data, size), index, error)) {
        for (const engine::BundleEntry& entry : index.entries) {
            if (index.dataStart + entry.offset + entry.size > size)
                std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    // Round trip: the input's bytes as one text entry, named from its first bytes.
    engine::BundleWriter writer;
    std::string name = "e";
    for (std::size_t i = 0; i < size && i < 8; ++i) name += static_cast<char>('a' + data[i] % 26);
    writer.Add(engine::AssetKind::Text, name, std::vector<std::uint8_t>(data, data + size));
    const std::vector<std::uint8_t> bytes = writer.Serialize();
    engine::BundleIndex back;
    if (!engine::BundleFormat::Parse(bytes, back, error) || back.entries.size() != 1 ||
        back.entries[0].name != name || back.entries[0].size != size)
        std::abort();
    return 0;
}

// Row tables of the "gamedatas" bundle: any bytes parse or are refused, and an accepted table
// writes back to text that parses to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/GameDatas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto table = GameDatas::Parse(text)) {
        auto again = GameDatas::Parse(table->ToJson());
        if (!again || !(*again == *table))
            std::abort();
    }
    return 0;
}

// Save-file readers: the dictionary and list forms never crash on any bytes, and whatever they
// accept writes back to text that reads to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using Dict = SerializationDictionary<std::string, std::string>;
    using List = SerializationList<std::string>;
    if (auto map = Dict::ReadMap(text)) {
        auto again = Dict::ReadMap(Dict::WriteMap(*map));
        if (!again || !(*again == *map))
            std::abort();
    }
    if (auto list = List::ReadList(text)) {
        auto again = List::ReadList(List::WriteList(*list));
        if (!again || *again != *list)
            std::abort();
    }
    return 0;
}

// Every declared saved file's reader, and the journal's: no bytes crash them, and a journal that
// is read holds only texts its files' own readers take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/SaveFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const SaveFileKind& kind : SaveFiles::All()) {
        std::string error;
        std::string unpaired;
        (void)SaveFiles::Accepts(kind, text, &error, &unpaired);
    }
    if (auto entries = SaveFiles::ReadJournal(text, nullptr)) {
        for (const auto& [name, body] : *entries) {
            const SaveFileKind* kind = SaveFiles::Find(name);
            if (kind == nullptr || SaveFiles::IsBlank(body) || !SaveFiles::Accepts(*kind, body, nullptr))
                std::abort();
        }
        auto again = SaveFiles::ReadJournal(SaveFiles::WriteJournal(*entries), nullptr);
        if (!again || *again != *entries)
            std::abort();
    }
    return 0;
}

// Bundle writer; see BundleWriter.h and the layout in BundleFormat.h.
#include "engine/assets/BundleWriter.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/assets/BundleFormat.h"

namespace engine {
namespace {

// Collects named entries in memory, lays them out as an index block and a data block, and puts
// finished bytes on disk. Add fills m_Entries and Serialize reads them without changing them.
// WriteIfChanged is static and knows nothing of the entries, so a caller hands it the bytes that
// Serialize returned. The two Put helpers append integers lowest byte first, whatever the byte
// order of the host.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

bool BundleWriter::Add(AssetKind kind, std::string name, std::vector<std::uint8_t> bytes,
                       const nlohmann::json& meta) {
    if (name.empty())
        return false;
    // The kind plays no part in this test, so two assets of different kinds cannot share a name
    // either.
    for (const Pending& p : m_Entries) {
        if (p.name == name)
            return false;
    }
    std::string metaText;
    // Meta that is not an object is dropped and stored as no text, just like an empty object; Add
    // still succeeds.
    if (meta.is_object() && !meta.empty())
        metaText = meta.dump();
    m_Entries.push_back({kind, std::move(name), std::move(bytes), std::move(metaText)});
    return true;
}

std::vector<std::uint8_t> BundleWriter::Serialize() const {
    std::vector<const Pending*> sorted;
    for (const Pending& p : m_Entries) sorted.push_back(&p);
    std::sort(sorted.begin(), sorted.end(),
              [](const Pending* a, const Pending* b) { return a->name < b->name; });

    std::vector<std::uint8_t> index;
    std::vector<std::uint8_t> data;
    for (const Pending* p : sorted) {
        // The fixed part must add up to kEntryFixedSize: 1 + 3 + 4 + 4 + 4 + 8 + 8 + 8 = 40 bytes,
        // with the name and meta text following.
        index.push_back(static_cast<std::uint8_t>(p->kind));
        index.insert(index.end(), 3, 0);
        PutU32(index, static_cast<std::uint32_t>(p->name.size()));
        PutU32(index, static_cast<std::uint32_t>(p->meta.size()));
        PutU32(index, 0);
        // The offset is the data size before this entry's bytes are appended below: entries of 10
        // and 5 bytes get offsets 0 and 10.
        PutU64(index, data.size());
        PutU64(index, p->bytes.size());
        PutU64(index, BundleFormat::Hash(p->bytes));
        index.insert(index.end(), p->name.begin(), p->name.end());
        index.insert(index.end(), p->meta.begin(), p->meta.end());
        data.insert(data.end(), p->bytes.begin(), p->bytes.end());
    }

    std::vector<std::uint8_t> out(BundleFormat::kMagic.begin(), BundleFormat::kMagic.end());
    PutU32(out, BundleFormat::kVersion);
    PutU32(out, static_cast<std::uint32_t>(sorted.size()));
    PutU64(out, index.size());
    PutU64(out, data.size());
    // The hash covers the whole index, so it can only be taken once the loop above has finished.
    PutU64(out, BundleFormat::Hash(index));
    PutU64(out, 0);
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool BundleWriter::WriteIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                  bool& changed, std::string& error) {
    changed = false;
    {
        // Opening at the end makes tellg the file size, so a file of another length is not read at
        // all. The enclosing block closes the stream before the rename below replaces the file.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in && in.tellg() == static_cast<std::streamoff>(bytes.size())) {
            std::vector<std::uint8_t> old(bytes.size());
            in.seekg(0);
            in.read(reinterpret_cast<char*>(old.data()), static_cast<std::streamsize>(old.size()));
            if (in && old == bytes)
                return true;
        }
    }
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, and a full disk may show only then, so the stream is
        // tested after it.
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    changed = true;
    return true;
}

}  // namespace engine

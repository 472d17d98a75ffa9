// Bundle opening, lookup and cached loading; see AssetBundle.h.
// Files are opened with the standard library and read entry by entry, unless a port sets its
// own reader, which hands over whole files.
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Header and index of a bundle file; the stream is left open for the entries' reads.
bool ReadIndex(const std::string& path, std::ifstream& in, BundleIndex& index, std::string& error) {
    // The error_code overloads report through ec where the plain ones would throw. A path whose
    // status cannot be read gets the same message as a missing one.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "file does not exist";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = "is a folder, not a bundle file";
        return false;
    }
    // A failure to get the size is left in ec and tested together with the open below; size is not
    // used before that test.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    in.open(path, std::ios::binary);
    if (ec || !in) {
        error = "file cannot be read";
        return false;
    }
    // A file shorter than a header gives a shorter buffer, not a failed read. The count check
    // below then still passes, and ParseHeader gets the short header to judge.
    std::vector<std::uint8_t> header(
        static_cast<std::size_t>(std::min<std::uintmax_t>(size, BundleFormat::kHeaderSize)));
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (static_cast<std::size_t>(in.gcount()) != header.size()) {
        error = "file cannot be read (it shrank while being read)";
        return false;
    }
    BundleFormat::Header h;
    // The header is checked against the real file size before its indexSize is used to allocate
    // the index buffer.
    if (!BundleFormat::ParseHeader(header, size, h, error))
        return false;
    std::vector<std::uint8_t> indexBytes(static_cast<std::size_t>(h.indexSize));
    // There is no seek: the index follows the header directly, and the stream already stands
    // there. Reads put in between would break this.
    in.read(reinterpret_cast<char*>(indexBytes.data()), static_cast<std::streamsize>(indexBytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != indexBytes.size()) {
        error = "file cannot be read (it shrank while being read)";
        return false;
    }
    return BundleFormat::ParseIndex(indexBytes, h, index, error);
}

// Set once at start-up, before any open; read by the open threads afterwards.
AssetBundle::FileReader& CustomReader() {
    static AssetBundle::FileReader reader;
    return reader;
}

}  // namespace

void AssetBundle::SetFileReader(FileReader reader) {
    CustomReader() = std::move(reader);
}

namespace {
AssetBundle::DamageHandler& Handler() {
    static AssetBundle::DamageHandler handler;
    return handler;
}
}  // namespace

void AssetBundle::SetDamageHandler(DamageHandler handler) {
    Handler() = std::move(handler);
}

// Every problem is logged, but only the first is kept and passed to the handler, so later damaged
// entries in the same bundle do not call it again.
void AssetBundle::ReportDamage(const std::string& problem) {
    Log::Error(problem);
    if (!m_Damage.empty())
        return;
    // Stored before the handler runs, so the handler can already read it through Damage(), and a
    // further report made from inside the handler does not call it again.
    m_Damage = problem;
    if (Handler())
        Handler()(*this, problem);
}

AssetBundle::AssetBundle(std::string path, std::string error, std::vector<std::uint8_t> bytes,
                         BundleIndex index)
    : m_Path(std::move(path)),
      m_Error(std::move(error)),
      m_Bytes(std::move(bytes)),
      m_Index(std::move(index)) {
    // Maps each name to its position in the entries; emplace keeps the first of two equal names.
    // It must read m_Index, because the index parameter has been moved from by now.
    for (std::size_t i = 0; i < m_Index.entries.size(); ++i) m_ByName.emplace(m_Index.entries[i].name, i);
}

std::shared_ptr<AssetBundle> AssetBundle::Empty(const std::string& path, std::string error) {
    // The error must not be empty: IsOpen() looks at nothing else, so a bundle without a reason
    // would count as open.
    return std::make_shared<AssetBundle>(path, std::move(error), std::vector<std::uint8_t>{}, BundleIndex{});
}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::vector<std::uint8_t> bytes,
                                                    const std::string& label) {
    BundleIndex index;
    std::string error;
    // Parsing comes before the buffer is moved into the bundle. The whole buffer is kept and
    // m_File stays closed, which is how ReadEntry knows to take entries from memory.
    if (!BundleFormat::Parse(bytes, index, error))
        return Empty(label, std::move(error));
    return std::make_shared<AssetBundle>(label, std::string{}, std::move(bytes), std::move(index));
}

std::shared_ptr<AssetBundle> AssetBundle::Read(const std::string& path, std::atomic<float>* progress) {
    try {
        std::string error;
        std::shared_ptr<AssetBundle> bundle;
        if (const FileReader& custom = CustomReader()) {
            std::vector<std::uint8_t> bytes;
            // A reader may fail without giving a reason. One is filled in here, because an empty
            // error would make the bundle look open.
            if (!custom(path, bytes, error))
                return Empty(path, error.empty() ? std::string("file cannot be read") : std::move(error));
            // Bytes that do not parse come back as an empty bundle with its own error, so this
            // result may also be a failed one.
            bundle = FromBytes(std::move(bytes), path);
        } else {
            std::ifstream in;
            BundleIndex index;
            if (!ReadIndex(path, in, index, error))
                return Empty(path, std::move(error));
            bundle = std::make_shared<AssetBundle>(path, std::string{}, std::vector<std::uint8_t>{},
                                                   std::move(index));
            // Hands over the open stream, so later entry reads use the same file handle without
            // opening the path again. It stays open as long as the bundle lives.
            bundle->m_File = std::move(in);
        }
        if (progress)
            progress->store(1.0f);
        return bundle;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to stand first to give this
        // clearer reason.
        return Empty(path, "file is too large to load");
    } catch (const std::exception& e) {
        return Empty(path, std::string("file cannot be read (") + e.what() + ")");
    }
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    auto bundle = Read(path);
    // Read stays silent so that it can run on background threads; the failure is logged here
    // instead. The caller still gets a bundle, never null.
    if (!bundle->IsOpen())
        Log::Error(bundle->Describe());
    return bundle;
}

std::string AssetBundle::Describe() const {
    return "asset bundle " + m_Path + ": " + (m_Error.empty() ? std::string("open") : m_Error);
}

const BundleEntry* AssetBundle::Find(std::string_view name) const {
    auto it = m_ByName.find(name);
    // The pointer goes into m_Index.entries, which does not change after construction, so it stays
    // valid as long as the bundle does.
    return it == m_ByName.end() ? nullptr : &m_Index.entries[it->second];
}

bool AssetBundle::Contains(std::string_view name, AssetKind kind) const {
    const BundleEntry* e = Find(name);
    return e && e->kind == kind;
}

std::vector<std::string> AssetBundle::Names(AssetKind kind) const {
    std::vector<std::string> names;
    for (const BundleEntry& e : m_Index.entries) {
        if (e.kind == kind)
            names.push_back(e.name);
    }
    return names;
}

bool AssetBundle::ReadEntry(const BundleEntry& entry, std::vector<std::uint8_t>& bytes,
                            std::string& error) const {
    // Entry offsets count from the start of the data section, not of the file: with dataStart 100,
    // offset 20 is read at 120.
    const std::uint64_t at = m_Index.dataStart + entry.offset;
    if (!m_File.is_open()) {
        // Written as a subtraction because at + size could wrap round for huge values. With 100
        // bytes and at 90, a size of 20 is refused since only 10 remain; the first test keeps the
        // subtraction from going below zero.
        if (at > m_Bytes.size() || entry.size > m_Bytes.size() - at) {
            error = "entry '" + entry.name + "' lies outside the bundle's bytes";
            return false;
        }
        const auto from = m_Bytes.begin() + static_cast<std::ptrdiff_t>(at);
        bytes.assign(from, from + static_cast<std::ptrdiff_t>(entry.size));
    } else {
        bytes.resize(static_cast<std::size_t>(entry.size));
        // A short read leaves the stream in a failed state, and without this reset every later
        // entry would fail too.
        m_File.clear();
        m_File.seekg(static_cast<std::streamoff>(at));
        m_File.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!m_File || static_cast<std::size_t>(m_File.gcount()) != bytes.size()) {
            error = "entry '" + entry.name + "' cannot be read (the file is shorter than its index says)";
            return false;
        }
    }
    // Both sources end in the same check, so bytes from memory are verified like those from the
    // file.
    return BundleFormat::CheckEntry(entry, bytes, error);
}

std::vector<std::uint8_t> AssetBundle::Bytes(const BundleEntry& entry) const {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A failed check can leave the damaged bytes in the buffer, so they are cleared. An entry of
    // size zero also gives an empty result; call ReadEntry to tell the two apart.
    if (!ReadEntry(entry, bytes, error))
        bytes.clear();
    return bytes;
}

std::shared_ptr<Asset> AssetBundle::Cached(std::string_view name, AssetKind kind) const {
    auto it = m_Cache.find({kind, std::string(name)});
    // The cache holds weak pointers: lock() gives null once the last outside holder is gone, the
    // same answer as for a name never loaded.
    return it == m_Cache.end() ? nullptr : it->second.lock();
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
    // While somebody holds the asset, every load returns that same object without reading the
    // file.
    if (auto cached = Cached(name, kind))
        return cached;
    const BundleEntry* entry = Find(name);
    if (!entry)
        return nullptr;
    if (entry->kind != kind) {
        Log::Warning("asset bundle " + m_Path + ": '" + std::string(name) + "' is a " +
                     std::string(AssetKindName(entry->kind)) + ", not a " + std::string(AssetKindName(kind)));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    try {
        // Failures are not cached, so each new request for a damaged entry reads it and logs the
        // problem again.
        if (!ReadEntry(*entry, bytes, error)) {
            ReportDamage("asset bundle " + m_Path + ": " + error);
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the file, so it is only logged and not reported
        // as damage.
        Log::Error("asset bundle " + m_Path + ": entry '" + entry->name + "' is too large to load");
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    // The bytes have passed their check by now, so a loader that throws or returns none is logged
    // as a loading error and does not reach the damage handler.
    try {
        asset = AssetLoaders::Load(kind, entry->name, bytes, entry->meta);
    } catch (const std::exception& e) {
        Log::Error("asset bundle " + m_Path + ": loading " + std::string(AssetKindName(kind)) + " '" +
                   entry->name + "' failed: " + e.what());
        return nullptr;
    }
    if (!asset) {
        Log::Error("asset bundle " + m_Path + ": " + std::string(AssetKindName(kind)) + " '" + entry->name +
                   "' could not be decoded");
        return nullptr;
    }
    // Entries whose assets are gone are dropped as new ones come, so the map stays the size of
    // what is in use.
    std::erase_if(m_Cache, [](const auto& cached) { return cached.second.expired(); });
    // Stores a weak pointer only, so the returned pointer is what keeps the asset alive. An
    // expired entry under this key was removed just above.
    m_Cache[{kind, entry->name}] = asset;
    return asset;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetKind kind) {
    // Passes the request a shared pointer to this bundle. shared_from_this() throws unless a
    // shared_ptr already owns the bundle, as it does for those made by Open, Read, FromBytes and
    // Empty.
    return std::make_shared<AssetLoadRequest>(shared_from_this(), std::string(name), kind);
}

void AssetBundle::ClearCache() {
    // Assets still held elsewhere live on, but the next load of the same name decodes a second,
    // separate object.
    m_Cache.clear();
}

}  // namespace engine

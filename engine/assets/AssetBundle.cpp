// Bundle opening, lookup and cached loading; see AssetBundle.h.
// Files are read with the standard library unless a port sets its own reader.
#include "engine/assets/AssetBundle.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr std::size_t kReadChunk = 1 << 20;

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::atomic<float>* progress) {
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
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = "file cannot be read";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t n = std::min(kReadChunk, out.size() - done);
        in.read(reinterpret_cast<char*>(out.data() + done), static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(in.gcount()) != n) {
            error = "file cannot be read (it shrank while being read)";
            return false;
        }
        done += n;
        // Reading is most of the work; the index check is the last tenth.
        if (progress)
            progress->store(0.9f * static_cast<float>(done) / static_cast<float>(out.size()));
    }
    return true;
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

AssetBundle::AssetBundle(std::string path, std::string error, std::vector<std::uint8_t> bytes,
                         BundleIndex index)
    : m_Path(std::move(path)),
      m_Error(std::move(error)),
      m_Bytes(std::move(bytes)),
      m_Index(std::move(index)) {
    for (std::size_t i = 0; i < m_Index.entries.size(); ++i) m_ByName.emplace(m_Index.entries[i].name, i);
}

std::shared_ptr<AssetBundle> AssetBundle::Empty(const std::string& path, std::string error) {
    return std::make_shared<AssetBundle>(path, std::move(error), std::vector<std::uint8_t>{}, BundleIndex{});
}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::vector<std::uint8_t> bytes,
                                                    const std::string& label) {
    BundleIndex index;
    std::string error;
    if (!BundleFormat::Parse(bytes, index, error))
        return Empty(label, std::move(error));
    return std::make_shared<AssetBundle>(label, std::string{}, std::move(bytes), std::move(index));
}

std::shared_ptr<AssetBundle> AssetBundle::Read(const std::string& path, std::atomic<float>* progress) {
    try {
        std::vector<std::uint8_t> bytes;
        std::string error;
        const FileReader& custom = CustomReader();
        const bool read = custom ? custom(path, bytes, error) : ReadWholeFile(path, bytes, error, progress);
        if (!read)
            return Empty(path, error.empty() ? std::string("file cannot be read") : std::move(error));
        if (progress)
            progress->store(0.9f);
        auto bundle = FromBytes(std::move(bytes), path);
        if (progress)
            progress->store(1.0f);
        return bundle;
    } catch (const std::bad_alloc&) {
        return Empty(path, "file is too large to load");
    } catch (const std::exception& e) {
        return Empty(path, std::string("file cannot be read (") + e.what() + ")");
    }
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    auto bundle = Read(path);
    if (!bundle->IsOpen())
        Log::Error(bundle->Describe());
    return bundle;
}

std::string AssetBundle::Describe() const {
    return "asset bundle " + m_Path + ": " + (m_Error.empty() ? std::string("open") : m_Error);
}

const BundleEntry* AssetBundle::Find(std::string_view name) const {
    auto it = m_ByName.find(name);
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

std::span<const std::uint8_t> AssetBundle::Bytes(const BundleEntry& entry) const {
    return std::span<const std::uint8_t>(m_Bytes).subspan(m_Index.dataStart + entry.offset, entry.size);
}

std::shared_ptr<Asset> AssetBundle::Cached(std::string_view name, AssetKind kind) const {
    auto it = m_Cache.find({kind, std::string(name)});
    return it == m_Cache.end() ? nullptr : it->second;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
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
    std::shared_ptr<Asset> asset;
    try {
        asset = AssetLoaders::Load(kind, entry->name, Bytes(*entry), entry->meta);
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
    m_Cache[{kind, entry->name}] = asset;
    return asset;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetKind kind) {
    return std::make_shared<AssetLoadRequest>(shared_from_this(), std::string(name), kind);
}

void AssetBundle::ClearCache() {
    m_Cache.clear();
}

}  // namespace engine

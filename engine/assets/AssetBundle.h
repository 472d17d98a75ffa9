// One opened bundle file: its index (read at open) and a cache of the assets loaded from it by
// name and kind. An entry's bytes are read from the file when it is first loaded and checked
// against its hash then; a damaged entry loads as none and is reported once through the
// damage handler. Main thread only once open; an AssetBundle that failed to open is empty
// (no entries) and says why in Error().
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFormat.h"

namespace engine {

class AssetLoadRequest;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // Reads a whole file; false with a short reason ("file does not exist") on failure.
    // Called on background threads. A port whose files live in an archive sets its own at start-up.
    using FileReader =
        std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)>;
    static void SetFileReader(FileReader reader);  // none restores the standard-library reader

    // Told once per bundle when an entry read after open fails its check; the problem line is
    // "asset bundle <path>: entry '<name>' is damaged (checksum mismatch)". Main thread.
    using DamageHandler = std::function<void(const AssetBundle& bundle, const std::string& problem)>;
    static void SetDamageHandler(DamageHandler handler);  // none: the error is only logged

    // ---- opening (never throws; failure gives an empty bundle) ----
    static std::shared_ptr<AssetBundle> Open(const std::string& path);  // logs an error on failure
    static std::shared_ptr<AssetBundle> FromBytes(std::vector<std::uint8_t> bytes, const std::string& label);
    // Reads and checks without logging (for background threads); progress goes 0 to 1 if given.
    static std::shared_ptr<AssetBundle> Read(const std::string& path, std::atomic<float>* progress = nullptr);
    static std::shared_ptr<AssetBundle> Empty(const std::string& path, std::string error);

    // ---- state ----
    bool IsOpen() const { return m_Error.empty(); }
    const std::string& Path() const { return m_Path; }    // file path, or the label given to FromBytes
    const std::string& Error() const { return m_Error; }  // "file is truncated (...)"; empty when open
    std::string Describe() const;                         // "asset bundle <path>: <error>"

    // ---- entries ----
    const std::vector<BundleEntry>& Entries() const { return m_Index.entries; }
    const BundleEntry* Find(std::string_view name) const;  // none when absent
    bool Contains(std::string_view name, AssetKind kind) const;
    std::vector<std::string> Names(AssetKind kind) const;
    // The entry's bytes, read (from the file, or the bytes given to FromBytes) and checked;
    // false with the reason when the read or the check fails.
    bool ReadEntry(const BundleEntry& entry, std::vector<std::uint8_t>& bytes, std::string& error) const;
    std::vector<std::uint8_t> Bytes(const BundleEntry& entry) const;  // the same; empty when it fails
    const std::string& Damage() const { return m_Damage; }  // first damage found after open; empty if none

    // ---- loading ----
    // None without a message when the name is absent; a warning when it has another kind;
    // an error when its loader fails. Loaded assets are cached by kind and name for as long as
    // something outside holds them (the callers own them); a later load decodes them again.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetKind kind);
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, T::kKind));
    }
    // Completes on a later poll of the request's IsDone(), on the main thread.
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view name, AssetKind kind);
    std::shared_ptr<Asset> Cached(std::string_view name, AssetKind kind) const;  // none when not in use
    void ClearCache();

    AssetBundle(std::string path, std::string error, std::vector<std::uint8_t> bytes, BundleIndex index);

private:
    void ReportDamage(const std::string& problem);

    std::string m_Path;
    std::string m_Error;
    std::string m_Damage;
    std::vector<std::uint8_t> m_Bytes;  // the whole file, when opened from memory or a custom reader
    mutable std::ifstream m_File;       // otherwise the open file, read entry by entry
    BundleIndex m_Index;
    std::map<std::string, std::size_t, std::less<>> m_ByName;
    std::map<std::pair<AssetKind, std::string>, std::weak_ptr<Asset>> m_Cache;
};

}  // namespace engine

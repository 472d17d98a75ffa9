// Bundle output; see BundleOutput.h.
#include "tools/bundler/BundleOutput.h"

#include <vector>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/PlatformFolder.h"
#include "tools/bundler/ContentCollector.h"

namespace {

// Adds to assets instead of setting it, so one counter can run on through the five bundles and the
// resources.
std::vector<std::uint8_t> BuildBundle(const engine::ContentSet& content, std::string_view bundle,
                                      std::size_t& assets) {
    engine::BundleWriter writer;
    for (const engine::ContentEntry* e : content.Entries(bundle)) {
        // Names are unique per bundle in a ContentSet, so Add cannot refuse here.
        writer.Add(e->kind, e->name, e->bytes, e->meta);
    }
    assets += writer.Count();
    return writer.Serialize();
}

bool Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
         BundleOutput::Summary& summary, std::string& error) {
    bool changed = false;
    if (!engine::BundleWriter::WriteIfChanged(path, bytes, changed, error))
        return false;
    (changed ? summary.written : summary.unchanged)++;
    return true;
}

}  // namespace

bool BundleOutput::Write(const engine::ContentSet& content, const std::filesystem::path& outDir,
                         std::string_view platform, Summary& summary, std::string& error) {
    // Cleared first because everything below only adds to it. When Write returns false, the counts
    // cover the files handled before the failure, and those files stay on disk.
    summary = {};
    std::vector<engine::BundleManifestEntry> listed;
    for (std::string_view bundle : ContentCollector::kBundles) {
        const std::vector<std::uint8_t> bytes = BuildBundle(content, bundle, summary.assets);
        if (!Put(engine::PlatformFolder::BundleFile(outDir, platform, bundle), bytes, summary, error))
            return false;
        // Hash and size come from the same serialized bytes that Put was given, so the manifest
        // describes exactly what the bundle file holds.
        listed.push_back({std::string(bundle), engine::BundleFormat::HashHex(bytes), bytes.size()});
    }

    // Built after the loop because it needs the hash of each bundle. If a bundle fails, the
    // manifest on disk is not touched.
    const engine::BundleManifest manifest(std::string(engine::BundleManifest::kAssetName),
                                          std::string(platform), listed);
    const std::string text = manifest.ToJsonText();
    // Filled directly instead of through BuildBundle, so the manifest adds one to the file counts
    // but nothing to summary.assets.
    engine::BundleWriter manifestWriter;
    manifestWriter.Add(engine::AssetKind::Manifest, manifest.Name(),
                       std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!Put(engine::PlatformFolder::ManifestFile(outDir, platform), manifestWriter.Serialize(), summary,
             error)) {
        return false;
    }

    // Resources are packed after the manifest is written and are not listed in it. A full run
    // therefore handles seven files: five bundles, the manifest and this one.
    const std::vector<std::uint8_t> resources =
        BuildBundle(content, ContentCollector::kResources, summary.assets);
    return Put(engine::PlatformFolder::ResourcesFile(outDir), resources, summary, error);
}

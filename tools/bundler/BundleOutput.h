// Writes the collected content as bundle files: the five bundles and the manifest bundle
// under <out>/AssetBundles/<platform>/, and the built-in resources as <out>/resources.
// Files whose bytes did not change are left alone, so rebuilds touch only what changed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/ContentSet.h"

class BundleOutput {
public:
    struct Summary {
        int written = 0;  // files whose bytes changed
        int unchanged = 0;
        std::size_t assets = 0;
    };

    static bool Write(const engine::ContentSet& content, const std::filesystem::path& outDir,
                      std::string_view platform, Summary& summary, std::string& error);
};

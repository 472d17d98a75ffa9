// Clip checks for the bundle builder; see AnimationClipValidator.h.
#include "engine/anim/AnimationClipValidator.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/ContentValidators.h"
#include "engine/reflect/AssetSource.h"

namespace engine {
namespace {

// Answers whether a sprite is in the collected content; nothing is loaded.
class ContentSprites : public AssetSource {
public:
    // The content is held by reference, so it must outlive this object; ValidateAll keeps both
    // within one call.
    explicit ContentSprites(const ContentSet& content) : m_Content(content) {}
    // Presence is told by the return value alone: `out` comes back empty even when the sprite is
    // found, because the check needs no pixels.
    bool FindAsset(std::string_view bundle, std::string_view name, AssetKind kind,
                   std::shared_ptr<Asset>& out) override {
        out.reset();
        return m_Content.Find(bundle, name, kind) != nullptr;
    }
    std::shared_ptr<const Template> FindTemplate(std::string_view) override { return nullptr; }

private:
    const ContentSet& m_Content;
};

// Registers as a side effect of static initialisation; nothing reads the constant, hence
// maybe_unused.
[[maybe_unused]] const bool kRegistered =
    ContentValidators::Register("animclips", &AnimationClipValidator::ValidateAll);

}  // namespace

void AnimationClipValidator::ValidateAll(const ContentSet& content, std::vector<ContentError>& errors) {
    ContentSprites sprites(content);
    for (const ContentEntry* entry : content.Entries("prefabs")) {
        // rfind from position 0 can match only at the start: "AnimClip_Boy" is checked,
        // "MyAnimClip_Boy" is skipped.
        if (entry->name.rfind(kPrefix, 0) != 0)
            continue;
        if (entry->kind != AssetKind::Text || !entry->hasJson) {
            errors.push_back({entry->file, "", "an animation clip must be a JSON text asset"});
            continue;
        }
        // Made anew for each entry, so a field name cannot carry over from an earlier clip.
        ClipError fault;
        if (!AnimationClip::Parse(entry->name, entry->json, fault, &sprites)) {
            errors.push_back({entry->file, fault.field, fault.message});
        }
    }
}

}  // namespace engine

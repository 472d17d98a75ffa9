// See SkipManager.h.
#include "game/hints/SkipManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/GameDataManager.h"
#include "game/hints/HintTableReader.h"

// Keeps one price table in memory: Init fetches the text through GameDataManager::TableReader,
// InitText parses it, and GetSkipGold answers from the result. Init must run before prices are
// asked for, since Instance only attaches a manager that has no table yet. A failed load is logged
// and leaves the manager usable, answering -1 for every ID.
KEYHOLE_REGISTER(SkipManager) {}

namespace {
using Log = engine::Log;
}  // namespace

SkipManager* SkipManager::Existing() {
    engine::Scene* scene = engine::Scene::Current();
    engine::SceneObject* host = scene ? scene->Find(kObjectName) : nullptr;
    return host ? host->GetComponent<SkipManager>() : nullptr;
}

SkipManager* SkipManager::Instance() {
    if (SkipManager* found = Existing())
        return found;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        Log::Warning(" SkipManager is NUll");
        Log::Warning(
            "It looks like you have the SkipManager on a GameObject in your scene. Please remove the script "
            "from your scene.");
        return nullptr;
    }
    // The object may exist without the component, so it is reused and a new root is made only when
    // none has the name.
    engine::SceneObject* host = scene->Find(kObjectName);
    if (!host)
        host = scene->CreateRoot(std::string(kObjectName));
    return host->AddComponent<SkipManager>();
}

void SkipManager::Init(const std::string& fileName) {
    std::optional<std::string> text;
    if (GameDataManager::TableReader)
        text = GameDataManager::TableReader(fileName);
    InitText(text);
}

void SkipManager::InitText(const std::optional<std::string>& text) {
    // Dropped first, so a failed reload cannot leave the old prices in force.
    m_SkipData.reset();
    if (!text) {
        Log::Warning("SkipConfig is missing from the gamedatas bundle; no skip is offered");
        return;
    }
    HintTableReader::Problems problems;
    m_SkipData = HintTableReader::ReadSkipConfig(*text, problems);
    if (!m_SkipData) {
        Log::Error("跳过配置文件错误!");
        Log::Error("SkipConfig: " + HintTableReader::Describe(problems));
    }
}

int SkipManager::GetSkipGold(const std::string& ID) const {
    return m_SkipData ? m_SkipData->GetGold(ID) : -1;
}

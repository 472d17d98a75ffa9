// Music and effects; see SoundManager.h.
#include "game/audio/SoundManager.h"

#include "engine/platform/Log.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/data/GameDataManager.h"

// Plays one music track and one-shot effects through two audio sources on the application object.
// Instance finds or creates the manager, but Init must run before anything can sound, because it
// makes the sources. Both play paths get clips through GetClip, which remembers each lookup, and
// consult the sound setting in GameDataManager.
KEYHOLE_REGISTER(SoundManager) {}

namespace {

using Log = engine::Log;

std::shared_ptr<engine::AudioClip> LoadFromBundle(const std::string& clipName) {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    return bundles ? bundles->LoadAsset<engine::AudioClip>(AssetBundleNames::sounds, clipName) : nullptr;
}

}  // namespace

SoundManager* SoundManager::Instance() {
    if (s_Instance)
        return s_Instance;
    engine::SceneObject* host = ApplicationObject::Get();
    if (!host) {
        Log::Error("SoundManager: no application object to attach to");
        return nullptr;
    }
    return host->AddComponent<SoundManager>();
}

SoundManager::SoundManager() {
    // The first manager made registers itself, which is how AddComponent in Instance fills
    // s_Instance; a later one does not replace it, and its destructor leaves the pointer alone.
    if (!s_Instance)
        s_Instance = this;
}

SoundManager::~SoundManager() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

void SoundManager::Init() {
    if (m_ASBGM)
        return;  // sources exist already
    m_AudioListener = Owner().AddComponent<engine::AudioListener>();
    m_ASBGM = Owner().AddComponent<engine::AudioSource>();
    m_ASBGM->SetLoop(true);
    m_ASEffect = Owner().AddComponent<engine::AudioSource>();
}

std::shared_ptr<engine::AudioClip> SoundManager::GetClip(SoundName name) {
    // A remembered null also counts as found, so a clip that failed to load stays silent for this
    // manager's lifetime.
    if (auto found = m_ACDic.find(name); found != m_ACDic.end())
        return found->second;
    const std::string clipName = SoundNameText(name);
    std::shared_ptr<engine::AudioClip> clip;
    if (!clipName.empty())
        clip = ClipLoader ? ClipLoader(clipName) : LoadFromBundle(clipName);
    if (!clip)
        Log::Warning("sound clip \"" + clipName + "\" is missing from the sounds bundle; it stays silent");
    m_ACDic.emplace(name, clip);  // also none, so a missing clip is asked for once
    return clip;
}

void SoundManager::PlayBGM(SoundName SoundName) {
    if (!m_ASBGM) {
        Log::Error("SoundManager.PlayBGM before Init");
        return;
    }
    std::shared_ptr<engine::AudioClip> clip = GetClip(SoundName);
    // Music already running switches to a different clip at once. When stopped, the clip is stored
    // first and starts only with sound on, so PlayBGM() without a name can start it later.
    if (m_ASBGM->IsPlaying()) {
        if (m_ASBGM->Clip() == clip)
            return;  // keeps running, no restart
        m_ASBGM->SetClip(clip);
        m_ASBGM->Play();
        return;
    }
    m_ASBGM->SetClip(clip);
    if (GameDataManager::IsOpenSound())
        m_ASBGM->Play();
}

void SoundManager::PlayBGM() {
    if (m_ASBGM && GameDataManager::IsOpenSound())
        m_ASBGM->Play();
}

void SoundManager::PauseBGM() {
    if (m_ASBGM)
        m_ASBGM->Pause();
}

void SoundManager::PlayEffect(SoundName SoundName) {
    // Tested before the source, so with sound off a call before Init logs no error.
    if (!GameDataManager::IsOpenSound())
        return;
    if (!m_ASEffect) {
        Log::Error("SoundManager.PlayEffect before Init");
        return;
    }
    if (std::shared_ptr<engine::AudioClip> clip = GetClip(SoundName))
        m_ASEffect->PlayOneShot(clip);
}

void SoundManager::PlayButton() {
    if (SoundManager* sound = Instance())
        sound->PlayEffect(SoundName::button);
}

void SoundManager::SetPitch(float pitch) {
    if (m_ASBGM)
        m_ASBGM->SetPitch(pitch);
    if (m_ASEffect)
        m_ASEffect->SetPitch(pitch);
}

// One looping music and short effects over it, switched by the "OpenSound" setting.
// Clips come from the "sounds" bundle on first use and stay loaded; a missing clip is
// remembered as none and plays silently. Lives on the application object; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/audio/SoundName.h"

class SoundManager : public engine::Component {
    KEYHOLE_COMPONENT(SoundManager)

public:
    // ---- seams ----
    // Loads a clip by name; unset: the "sounds" bundle through AssetBundleManager.
    static inline std::function<std::shared_ptr<engine::AudioClip>(const std::string& clipName)> ClipLoader;

    // ---- the one manager ----
    static SoundManager* Instance();  // made on the application object on first use
    static SoundManager* Existing() { return s_Instance; }

    SoundManager();
    ~SoundManager() override;

    // ---- start-up ----
    void Init();  // listener and the two sources on this object; the music source loops

    // ---- music ----
    void PlayBGM(SoundName SoundName);  // the same clip keeps playing; sound off: kept for later
    void PlayBGM();                     // sound on: (re)start the current music clip
    void PauseBGM();

    // ---- effects ----
    void PlayEffect(SoundName SoundName);  // sound off: nothing, and nothing is loaded
    static void PlayButton();              // the click every window's buttons make

    // ---- time scale ----
    void SetPitch(float pitch);  // both sources; GameManager::GameTimeScale

    // ---- inspection ----
    engine::AudioSource* MusicSource() const { return m_ASBGM.Get(); }
    engine::AudioSource* EffectSource() const { return m_ASEffect.Get(); }
    bool IsClipLoaded(SoundName name) const { return m_ACDic.count(name) > 0; }

    engine::Ref<engine::AudioListener> m_AudioListener;
    engine::Ref<engine::AudioSource> m_ASBGM;
    engine::Ref<engine::AudioSource> m_ASEffect;
    std::map<SoundName, std::shared_ptr<engine::AudioClip>> m_ACDic;

private:
    std::shared_ptr<engine::AudioClip> GetClip(SoundName name);

    static inline SoundManager* s_Instance = nullptr;
};

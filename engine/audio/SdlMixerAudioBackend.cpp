// SDL_mixer voices; see SdlMixerAudioBackend.h. A channel belongs to the voice that last
// started on it; SDL_mixer only reuses a channel once it is free, so ownership is exact.
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerFramePacer.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Plays short clips as decoded chunks on a pool of channels and long Ogg clips on SDL_mixer's
// single music stream. Play prepares the clip, starts it and records a voice, while m_ChannelOwner
// and m_MusicOwner hold the voice that last started on each output. Later calls look the voice up
// through Live, which also asks SDL_mixer whether it still plays, so ended or replaced ids have no
// effect on the sound. Update, run once per frame, advances positions and drops ended voices.
constexpr int kChannels = 32;

class MixerChunk : public AudioClipNative {
public:
    explicit MixerChunk(Mix_Chunk* chunk) : m_Chunk(chunk) {}
    ~MixerChunk() override {
        // Freeing takes the device lock, and a clip can be released outside any backend call, so
        // this goes through the pacer by itself.
        MixerFramePacer::Run([this] { Mix_FreeChunk(m_Chunk); });
    }
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;
    Mix_Chunk* Chunk() const { return m_Chunk; }

private:
    Mix_Chunk* m_Chunk;
};

// The music reads from the clip's bytes for as long as it exists. AudioClip declares m_Native
// after m_Bytes, so the music is freed before them.
class MixerMusic : public AudioClipNative {
public:
    explicit MixerMusic(Mix_Music* music) : m_Music(music) {}
    ~MixerMusic() override {
        MixerFramePacer::Run([this] { Mix_FreeMusic(m_Music); });
    }
    MixerMusic(const MixerMusic&) = delete;
    MixerMusic& operator=(const MixerMusic&) = delete;
    Mix_Music* Music() const { return m_Music; }

private:
    Mix_Music* m_Music;
};

bool IsOgg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
}

// Clamping comes first because SDL_mixer takes a negative volume as a query and changes nothing.
// With a maximum of 128, 0.5 gives 64.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio could not start: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a missing Ogg decoder shows up per clip
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("the audio device could not be opened: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // The owner table follows the count SDL_mixer really allocated, which may be below the
    // request; 0 marks a channel without an owner.
    const int channels = Mix_AllocateChannels(kChannels);
    backend->m_ChannelOwner.assign(static_cast<std::size_t>(std::max(channels, 0)), 0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Voices may hold the last reference to a clip, so they go while the mixer is still open and
    // after everything is halted.
    m_Voices.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Repeated calls are cheap: a clip that already has a chunk or music returns at once, before its
// possibly dropped bytes are looked at. Ogg clips of at least kStreamFromSeconds are streamed, and
// the rest are decoded whole.
bool SdlMixerAudioBackend::Prepare(AudioClip& clip, std::string& error) {
    if (dynamic_cast<MixerChunk*>(clip.Native()) || dynamic_cast<MixerMusic*>(clip.Native()))
        return true;
    const auto& bytes = clip.Bytes();
    if (bytes.empty()) {
        error = "the clip has no bytes left to decode";
        return false;
    }
    if (IsOgg(bytes) && clip.Length() >= kStreamFromSeconds) {
        // The stream reads the clip's own bytes, which therefore stay.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The final 1 hands `rw` over to SDL_mixer, unlike the chunk path below, which closes its
        // own.
        Mix_Music* music = rw ? Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
        if (!music) {
            error = std::string("SDL_mixer could not open it as a stream: ") + Mix_GetError();
            return false;
        }
        clip.SetNative(std::make_unique<MixerMusic>(music), false);
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // We close the stream ourselves: SDL_mixer 2.6 leaks it when it cannot recognise the bytes.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!chunk) {
        error = std::string("SDL_mixer could not decode it: ") + Mix_GetError();
        return false;
    }
    // The chunk has its own decoded samples, so the encoded bytes can be dropped.
    clip.SetNative(std::make_unique<MixerChunk>(chunk), true);
    return true;
}

VoiceId SdlMixerAudioBackend::Play(const VoiceStart& start) {
    if (!start.clip)
        return 0;
    std::string error;
    if (!Prepare(*start.clip, error)) {
        Log::Error("audio clip '" + start.clip->Name() + "' cannot play: " + error);
        return 0;
    }
    if (dynamic_cast<MixerMusic*>(start.clip->Native()))
        return PlayStream(start);
    // After a successful Prepare the native data is either music or a chunk, so this cast needs no
    // check.
    auto* chunk = static_cast<MixerChunk*>(start.clip->Native());
    // Channel -1 asks for the first free one. The last argument counts repeats after the first
    // pass: 0 plays once, -1 loops without end.
    const int channel = Mix_PlayChannel(-1, chunk->Chunk(), start.loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_ChannelOwner.size()) {
        if (channel >= 0)
            Mix_HaltChannel(channel);
        Log::Warning("audio clip '" + start.clip->Name() + "' skipped: no free channel");
        return 0;
    }
    // The channel is known only once it plays, and it would otherwise keep the volume of its
    // previous voice.
    Mix_Volume(channel, ToMixVolume(start.volume));
    // The previous voice has ended, but Update may not have removed it yet.
    if (VoiceId previous = m_ChannelOwner[static_cast<std::size_t>(channel)])
        m_Voices.erase(previous);
    const VoiceId id = NewVoiceId();
    m_ChannelOwner[static_cast<std::size_t>(channel)] = id;
    // The voice's shared pointer keeps the clip, and so its chunk, alive while it plays.
    m_Voices[id] = Voice{channel, start.clip, start.loop, 0.0};
    return id;
}

// Starting a stream takes over from the one before it, whose voice is removed even when the new
// one fails to start.
VoiceId SdlMixerAudioBackend::PlayStream(const VoiceStart& start) {
    auto* music = static_cast<MixerMusic*>(start.clip->Native());
    if (m_MusicOwner)
        m_Voices.erase(m_MusicOwner);  // the one stream changes hands
    m_MusicOwner = 0;
    // Music counts plays rather than repeats, so once is 1 here and not 0.
    if (Mix_PlayMusic(music->Music(), start.loop ? -1 : 1) != 0) {
        Log::Warning("audio clip '" + start.clip->Name() + "' skipped: " + Mix_GetError());
        return 0;
    }
    const VoiceId id = NewVoiceId();
    m_MusicOwner = id;
    m_MusicVolume = start.volume;
    ApplyMusicVolume();
    m_Voices[id] = Voice{kMusicChannel, start.clip, start.loop, 0.0};
    return id;
}

// Mix_MasterVolume does not reach music, so the master level is multiplied in: voice 0.5 and
// master 0.5 give 0.25, or 32 of 128.
void SdlMixerAudioBackend::ApplyMusicVolume() {
    Mix_VolumeMusic(ToMixVolume(std::clamp(m_MusicVolume, 0.f, 1.f) * std::clamp(m_MasterVolume, 0.f, 1.f)));
}

// SDL_mixer reports paused sound as playing, so a paused voice is still owned. A channel other
// than kMusicChannel must lie within m_ChannelOwner, which Play ensures.
bool SdlMixerAudioBackend::Owns(VoiceId voice, int channel) const {
    if (channel == kMusicChannel)
        return m_MusicOwner == voice && Mix_PlayingMusic() != 0;
    return m_ChannelOwner[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel) != 0;
}

const SdlMixerAudioBackend::Voice* SdlMixerAudioBackend::Live(VoiceId voice) const {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end() || !Owns(voice, it->second.channel))
        return nullptr;
    return &it->second;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (const Voice* v = Live(voice)) {
        if (v->channel == kMusicChannel) {
            Mix_HaltMusic();
            m_MusicOwner = 0;
        } else {
            Mix_HaltChannel(v->channel);
        }
    }
    // Erased even when not live, which drops an ended voice before Update finds it. Halting comes
    // first, as this may release the clip.
    m_Voices.erase(voice);
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    if (const Voice* v = Live(voice)) {
        if (v->channel == kMusicChannel)
            Mix_PauseMusic();
        else
            Mix_Pause(v->channel);
    }
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    if (const Voice* v = Live(voice)) {
        if (v->channel == kMusicChannel)
            Mix_ResumeMusic();
        else
            Mix_Resume(v->channel);
    }
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = Live(voice)) {
        if (v->channel == kMusicChannel) {
            m_MusicVolume = volume;
            ApplyMusicVolume();
        } else {
            Mix_Volume(v->channel, ToMixVolume(volume));
        }
    }
}

bool SdlMixerAudioBackend::IsActive(VoiceId voice) const {
    return Live(voice) != nullptr;
}

bool SdlMixerAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Live(voice);
    if (!v)
        return false;
    return v->channel == kMusicChannel ? Mix_PausedMusic() != 0 : Mix_Paused(v->channel) != 0;
}

double SdlMixerAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Live(voice);
    return v ? v->position : 0.0;
}

void SdlMixerAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(ToMixVolume(volume));
    m_MasterVolume = volume;
    // Reapplied so that a stream already playing follows the new master volume.
    ApplyMusicVolume();
}

// Positions are summed from frame time, not read from the device, so they are estimates that move
// once per frame.
void SdlMixerAudioBackend::Update(float realDelta) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        const int ch = it->second.channel;
        if (!Owns(it->first, ch)) {
            if (ch == kMusicChannel) {
                // The owner is cleared only if it is still this voice, so that a newer one keeps
                // its output.
                if (m_MusicOwner == it->first)
                    m_MusicOwner = 0;
            } else if (m_ChannelOwner[static_cast<std::size_t>(ch)] == it->first) {
                m_ChannelOwner[static_cast<std::size_t>(ch)] = 0;
            }
            it = m_Voices.erase(it);
            continue;
        }
        Voice& v = it->second;
        const bool paused = ch == kMusicChannel ? Mix_PausedMusic() != 0 : Mix_Paused(ch) != 0;
        if (realDelta > 0.f && !paused)
            v.position += realDelta;
        const double length = v.clip->Length();
        // A 2 s loop at 1.75 s that advances 0.5 s wraps from 2.25 to 0.25. fmod also covers a
        // step longer than the clip, and the length test keeps out a division by zero.
        if (v.loop && length > 0.0 && v.position >= length)
            v.position = std::fmod(v.position, length);
        ++it;
    }
}

}  // namespace engine

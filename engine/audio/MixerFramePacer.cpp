// Device pacing; see MixerFramePacer.h. SDL_mixer calls the post-mix hook last in its mixing
// callback; SDL's device lock is a no-op on the device thread, so calls run there need none.
#include "engine/audio/MixerFramePacer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// A device that mixes nothing for this long has stopped; the game then stops waiting for it.
constexpr std::chrono::seconds kStallAfter{10};

}  // namespace

// Returns null, with nothing hooked, when no device is open or its format is unusable. Otherwise
// it returns once the device thread waits in the hook, or once that wait has given up.
std::unique_ptr<MixerFramePacer> MixerFramePacer::Start() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return nullptr;
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame, so a 4096-byte buffer counts as 1024
    // samples.
    std::unique_ptr<MixerFramePacer> pacer(
        new MixerFramePacer(frequency, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels));
    Mix_SetPostMix(&MixerFramePacer::PostMix, pacer.get());
    // The first buffer in step is mixed before the first frame: time 0 holds no sound yet.
    {
        std::unique_lock lock(pacer->m_Mutex);
        pacer->WaitUntil(
            lock, [&] { return pacer->m_Waiting; }, "opening");
    }
    s_Current = pacer.get();
    return pacer;
}

MixerFramePacer::MixerFramePacer(int frequency, int bytesPerFrame)
    : m_Frequency(frequency), m_BytesPerFrame(bytesPerFrame) {}

MixerFramePacer::~MixerFramePacer() {
    if (s_Current == this)
        s_Current = nullptr;
    Mix_SetPostMix(nullptr, nullptr);
    Log::Info("audio: " + std::to_string(m_MixedSamples) + " samples at " + std::to_string(m_Frequency) +
              " Hz mixed, " + std::to_string(m_Frames) + " frames");
}

void MixerFramePacer::PostMix(void* self, std::uint8_t*, int length) {
    static_cast<MixerFramePacer*>(self)->Mixed(length);
}

// For example, a first frame of 0.25 s at 44100 Hz ends at sample 11025. With 1024-sample buffers
// the device goes on at 10240 and waits at 11264.
void MixerFramePacer::Mixed(int length) {
    std::unique_lock lock(m_Mutex);
    m_DeviceThread = std::this_thread::get_id();
    m_MixedSamples += length / m_BytesPerFrame;
    if (m_Free || m_MixedSamples <= m_GameSamples) {
        m_Changed.notify_all();
        return;  // the frames are ahead (or no longer followed): mix on
    }
    m_Waiting = true;
    m_Changed.notify_all();
    for (;;) {
        // A pending call is taken even once m_Free is set, because its caller blocks until m_Call
        // is cleared.
        m_Changed.wait(lock, [&] { return m_Call || m_Free || m_MixedSamples <= m_GameSamples; });
        if (!m_Call)
            break;
        const std::function<void()>* call = m_Call;
        // Unlocked so that the call may use the pacer itself; m_Call stays set meanwhile, which
        // keeps a second call out.
        lock.unlock();
        (*call)();
        lock.lock();
        m_Call = nullptr;
        m_Changed.notify_all();
    }
    m_Waiting = false;
}

// The time limit restarts whenever a buffer is mixed, so a slow device keeps pacing. Giving up
// sets m_Free for good and returns with `done` possibly false, so callers that depend on it check
// m_Free.
void MixerFramePacer::WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done,
                                const char* what) {
    while (!m_Free && !done()) {
        const std::int64_t before = m_MixedSamples;
        const bool moved = m_Changed.wait_for(lock, kStallAfter,
                                              [&] { return m_Free || done() || m_MixedSamples != before; });
        if (!moved) {
            m_Free = true;
            m_Changed.notify_all();
            Log::Warning(std::string("audio: the device mixed nothing for ") +
                         std::to_string(kStallAfter.count()) + " s while " + what +
                         "; it no longer keeps step with the frames");
        }
    }
}

void MixerFramePacer::Run(const std::function<void()>& call) {
    MixerFramePacer* pacer = s_Current;
    if (!pacer) {
        call();
        return;
    }
    pacer->RunHere(call);
}

void MixerFramePacer::RunHere(const std::function<void()>& call) {
    std::unique_lock lock(m_Mutex);
    // On the device thread a handover would wait for itself, so nested calls run directly.
    if (m_Free || std::this_thread::get_id() == m_DeviceThread) {
        lock.unlock();
        call();
        return;
    }
    WaitUntil(
        lock, [&] { return m_Waiting && !m_Call; }, "a call waited");
    if (m_Free) {
        lock.unlock();
        call();
        return;
    }
    m_Call = &call;
    m_Changed.notify_all();
    // No time limit here: m_Call points at the caller's function, which must live until the device
    // thread has finished with it.
    m_Changed.wait(lock, [&] { return m_Call != &call; });
}

void MixerFramePacer::FramePassed(double seconds) {
    std::unique_lock lock(m_Mutex);
    ++m_Frames;
    if (m_Free)
        return;
    m_GameSeconds += seconds;
    // Flooring the running total keeps fractions from being lost: 16 frames of 1/64 s at 44100 Hz
    // reach 11025, while flooring each frame would give 11024.
    m_GameSamples = static_cast<std::int64_t>(std::floor(m_GameSeconds * m_Frequency));
    m_Changed.notify_all();
    // m_Waiting alone may be left over from before the device thread woke, so the sample count is
    // compared too.
    WaitUntil(
        lock, [&] { return m_Waiting && m_MixedSamples > m_GameSamples; }, "a frame ended");
}

void MixerFramePacer::Closing() {
    std::lock_guard lock(m_Mutex);
    m_Free = true;
    m_Changed.notify_all();
}

std::int64_t MixerFramePacer::Frame() const {
    std::lock_guard lock(m_Mutex);
    return m_Frames + 1;
}

std::int64_t MixerFramePacer::MixedSamples() const {
    std::lock_guard lock(m_Mutex);
    return m_MixedSamples;
}

}  // namespace engine

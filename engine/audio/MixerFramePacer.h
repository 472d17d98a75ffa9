// Keeps SDL_mixer's device in step with the frames of a headless run, where frames take no
// wall time. The device thread mixes a buffer only once the frames have reached its start and
// then waits inside SDL_mixer's post-mix hook, holding the device lock; a frame ends only once
// every buffer starting up to its end is mixed. While the device waits, every SDL_mixer call
// of the main thread is handed to it (Run), since the device lock it would take is held there.
// So a frame's sound starts in the first buffer after the frame began, however loaded the
// machine. If the device mixes nothing for seconds, pacing ends with a warning.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class MixerFramePacer {
public:
    // Call right after the device opened. Waits for its first buffer in step.
    static std::unique_ptr<MixerFramePacer> Start();
    ~MixerFramePacer();  // call after the device closed
    MixerFramePacer(const MixerFramePacer&) = delete;
    MixerFramePacer& operator=(const MixerFramePacer&) = delete;

    // Runs an SDL_mixer call where it may run: on the waiting device thread while pacing,
    // directly otherwise (no pacer, pacing ended, or already on the device thread).
    static void Run(const std::function<void()>& call);

    void FramePassed(double seconds);   // main thread, after each frame; waits for the device
    void Closing();                     // the device runs at its own pace again, for closing
    std::int64_t Frame() const;         // the frame now running, from 1
    std::int64_t MixedSamples() const;  // where the next buffer starts, in samples from the start

private:
    MixerFramePacer(int frequency, int bytesPerFrame);
    static void PostMix(void* self, std::uint8_t* stream, int length);
    void Mixed(int length);  // the device thread, at the end of SDL_mixer's mixing callback
    void RunHere(const std::function<void()>& call);
    void WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done, const char* what);

    static inline MixerFramePacer* s_Current = nullptr;

    int m_Frequency;
    int m_BytesPerFrame;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::thread::id m_DeviceThread;
    double m_GameSeconds = 0.0;
    std::int64_t m_Frames = 0;                      // frames passed
    std::int64_t m_GameSamples = 0;                 // where the frames have reached
    std::int64_t m_MixedSamples = 0;                // where the next buffer starts
    bool m_Waiting = false;                         // the device thread waits in the hook
    const std::function<void()>* m_Call = nullptr;  // handed to the waiting device thread
    bool m_Free = false;                            // pacing over: closing, or the device stalled
};

}  // namespace engine

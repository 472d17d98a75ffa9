// Game time and real time as seen by components, routines and tweens.
// The frame loop advances it once per frame; headless runs use exactly 1/60 s.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // ---- read by game code ----
    static float DeltaTime() { return s_Delta; }                  // game seconds this frame (scaled)
    static float UnscaledDeltaTime() { return s_UnscaledDelta; }  // real seconds this frame
    static double GameTime() { return s_GameTime; }               // game seconds since start
    static double RealTime() { return s_RealTime; }               // real seconds since start
    static std::int64_t FrameCount() { return s_Frame; }
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0.f ? 0.f : scale; }
    static int TargetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps; }

    // ---- driven by the frame loop ----
    static void BeginFrame(float realDelta) {
        s_UnscaledDelta = realDelta;
        s_Delta = realDelta * s_TimeScale;
        s_RealTime += realDelta;
        s_GameTime += s_Delta;
        ++s_Frame;
    }
    static void Reset() {
        s_Delta = s_UnscaledDelta = 0.f;
        s_GameTime = s_RealTime = 0.0;
        s_Frame = 0;
        s_TimeScale = 1.f;
        s_TargetFrameRate = 60;
    }

private:
    static inline float s_Delta = 0.f;
    static inline float s_UnscaledDelta = 0.f;
    static inline double s_GameTime = 0.0;
    static inline double s_RealTime = 0.0;
    static inline std::int64_t s_Frame = 0;
    static inline float s_TimeScale = 1.f;
    static inline int s_TargetFrameRate = 60;
};

}  // namespace engine

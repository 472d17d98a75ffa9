// The flip-book animation; see PlayFrameBySprites.h.
#include "game/ui/PlayFrameBySprites.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"

// Plays the sprite list as a routine: Play finds the image and starts PlayFrame, which waits out
// the delay, shows frames by index and finishes through End. Stop drops the routine before it
// reaches End, so m_EndType is not applied then. The frame count is read once after the delay, so
// the list must not shrink while frames are playing.
KEYHOLE_ENUM(PlayFrameType, "Forward", "PingPong");
KEYHOLE_ENUM(PlayFrameEndType, "None", "Disable", "Destroy");

KEYHOLE_REGISTER(PlayFrameBySprites) {
    type.Field("m_SpriteList", &PlayFrameBySprites::m_SpriteList);
    type.Field("m_PlayType", &PlayFrameBySprites::m_PlayType);
    type.Field("m_EndType", &PlayFrameBySprites::m_EndType);
    type.Field("m_PlaySpd", &PlayFrameBySprites::m_PlaySpd);
    type.Field("m_PlayOnEnable", &PlayFrameBySprites::m_PlayOnEnable);
    type.Field("m_Delay", &PlayFrameBySprites::m_Delay);
    type.Field("m_RepeatTime", &PlayFrameBySprites::m_RepeatTime);
    type.Method("Play", &PlayFrameBySprites::Play);
    type.Method("Stop", &PlayFrameBySprites::Stop);
}

void PlayFrameBySprites::OnEnable() {
    if (m_PlayOnEnable)
        Play();
}

void PlayFrameBySprites::Play() {
    if (!m_MyImage)
        m_MyImage = GetComponent<engine::Image>();
    // One routine at a time: a second Play would otherwise interleave two frame sequences.
    m_Routine.Stop();
    m_Routine = engine::StartRoutine(*this, PlayFrame());
}

void PlayFrameBySprites::Stop() {
    m_Routine.Stop();
}

void PlayFrameBySprites::End() {
    switch (m_EndType) {
        case PlayFrameEndType::Destroy:
            engine::SceneObject::Destroy(&Owner());
            break;
        case PlayFrameEndType::Disable:
            Owner().SetActive(false);
            break;
        case PlayFrameEndType::None:
            break;
    }
}

void PlayFrameBySprites::ShowFrame(int index) {
    if (m_MyImage)
        m_MyImage->SetSprite(m_SpriteList[static_cast<std::size_t>(index)].asset);
}

engine::Routine PlayFrameBySprites::PlayFrame() {
    if (m_Delay > 0.f) {
        if (m_MyImage)
            m_MyImage->SetEnabled(false);
        co_await engine::WaitForSeconds{m_Delay};
        if (m_MyImage)
            m_MyImage->SetEnabled(true);
    }
    const int n = static_cast<int>(m_SpriteList.size());
    if (n == 0) {
        // Nothing to show: looping over no frames would never wait and hang the frame.
        engine::Log::Warning("PlayFrameBySprites on " + Owner().Path() + " has no frames");
        End();
        co_return;
    }
    if (m_PlayType == PlayFrameType::Forward) {
        // A positive count falls to 0, so 2 plays two passes; a negative one never changes and
        // loops forever; 0 goes straight to End.
        for (int c = m_RepeatTime; c != 0; c = c > 0 ? c - 1 : c) {
            for (int i = 0; i < n; ++i) {
                ShowFrame(i);
                co_await engine::WaitForSeconds{m_PlaySpd};
            }
        }
        End();
        co_return;
    }
    if (m_PlayType == PlayFrameType::PingPong) {
        int d = 1;
        int k = 0;
        int t = m_RepeatTime;
        // Tested before the loop, which would otherwise show frame 0 once before it looks at the
        // count.
        if (t == 0) {
            End();
            co_return;
        }
        for (;;) {
            ShowFrame(k);
            k += d;
            if (k > n - 1 || k < 0) {
                d = -d;
                // Steps back over the end so that its frame is not shown twice: with 4 frames k
                // goes 3, 4, then 2, giving 0 1 2 3 2 1 0 1. Each turn uses up one repeat, so a
                // count of 1 is a single sweep 0 to 3 and 2 adds the way back.
                k = std::clamp(k + 2 * d, 0, n - 1);  // one frame: stays on frame 0
                if (t > 0)
                    --t;
            }
            co_await engine::WaitForSeconds{m_PlaySpd};
            // Tested after the wait, so the last frame also stays for its full time.
            if (t == 0) {
                End();
                co_return;
            }
        }
    }
    End();
}

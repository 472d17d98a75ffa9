// The receiver on the chapter-animation templates: the animations call these at their
// keyframes to start the story's next chat, move into chapter 4, or run the closing sequence
// after the last chapter. Each closes the animation window, which destroys this object at the
// end of the frame, so nothing here runs on itself afterwards.
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

class AnimationEvent : public engine::Component {
    KEYHOLE_COMPONENT(AnimationEvent)

public:
    static constexpr float kCoverSeconds = 0.5f;
    // After the last chat the ending's caption stays this long before the cover comes.
    static constexpr float kLastLineSeconds = 2.5f;

    // ---- keyframe events ----
    void Anim1();  // chat 4 (recorded), close
    void Anim2();  // close, into chapter 4
    void Anim3();  // chat 10 (recorded), close
    void Anim4();  // chat 14 (recorded), close
    void Anim5();  // chat 18 (not recorded); the closing sequence when it ends

    static void ClosingSequence();  // the last line held, cover to black, back to the title, cover off
};

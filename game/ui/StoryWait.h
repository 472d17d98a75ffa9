// Holds an offer back while the story has the screen (an intro animation or a chat), so the
// offer is not opened underneath and its presses are not taken. Uses the window manager and the
// application's timed tasks; main thread only.
#pragma once

#include <functional>

class StoryWait {
public:
    static bool StoryOnScreen();  // an animation is held by its window, or a chat is open
    // Now if the screen is free, else once it is; a later call replaces the one waiting.
    static void OpenAfterStory(std::function<void()> open);
};

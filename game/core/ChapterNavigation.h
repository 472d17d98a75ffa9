// Moving between the title and the chapters: starting a chapter from the title, going from one
// chapter straight into another, and returning to the title. Windows, chapters and the publisher
// glue sit below the layer that knows all the windows, so they ask this service instead; the
// application object (game/boot/) installs itself as the one navigator when it is created.
// None installed (tests of a single layer), a request is logged and nothing moves. Main thread only.
#pragma once

class ChapterNavigation {
public:
    // The installed navigator; none before the application object exists or after it is destroyed.
    static ChapterNavigation* Current() { return s_Current; }

    virtual bool IsInitDone() const = 0;                   // start-up has finished
    virtual void StartMission(int MissionIndex) = 0;       // from the title window
    virtual void GoTo(int MissionIndex, bool IsSave) = 0;  // from one chapter into another
    virtual void BackToStart() = 0;                        // from a chapter to the title window

    // The same requests through whichever navigator is installed; none: logged, nothing happens.
    static bool Ready();  // a navigator is installed and start-up has finished
    static void Start(int MissionIndex);
    static void Go(int MissionIndex, bool IsSave);
    static void BackToTitle();

protected:
    ChapterNavigation() = default;
    virtual ~ChapterNavigation();
    void Install() { s_Current = this; }

private:
    static inline ChapterNavigation* s_Current = nullptr;
};

// The first-install grant (3 gold and the install time) and the daily reset of the advertising
// counters, run at every start-up (GameManager::ServerBackInfo) and again at once when the title
// window deletes all progress. Main thread only.
#pragma once

class DailyReset {
public:
    static void Run();
};

// Chapter 5's light beams through the built player: whichever of the four steps comes last, the
// beams play exactly once, also when a delayed hook of the step before lands after it, and the
// ice ends melted with the door piece free.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game_mission/PlayerRun.h"

namespace {

namespace fs = std::filesystem;

// The test runs the built player as a separate process, feeds it text scripts and judges it by its
// exit code and output. A first run prepares a save, a second one collects the four items in it,
// and each order of steps then plays on its own copy of that save. The save directory is the only
// thing carried from run to run, so the preparing runs must succeed before any order is tried.
const std::string kHall = "MissionPanel/Mission5";
const std::string kPuppet = "PopScale/PopPanel/Pop5Puppet";
// Has to match the player's output word for word, because the test counts this text to learn how
// often the beams played.
const std::string kBeamLine = "chapter 5: the beams play";

// From the hall (chat "14" seen): both keys, both mirrors, in this order in the bag.
std::string TakeEverything() {
    std::string s =
        "wait 2\n"
        "click-named ToAttic\nwait 1\nclick-named GetM5Key3\nwait 1.5\n"
        "click-named GetSetM5Ladder1\nwait 1.5\nclick-button Btn_ClosePanel\nwait 1\n"
        "click-named ToTower\nwait 1\nclick-button Btn_ItemClick 2\nframes 2\n"
        "click-named GetSetM5Ladder2\nwait 1.5\nclick-named GetM5Key4\nwait 1.5\n"
        "click-named CloseM5Window\nwait 1.5\nclick-named GetM5Mirrow2\nwait 1.5\n"
        "click-button Btn_ClosePanel\nwait 1\nclick-named Theatre\nwait 1\n";
    for (const char* t : {"0", "2", "1", "2", "2", "3"}) s += "click " + kPuppet + "/Trigger" + t + "\n";
    for (const char* p : {"0", "0", "2", "3", "3", "3"}) s += "click " + kPuppet + "/Pull" + p + "\n";
    // The closing expect-list fixes the bag order. The bag list in the test below repeats it to
    // work out slot numbers, so a changed pick-up order must be changed in both places.
    s += "wait 1.2\nclick-named GetM5Mirrow1\nwait 1.5\nclick-button Btn_ClosePop 2\nwait 1\n"
         "expect-list Mission5Bag M5Key3 M5Key4 M5Mirrow2 M5Mirrow1\n";
    return s;
}

// One move in the hall: the bag item to select, then the object to click with it.
struct Step {
    const char* item;
    const char* target;
};
const Step kCurtain{"M5Key3", "RemoveM5Curtain"};
const Step kBox{"M5Key4", "BreakM5Box"};
const Step kMirror1{"M5Mirrow1", "SetMirrow1"};
const Step kMirror2{"M5Mirrow2", "SetMirrow2"};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Chapter5Beams, PlayOnceOnWhicheverStepComesLast) {
    if (!fs::exists(kPlayerBinary))
        GTEST_SKIP() << "the player is not built: " << kPlayerBinary;
    // The process ID keeps test runs at the same time apart; the removal clears what an earlier
    // process with the same ID left.
    const fs::path base = fs::temp_directory_path() / ("keyhole-chapter5-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "ready");
    int code = -1;
    // Only this run passes --fresh-data. The next one must find the chat flag set here.
    std::string out = RunPlayer(base / "ready", "wait 1\nset-saved Mission5 WatchChat14 1\n",
                                "--fresh-data --mission 4", code);
    ASSERT_EQ(code, 0) << out;
    out = RunPlayer(base / "ready", TakeEverything(), "--mission 4", code);
    ASSERT_EQ(code, 0) << out;

    // The third step's hook (curtain and lamp hooks run after their 1 s fade) is still pending
    // when the last step lands: both would see all four flags.
    const std::vector<std::vector<Step>> orders = {
        {kCurtain, kMirror2, kBox, kMirror1},
        {kMirror1, kBox, kCurtain, kMirror2},
        {kMirror1, kMirror2, kCurtain, kBox},
        {kBox, kMirror1, kMirror2, kCurtain},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(std::string("last step ") + order.back().target);
        // The four orders end in four different steps, so the last target gives each its own
        // directory.
        const fs::path dir = base / order.back().target;
        fs::remove_all(dir);
        fs::copy(base / "ready", dir, fs::copy_options::recursive);
        std::vector<std::string> bag = {"M5Key3", "M5Key4", "M5Mirrow2", "M5Mirrow1"};
        std::string script = "wait 2\n";
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto at = std::find(bag.begin(), bag.end(), order[i].item);
            // Slot numbers count from 1 and shift as items are used up. In the first order the
            // clicks are 1, 2, 1, 1: once M5Key3 is gone, M5Mirrow2 is second of three.
            script += "click-button Btn_ItemClick " + std::to_string(at - bag.begin() + 1) + "\nframes 2\n";
            script += "click-named " + std::string(order[i].target) + "\n";
            bag.erase(at);
            // The first two steps get 1.5 s, enough for a hook after a 1 s fade. The third gets
            // six frames, so that the fourth lands before its hook.
            script += i == 2 ? "frames 6\n" : i == 3 ? "" : "wait 1.5\n";
            // Until the fourth step the ice must still catch clicks, which shows that the beams
            // did not start early.
            if (i < 3)
                script += "expect-field " + kHall + "/IceBox Image.m_RaycastTarget true\n";
        }
        script +=
            "wait 6\n"
            "expect-field " +
            kHall +
            "/IceBox Image.m_Color #FFFFFF00\n"
            "expect-field " +
            kHall +
            "/IceBox Image.m_RaycastTarget false\n"
            "expect-field " +
            kHall +
            "/GetM5Door2 Image.m_Color #FFFFFFFF\n"
            "expect-field " +
            kHall +
            "/GetM5Door2 Image.m_RaycastTarget true\n"
            "expect-field " +
            kHall +
            "/Light1 Image.m_Color #FFFFFF00\n"
            "expect-list Mission5Bag\n";
        out = RunPlayer(dir, script, "--mission 4", code);
        EXPECT_EQ(code, 0) << out;
        // 0 would mean that no step started the beams, 2 that the late hook and the last step both
        // did.
        EXPECT_EQ(Count(out, kBeamLine), 1) << out;
    }
    fs::remove_all(base);
}

}  // namespace

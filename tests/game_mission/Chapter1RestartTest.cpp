// The real chapter-1 room through the built player: pick up the rag, clean a dish with it, quit;
// start again on the same data folder with --mission 0 and find the rag and the clean dish as left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kBinary = std::string(KEYHOLE_BINARY_DIR) + "/keyhole";
const std::string kRoom2 = "UIRoot/MissionPanel/Mission1/Panel1Room2";
const std::string kSlot = "UIRoot/WindowDown/Window_Bag/Column/Viewport/Slots/BagSlot";

std::string RunPlayer(const std::filesystem::path& dir, const std::string& script, bool fresh, int& exitCode) {
    const auto file = dir / "step.ks";
    std::ofstream(file) << script;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kBinary + " --headless --data-dir " +
                                (dir / "data").string() + (fresh ? " --fresh-data" : "") + " --mission 0 --script " +
                                file.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    exitCode = pclose(pipe);
    return out;
}

TEST(Chapter1Restart, PickedUpAndUsedItemsAreThereAfterARestart) {
    if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << "the player is not built: " << kBinary;
    const auto dir = std::filesystem::temp_directory_path() / ("keyhole-chapter1-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int code = -1;
    const std::string first = RunPlayer(dir,
                                  "frames 5\nwait 2.5\n"
                                  "click UIRoot/MissionPanel/Mission1/ToKitchen\nwait 0.2\n"
                                  "click " + kRoom2 + "/GetM1Rag\nwait 0.6\n"
                                  "click " + kSlot + "\nframes 2\n"
                                  "click " + kRoom2 + "/CleanM1Dish1\nwait 1.2\n"
                                  "screenshot " + (dir / "kitchen.png").string() + "\n",
                                  true, code);
    ASSERT_EQ(code, 0) << first;
    const std::string second = RunPlayer(dir,
                                   "frames 5\nwait 2.5\n"
                                   "click UIRoot/MissionPanel/Mission1/ToKitchen\nwait 0.2\n"
                                   "dump " + kRoom2 + "/DishClean1\n"
                                   "dump " + kRoom2 + "/CleanM1Dish1\n"
                                   "dump " + kSlot + "\n",
                                   false, code);
    ASSERT_EQ(code, 0) << second;
    const std::string bag = (dir / "data" / "Mission1Bag").string();
    std::ifstream in(bag);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("M1Rag"), std::string::npos) << saved;
    // The clean dish shows at once, the dirty one is gone and takes no clicks, the rag is back in its slot.
    const auto clean = second.find("DishClean1");
    ASSERT_NE(clean, std::string::npos) << second;
    const std::string compact = [&] {
        std::string s;
        for (char ch : second) if (ch != ' ' && ch != '\n') s += ch;
        return s;
    }();
    // Each dump ends with its object's name.
    const auto cleanEnd = compact.find(R"("name":"DishClean1")");
    const auto dirtyEnd = compact.find(R"("name":"CleanM1Dish1")");
    ASSERT_NE(cleanEnd, std::string::npos);
    ASSERT_NE(dirtyEnd, std::string::npos);
    const std::string cleanDump = compact.substr(0, cleanEnd);
    const std::string dirtyDump = compact.substr(cleanEnd, dirtyEnd - cleanEnd);
    EXPECT_NE(cleanDump.find(R"("m_Color":"#FFFFFFFF")"), std::string::npos) << cleanDump;
    EXPECT_NE(dirtyDump.find(R"("m_Color":"#FFFFFF00")"), std::string::npos) << dirtyDump;
    EXPECT_NE(dirtyDump.find(R"("m_RaycastTarget":false)"), std::string::npos) << dirtyDump;
    EXPECT_NE(compact.find(R"("m_Sprite":"M1Rag")"), std::string::npos) << second;
    EXPECT_NE(saved.find("M1Rag"), std::string::npos);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace

// The shipped bag window with seven items, through the built player and its bundles: the column
// scrolls by exactly one slot step so the six newest show, and a selected slot is highlighted.
// Leaves bag-seven-items.png in the build folder for a look at the column.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game_mission/PlayerRun.h"

namespace {

const std::string kSlots = "UIRoot/WindowDown/Window_Bag/Column/Viewport/Slots";

// The object printed by the script's one dump command.
nlohmann::json DumpedObject(const std::string& output) {
    const auto begin = output.find("{\n");
    const auto end = output.rfind("\n}");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {};
    return nlohmann::json::parse(output.substr(begin, end + 2 - begin), nullptr, false);
}

TEST(BagSevenItems, TheColumnScrollsOneSlotStepAndShowsTheNewestSix) {
    if (!std::filesystem::exists(kPlayerBinary))
        GTEST_SKIP() << "the player is not built: " << kPlayerBinary;
    const auto dir = std::filesystem::temp_directory_path() / ("keyhole-bag7-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    // The chapter's saved bag, as seven pick-ups after the tutorial would have left it.
    std::ofstream(dir / "data" / "Mission1") << R"({"keys":["WatchChat30"],"values":["1"]})";
    std::ofstream(dir / "data" / "Mission1Bag")
        << R"({"target":["M1Knife","M1Rag","M1StoneBlue","M1StoneGreen","M1StoneRed","M1Broom","M1MouseTrap"]})";
    const std::string shot = (std::filesystem::path(KEYHOLE_BINARY_DIR) / "bag-seven-items.png").string();
    int code = -1;
    // The top visible slot (the rag) sits one step below the column's top edge once scrolled:
    // viewport top 312, padding 4, slot 96 high, on a column 116 wide ending 4 from the right.
    const std::string out = RunPlayer(dir,
                                      "frames 5\nwait 2.5\n"
                                      "click-at 506 260\nwait 0.5\n"
                                      "screenshot " +
                                          shot +
                                          "\n"
                                          "dump " +
                                          kSlots + "\n",
                                      "--mission 0", code);
    ASSERT_EQ(code, 0) << out;
    const nlohmann::json slots = DumpedObject(out);
    ASSERT_TRUE(slots.is_object()) << out;
    // One step is a slot (96) plus the spacing (8).
    EXPECT_NEAR(slots["anchoredPosition"][1].get<float>(), 104.f, 0.01f);
    ASSERT_EQ(slots["children"].size(), 7u);
    std::vector<std::string> sprites;
    std::string selected;
    for (const auto& slot : slots["children"]) {
        EXPECT_TRUE(slot["active"].get<bool>());
        std::string icon;
        bool framed = false;
        for (const auto& child : slot["children"]) {
            for (const auto& component : child["components"]) {
                if (component["type"] != "Image" || !component["enabled"].get<bool>())
                    continue;
                if (child["name"] == "Icon")
                    icon = component["m_Sprite"].get<std::string>();
                if (child["name"] == "Select")
                    framed = true;
            }
        }
        sprites.push_back(icon);
        if (framed)
            selected = icon;
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"M1Knife", "M1Rag", "M1StoneBlue", "M1StoneGreen",
                                                 "M1StoneRed", "M1Broom", "M1MouseTrap"}));
    EXPECT_EQ(selected, "M1Rag") << "the click at the top visible slot selects the rag";
    EXPECT_TRUE(std::filesystem::exists(shot));
    if (!HasFailure())
        std::filesystem::remove_all(dir);
}

}  // namespace

// The real chapter-1 room through the built player: pick up the rag, rub a dish clean with it, quit;
// start again on the same data folder with --mission 0 and find the rag and the clean dish as left;
// and a restart with every room step done leaves nothing to take twice.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/game_mission/PlayerRun.h"

namespace {

const std::string kRoom2 = "UIRoot/MissionPanel/Mission1/Panel1Room2";
const std::string kSlot = "UIRoot/WindowDown/Window_Bag/Column/Viewport/Slots/BagSlot";

// Six strokes from the dish's centre wipe it clean with the rag selected.
std::string RubDish(const std::string& dish) {
    std::string script;
    for (const char* stroke : {"-50 0", "50 0", "-45 12", "45 12", "-45 -12", "45 -12"})
        script += "drag " + dish + " " + stroke + " 0.4\n";
    return script;
}

std::string RunRoom(const std::filesystem::path& dir, const std::string& script, bool fresh, int& exitCode) {
    return RunPlayer(dir, script, std::string(fresh ? "--fresh-data " : "") + "--mission 0", exitCode);
}

TEST(Chapter1Restart, PickedUpAndUsedItemsAreThereAfterARestart) {
    if (!std::filesystem::exists(kPlayerBinary))
        GTEST_SKIP() << "the player is not built: " << kPlayerBinary;
    const auto dir =
        std::filesystem::temp_directory_path() / ("keyhole-chapter1-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    // A player past the tutorial, which would otherwise start the chapter afresh.
    std::ofstream(dir / "data" / "Mission1") << R"({"keys":["WatchChat30"],"values":["1"]})";
    int code = -1;
    const std::string first = RunRoom(dir,
                                      "frames 5\nwait 2.5\n"
                                      "click UIRoot/MissionPanel/Mission1/ToKitchen\nwait 0.2\n"
                                      "click " +
                                          kRoom2 +
                                          "/GetM1Rag\nwait 0.6\n"
                                          "click " +
                                          kSlot + "\nframes 2\n" + RubDish(kRoom2 + "/CleanM1Dish1") +
                                          "wait 1.2\n"
                                          "screenshot " +
                                          (dir / "kitchen.png").string() + "\n",
                                      false, code);
    ASSERT_EQ(code, 0) << first;
    const std::string second = RunRoom(dir,
                                       "frames 5\nwait 2.5\n"
                                       "click UIRoot/MissionPanel/Mission1/ToKitchen\nwait 0.2\n"
                                       "dump " +
                                           kRoom2 +
                                           "/DishClean1\n"
                                           "dump " +
                                           kRoom2 +
                                           "/CleanM1Dish1\n"
                                           "dump " +
                                           kSlot + "\n",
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
        for (char ch : second)
            if (ch != ' ' && ch != '\n')
                s += ch;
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
    if (!HasFailure())
        std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Every object under `node` by name, from a dump.
void IndexByName(const nlohmann::json& node, std::map<std::string, nlohmann::json>& out) {
    if (node.contains("name"))
        out[node["name"].get<std::string>()] = node;
    if (node.contains("children")) {
        for (const auto& child : node["children"]) IndexByName(child, out);
    }
}

const nlohmann::json* ImageOf(const nlohmann::json& object) {
    for (const auto& component : object["components"]) {
        if (component["type"] == "Image")
            return &component;
    }
    return nullptr;
}

// With every room step done, a restart must leave each taken pick-up see-through and
// unclickable: the restore runs a step after the one that makes it clickable.
TEST(Chapter1Restart, EveryRoomStepDoneLeavesNoPickUpToTakeAgain) {
    if (!std::filesystem::exists(kPlayerBinary))
        GTEST_SKIP() << "the player is not built: " << kPlayerBinary;
    const auto dir =
        std::filesystem::temp_directory_path() / ("keyhole-chapter1-done-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::vector<std::string> steps = {
        "WatchChat30",  "SetM1DoorHand",  "OpenM1Door",   "GetM1Rag",      "CleanM1Dish1",
        "CleanM1Dish2", "CleanM1Dish3",   "CleanM1Dish4", "ShovelM1Earth", "GetM1StoneGreen",
        "GetM1Broom",   "GetM1StoneBlue", "CutM1Brand",   "GetM1MouseTrap"};
    nlohmann::json saved;
    saved["keys"] = steps;
    saved["values"] = std::vector<std::string>(steps.size(), "1");
    std::ofstream(dir / "data" / "Mission1") << saved.dump();
    int code = -1;
    const std::string out =
        RunPlayer(dir, "frames 5\nwait 2.5\ndump UIRoot/MissionPanel/Mission1\n", "--mission 0", code);
    ASSERT_EQ(code, 0) << out;
    const auto begin = out.find("{\n");
    const auto end = out.rfind("\n}");
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && end > begin) << out;
    const nlohmann::json room = nlohmann::json::parse(out.substr(begin, end + 2 - begin), nullptr, false);
    ASSERT_TRUE(room.is_object()) << out;
    std::map<std::string, nlohmann::json> objects;
    IndexByName(room, objects);
    for (const char* name : {"GetM1Rag", "GetM1StoneGreen", "GetM1Broom", "GetM1StoneBlue", "GetM1MouseTrap",
                             "Bait", "ShovelM1Earth", "SetM1DoorHand", "CleanM1Dish1", "CleanM1Dish4"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(objects.count(name), 1u);
        const nlohmann::json* image = ImageOf(objects[name]);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ((*image)["m_Color"], "#FFFFFF00");
        if (std::string(name) != "Bait") {
            EXPECT_EQ((*image)["m_RaycastTarget"], false);
        }
    }
    // The open door shows, without the handle that was fitted to the closed one; it takes no more clicks.
    EXPECT_EQ((*ImageOf(objects["DoorHandle"]))["m_Color"], "#FFFFFF00");
    EXPECT_EQ((*ImageOf(objects["DoorOpen"]))["m_Color"], "#FFFFFFFF");
    EXPECT_EQ((*ImageOf(objects["OpenM1Door"]))["m_RaycastTarget"], false);
    if (!HasFailure())
        std::filesystem::remove_all(dir);
}

}  // namespace

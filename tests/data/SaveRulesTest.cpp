// What the save store does with files it did not write well: damaged ones (cut short, wrong
// shape) are kept aside and replaced by the last good copy; ones that are there but cannot be read
// (FIFO, folder, no permission) are left alone for the run; a step that changes the chapter and the
// bag lands whole across a crash at any rename; a failing disk is told to the player once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "DataFixture.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

using GDM = GameDataManager;

namespace {

// Uses the store's own serializer for the text, so exact comparisons against a file depend on its
// pairs and not on how the JSON is spaced.
std::string Dict(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    StringMap map;
    for (const auto& [k, v] : pairs) map.Set(k, v);
    return SerializationDictionary<std::string, std::string>::WriteMap(map);
}

std::string List(std::vector<std::string> items) {
    return SerializationList<std::string>::WriteList(items);
}

}  // namespace

class SaveRules : public DataFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so this recorder is the hook in place when a test body
        // starts.
        DataFixture::SetUp();
        GDM::FloatingTextShower = [this](const std::string& id) { m_Shown.push_back(id); };
    }
    // A new process on the same folder.
    void Restart() {
        // Only memory is reset and the folder keeps its files, which is what lets a test see what
        // a later run finds. Clearing the notices and the log comes last, so anything raised by
        // the reset itself does not count against the new run.
        ResetStore();
        GDM::FloatingTextShower = [this](const std::string& id) { m_Shown.push_back(id); };
        m_Shown.clear();
        engine::Log::Clear();
    }
    // Notice ids in the order they were raised. Tests compare the whole vector or its size, so an
    // unexpected extra notice fails as surely as a missing one.
    std::vector<std::string> m_Shown;
};

// Each case starts from an empty folder, puts down one bad file, loads it, checks what memory
// holds, then plays on. The writes after the load prove the difference between the outcomes: a
// damaged file gets a fresh replacement, while one left alone must still be there untouched.
TEST_F(SaveRules, DamagedAndUnreadableFiles) {
    enum class Put { Bytes, Fifo, Folder, NoPermission };
    enum class Outcome { Damaged, LeftAlone };
    struct Case {
        const char* name;
        const char* file;
        Put put;
        std::string bytes;
        std::string lastGood;  // "" = no last good copy
        Outcome outcome;
        // The single id expected. Damage gives 3000 for settings, 3001 for a chapter and 3002 for
        // a bag; a file left alone gives 3004 for settings and 4400 for a chapter or bag.
        const char* notice;
        std::function<void()> check;  // after loading
    };
    // Settings have their own entry point. A chapter and its bag load together, and the index
    // counts from zero, so 0 covers both "Mission1" and "Mission1Bag".
    const auto load = [](const char* file) {
        if (std::string(file) == "Setting") {
            GDM::InitSettingData();
        } else {
            GDM::GetMissionDatas(0);
        }
    };
    const std::string goodSettings = Dict({{"SaveInstallTime", "1"}, {"Gold", "40"}});
    // A dictionary file needs "keys" and "values", both arrays of strings, and a bag needs
    // "target" as an array of strings. Most damaged cases break one of these rules:
    // {"keys":["Gold"],"values":[9]} is valid JSON, but its 9 is a number, so the whole file
    // counts as damaged.
    const std::vector<Case> cases = {
        {"settings cut short", "Setting", Put::Bytes, "{\"keys\":[\"Gold\"],\"val", "", Outcome::Damaged,
         "3000", [] { EXPECT_EQ(GDM::Gold(), 0); }},
        {"settings misspelt member", "Setting", Put::Bytes, R"({"Keys":["Gold"],"values":["9"]})", "",
         Outcome::Damaged, "3000", [] { EXPECT_TRUE(GDM::m_SettingDic.empty()); }},
        {"settings wrong type", "Setting", Put::Bytes, R"({"keys":["Gold"],"values":[9]})", "",
         Outcome::Damaged, "3000", [] { EXPECT_TRUE(GDM::m_SettingDic.empty()); }},
        {"settings damaged, last good copy keeps the bought gold", "Setting", Put::Bytes, "\xEF\xBB\xBF{{",
         goodSettings, Outcome::Damaged, "3000",
         [] {
             // The 40 can only come from the ".last" file, as the main file holds nothing usable.
             EXPECT_EQ(GDM::Gold(), 40);
             EXPECT_TRUE(GDM::GetSetttingData("SaveInstallTime", false));
         }},
        {"chapter without values", "Mission1", Put::Bytes, R"({"keys":["OpenM1Box"]})", "", Outcome::Damaged,
         "3001", [] { EXPECT_FALSE(GDM::GetOpreationData("OpenM1Box")); }},
        {"chapter damaged, last good copy", "Mission1", Put::Bytes, "garbage", Dict({{"OpenM1Box", "1"}}),
         Outcome::Damaged, "3001", [] { EXPECT_TRUE(GDM::GetOpreationData("OpenM1Box")); }},
        {"bag of numbers", "Mission1Bag", Put::Bytes, R"({"target":[3]})", "", Outcome::Damaged, "3002",
         [] { EXPECT_TRUE(GDM::m_BagData.empty()); }},
        {"bag without target", "Mission1Bag", Put::Bytes, R"({"items":["M1Key"]})", List({"M1Rag"}),
         Outcome::Damaged, "3002", [] { EXPECT_EQ(GDM::m_BagData, std::vector<std::string>{"M1Rag"}); }},
        {"settings as a FIFO", "Setting", Put::Fifo, "", "", Outcome::LeftAlone, "3004",
         [] { EXPECT_EQ(GDM::Gold(), 0); }},
        {"chapter as a folder", "Mission1", Put::Folder, "", "", Outcome::LeftAlone, "4400", [] {}},
        {"bag without read permission", "Mission1Bag", Put::NoPermission, List({"M1Key"}), "",
         Outcome::LeftAlone, "4400", [] { EXPECT_TRUE(GDM::m_BagData.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.put == Put::NoPermission && ::geteuid() == 0) {
            continue;  // root reads anything; the other unreadable cases still run
        }
        // Wiping the folder also removes the FIFO or directory an earlier case left behind, along
        // with its ".damaged" and ".last" files.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        Restart();
        const std::string path = PathOf(c.file);
        switch (c.put) {
            case Put::Bytes:
                PutBytes(c.file, c.bytes);
                break;
            case Put::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Put::Folder:
                std::filesystem::create_directory(path);
                break;
            case Put::NoPermission:
                // The bytes go in before the mode drops to 0, which would refuse this write too.
                // They form a proper bag, so an empty m_BagData after loading shows that the file
                // was not read.
                PutBytes(c.file, c.bytes);
                ::chmod(path.c_str(), 0);
                break;
        }
        // With an empty string no ".last" file is written, and the store has to start from
        // nothing.
        if (!c.lastGood.empty()) {
            PutBytes(std::string(c.file) + ".last", Bom(c.lastGood));
        }

        load(c.file);  // a FIFO would hang here if it were opened for a blocking read
        c.check();
        EXPECT_EQ(m_Shown, std::vector<std::string>{c.notice});

        // Play goes on and writes every file.
        GDM::SaveSetting("Mission0", "1");
        // For the settings cases this is the first load of the chapter; for the others it repeats
        // one already done. The saves below need it, as they go to the chapter loaded last.
        GDM::GetMissionDatas(0);
        GDM::SaveOperationData("GetM1Key");
        GDM::SaveGetBagData("M1Key");

        if (c.outcome == Outcome::Damaged) {
            // Compared as raw bytes, so the file must be set aside exactly as found, including a
            // leading byte order mark.
            EXPECT_EQ(Bytes(std::string(c.file) + ".damaged"), c.bytes);
            EXPECT_TRUE(engine::Log::Contains(std::string(c.file) + ".damaged"));
            EXPECT_FALSE(engine::Log::Contains(std::string(c.file) + " cannot be read"));
            const std::string rewritten = FileManager::ReadFile(c.file);
            EXPECT_FALSE(rewritten.empty());
            if (!c.lastGood.empty()) {
                EXPECT_TRUE(engine::Log::Contains("restored from its last good copy"));
            }
        } else {
            EXPECT_FALSE(Exists(std::string(c.file) + ".damaged"));
            struct stat st {};
            // lstat looks at the path itself. Had a save renamed a new file over it, the entry
            // would now be a regular file and the type checks below would fail.
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            if (c.put == Put::Fifo) {
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
            } else if (c.put == Put::Folder) {
                EXPECT_TRUE(S_ISDIR(st.st_mode));
            } else {
                ::chmod(path.c_str(), 0600);
                EXPECT_EQ(Bytes(c.file), c.bytes);
            }
            EXPECT_TRUE(GDM::IsLeftAlone(c.file));
            // One log line for the run, although the file was loaded and then saved to as well.
            EXPECT_EQ(engine::Log::Count("cannot be read"), 1u);
        }
        EXPECT_EQ(m_Shown.size(), 1u);  // loading again and writing adds no notice
    }
}

TEST_F(SaveRules, DamageLogKeepsTheChineseLineApartFromTheReason) {
    PutBytes("Setting", "nope");
    GDM::InitSettingData();
    ASSERT_EQ(engine::Log::Entries().empty(), false);
    EXPECT_TRUE(engine::Log::Contains("设置存档损坏！ (\"Setting\": not valid JSON)"));
}

TEST_F(SaveRules, NoticesWaitUntilTheyCanBeShown) {
    // Takes away the recorder from SetUp, so the notice raised by the load has nowhere to go and
    // must be held.
    GDM::FloatingTextShower = nullptr;
    PutBytes("Setting", "nope");
    GDM::InitSettingData();
    std::vector<std::string> shown;
    GDM::FloatingTextShower = [&](const std::string& id) { shown.push_back(id); };
    // The first call has to leave the id delivered and the second has to find nothing left to
    // deliver, otherwise "3000" would appear twice.
    GDM::FlushNotices();
    GDM::FlushNotices();
    EXPECT_EQ(shown, std::vector<std::string>{"3000"});
}

TEST_F(SaveRules, LastGoodCopyIsThePreviousTextAndGoesWithDeletion) {
    GDM::InitSettingData();
    GDM::SetGold(5);
    // The second save moves the earlier text to the copy: "Setting" now says 7 and "Setting.last"
    // says 5. The exact match below also shows that loading settings adds no key of its own.
    GDM::SetGold(7);
    EXPECT_EQ(FileManager::ReadFile("Setting.last"), Dict({{"Gold", "5"}}));
    FileManager::DeleteFile("Setting");
    EXPECT_FALSE(Exists("Setting.last"));
    // A missing file stays missing: deleted progress does not come back.
    Restart();
    GDM::InitSettingData();
    EXPECT_EQ(GDM::Gold(), 0);
}

// The commit renames the journal into place first and the step's files after it. A crash at 1
// loses the whole step, a crash at 2 or 3 leaves a journal for the next start to finish, and 4
// lies past the commit's renames, so that pass is the run without a crash.
TEST_F(SaveRules, AStepLandsWholeWhateverRenameTheCrashHits) {
    // The step: the pick-up flag and the item, as one click gives them.
    const auto step = [] {
        GDM::SaveOperationData("GetM1Key");
        GDM::SaveGetBagData("M1Key");
    };
    for (int crashAt = 1; crashAt <= 4; ++crashAt) {
        SCOPED_TRACE("crash at rename " + std::to_string(crashAt));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        Restart();
        GDM::GetMissionDatas(0);
        // Saved before writes are deferred, so it is on disk already and must survive every crash
        // below.
        GDM::SaveOperationData("OpenM1Box");
        GDM::DeferWrites(true);
        step();
        EXPECT_EQ(GDM::m_BagData, std::vector<std::string>{"M1Key"});
        EXPECT_TRUE(FileManager::ReadFile("Mission1Bag").empty());  // nothing lands before the commit

        // Counting starts here, so the rename behind the earlier "OpenM1Box" save is not included.
        int renames = 0;
        bool dead = false;  // the process is gone: nothing after the crash reaches the disk
        FileManager::FailBeforeRename = [&](const std::string&) {
            // Once dead, the short circuit stops the count and each later rename fails too. With
            // crashAt 2 the first call counts 1 and passes, the second counts 2 and fails, and any
            // further call fails uncounted.
            dead = dead || ++renames == crashAt;
            return dead;
        };
        const bool landed = GDM::CommitStep();
        EXPECT_EQ(landed, crashAt > 3);
        // The hook refers to locals of this pass, and the recovery below needs working renames, so
        // it comes off before the restart.
        FileManager::FailBeforeRename = nullptr;

        Restart();
        GDM::InitSettingData();
        GDM::GetMissionDatas(0);
        const bool flag = GDM::GetOpreationData("GetM1Key");
        const bool held = GDM::m_BagData == std::vector<std::string>{"M1Key"};
        // Flag and item are both absent for crashAt 1 and both present for 2, 3 and 4.
        EXPECT_EQ(flag, held);          // never one without the other
        EXPECT_EQ(flag, crashAt != 1);  // once the journal is down the step counts
        EXPECT_TRUE(GDM::GetOpreationData("OpenM1Box"));
        EXPECT_FALSE(Exists(GDM::kJournalFileName));
        // Only 2 and 3 leave a journal with work to do. At 1 it never got its name, and at 4 the
        // commit finished the job itself.
        EXPECT_EQ(engine::Log::Count("rolled forward"), crashAt == 2 || crashAt == 3 ? 1u : 0u);
    }
}

TEST_F(SaveRules, DamagedOrForeignJournalIsNeverApplied) {
    GDM::GetMissionDatas(0);
    GDM::SaveOperationData("OpenM1Box");
    const std::string chapter = Bytes("Mission1");
    struct Case {
        const char* name;
        std::string journal;
    };
    // The middle case pairs a bad name with an acceptable entry for "Mission1". Skipping just the
    // bad entry would turn the chapter into "{}", so the unchanged bytes prove that the journal is
    // refused as a whole.
    const Case cases[] = {
        {"cut short", R"({"files":[["Mission1","x)"},
        {"names a file outside the store", R"({"files":[["../Escape","x"],["Mission1","{}"]]})"},
        {"wrong shape", R"({"files":[{"name":"Mission1"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PutBytes(GDM::kJournalFileName, c.journal);
        GDM::InitSettingData();
        GDM::GetMissionDatas(0);
        EXPECT_EQ(Bytes("Mission1"), chapter);
        EXPECT_TRUE(GDM::GetOpreationData("OpenM1Box"));
        EXPECT_TRUE(engine::Log::Contains("save journal is damaged"));
        // A refused journal is removed as well, so later starts do not meet it again.
        EXPECT_FALSE(Exists(GDM::kJournalFileName));
        EXPECT_FALSE(std::filesystem::exists(m_Dir.parent_path() / "Escape"));
    }
}

TEST_F(SaveRules, LeavingAChapterLandsItsPendingStepFirst) {
    GDM::DeferWrites(true);
    GDM::GetMissionDatas(0);
    GDM::SaveOperationData("GetM1Key");
    GDM::SaveGetBagData("M1Key");
    // Loading chapter index 1 replaces the flags and bag in memory, so the waiting step of the
    // first chapter has to reach its own files before that happens.
    GDM::GetMissionDatas(1);
    GDM::SaveOperationData("OpenM2Box");
    GDM::DeferWrites(false);
    EXPECT_EQ(FileManager::ReadFile("Mission1Bag"), List({"M1Key"}));
    EXPECT_EQ(FileManager::ReadFile("Mission1"), Dict({{"GetM1Key", "1"}}));
    EXPECT_EQ(FileManager::ReadFile("Mission2"), Dict({{"OpenM2Box", "1"}}));
    // The second chapter's bag never changed, so no file appears; one here would mean that the
    // first chapter's item had been carried over.
    EXPECT_FALSE(Exists("Mission2Bag"));
}

TEST_F(SaveRules, FailingDiskIsToldOnceAndPlayGoesOn) {
    GDM::InitSettingData();
    GDM::GetMissionDatas(0);
    // Every rename fails from here on, so three changes in a row hit the bad disk and must still
    // produce a single notice.
    FileManager::FailBeforeRename = [](const std::string&) { return true; };
    GDM::SetGold(9);
    GDM::SaveOperationData("GetM1Key");
    GDM::SaveGetBagData("M1Key");
    EXPECT_EQ(m_Shown, std::vector<std::string>{"3003"});
    EXPECT_EQ(GDM::Gold(), 9);
    EXPECT_TRUE(GDM::GetOpreationData("GetM1Key"));

    // Once the disk works again the next change also lands what failed before.
    FileManager::FailBeforeRename = nullptr;
    GDM::SetGold(10);
    // SetGold does not touch the bag. Its text lands only because the failed write was remembered
    // as still owed.
    EXPECT_EQ(FileManager::ReadFile("Mission1Bag"), List({"M1Key"}));
    EXPECT_EQ(m_Shown.size(), 1u);
}

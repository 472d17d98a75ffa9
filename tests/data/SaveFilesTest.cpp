// Save files on disk: byte-order mark, compact JSON shapes byte for byte, lenient and strict reads,
// and the crash-safe write that keeps the old file when the write dies before the rename.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DataFixture.h"
#include "game/data/Serialization.h"
#include "game/data/SerializationDictionary.h"
#include "game/data/SerializationList.h"

using Dict = SerializationDictionary<std::string, std::string>;
using List = SerializationList<std::string>;

// The fixture adds nothing to DataFixture; the empty class only gives these tests a suite name of
// their own. gtest builds a new fixture object for each test, so member state does not pass from
// one test to the next.
class SaveFiles : public DataFixture {};

TEST_F(SaveFiles, WriteAddsBomAndReadSkipsIt) {
    ASSERT_TRUE(FileManager::WriteFile("Note", "héllo"));
    // The mark is three bytes and é takes two, so the file holds 9 bytes for 5 letters. A \x
    // escape runs on through every hex digit after it; h and l are not hex digits, so both escapes
    // end where they should. A text starting with a to f would need the literal split.
    EXPECT_EQ(Bytes("Note"), "\xEF\xBB\xBFh\xC3\xA9llo");
    EXPECT_EQ(FileManager::ReadFile("Note"), "héllo");

    // Only a real mark may be skipped. A reader that always dropped three bytes would return
    // "mark" here.
    PutBytes("Plain", "no mark");
    EXPECT_EQ(FileManager::ReadFile("Plain"), "no mark");
    EXPECT_FALSE(Exists("Note.tmp"));
}

TEST_F(SaveFiles, MissingFileReadsEmptyWithoutLog) {
    EXPECT_EQ(FileManager::ReadFile("Nothing"), "");
    // ReadFile gives "" for a missing file, so a caller that must tell missing from empty needs
    // the status of TryReadFile.
    EXPECT_EQ(FileManager::TryReadFile("Nothing").status, FileReadResult::Status::Missing);
    FileManager::DeleteFile("Nothing");
    // The empty log covers all three calls above, the delete of an absent file included.
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SaveFiles, UnreadableFileIsAFailureNotAMissingFile) {
    // A folder under the file's name exists but has no text to read. Unlike permission bits, this
    // also fails for root.
    std::filesystem::create_directory(m_Dir / "Folder");
    FileReadResult read = FileManager::TryReadFile("Folder");
    EXPECT_EQ(read.status, FileReadResult::Status::Failed);
    EXPECT_FALSE(read.error.empty());
    EXPECT_EQ(FileManager::ReadFile("Folder"), "");
    // The count spans both reads above, so only one of them may log the failure.
    EXPECT_EQ(engine::Log::Entries().size(), 1u);
}

TEST_F(SaveFiles, NamesThatLeaveTheFolderAreRefused) {
    // The names climb out, go down into a subfolder, name nothing, name the parent, and use a
    // backslash. A backslash is an ordinary file name character on POSIX, yet it is refused as
    // well.
    for (const char* name : {"../Escape", "sub/File", "", "..", "a\\b"}) {
        // Without this the entries would add up, and the second name would already count 2.
        engine::Log::Clear();
        EXPECT_FALSE(FileManager::WriteFile(name, "x")) << name;
        EXPECT_EQ(engine::Log::Entries().size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Dir.parent_path() / "Escape"));
}

TEST_F(SaveFiles, UnsetFolderFailsLoudly) {
    FileUtils::SetPersistentDataPath("");
    EXPECT_FALSE(FileManager::WriteFile("Setting", "x"));
    EXPECT_TRUE(engine::Log::Contains("persistent-data folder not set"));
    // Joining an unset folder and the name with a slash would give a path at the filesystem root,
    // so the test looks there.
    EXPECT_FALSE(std::filesystem::exists("/Setting"));
}

TEST_F(SaveFiles, FailureBeforeRenameKeepsTheOldFile) {
    ASSERT_TRUE(FileManager::WriteFile("Mission1", "old"));
    std::string seen;
    // Returning true makes the write stop just before its rename. The hook holds seen by
    // reference, so it must be cleared before the test's locals go away.
    FileManager::FailBeforeRename = [&](const std::string& path) {
        seen = path;
        return true;
    };
    EXPECT_FALSE(FileManager::WriteFile("Mission1", "new"));
    // The hook is given the final path, not that of the temporary file.
    EXPECT_EQ(seen, PathOf("Mission1"));
    EXPECT_EQ(Bytes("Mission1"), Bom("old"));
    EXPECT_TRUE(engine::Log::Contains("stopped before the rename"));

    // The leftover temporary file does not disturb the next write.
    FileManager::FailBeforeRename = nullptr;
    EXPECT_TRUE(FileManager::WriteFile("Mission1", "new"));
    EXPECT_EQ(FileManager::ReadFile("Mission1"), "new");
    EXPECT_FALSE(Exists("Mission1.tmp"));
}

TEST_F(SaveFiles, FailedRenameReportsFailureAndLeavesNoTemporaryFile) {
    // The inner folder makes Busy non-empty, so a plain remove before the rename would fail too,
    // and the last check can show that the content survived.
    std::filesystem::create_directories(m_Dir / "Busy" / "inside");  // a folder cannot be replaced by a file
    EXPECT_FALSE(FileManager::WriteFile("Busy", "x"));
    EXPECT_TRUE(engine::Log::Contains("cannot replace"));
    EXPECT_FALSE(Exists("Busy.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(m_Dir / "Busy" / "inside"));
}

TEST_F(SaveFiles, WriteIntoUnwritableFolderFailsAndKeepsOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    ASSERT_TRUE(FileManager::WriteFile("Setting", "old"));
    ::chmod(m_Dir.c_str(), 0500);
    // Mode 0500 takes away write permission on the folder, so no entry can be created or renamed
    // in it, whatever the mode of Setting itself. This must stay an EXPECT: an ASSERT would return
    // early and leave the folder locked for the cleanup.
    EXPECT_FALSE(FileManager::WriteFile("Setting", "new"));
    ::chmod(m_Dir.c_str(), 0700);
    EXPECT_EQ(FileManager::ReadFile("Setting"), "old");
    EXPECT_FALSE(engine::Log::Entries().empty());
}

TEST_F(SaveFiles, FileUtilsTwinAndThreeArgumentForm) {
    ASSERT_TRUE(FileUtils::WriteFile("IAPSetting", "{}"));
    EXPECT_EQ(Bytes("IAPSetting"), Bom("{}"));
    EXPECT_EQ(FileUtils::ReadFile("IAPSetting"), "{}");
    // The first two arguments are joined with nothing between them, so "/pre" and "fix" name the
    // file prefix; a separator has to be part of the first argument.
    ASSERT_TRUE(FileUtils::WriteFile(m_Dir.string() + "/pre", "fix", "t"));
    EXPECT_EQ(Bytes("prefix"), Bom("t"));
    FileUtils::DeleteFile("IAPSetting");
    EXPECT_FALSE(Exists("IAPSetting"));
}

TEST_F(SaveFiles, DictionaryShapeByteForByte) {
    StringMap map;
    map.Set("Mission0", "1");
    map.Set("GoInGameCount", "1");
    map.Set("Gold", "3");
    map.Set("Mission0", "1");  // an update keeps the first position
    // The two arrays are matched by position, so the third key, Gold, owns the third value, 3.
    // Order is part of the expected bytes, which is why the repeated Set above must not move
    // Mission0 to the end.
    EXPECT_EQ(Dict::WriteMap(map), R"({"keys":["Mission0","GoInGameCount","Gold"],"values":["1","1","3"]})");
    EXPECT_EQ(Dict(map).ToJson(), Dict::WriteMap(map));
    EXPECT_EQ(Dict::WriteMap(StringMap{}), R"({"keys":[],"values":[]})");
    StringMap quoted;
    quoted.Set("a\"b", "line\nnext");
    quoted.Set("猫", "");
    EXPECT_EQ(Dict::WriteMap(quoted), "{\"keys\":[\"a\\\"b\",\"猫\"],\"values\":[\"line\\nnext\",\"\"]}");
    EXPECT_EQ(Dict::ReadMap(Dict::WriteMap(quoted)), quoted);
}

TEST_F(SaveFiles, ListShapeByteForByte) {
    // A list keeps duplicates and their order, unlike the dictionary, where setting a key again
    // updates it.
    EXPECT_EQ(List::WriteList({"M1Knife", "M1Key", "M1Knife"}),
              (R"({"target":["M1Knife","M1Key","M1Knife"]})"));
    EXPECT_EQ(List::WriteList({}), R"({"target":[]})");
    EXPECT_EQ(List(std::vector<std::string>{"a"}).ToJson(), R"({"target":["a"]})");
}

TEST_F(SaveFiles, DictionaryReadRules) {
    struct Case {
        // When ok is false, pairs is not looked at; the test then asks only for an error text.
        const char* text;
        bool ok;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    // Empty or blank text is a good read of an empty map, but {} is an error. Arrays of unequal
    // length pair up to the shorter one: keys a, b, c with values 1, 2 give a=1 and b=2, and c is
    // dropped.
    const Case cases[] = {
        {"", true, {}},
        {"  \r\n", true, {}},
        {R"({"keys":["a","b","c"],"values":["1","2"]})", true, {{"a", "1"}, {"b", "2"}}},  // shorter values
        {R"({"keys":["a"],"values":["1","2","3"]})", true, {{"a", "1"}}},                  // shorter keys
        {R"({"values":["1"],"extra":5,"keys":["z"]})", true, {{"z", "1"}}},  // other keys ignored
        {R"({})", false, {}},                                                // wrong shape: members missing
        {R"({"Keys":["a"],"values":["1"]})", false, {}},                     // misspelt member
        {R"({"keys":["a"]})", false, {}},                                    // one member missing
        {R"({"keys":["a"],"values":null})", false, {}},                      // wrong type
        {R"({"keys":["a","a"],"values":["1","2"]})", false, {}},             // a key twice
        {R"({"keys":["a"],"values":[1]})", false, {}},                       // not a string
        {R"({"keys":"a","values":["1"]})", false, {}},
        {R"([1,2])", false, {}},
        {R"({"keys":["a"],"values":["1"])", false, {}},                             // cut short
        {"\xEF\xBB\xBF{\"keys\":[\"a\"],\"values\":[\"1\"]}", true, {{"a", "1"}}},  // a stray mark
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<StringMap> map = Dict::ReadMap(c.text, &error);
        // ASSERT ends the test on a mismatch, because dereferencing an empty optional further down
        // would be undefined.
        ASSERT_EQ(map.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        StringMap expected;
        for (const auto& [k, v] : c.pairs) {
            expected.Set(k, v);
        }
        EXPECT_EQ(*map, expected) << c.text;
    }
}

TEST_F(SaveFiles, ListReadRules) {
    // An empty optional never equals a vector, so this also proves that the read succeeded.
    EXPECT_EQ(List::ReadList(""), std::vector<std::string>{});
    EXPECT_EQ(List::ReadList(R"({"target":["a","a"]})"), (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(List::ReadList(R"({"other":1})").has_value());  // wrong shape is damage, not empty
    EXPECT_FALSE(List::ReadList(R"({"Target":["a"]})").has_value());
    EXPECT_FALSE(List::ReadList(R"({"target":{"a":1}})").has_value());
    EXPECT_FALSE(List::ReadList(R"({"target":[1]})").has_value());
    EXPECT_FALSE(List::ReadList(R"({"target":)").has_value());
}

TEST_F(SaveFiles, TwinsAreInterchangeableOnDisk) {
    Serialization<std::string> tips(std::vector<std::string>{"11", "12"});
    // With one type argument Serialization matches the list form, with two the dictionary form.
    // Either class must be able to read what the other wrote.
    EXPECT_EQ(tips.ToJson(), List::WriteList({"11", "12"}));
    EXPECT_EQ(Serialization<std::string>::ReadList(tips.ToJson()), tips.ToList());

    StringMap map;
    map.Set("k", "v");
    Serialization<std::string, std::string> twin(map);
    EXPECT_EQ(twin.ToJson(), Dict::WriteMap(map));
    using Twin = Serialization<std::string, std::string>;
    EXPECT_EQ(Twin::ReadMap(Dict::WriteMap(map)), map);
}

TEST_F(SaveFiles, KeepAsideNeverOverwritesAnEarlierCopy) {
    PutBytes("Setting", "first");
    EXPECT_EQ(FileManager::KeepAside(PathOf("Setting")), PathOf("Setting.damaged"));
    PutBytes("Setting", "second");
    // The name .damaged is taken by now, so the second copy gets the suffix .2.
    EXPECT_EQ(FileManager::KeepAside(PathOf("Setting")), PathOf("Setting.damaged.2"));
    EXPECT_EQ(Bytes("Setting.damaged"), "first");
    EXPECT_EQ(Bytes("Setting.damaged.2"), "second");
    EXPECT_FALSE(Exists("Setting"));
    // Both calls moved the file away, so there is nothing left to keep and the returned path is
    // empty.
    EXPECT_EQ(FileManager::KeepAside(PathOf("Setting")), "");
}

// Every saved file against every way its file can be bad: what is kept aside, what is restored,
// what the player is told, and that no byte of the player's data is gone without a kept copy once
// play has written the file again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "DataFixture.h"
#include "game/data/SaveFiles.h"
#include "game/data/SaveJson.h"

using GDM = GameDataManager;
using Form = SaveFileKind::Form;
using Status = GDM::SaveRead::Status;

namespace {

// A whole text of each form, and a second one that play writes later.
std::string Good(Form form, int n) {
    // The number marks whose text it is, so the checks can tell copies apart: 1 is the file under
    // test, 2 the last good copy, 3 what play writes. For a dictionary, 2 gives Gold "2" beside
    // GetM1Box "1".
    const std::string v = std::to_string(n);
    switch (form) {
        case Form::Dictionary:
            return R"({"keys":["Gold","GetM1Box"],"values":[")" + v + R"(","1"]})";
        case Form::List:
            return R"({"target":["M1Box","1_)" + v + R"("]})";
        case Form::TextObject:
            return R"({"InstallTime":")" + v + R"("})";
        case Form::PendingOrders:
            return R"({"pending":["order)" + v + R"("]})";
    }
    return "";
}

// Valid JSON syntax with one member name repeated. In three forms the second copy is empty, so a
// reader that quietly took the last one would lose the items; in the text object the two values
// disagree.
std::string Twice(Form form) {
    switch (form) {
        case Form::Dictionary:
            return R"({"keys":["Gold"],"values":["57"],"keys":[]})";
        case Form::List:
            return R"({"target":["M1Box"],"target":[]})";
        case Form::TextObject:
            return R"({"InstallTime":"1","InstallTime":"2"})";
        case Form::PendingOrders:
            return R"({"pending":["order1"],"pending":[]})";
    }
    return "";
}

std::string Huge(Form form) {
    std::string items;
    // The loop runs until the items alone reach 2^20 + 100 bytes, so the whole text is past 1 MiB
    // whichever form wraps it.
    for (int i = 0; items.size() < (1u << 20) + 100; ++i)
        items += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    switch (form) {
        case Form::Dictionary:
            return "{\"keys\":[" + items + "],\"values\":[" + items + "]}";
        case Form::List:
            return "{\"target\":[" + items + "]}";
        case Form::TextObject:
            return "{\"a\":[" + items + "]}";
        case Form::PendingOrders:
            return "{\"pending\":[" + items + "]}";
    }
    return "";
}

// Within the size limit, but more items than any real play has.
std::string TooMany(Form form) {
    std::string items;
    // Counting from 0 up to and including kMaxItems gives kMaxItems + 1 items, one over the limit.
    for (std::size_t i = 0; i <= SaveJson::kMaxItems; ++i)
        items += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    // A text object has no list to overfill, so its members are counted instead: "k0":"1","k1":"1"
    // and so on.
    std::string pairs;
    for (std::size_t i = 0; i <= SaveJson::kMaxItems; ++i)
        pairs += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"1\"";
    switch (form) {
        case Form::Dictionary:
            return "{\"keys\":[" + items + "],\"values\":[" + items + "]}";
        case Form::List:
            return "{\"target\":[" + items + "]}";
        case Form::TextObject:
            return "{" + pairs + "}";
        case Form::PendingOrders:
            return "{\"pending\":[" + items + "]}";
    }
    return "";
}

}  // namespace

// Adds nothing to DataFixture; it gives these tests a suite name of their own.
class SaveDamageTable : public DataFixture {};

// Runs every kind of saved file through every case: build the folder, put the damage in place,
// read once, write once as play would, then check the files, the status and the notices. A new
// case needs only a row in the table, and a kind added to SaveFiles::All is covered without a
// change here.
TEST_F(SaveDamageTable, EverySavedFileUnderEveryDamage) {
    enum class Put { Nothing, Bytes, Folder, Fifo, NoPermission, LinkOutside, BadWithLinkedLastCopy };
    // Restored means the text came from .last. PairedAndKept means the file was still usable but a
    // copy was set aside. LeftAlone means the thing at the path was neither moved nor replaced,
    // even by play. Lost means the file was bad and .last could not stand in for it.
    enum class Expect { Missing, Restored, PairedAndKept, LeftAlone, Lost };
    struct Case {
        const char* name;
        Put put;
        std::function<std::string(Form)> bytes;  // what is put in the file's place
        Expect expect;
        // Set for damage that needs separate keys and values lists, which only the dictionary form
        // has.
        bool dictionaryOnly = false;
    };
    // Wraps a constant text as a function that ignores the form. The inner lambda copies the text,
    // because the parameter is gone by the time a case is run.
    const auto fixed = [](std::string text) { return [text](Form) { return text; }; };
    const std::vector<Case> cases = {
        {"missing", Put::Nothing, fixed(""), Expect::Missing},
        {"empty", Put::Bytes, fixed(""), Expect::Restored},
        {"truncated", Put::Bytes, [](Form f) { return Good(f, 1).substr(0, Good(f, 1).size() / 2); },
         Expect::Restored},
        {"not UTF-8", Put::Bytes,
         [](Form f) {
             // Offset 2 is just after the opening brace and quote, so the two bytes land inside
             // the first member name. Neither 0xFF nor 0xFE can occur in UTF-8.
             std::string text = Good(f, 1);
             text.insert(2, "\xFF\xFE");
             return text;
         },
         Expect::Restored},
        {"wrong shape", Put::Bytes, fixed(R"(["Gold",57])"), Expect::Restored},
        {"member twice", Put::Bytes, Twice, Expect::Restored},
        {"keys longer than values", Put::Bytes,
         fixed(R"({"keys":["Gold","Mission1Finish"],"values":["57"]})"), Expect::PairedAndKept, true},
        {"huge", Put::Bytes, Huge, Expect::Restored},
        {"too many items", Put::Bytes, TooMany, Expect::Restored},
        {"directory", Put::Folder, fixed(""), Expect::LeftAlone},
        {"FIFO", Put::Fifo, fixed(""), Expect::LeftAlone},
        {"unreadable", Put::NoPermission, [](Form f) { return Good(f, 1); }, Expect::LeftAlone},
        {"symlink outside", Put::LinkOutside, [](Form f) { return Good(f, 1); }, Expect::LeftAlone},
        {"damaged, last good copy a link outside", Put::BadWithLinkedLastCopy, fixed("{"), Expect::Lost},
    };
    // A sibling of the test folder, not a child, so a link to it really leaves the folder. It
    // needs its own removal for the same reason.
    const std::filesystem::path outside = m_Dir.string() + "-outside";
    for (const SaveFileKind& kind : SaveFiles::All()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(kind.name + ": " + c.name);
            if ((c.dictionaryOnly && kind.form != Form::Dictionary) ||
                (c.put == Put::NoPermission && ::geteuid() == 0)) {
                continue;  // root reads anything; the other unreadable cases still run
            }
            // Each pass starts from empty folders and a reset store, so a .damaged copy or a
            // left-alone mark from one case cannot decide the next.
            std::filesystem::remove_all(m_Dir);
            std::filesystem::remove_all(outside);
            std::filesystem::create_directories(m_Dir);
            std::filesystem::create_directories(outside);
            ResetStore();
            std::vector<std::string> shown;
            // Set again on every pass, because it collects into a list local to that pass.
            GDM::FloatingTextShower = [&](const std::string& id) { shown.push_back(id); };

            const std::string path = PathOf(kind.name);
            const std::string bytes = c.bytes(kind.form);
            const std::string lastGood = Good(kind.form, 2);
            // Every case starts with a good .last, even those that must not use it; the
            // linked-copy case takes it away again below.
            PutBytes(kind.name + ".last", Bom(lastGood));
            const std::string target = (outside / "target").string();
            std::ofstream(target) << "outside";
            switch (c.put) {
                case Put::Nothing:
                    break;
                case Put::Bytes:
                    PutBytes(kind.name, bytes);
                    break;
                case Put::Folder:
                    std::filesystem::create_directory(path);
                    break;
                case Put::Fifo:
                    // A plain open for reading on a FIFO waits for a writer, so a reader that did
                    // not check the file's type first would hang here.
                    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                    break;
                case Put::NoPermission:
                    // The content is good; only the permission bits are cleared, so the file
                    // exists but cannot be opened.
                    PutBytes(kind.name, bytes);
                    ::chmod(path.c_str(), 0);
                    break;
                case Put::LinkOutside:
                    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
                    break;
                case Put::BadWithLinkedLastCopy:
                    PutBytes(kind.name, bytes);
                    // symlink fails when the name is already taken, so the good copy has to go
                    // first.
                    std::filesystem::remove(PathOf(kind.name + ".last"));
                    ASSERT_EQ(::symlink(target.c_str(), PathOf(kind.name + ".last").c_str()), 0);
                    break;
            }

            // The read must come before the write: what it finds decides whether the write may
            // replace the file, and the checks below look at the result of both.
            const GDM::SaveRead read = GDM::ReadSaveText(kind.name);
            // Play goes on and writes the file.
            const std::string played = Good(kind.form, 3);
            GDM::WriteSaveText(kind.name, played);

            std::string why;
            // Checked for every outcome, so the empty text of a file left alone has to be
            // acceptable as well.
            EXPECT_TRUE(SaveFiles::Accepts(kind, read.text, &why)) << why;  // owners get whole texts only
            const std::vector<std::string> damagedNotice{kind.damagedTextId};
            switch (c.expect) {
                case Expect::Missing:
                    // The good .last is there, yet a file that is simply absent is not restored
                    // from it and the player is told nothing.
                    EXPECT_EQ(read.status, Status::Missing);
                    EXPECT_TRUE(shown.empty());
                    EXPECT_EQ(Bytes(kind.name), Bom(played));
                    break;
                case Expect::Restored:
                    EXPECT_EQ(read.status, Status::Restored);
                    EXPECT_EQ(read.text, lastGood);
                    // Compared without Bom, since the damaged bytes were put in place as they are.
                    EXPECT_EQ(Bytes(kind.name + ".damaged"), bytes);  // kept, byte for byte
                    EXPECT_EQ(Bytes(kind.name), Bom(played));
                    EXPECT_EQ(Bytes(kind.name + ".last"), Bom(lastGood));  // the restored text
                    EXPECT_EQ(shown, damagedNotice);
                    break;
                case Expect::PairedAndKept:
                    EXPECT_EQ(read.status, Status::Ok);
                    // Two keys but one value: Gold pairs with 57 and Mission1Finish has no
                    // partner. The text is handed on unrepaired with status Ok, and the copy is
                    // kept because the next write drops the unpaired key.
                    EXPECT_EQ(read.text, bytes);  // read by the pairing rule: Gold only
                    EXPECT_EQ(Bytes(kind.name + ".damaged"), bytes);
                    EXPECT_EQ(Bytes(kind.name), Bom(played));
                    EXPECT_EQ(shown, damagedNotice);
                    break;
                // The braces are needed: st is initialised here, and C++ does not let the jump to
                // the Lost case pass over that.
                case Expect::LeftAlone: {
                    EXPECT_EQ(read.status, Status::LeftAlone);
                    EXPECT_TRUE(read.text.empty());
                    EXPECT_TRUE(GDM::IsLeftAlone(kind.name));
                    EXPECT_FALSE(Exists(kind.name + ".damaged"));
                    struct stat st {};
                    // lstat describes the link itself; stat would follow it and report the regular
                    // file outside.
                    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
                    // Play has already written by now, so this shows that the write did not put a
                    // regular file in place of the folder, FIFO or link.
                    const bool sameKind = (c.put == Put::Folder && S_ISDIR(st.st_mode)) ||
                                          (c.put == Put::Fifo && S_ISFIFO(st.st_mode)) ||
                                          (c.put == Put::LinkOutside && S_ISLNK(st.st_mode)) ||
                                          (c.put == Put::NoPermission && S_ISREG(st.st_mode));
                    EXPECT_TRUE(sameKind);
                    // The type alone cannot show a replaced file here, so the permission is given
                    // back and the bytes are compared: still text 1, not text 3.
                    if (c.put == Put::NoPermission) {
                        ::chmod(path.c_str(), 0600);
                        EXPECT_EQ(Bytes(kind.name), bytes);
                    }
                    EXPECT_EQ(Bytes(kind.name + ".last"), Bom(lastGood));
                    // A chapter's files are told by the chapter staying shut; the others here.
                    EXPECT_EQ(shown, kind.ofChapter ? std::vector<std::string>{}
                                                    : std::vector<std::string>{GDM::kUnreadableTextId});
                    break;
                }
                case Expect::Lost:
                    // The last copy is a link out of the folder and is not followed, so nothing is
                    // left to restore; the damaged bytes are still kept and play starts a new
                    // file.
                    EXPECT_EQ(read.status, Status::Lost);
                    EXPECT_EQ(Bytes(kind.name + ".damaged"), bytes);
                    EXPECT_EQ(Bytes(kind.name), Bom(played));
                    EXPECT_EQ(shown, damagedNotice);
                    break;
            }
            // Nothing outside the folder is read or written through a link.
            std::ifstream in(target);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "outside");
            // Holds for every case, including those where the write was refused.
            EXPECT_FALSE(Exists(kind.name + ".tmp"));
        }
    }
    std::filesystem::remove_all(outside);
}

// A chapter whose values are damaged with no good copy starts over, and starting over empties the
// bag: the bag is kept beside it first.
TEST_F(SaveDamageTable, ChapterStartingOverKeepsItsOtherHalf) {
    // Only the values are damaged, by a second keys member, and there is no Mission1.last. The bag
    // is whole, so any copy of it comes from starting over and not from damage.
    const std::string values = R"({"keys":["WatchChat30"],"values":["1"],"keys":[]})";
    const std::string bag = Bom(R"({"target":["M1Box","M1Knife"]})");
    PutBytes("Mission1", values);
    PutBytes("Mission1Bag", bag);
    GDM::GetMissionDatas(0);
    // The text does hold WatchChat30 with "1", so false shows that nothing was taken from it.
    EXPECT_FALSE(GDM::GetOpreationData("WatchChat30"));
    GDM::ClearMissionProgress();  // what the tutorial does
    // Writes the bag anew after the clearing, so M1Knife survives only in the kept copy.
    GDM::SaveGetBagData("M1Box");
    EXPECT_EQ(Bytes("Mission1.damaged"), values);
    EXPECT_EQ(Bytes("Mission1Bag.damaged"), bag);
    GDM::GetMissionDatas(0);  // opening it again keeps no second copy
    // Kept copies are numbered from 2 after the plain .damaged name, so this would be the name of
    // a second one.
    EXPECT_FALSE(Exists("Mission1Bag.damaged.2"));
}

// A damaged file that cannot be moved out of the way (here: every kept-copy name is taken) is not
// overwritten by the restore or by play; the last good copy is used in memory.
TEST_F(SaveDamageTable, DamagedFileThatCannotBeKeptAsideIsLeftAlone) {
    PutBytes("Setting.damaged", "old");
    // Together with the plain name this takes 999 names, Setting.damaged and then .2 to .999.
    for (int n = 2; n <= 999; ++n) PutBytes("Setting.damaged." + std::to_string(n), "old");
    PutBytes("Setting", "{\"keys\":[");
    PutBytes("Setting.last", Bom(R"({"keys":["Gold"],"values":["57"]})"));
    GDM::InitSettingData();
    EXPECT_EQ(GDM::Gold(), 57);
    // A change made in play, which must not reach the file: the broken bytes checked next are the
    // only copy of what the player had.
    GDM::SetGold(58);
    EXPECT_EQ(Bytes("Setting"), "{\"keys\":[");
    EXPECT_TRUE(GDM::IsLeftAlone("Setting"));
}

// A journal entry must hold a text its own file's reader takes, and the roll-forward must not make
// a worse file the last good copy.
TEST_F(SaveDamageTable, JournalEntriesMustReadBack) {
    // The old file has Gold 57 and Mission1Finish; the good journal entry has Gold 60 alone. The
    // Gold value therefore tells which text was used.
    const std::string settings = R"({"keys":["Gold","Mission1Finish"],"values":["57","1"]})";
    struct Case {
        const char* name;
        std::string journal;
        bool rolledForward;
    };
    // An entry is a file name and that file's whole text, so the text is JSON inside a JSON string
    // and its quotes are escaped. The entry with keys but no values parses, yet the settings
    // reader refuses it. In the repeated files case the second list holds an acceptable entry, so
    // a reader that took the last member would wipe Gold.
    const std::vector<Case> cases = {
        {"empty text", R"({"files":[["Setting",""]]})", false},
        {"blank text", R"({"files":[["Setting","  "]]})", false},
        {"text its reader refuses", R"({"files":[["Setting","{\"keys\":[\"Gold\"]}"]]})", false},
        {"member twice inside", R"({"files":[["Setting","{\"keys\":[],\"values\":[],\"keys\":[]}"]]})",
         false},
        {"member twice in the journal", R"({"files":[],"files":[["Setting","{\"keys\":[],\"values\":[]}"]]})",
         false},
        {"whole", R"({"files":[["Setting","{\"keys\":[\"Gold\"],\"values\":[\"60\"]}"]]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        ResetStore();
        PutBytes("Setting", Bom(settings));
        PutBytes("Setting.last", Bom(settings));
        PutBytes("SaveJournal", Bom(c.journal));
        GDM::InitSettingData();
        if (c.rolledForward) {
            EXPECT_EQ(GDM::Gold(), 60);
            // The last good copy is still the text from before the journal, with Gold 57, not the
            // one just rolled forward.
            EXPECT_EQ(Bytes("Setting.last"), Bom(settings));
        } else {
            EXPECT_EQ(GDM::Gold(), 57);
            // Gold alone could come from a partial read; the second key shows that the old text is
            // still in use whole.
            EXPECT_TRUE(GDM::GetSetttingData("Mission1Finish", false));
            EXPECT_EQ(Bytes("Setting"), Bom(settings));
            EXPECT_EQ(Bytes("Setting.last"), Bom(settings));
            EXPECT_EQ(Bytes("SaveJournal.damaged"), Bom(c.journal));
        }
        // Gone either way, applied or set aside as .damaged, so the next start does not meet it
        // again.
        EXPECT_FALSE(Exists("SaveJournal"));
    }
}

// The writer's temporary is its own: a link planted in its place is not followed, a stale one from
// a killed run goes at start.
TEST_F(SaveDamageTable, TemporariesAreTheWritersOwn) {
    const std::filesystem::path outside = m_Dir.string() + "-outside";
    std::filesystem::create_directories(outside);
    const std::string target = (outside / "target").string();
    std::ofstream(target) << "outside";
    // The link takes the very name the writer uses for its temporary; opening that name in the
    // ordinary way would write into the file outside.
    ASSERT_EQ(::symlink(target.c_str(), PathOf("Setting.tmp").c_str()), 0);
    GDM::SaveSetting("Gold", "5");
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "outside");
    EXPECT_EQ(GDM::Gold(), 5);
    // The link's target still exists, so a link left behind would show up here even if the check
    // follows links.
    EXPECT_FALSE(Exists("Setting.tmp"));

    // Three things whose names end in .tmp: a file and a link, which must go, and a folder, which
    // must stay.
    PutBytes("Mission1.tmp", "half a write");
    ASSERT_EQ(::symlink(target.c_str(), PathOf("GameTips.tmp").c_str()), 0);
    std::filesystem::create_directory(PathOf("keep.tmp"));
    FileManager::RemoveStaleTemporaries();
    EXPECT_FALSE(Exists("Mission1.tmp"));
    // is_symlink looks at the link itself, so this fails if the link is still there.
    EXPECT_FALSE(std::filesystem::is_symlink(PathOf("GameTips.tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("keep.tmp")));
    // Removing the link must not remove what it points to.
    EXPECT_TRUE(std::filesystem::exists(target));
    std::filesystem::remove_all(outside);
}

// The chat that follows a lock's opening: none for a lock already open, one when it opens in
// play, also when the lock's popup closes itself the frame after, and never a second one.
#include <gtest/gtest.h>

#include "game/chat/ComponentLockChat.h"
#include "game/locks/LockBase.h"
#include "tests/game_chat/ChatFixture.h"

namespace {

// The smallest lock: any trigger click solves it.
class TestLock : public LockBase {
public:
    void Btn_TriggerClick(int /*index*/) override { LockOpen(); }
};

class LockChatTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        AddParagraph("31", {"L0", "G0"});
    }
    TestLock* MakeLock(bool completeClose) {
        engine::SceneObject* object = m_Missions->m_PopPanel->CreateChild("Pop1DrawLock");
        auto* lock = object->AddComponent<TestLock>();
        lock->m_OpreationName = "OpenM1DrawLock";
        lock->m_CompleteClose = completeClose;
        lock->Init({});
        return lock;
    }
    // On a child of the lock's popup, as a scene would place it.
    ComponentLockChat* Watch(TestLock& lock) {
        engine::SceneObject* object = lock.Owner().CreateChild("LockChat");
        object->SetActive(false);
        auto* chat = object->AddComponent<ComponentLockChat>();
        chat->m_Lock = &lock;
        chat->m_ParagraphId = "31";
        object->SetActive(true);
        return chat;
    }
};

TEST_F(LockChatTest, LockAlreadyOpenStartsNoChat) {
    GameDataManager::SaveOperationData("OpenM1DrawLock");
    TestLock* lock = MakeLock(false);
    ASSERT_TRUE(lock->IsLockOpend());
    ComponentLockChat* watcher = Watch(*lock);
    Frames(3);
    EXPECT_FALSE(watcher->Enabled());
    EXPECT_FALSE(Shown());
}

TEST_F(LockChatTest, OpeningInPlayStartsTheChatOnceAndSavesItSeen) {
    TestLock* lock = MakeLock(false);
    ComponentLockChat* watcher = Watch(*lock);
    Frames(3);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(watcher->Enabled());
    lock->Btn_TriggerClick(0);
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_Chat->m_ParagraphId, "31");
    EXPECT_FALSE(watcher->Enabled());
    Frames(1);
    Next();
    Next();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(GameDataManager::GetOpreationData("WatchChat31"));
    // The popup closed and opened again: nothing more.
    lock->Owner().SetActive(false);
    lock->Owner().SetActive(true);
    watcher->SetEnabled(true);
    Frames(3);
    EXPECT_FALSE(Shown());
}

TEST_F(LockChatTest, LockThatClosesItselfStillStartsTheChat) {
    TestLock* lock = MakeLock(true);
    m_Missions->OpenPop(lock);
    Frames(1);
    ComponentLockChat* watcher = Watch(*lock);
    Frames(1);
    lock->Btn_TriggerClick(0);
    Frames(3);
    EXPECT_FALSE(lock->Owner().ActiveSelf());  // closed the frame after opening
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(watcher->Enabled());
}

TEST_F(LockChatTest, LockOpenedAndClosedBeforeTheNextCheckStillStartsTheChat) {
    // A skip opens the lock and its popup goes in the same frame: the per-frame check never sees
    // it open, so only the lock's opened listener can start the chat.
    TestLock* lock = MakeLock(false);
    m_Missions->OpenPop(lock);
    Frames(1);
    ComponentLockChat* watcher = Watch(*lock);
    Frames(1);
    lock->LockOpen();
    lock->Owner().SetActive(false);
    Frames(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_Chat->m_ParagraphId, "31");
    EXPECT_FALSE(watcher->Enabled());
}

TEST_F(LockChatTest, WatcherClosedBeforeTheLockOpensStaysQuiet) {
    TestLock* lock = MakeLock(false);
    ComponentLockChat* watcher = Watch(*lock);
    Frames(1);
    watcher->Owner().SetActive(false);
    lock->LockOpen();  // a chapter script opens it while the popup is away
    Frames(2);
    EXPECT_FALSE(Shown());
    watcher->Owner().SetActive(true);  // back on screen: already open, so no chat
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(watcher->Enabled());
}

}  // namespace

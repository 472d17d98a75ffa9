// The event bus: delivery in subscription order, removal by target from every list,
// duplicates delivered twice, a failing subscriber ending the delivery, leaving mid-delivery.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/NotificationCenter.h"

namespace {

// The bus is shared by the whole process and the recorded subscribers point into the fixture. It
// is emptied before each test and again afterwards, so no entry outlives the object it refers to.
struct BusTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        bus.Clear();
    }
    void TearDown() override { bus.Clear(); }
    // The tag is copied into the subscriber, while all subscribers add to the same list, so that
    // list shows the order of calls across them.
    NotificationAction Record(std::string tag) {
        return [this, tag](const std::any&) { calls.push_back(tag); };
    }
    NotificationCenter& bus = NotificationCenter::Instance();
    std::vector<std::string> calls;
    // Only the addresses matter; the values are never read.
    int a = 0, b = 0, c = 0;  // subscriber identities
};

TEST_F(BusTest, DeliversInSubscriptionOrderOnlyToThatName) {
    bus.addObserver(Record("a-gold"), &a, NotificationName::RefreshGlod);
    bus.addObserver(Record("b-lang"), &b, NotificationName::RefreshLanguage);
    bus.addObserver(Record("c-gold"), &c, NotificationName::RefreshGlod);
    // The same target may subscribe twice to one name. Each entry is called at its own place in
    // the order, so this one comes after c.
    bus.addObserver(Record("a-gold-again"), &a, NotificationName::RefreshGlod);
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-gold", "c-gold", "a-gold-again"}));
    EXPECT_EQ(bus.notifyDic.count("RefreshGlod"), 1u);  // filed under the value's name
}

TEST_F(BusTest, PublishingWithoutSubscribersDoesNothing) {
    // At first no list exists at all; the second publish happens while only another name has a
    // subscriber.
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    bus.addObserver(Record("lang"), &a, NotificationName::RefreshLanguage);
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BusTest, RemoveObserverDropsEveryEntryOfThatTargetOnly) {
    bus.addObserver(Record("a1"), &a, NotificationName::RefreshGlod);
    bus.addObserver(Record("b"), &b, NotificationName::RefreshGlod);
    bus.addObserver(Record("a2"), &a, NotificationName::RefreshGlod);
    bus.addObserver(Record("a-lang"), &a, NotificationName::RefreshLanguage);
    // One call removes both gold entries and the language entry of this target, leaving b as the
    // only one to hear the two publishes.
    bus.RemoveObserver(&a);
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    bus.DoNotificationCenter(NotificationName::RefreshLanguage);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    bus.RemoveObserver(&c);  // never subscribed: nothing happens
    EXPECT_EQ(bus.ObserverCount(NotificationName::RefreshGlod), 1u);
}

TEST_F(BusTest, ArgumentsReachEverySubscriber) {
    std::vector<int> seen;
    // The cast throws if the argument is not held as an int, so the publisher and its subscribers
    // must agree on the exact type.
    auto take = [&seen](const std::any& args) { seen.push_back(std::any_cast<int>(args)); };
    bus.addObserver(take, &a, NotificationName::RefreshLanguage);
    bus.addObserver(take, &b, NotificationName::RefreshLanguage);
    bus.DoNotificationCenter(NotificationName::RefreshLanguage, 4);
    EXPECT_EQ(seen, (std::vector<int>{4, 4}));
}

TEST_F(BusTest, AFailingSubscriberEndsTheDeliveryAndIsLogged) {
    bus.addObserver(Record("first"), &a, NotificationName::RefreshGlod);
    bus.addObserver([](const std::any&) { throw std::runtime_error("boom"); }, &b,
                    NotificationName::RefreshGlod);
    bus.addObserver(Record("after"), &c, NotificationName::RefreshGlod);
    // The exception must not leave this call, or the test would end here. The subscriber before
    // the failure has run, and the one after it is skipped.
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(engine::Log::Contains("boom"));
}

TEST_F(BusTest, ASubscriberLeavingDuringDeliveryIsSafe) {
    // A store item destroyed by a gold refresh removes itself while the list is walked.
    bus.addObserver(
        [this](const std::any&) {
            calls.push_back("a");
            bus.RemoveObserver(&a);
        },
        &a, NotificationName::RefreshGlod);
    bus.addObserver(Record("b"), &b, NotificationName::RefreshGlod);
    // The first delivery calls a, which leaves, and then b; the second finds only b. Together they
    // give a, b, b.
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    // The entry after the leaver still hears the delivery in which the leaver left.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(bus.ObserverCount(NotificationName::RefreshGlod), 1u);
}

TEST_F(BusTest, ASubscriberRemovedBeforeItsTurnIsNotCalled) {
    bus.addObserver(
        [this](const std::any&) {
            calls.push_back("a");
            // Here the entry removed is one still waiting in the current delivery. Walking an
            // unchecked copy of the list would still call it and give a, b.
            bus.RemoveObserver(&b);
        },
        &a, NotificationName::RefreshGlod);
    bus.addObserver(Record("b"), &b, NotificationName::RefreshGlod);
    bus.DoNotificationCenter(NotificationName::RefreshGlod);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

}  // namespace

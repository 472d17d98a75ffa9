// Chapter 5's spider close-ups: a click sends the spider once round its path; a click while it
// runs neither restarts nor stacks a second run; a click after it ends runs it again.
#include <gtest/gtest.h>

#include "game/chapters/Pop5Spider3.h"
#include "tests/game_mission/ChapterFixture.h"

namespace {

class Chapter5SpiderTest : public ChapterFixture {
protected:
    // Frames until the run ends (capped so a run that never ends fails instead of hanging).
    int FramesToEnd(const Pop5Spider3& pop) {
        int frames = 0;
        while (pop.IsRunning() && frames < 60 * 30) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Chapter5SpiderTest, AClickRunsThePathOnceAndAClickMidRunChangesNothing) {
    engine::SceneObject* object = m_Scene->CreateRoot("Pop5Spider3");
    auto* pop = object->AddComponent<Pop5Spider3>();
    pop->Btn_SpiderClick();  // no spider set: nothing
    EXPECT_FALSE(pop->IsRunning());

    engine::SceneObject* spider = object->CreateChild("Spider");
    pop->m_SpiderTrans = spider;
    pop->Btn_SpiderClick();
    ASSERT_TRUE(pop->IsRunning());
    const int whole = FramesToEnd(*pop);
    ASSERT_GT(whole, 60);
    ASSERT_LT(whole, 60 * 30);

    pop->Btn_SpiderClick();  // after the end: again, from the start
    ASSERT_TRUE(pop->IsRunning());
    Frames(whole / 2);
    pop->Btn_SpiderClick();  // mid-run: ignored
    EXPECT_NEAR(FramesToEnd(*pop), whole - whole / 2, 1);
}

}  // namespace

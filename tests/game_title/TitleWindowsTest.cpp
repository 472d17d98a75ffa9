// The title window, the settings window and the animation window in the real game: the chapter
// picker, starting and continuing chapters, deleting progress, the sound switch and the hidden
// log button, all on the shipped templates.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/LogViewer.h"
#include "game/audio/SoundManager.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/title/Window_Start.h"
#include "game/ui/Window_Anim.h"
#include "game/ui/Window_CW.h"
#include "game/ui/Window_Setting.h"
#include "tests/game_title/TitleGame.h"

namespace {
using title_test::TitleGame;

// A missing manager and a manager without a current chapter both give null, so the tests can treat
// them alike as "nothing is playing".
MissionBase* ChapterOnScreen() {
    MissionManager* missions = MissionManager::Existing();
    return missions ? missions->m_MissionNow.Get() : nullptr;
}

class TitleWindows : public TitleGame {
protected:
    // Looked up again in each step instead of being kept. The window is found even while a chapter
    // hides it, so non-null does not mean visible; use Active for that.
    Window_Start* Start() { return Window<Window_Start>(WindowName::Window_Start); }
};

// This is the state right after start-up, before any press: title open, picker closed and no
// chapter loaded.
TEST_F(TitleWindows, OpensAtStartupWithTheChapterNameInTheLanguageInUse) {
    Launch({[&] {
        Window_Start* start = Start();
        EXPECT_TRUE(start && Active(&start->Owner()));
        EXPECT_EQ(start->m_MissionName->GetText(), "Chapter 1: The Locked Room");
        EXPECT_EQ(start->m_TitleImage->GetSprite()->Name(), "logo_EN");
        EXPECT_FALSE(Active(start->m_MissionSelectPanel.Get()));
        EXPECT_FALSE(Active(start->m_DebugGo.Get()));  // developer buttons need their flag
        EXPECT_EQ(ChapterOnScreen(), nullptr);
        return 0;
    }});
}

// The arguments given here replace Launch's default list instead of adding to it, so the sandbox
// SDK has to be named again beside the language.
TEST_F(TitleWindows, ChineseUsesTheChineseLogo) {
    Launch({[&] {
               EXPECT_EQ(Start()->m_TitleImage->GetSprite()->Name(), "Logo_Cn");
               EXPECT_EQ(Start()->m_MissionName->GetText(), "第一章 密室");
               return 0;
           }},
           {"--language", "zh-Hans", "--sdk", "auto"});
}

// Each case continues from the index the one before left behind, so the order matters. Stepping -1
// from 0 wraps to 4, and +1 from 4 wraps back to 0. The arrows are hidden at the two ends even
// though the step itself would wrap.
TEST_F(TitleWindows, PickerWrapsAndShowsArrowsAndLock) {
    Launch({[&] {
        Window_Start* start = Start();
        // The key counts from zero: "Mission1" unlocks index 1, which is Chapter 2. Chapters 3 and
        // 5 stay locked in the cases below.
        GameDataManager::SaveSetting("Mission1", "1");
        struct Case {
            int step;
            int index;
            bool prev, next, locked;
            const char* name;
        };
        const Case cases[] = {
            {0, 0, false, true, false, "Chapter 1: The Locked Room"},
            {-1, 4, true, false, true, "Chapter 5: The Door of Light"},
            {1, 0, false, true, false, "Chapter 1: The Locked Room"},
            {1, 1, true, true, false, "Chapter 2: The Windmill"},
            {1, 2, true, true, true, "Chapter 3: The Fairground"},
        };
        for (const Case& c : cases) {
            if (c.step != 0)
                start->Btn_MissionNext(c.step);
            else
                start->RefreshMission(0);
            // A step of 0 goes through RefreshMission instead, which draws the first chapter
            // without moving from an earlier one.
            EXPECT_EQ(start->SelectIndex(), c.index);
            // ActiveSelf reads the object's own switch, so the result does not depend on whether a
            // parent panel is open at the moment.
            EXPECT_EQ(start->m_Prev->Owner().ActiveSelf(), c.prev) << c.index;
            EXPECT_EQ(start->m_Next->Owner().ActiveSelf(), c.next) << c.index;
            EXPECT_EQ(start->m_MissionLock->Owner().ActiveSelf(), c.locked) << c.index;
            EXPECT_EQ(start->m_MissionName->GetText(), c.name);
            EXPECT_EQ(start->m_MissionImage->GetSprite(), start->m_MissionSprites[c.index].asset);
        }
        // Chapter 3 is locked: its picture starts nothing.
        start->Btn_MissionClick();
        // The selection still stands on index 2 after the last case, so the click above is aimed
        // at a locked chapter.
        EXPECT_EQ(ChapterOnScreen(), nullptr);
        EXPECT_TRUE(Active(&start->Owner()));
        return 0;
    }});
}

// The same button has two results. Until Mission1Finish is saved it starts the first chapter
// directly; afterwards it opens the picker and starts nothing by itself.
TEST_F(TitleWindows, PlayStartsChapterOneUntilItIsFinishedThenShowsThePicker) {
    Launch({[&] {
                Start()->Btn_OpenMissionPanel();  // the sandbox answers the login a frame later
                // The login has not been answered yet, so a chapter on screen at this point would
                // mean that the game did not wait for it.
                EXPECT_EQ(ChapterOnScreen(), nullptr);
                return 10;
            },
            [&] {
                EXPECT_FALSE(Active(Start()->m_MissionSelectPanel.Get()));
                // The checks below dereference the chapter, so a missing one is reported and the
                // step is left early.
                if (!ChapterOnScreen()) {
                    ADD_FAILURE() << "no chapter on screen";
                    return 0;
                }
                EXPECT_EQ(ChapterOnScreen()->Owner().Name(), "Mission1");
                EXPECT_FALSE(Active(&Start()->Owner()));
                // The chapter object's name counts from one and the stored index from zero:
                // "Mission1" belongs to LastMission 0.
                EXPECT_EQ(GameDataManager::LastMission(), 0);
                return 10;
            },
            [&] {
                GameManager::Instance()->BackToStart();
                EXPECT_TRUE(Active(&Start()->Owner()));
                EXPECT_EQ(ChapterOnScreen(), nullptr);
                GameDataManager::SaveSetting("Mission1Finish", "True");
                Start()->Btn_OpenMissionPanel();
                EXPECT_TRUE(Active(Start()->m_MissionSelectPanel.Get()));
                EXPECT_EQ(ChapterOnScreen(), nullptr);
                return 0;
            }});
}

// Three launches share one save folder, and each reads at start-up what the one before it stored.
// Index 7 lies beyond the five chapters, whose last index is 4, so it must fall back to 0 instead
// of reading past the list.
TEST_F(TitleWindows, ContinuesTheLastChapterAndMendsABadIndex) {
    // A second launch selects the chapter played last; a stored index past the list selects chapter 1.
    Launch({[&] {
        GameDataManager::SaveSetting("Mission1", "1");
        GameDataManager::SetLastMission(1);
        return 0;
    }});
    Launch({[&] {
        EXPECT_EQ(Start()->SelectIndex(), 1);
        EXPECT_EQ(Start()->m_MissionName->GetText(), "Chapter 2: The Windmill");
        GameDataManager::SetLastMission(7);
        return 0;
    }});
    Launch({[&] {
        EXPECT_EQ(Start()->SelectIndex(), 0);
        EXPECT_FALSE(Start()->m_Prev->Owner().ActiveSelf());
        return 0;
    }});
}

// The chapter is really played first, so that there are files, a last chapter and a loaded chapter
// object to remove.
TEST_F(TitleWindows, DeletingOneChapterRemovesItsFilesAndTheLastChapter) {
    Launch({[&] {
                Start()->Btn_OpenMissionPanel();
                return 10;
            },
            [&] {
                // One story step and one bag item, because they are saved in separate files,
                // Mission1 and Mission1Bag. The frames after this step let both reach the disk.
                GameDataManager::SaveOperationData("SomeStep");
                GameDataManager::SaveGetBagData("M1Key");
                return 5;
            },
            [&] {
                GameManager::Instance()->BackToStart();
                // Shows that the file was there before the deletion; without this the checks for
                // its absence would also pass if nothing had been saved.
                EXPECT_TRUE(std::filesystem::exists(m_Data / "Mission1"));
                Start()->Btn_DeleteMissionInfo();
                Window_CW* dialog = Window<Window_CW>(WindowName::Window_CW);
                EXPECT_EQ(dialog->m_CWContent->GetText(), "Delete all progress in this chapter?");
                dialog->Btn_CWYes();
                GameDataManager::CommitStep();  // nothing pending brings a wiped file back
                EXPECT_FALSE(std::filesystem::exists(m_Data / "Mission1"));
                EXPECT_FALSE(std::filesystem::exists(m_Data / "Mission1Bag"));
                EXPECT_EQ(Setting("LastMission"), "-1");
                // The loaded chapter has to be forgotten too. If it stayed in the map, the next
                // start could go on with the state from before the deletion.
                EXPECT_TRUE(MissionManager::Existing()->m_MissionDic.empty());
                return 0;
            }});
}

// Values that differ from a new install are saved first (sound off, 40 gold, Chapter 3 unlocked),
// so each one shows whether the wipe kept it or put it back.
TEST_F(TitleWindows, DeletingAllAsksFirstThenKeepsOnlyTheSoundAndTheStartingGold) {
    Launch({[&] {
                Start()->Btn_OpenMissionPanel();
                return 10;
            },
            [&] {
                GameDataManager::SaveOperationData("SomeStep");
                GameManager::Instance()->BackToStart();
                GameDataManager::SetIsOpenSound(false);
                GameDataManager::SetGold(40);
                GameDataManager::SaveSetting("Mission2", "1");
                GameDataManager::CommitStep();  // the running game lands saves once a frame

                Start()->Btn_DeleteInfos();
                Window_CW* dialog = Window<Window_CW>(WindowName::Window_CW);
                // Cancel must leave everything alone: both the gold in memory and the chapter file
                // on disk are checked.
                dialog->Btn_CWCancel();
                EXPECT_EQ(GameDataManager::Gold(), 40);
                EXPECT_TRUE(std::filesystem::exists(m_Data / "Mission1"));

                Start()->Btn_DeleteInfos();
                // The dialog pointer from the first question is used again, since the second
                // question reopens the same window.
                dialog->Btn_CWYes();
                EXPECT_FALSE(std::filesystem::exists(m_Data / "Mission1"));
                EXPECT_EQ(GameDataManager::Gold(), 3);  // the first-install step ran at once
                // Sound is on in a new install, so finding it off proves that the player's choice
                // was carried over the wipe and not just set up anew.
                EXPECT_FALSE(GameDataManager::IsOpenSound());
                EXPECT_EQ(Setting("Mission0"), "1");
                EXPECT_EQ(Setting("Mission2"), "<absent>");
                EXPECT_EQ(Setting("LastMission"), "-1");
                EXPECT_FALSE(GameDataManager::GetOpreationData("SomeStep"));
                // Looks for leftovers that the single checks above do not name. A setting newly
                // written by the first-install step has to be added to this list, or the test
                // reports it as a survivor.
                for (const auto& [key, value] : GameDataManager::m_SettingDic) {
                    static const std::set<std::string> allowed = {
                        "Mission0",        "OpenSound",    "LastMission",        "InstallTime",
                        "SaveInstallTime", "Gold",         "MissionShowAdCount", "UnLockMitiAdCount",
                        "AdCount",         "YesterdayTime"};
                    EXPECT_TRUE(allowed.count(key)) << key << " survived the wipe";
                }
                return 0;
            }});
}

// The setting, the music and the label change at once with the press, while the knob slides over
// later frames. The 30 frames waited are half a second at 60 a second.
TEST_F(TitleWindows, SoundSwitchPausesAndRestartsTheMusic) {
    Launch({[&] {
                Start()->Btn_SettingClick();
                Window_Setting* setting = Window<Window_Setting>(WindowName::Window_Setting);
                EXPECT_FALSE(Active(setting->m_HorizontalGo.Get()));  // opened from the title
                EXPECT_TRUE(SoundManager::Existing()->MusicSource()->IsPlaying());
                setting->Btn_SoundClick();
                EXPECT_FALSE(GameDataManager::IsOpenSound());
                EXPECT_FALSE(SoundManager::Existing()->MusicSource()->IsPlaying());
                EXPECT_EQ(setting->m_SoundText->GetText(), "OFF");
                // Presses by touch are blocked while the knob is moving, so that a second one
                // cannot start in the middle of the slide. The next step checks that the block is
                // lifted.
                EXPECT_FALSE(setting->m_SoundTrigger->GetRaycastTarget());  // until the knob arrives
                return 30;
            },
            [&] {
                Window_Setting* setting = Window<Window_Setting>(WindowName::Window_Setting);
                EXPECT_TRUE(setting->m_SoundTrigger->GetRaycastTarget());
                EXPECT_FLOAT_EQ(setting->m_SoundBtnTrans->Rect().AnchoredPosition().x,
                                Window_Setting::kKnobOffX);
                setting->Btn_SoundClick();
                EXPECT_TRUE(GameDataManager::IsOpenSound());
                EXPECT_TRUE(SoundManager::Existing()->MusicSource()->IsPlaying());
                EXPECT_EQ(setting->m_SoundText->GetText(), "ON");
                return 30;
            },
            [&] {
                Window_Setting* setting = Window<Window_Setting>(WindowName::Window_Setting);
                // The exact position is expected, so the slide must end on its target and not
                // merely close to it.
                EXPECT_FLOAT_EQ(setting->m_SoundBtnTrans->Rect().AnchoredPosition().x, -23.f);
                return 0;
            }});
}

// Ten presses must do nothing visible; the eleventh opens the viewer and sets the counter back to
// 0, so opening it again takes another full round.
TEST_F(TitleWindows, HiddenLogButtonOpensTheViewerOnTheEleventhPress) {
    Launch({[&] {
        Start()->Btn_SettingClick();
        Window_Setting* setting = Window<Window_Setting>(WindowName::Window_Setting);
        for (int i = 0; i < 10; ++i) setting->Btn_LogViewer();
        EXPECT_FALSE(engine::LogViewer::IsOpen());
        setting->Btn_LogViewer();
        EXPECT_TRUE(engine::LogViewer::IsOpen());
        EXPECT_EQ(setting->LogPresses(), 0);
        // The viewer's open state is not tied to this window, so it is closed here to keep it from
        // staying open for later tests.
        engine::LogViewer::Close();
        return 0;
    }});
}

// Once the animation's event fires, the window passes the chat id on through the hook, removes the
// animation and closes itself.
TEST_F(TitleWindows, AnimationWindowOpensATemplateAndItsEventContinuesTheStory) {
    std::vector<std::pair<std::string, bool>> chats;
    Launch({[&] {
                // Start-up wires the real chat window; listen in its place.
                WindowHooks::ChargeStartChat = [&](const std::string& id, bool save) {
                    chats.emplace_back(id, save);
                    return true;
                };
                Window_Anim* anim = Window_Anim::OpenWindow();
                if (!anim) {
                    ADD_FAILURE() << "no animation window";
                    return 0;
                }
                anim->OpenAnim("AnimSample");
                EXPECT_EQ(anim->AnimCount(), 1u);
                // Clears earlier errors, so the count below belongs to the unknown template alone.
                // That failed call must also leave the animation already playing untouched.
                engine::Log::Clear();
                anim->OpenAnim("NoSuchAnim");
                EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
                EXPECT_EQ(anim->AnimCount(), 1u);
                // 100 frames are about 1.67 s, a little past the event at 1.5 s. A shorter wait
                // would check before the event had fired.
                return 100;  // the sample fires Anim1 at 1.5 s
            },
            [&] {
                Window_Anim* anim = Window<Window_Anim>(WindowName::Window_Anim);
                // Comparing the whole list proves that the event arrived exactly once, with the
                // save flag set.
                EXPECT_EQ(chats, (std::vector<std::pair<std::string, bool>>{{"4", true}}));
                EXPECT_FALSE(Active(&anim->Owner()));
                EXPECT_EQ(anim->AnimCount(), 0u);
                return 0;
            }});
}

}  // namespace

// Playing the game headless: steps, cursors, place entry, the stage road.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/window/keys.hpp"
#include "tests/support/game_fixture.hpp"

using namespace testing_support;

namespace {

// The pictures and scene1.txt are written anew on every call, so a picture removed by one case is
// there again for the next. File names are appended directly to the path, so it has to end in a
// separator.
std::string data_folder(const ScenarioSpec& spec, const std::string& tag) {
    const std::string dir = make_temp_dir(tag);
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    write_file(dir + "scene1.txt", scenario_text(spec));
    return dir;
}

TPlaceProgress& place(int b) { return place_progress(b); }

// Plays the talk script of the current place to its end.
void talk_out(Game& g) {
    // The command bar has to be live here, so the place's arrival must have been played out first.
    // The loop ends only when a step hands back to the commands: a talk script made of "next"
    // alone wraps round in psTalk and would keep it clicking for ever.
    g.talk();
    while (progress().PlayState == TPlayState::psTalk) g.click_picture();
}

// Goes through the menu as a player would and stops on the first arrival step of the place. The
// caller still has to click the arrival to its end before the commands can be used.
void enter(Game& g, int n) {
    g.move_command();
    g.choose_place(n);
}

}  // namespace

TEST(StartUp, GlobalsAfterStartUpAndFirstTick) {
    Game g(data_folder(small_scenario(), "start"));
    EXPECT_EQ(progress().StageNo, 1);
    EXPECT_EQ(progress().BashoNo, 1);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    for (int b = 1; b <= 7; ++b) {
        // Only the three ordinary places start with their cursors on step 1. The others stay at 0
        // until something enters them, as the all-clear event does with place 5.
        const int expected = b <= 3 ? 1 : 0;
        EXPECT_EQ(place(b).ArriveNo, expected) << b;
        EXPECT_EQ(place(b).LookNo, expected) << b;
        EXPECT_EQ(place(b).TalkNo, expected) << b;
        EXPECT_FALSE(place(b).TalkDone);
    }
    EXPECT_FALSE(progress().Stages[1].AllClear);
    EXPECT_FALSE(progress().CmdVisible);
    EXPECT_EQ(g.screen(400, 300), 0x000000u);  // black until the first tick

    // The tick is due at 300: after 299 the label must still hold its initial caption, and one
    // more brings the first arrival step. The two waits together pin the interval from both sides.
    g.wait(299);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "Label1");
    g.wait(1);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A1-1");
    EXPECT_EQ(g.screen(400, 30), kTopColor);
    EXPECT_EQ(g.screen(400, 200), 0x800000u);  // place 1's background
    EXPECT_TRUE(g.errors().empty());
}

// The 1000 spent inactive would cover three ticks, yet none comes. After activation a full 300 is
// needed again, so the time spent inactive is not credited to the timer.
TEST(StartUp, TimerCountsOnlyWhileActive) {
    Game g(data_folder(small_scenario(), "active"));
    g.app().set_active(false);
    g.wait(1000);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "Label1");
    g.app().set_active(true);
    g.wait(299);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "Label1");
    g.wait(1);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A1-1");
}

// Start-up already leaves the arrival cursor at 1 and the state at psArrive, so a click advances
// to step 2, whose "end" gives the commands. The tick then enters place 1 as if nothing had been
// played, and the cursor goes back from 2 to 1.
TEST(StartUp, ClickBeforeTheFirstTickPlaysArrivalStepTwo) {
    Game g(data_folder(small_scenario(), "early"));
    g.click_picture();
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A2");
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    g.start();
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A1-1");
    EXPECT_EQ(place(1).ArriveNo, 1);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
}

TEST(Keys, EscCloses) {
    Game g(data_folder(small_scenario(), "esc"));
    g.start();
    g.key(platform::keys::kEscape);
    EXPECT_TRUE(g.form().closed());
}

TEST(Keys, F4TwiceReturnsToTheWindowAndReentersPlaceOne) {
    Game g(data_folder(small_scenario(), "f4"));
    g.start();
    g.click_picture();
    enter(g, 3);
    g.look();
    ASSERT_EQ(progress().BashoNo, 3);
    // The switch changes the window at once, but the game returns to place 1 only with the next
    // tick. Both presses fall before that tick, so place 3 is still current between them, and the
    // wait of 300 afterwards starts place 1's arrival again.
    g.key(platform::keys::kF4);
    EXPECT_TRUE(form_under_test()->FullScreen);
    EXPECT_TRUE(g.backend().full_screen);
    EXPECT_EQ(g.form().border_style, platform::BorderStyle::None);
    EXPECT_EQ(progress().BashoNo, 3);  // nothing moves until the tick
    g.key(platform::keys::kF4);
    EXPECT_FALSE(form_under_test()->FullScreen);
    EXPECT_FALSE(g.backend().full_screen);
    EXPECT_EQ(g.form().border_style, platform::BorderStyle::Dialog);
    g.wait(300);
    EXPECT_EQ(progress().BashoNo, 1);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A1-1");
    EXPECT_TRUE(g.errors().empty());
}

TEST(Keys, AFullScreenThatCannotBeSetKeepsTheWindow) {
    Game g(data_folder(small_scenario(), "f4fail"));
    g.start();
    // The backend is made to refuse the mode. The game must then drop its own FullScreen flag and
    // keep its drawing surface and old screen, since later steps go on painting through them.
    g.backend().fail_full_screen = true;
    g.key(platform::keys::kF4);
    ASSERT_EQ(g.errors().size(), 1u);
    EXPECT_NE(g.errors()[0].find("800"), std::string::npos);
    EXPECT_FALSE(form_under_test()->FullScreen);
    EXPECT_TRUE(g.form().DXDraw1.initialized());
    EXPECT_NE(g.form().OldScreen, nullptr);
    g.wait(300);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A1-1");  // still playable
    // The entry's text was on screen before the failure too, so it is this click, playing step 2
    // up to its "end", that shows steps still advance.
    g.click_picture();
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
}

TEST(Steps, ArrivalScriptEndsWithTheCommandBarPainted) {
    Game g(data_folder(small_scenario(), "arrive"));
    g.start();
    g.click_picture();
    // The arrival cursor names the step on screen: 1 after the entry, 2 after one click. It stays
    // on the "end" step, whereas the look and talk cursors go back to 1.
    EXPECT_EQ(place(1).ArriveNo, 2);
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_TRUE(progress().CmdVisible);
    EXPECT_TRUE(shown_frame().Chara[0].Show);
    EXPECT_EQ(g.screen(100, 530), kLookColor);
    EXPECT_EQ(g.screen(350, 530), kTalkColor);
    EXPECT_EQ(g.screen(600, 530), kMoveColor);
    // With the state at psCommand a click on the picture has no script to advance, so the cursor
    // must still be 2.
    g.click_picture();  // the bar is live: the picture does nothing
    EXPECT_EQ(place(1).ArriveNo, 2);
    EXPECT_EQ(g.form().caption.bytes(), "2");  // "A2" typed by the last step
}

TEST(Steps, LookScriptGoesOnWithNextAndRewindsAtEnd) {
    Game g(data_folder(small_scenario(), "look"));
    g.start();
    g.click_picture();
    g.look();
    EXPECT_EQ(progress().PlayState, TPlayState::psLook);
    EXPECT_FALSE(progress().CmdVisible);
    // The look cursor names the next step to play, not the one shown: L1 is on screen and the
    // cursor is already 2. Playing L2, which ends the script, sets it back to 1.
    EXPECT_EQ(place(1).LookNo, 2);
    EXPECT_TRUE(shown_frame().Win[0].Show);
    EXPECT_EQ(g.screen(150, 150), 0xFF00FFu);  // window 1
    g.click_picture();
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_TRUE(progress().CmdVisible);
    EXPECT_EQ(place(1).LookNo, 1);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "L2");
    EXPECT_FALSE(shown_frame().Win[0].Show);
}

TEST(Steps, TalkScriptSetsTalkDoneAtEnd) {
    Game g(data_folder(small_scenario(), "talk"));
    g.start();
    g.click_picture();
    g.talk();
    EXPECT_EQ(progress().PlayState, TPlayState::psTalk);
    // One step of talk is not enough: the place counts as talked out only once its "end" step has
    // been played, and completing the stage depends on that flag.
    EXPECT_FALSE(place(1).TalkDone);
    g.click_picture();
    EXPECT_TRUE(place(1).TalkDone);
    EXPECT_EQ(place(1).TalkNo, 1);
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
}

TEST(Steps, OtherFlowWordHandsBackWithoutRewinding) {
    ScenarioSpec spec = small_scenario();
    // Flow words are compared exactly. "wait" and "End" are neither "next" nor "end", so each
    // hands back to the commands with the cursor moved on, 1 to 2 and then 2 to 3. Only the third
    // step's "end" rewinds it to 1.
    spec.look(1) = {StepSpec{.msg = "L1", .flow = "wait"}, StepSpec{.msg = "L2", .flow = "End"},
                    StepSpec{.msg = "L3", .flow = "end"}};
    Game g(data_folder(spec, "otherword"));
    g.start();
    g.click_picture();
    g.look();
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_EQ(place(1).LookNo, 2);
    g.look();  // "End" is not "end"
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_EQ(place(1).LookNo, 3);
    g.look();
    EXPECT_EQ(place(1).LookNo, 1);
}

TEST(Steps, TalkWrapsAfterStep32AndNeverPlaysStep33) {
    ScenarioSpec spec = small_scenario();
    spec.talk(1).assign(33, StepSpec{.msg = "T", .flow = "next"});
    // Places are counted from 1 but the steps in a script from 0, so index 32 is step 33.
    spec.talk(1)[32].msg = "step33";
    Game g(data_folder(spec, "wrap"));
    g.start();
    g.click_picture();
    g.talk();
    // talk() played step 1 and these 31 clicks play steps 2 to 32. After the last one the cursor
    // wraps to 1 and the talk counts as done, but the state stays psTalk because the flow word was
    // still "next".
    for (int i = 0; i < 31; ++i) g.click_picture();
    EXPECT_EQ(place(1).TalkNo, 1);
    EXPECT_TRUE(place(1).TalkDone);
    EXPECT_EQ(progress().PlayState, TPlayState::psTalk);
    EXPECT_NE(g.form().Label4.caption.bytes(), "step33");
}

TEST(Steps, ArrivalScriptWithoutEndStopsAtStep33) {
    ScenarioSpec spec = small_scenario();
    spec.arrive(2).assign(33, StepSpec{.back = "back2.bmp", .msg = "A", .flow = "next"});
    Game g(data_folder(spec, "noend"));
    g.start();
    g.click_picture();
    enter(g, 2);
    // The entry shows step 1, so 32 clicks bring the cursor to 33. Unlike talk, arrival does play
    // step 33 and does not wrap; one more click finds no step to move to and gives the commands.
    for (int i = 0; i < 32; ++i) g.click_picture();
    EXPECT_EQ(place(2).ArriveNo, 33);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    g.click_picture();  // past the last step: ends as "end" would
    EXPECT_EQ(place(2).ArriveNo, 33);
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_TRUE(progress().CmdVisible);
    EXPECT_TRUE(g.errors().empty());
}

TEST(Steps, EmptyBackgroundReloadsTheLastOneWithoutOldCharacters) {
    ScenarioSpec spec = small_scenario();
    // The three steps cover the three kinds of background name: a bitmap to load, an empty name,
    // and a name without ".bmp". Character 1 is drawn at 0 and character 2 at 600, so the pixels
    // at x 50 and 650 tell which of them is on the picture.
    spec.look(1) = {StepSpec{.back = "back1.bmp", .chara1 = "chr01.bmp", .chara1_x = 0, .msg = "L1", .flow = "next"},
                    StepSpec{.msg = "L2", .flow = "next"},
                    StepSpec{.back = "keep", .chara2 = "chr02.bmp", .chara2_x = 600, .msg = "L3", .flow = "end"}};
    Game g(data_folder(spec, "emptyback"));
    g.start();
    g.click_picture();
    g.look();
    EXPECT_EQ(g.screen(50, 100), 0xFFFF00u);  // character 1
    g.click_picture();                        // empty name: fresh background, character 1 hidden
    EXPECT_EQ(g.screen(50, 100), 0x800000u);
    g.click_picture();  // a name without ".bmp": the bitmap is kept as it is
    EXPECT_EQ(g.screen(650, 100), 0x00FFFFu);
    // Neither the empty name nor "keep" replaces the path of the last background loaded, so the
    // label still shows the first step's file.
    EXPECT_EQ(g.form().Label1.caption.bytes(), form_under_test()->DataDir + "back1.bmp");
}

TEST(StageRoad, FromTheFirstTickToTheEndOfTheStage) {
    Game g(data_folder(small_scenario(), "road"));
    g.start();
    g.click_picture();
    talk_out(g);
    enter(g, 2);
    g.click_picture();
    talk_out(g);
    enter(g, 3);
    g.click_picture();
    talk_out(g);
    // The last talk does not complete the stage by itself; the flag is set when a place is next
    // entered.
    EXPECT_FALSE(progress().Stages[1].AllClear);

    enter(g, 2);  // everything talked out: an ordinary entry that notices it
    EXPECT_TRUE(progress().Stages[1].AllClear);
    EXPECT_EQ(progress().BashoNo, 2);
    EXPECT_FALSE(progress().QuizPending);
    g.click_picture();

    place(1).LookNo = 2;  // the all-clear event leaves place 1's cursors alone
    // Choosing place 1 once the stage is clear leads to place 5, the all-clear event. Place 2 was
    // entered normally above although the same entry set the flag, so only the choice of place 1
    // is redirected.
    enter(g, 1);
    EXPECT_EQ(progress().BashoNo, 5);
    EXPECT_EQ(place(5).ArriveNo, 1);
    EXPECT_EQ(place(1).LookNo, 2);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "Z1");
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    EXPECT_FALSE(progress().CmdVisible);

    g.click_picture();  // Z2, "end": the quiz is armed
    EXPECT_TRUE(progress().QuizPending);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    EXPECT_FALSE(g.form().PanelQuiz.visible);

    g.click_picture();
    EXPECT_EQ(progress().PlayState, TPlayState::psQuiz);
    EXPECT_TRUE(g.form().PanelQuiz.visible);
    EXPECT_EQ(g.form().PanelQuiz.width, 800);
    EXPECT_EQ(g.form().PanelQuiz.height, 600);
    // The pending flag outlives the opening of the panel and is cleared by the quiz button, which
    // also moves the game to place 6.
    EXPECT_TRUE(progress().QuizPending);
    g.click(10, 10);  // the panel covers the picture
    EXPECT_EQ(progress().PlayState, TPlayState::psQuiz);

    g.click(288 + 100, 256 + 20);  // the quiz button
    EXPECT_FALSE(g.form().PanelQuiz.visible);
    EXPECT_EQ(progress().BashoNo, 6);
    EXPECT_FALSE(progress().QuizPending);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "Q1");
    EXPECT_EQ(g.screen(250, 100), 0xFFFF00u);  // the after-quiz character

    g.click_picture();  // Q2, "end": the stage is over
    // The after-quiz arrival ends in psCommand like any other, but the bar stays hidden. The
    // clicks below, three of them where the commands would be, must therefore start no step and
    // type nothing into the caption.
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_FALSE(progress().CmdVisible);
    const std::string caption = g.form().caption.bytes();
    for (int x : {100, 350, 600, 400}) g.click(x, 530);
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_EQ(g.form().caption.bytes(), caption);
    EXPECT_TRUE(g.errors().empty());
}

TEST(StageRoad, PlaceFourDoesNotCountForCompletion) {
    Game g(data_folder(small_scenario(), "place4"));
    g.start();
    // Setting the flags directly skips the talks. Place 4's flag stays false, and the stage must
    // still count as clear.
    for (int b = 1; b <= 3; ++b) place(b).TalkDone = true;
    g.press("Basho4");  // hidden, but enterable by name: an empty place
    EXPECT_TRUE(progress().Stages[1].AllClear);
    EXPECT_EQ(progress().BashoNo, 4);
    EXPECT_EQ(progress().PlayState, TPlayState::psArrive);  // an empty first step: its flow word is not "end"
    EXPECT_EQ(g.form().Label4.caption.bytes(), "");
}

TEST(StageRoad, OneStepAllClearEventStillArmsTheQuiz) {
    ScenarioSpec spec = small_scenario();
    spec.arrive(5) = {StepSpec{.back = "backz.bmp", .msg = "Z", .flow = "end"}};
    Game g(data_folder(spec, "oneclear"));
    g.start();
    // Entering place 1 now does everything at once: it finds the stage clear, goes to place 5 and
    // plays its only step, whose "end" arms the quiz. A single click then opens the panel.
    for (int b = 1; b <= 3; ++b) place(b).TalkDone = true;
    g.press("Basho1");
    EXPECT_EQ(progress().BashoNo, 5);
    EXPECT_TRUE(progress().QuizPending);
    g.click_picture();
    EXPECT_EQ(progress().PlayState, TPlayState::psQuiz);
}

TEST(PlaceMenu, MoveOpensTheMenuAndHoverStays) {
    Game g(data_folder(small_scenario(), "menu"));
    g.start();
    g.click_picture();
    g.move_command();
    EXPECT_TRUE(g.form().Panel2.visible);
    EXPECT_FALSE(progress().CmdVisible);
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_EQ(g.form().caption.bytes(), "2");
    // Opening the menu hides the bar but leaves the state at psCommand, so clicking the picture
    // behind it advances nothing.
    g.click_picture();
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);

    g.move(600, 192 + 56 + 5);  // over Basho2
    EXPECT_EQ(g.form().Basho2.background(), 0xFF0000u);
    EXPECT_EQ(g.form().Basho1.background(), 0x000000u);
    g.choose_place(3);
    EXPECT_FALSE(g.form().Panel2.visible);
    EXPECT_EQ(progress().BashoNo, 3);
    EXPECT_EQ(g.form().Basho2.background(), 0xFF0000u);  // nothing resets it
}

TEST(Inspector, LabelsAfterAStepAnEntryAndTheStepper) {
    ScenarioSpec spec = small_scenario();
    // Index 1 is the second arrival step, the one the click plays. It fills both characters and
    // window 1 but leaves window 2 empty, so that the labels show both cases.
    spec.arrive(1)[1] = StepSpec{.back = "back1.bmp",
                                 .chara1 = "chr01.bmp",
                                 .chara1_x = -20,
                                 .chara2 = "chr02.bmp",
                                 .chara2_x = 320,
                                 .win1 = "win01.bmp",
                                 .win1_x = 5,
                                 .win1_y = 6,
                                 .msg = "A2",
                                 .flow = "end"};
    Game g(data_folder(spec, "inspector"));
    g.start();
    EXPECT_EQ(g.form().Label2.caption.bytes(), "Label1");  // the entry fills only the message and the flow word
    EXPECT_EQ(g.form().Label5.caption.bytes(), "next");
    g.click_picture();
    EXPECT_EQ(g.form().Label1.caption.bytes(), form_under_test()->DataDir + "back1.bmp");
    EXPECT_EQ(g.form().Label2.caption.bytes(), "chr01.bmp:-20");
    EXPECT_EQ(g.form().Label3.caption.bytes(), "chr02.bmp:320");
    EXPECT_EQ(g.form().Label6.caption.bytes(), "win01.bmp:5:6");
    // Windows are shown as name, x and y. An unused one has an empty name and zero coordinates,
    // which gives ":0:0".
    EXPECT_EQ(g.form().Label7.caption.bytes(), ":0:0");
    enter(g, 2);
    // Entering place 2 leaves the character labels as they were, so this is still the text of
    // place 1's last step.
    EXPECT_EQ(g.form().Label3.caption.bytes(), "chr02.bmp:320");
    EXPECT_EQ(g.form().Label4.caption.bytes(), "A2-1");

    // The stepper walks the after-quiz script, whatever place is current, and uses the labels
    // differently: bare file names without folder or position, and window 1 where character 2 was.
    g.press("Button2");
    EXPECT_EQ(form_under_test()->DebugPos, 1);
    EXPECT_EQ(g.form().Label1.caption.bytes(), "backq.bmp");
    EXPECT_EQ(g.form().Label2.caption.bytes(), "chr01.bmp");
    EXPECT_EQ(g.form().Label3.caption.bytes(), "");  // window 1 of the step
    EXPECT_EQ(g.form().Label4.caption.bytes(), "Q1");
    // With the first press that makes 41, more than the 33 steps there are, so the position must
    // stop at 33 instead of running past the script.
    for (int i = 0; i < 40; ++i) g.press("Button2");
    EXPECT_EQ(form_under_test()->DebugPos, 33);
    EXPECT_EQ(g.form().Label4.caption.bytes(), "");
    EXPECT_EQ(progress().BashoNo, 2);  // the stepper moves nothing in the game
}

// A picture that cannot be read is left out of its step instead of stopping
// it: the step is played, told once, its cursor moves on, and the whole stage
// can still be finished.
TEST(Failures, AStepWithAMissingPictureIsPlayedWithoutIt) {
    struct Case {
        const char* removed;
        std::size_t steps_naming_it;  // each is told once
    };
    // The counts hold for one pass through the whole stage. For back2.bmp, place 2's arrival, look
    // and talk have two steps each, which makes 6; win01.bmp is named by one look step in each of
    // three places, which makes 3.
    const Case cases[] = {
        {"chr01.bmp", 7},    // a character: arrivals, talks, the after-quiz event
        {"m_chr02.bmp", 6},  // a mask: talks
        {"win01.bmp", 3},    // a picture window: looks
        {"back2.bmp", 6},    // a background: every step of place 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        const std::string dir = data_folder(small_scenario(), "missing");
        std::filesystem::remove(dir + c.removed);
        Game g(dir);
        g.start();
        g.click_picture();
        for (int p = 1; p <= 3; ++p) {
            if (p > 1) {
                enter(g, p);
                g.click_picture();
            }
            ASSERT_EQ(progress().PlayState, TPlayState::psCommand);
            g.look();
            EXPECT_EQ(g.form().Label4.caption.bytes(), "L1");
            // The cursor has to move on even when the step's picture is missing, or the next click
            // would play the same step again and report it twice.
            EXPECT_EQ(place(p).LookNo, 2);
            g.click_picture();
            EXPECT_EQ(place(p).LookNo, 1);
            talk_out(g);
            EXPECT_TRUE(place(p).TalkDone);
        }
        enter(g, 1);
        EXPECT_EQ(progress().BashoNo, 5);
        // The first click plays the event's last step and arms the quiz; the second opens the
        // panel.
        g.click_picture();
        g.click_picture();
        ASSERT_EQ(progress().PlayState, TPlayState::psQuiz);
        g.click(288 + 100, 256 + 20);
        EXPECT_EQ(g.form().Label4.caption.bytes(), "Q1");
        g.click_picture();
        EXPECT_EQ(progress().BashoNo, 6);
        EXPECT_EQ(progress().PlayState, TPlayState::psCommand);

        // Because the walk above plays each step once, the number of reports equals the number of
        // steps naming the file. A step replayed, or stopped before its report, would change the
        // count.
        EXPECT_EQ(g.errors().size(), c.steps_naming_it);
        for (const std::string& e : g.errors()) EXPECT_EQ(e, dir + c.removed + ": the file does not exist");
    }
}

TEST(Failures, AMissingPictureLeavesItsSlotOutOfTheFrame) {
    ScenarioSpec spec = small_scenario();
    // Window 2 and character 2 sit at index 1 of the frame's arrays, which count from 0. Window 1
    // of the same step stays readable, to show that only the missing slots are left out.
    spec.look(1)[0].win2 = "nopic.bmp";
    spec.look(1)[0].chara2 = "nochr.bmp";
    Game g(data_folder(spec, "missing"));
    g.start();
    g.click_picture();
    g.look();
    // Both told in one report; what could be read is shown.
    ASSERT_EQ(g.errors().size(), 1u);
    EXPECT_NE(g.errors()[0].find("nochr.bmp"), std::string::npos);
    EXPECT_NE(g.errors()[0].find("nopic.bmp"), std::string::npos);
    EXPECT_TRUE(shown_frame().Win[0].Show);
    EXPECT_FALSE(shown_frame().Win[1].Show);
    EXPECT_FALSE(shown_frame().Chara[1].Show);
    EXPECT_EQ(progress().PlayState, TPlayState::psLook);
}

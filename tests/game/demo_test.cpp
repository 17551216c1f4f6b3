// The demo scenario played from the first tick to the end of the stage, as a
// player would: every place's arrival, look and talk scripts, then the
// all-clear event, the quiz panel and the after-quiz event.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.hpp"

using namespace testing_support;

namespace {

const std::string kDemo = std::string(QUORVALE_BINARY_DIR) + "/data/";

// Clicks the picture while the state stays the same; a bound keeps a broken
// scenario from looping for ever.
void click_while(Game& g, TPlayState state) {
    for (int i = 0; i < 40 && progress().PlayState == state && !progress().QuizPending; ++i) g.click_picture();
}

}  // namespace

TEST(Demo, PlaysToTheEndOfTheStage) {
    Game g(kDemo);
    g.start();
    ASSERT_EQ(progress().BashoNo, 1);
    for (int b = 1; b <= 3; ++b) {
        if (b > 1) {
            g.move_command();
            ASSERT_TRUE(g.form().Panel2.visible);
            g.choose_place(b);
        }
        ASSERT_EQ(progress().BashoNo, b);
        click_while(g, TPlayState::psArrive);
        ASSERT_EQ(progress().PlayState, TPlayState::psCommand) << "place " << b;
        ASSERT_TRUE(progress().CmdVisible);
        for (int i = 0; i < 3; ++i) {  // look until the script rewinds
            g.look();
            click_while(g, TPlayState::psLook);
        }
        for (int i = 0; i < 5 && !place_progress(b).TalkDone; ++i) {
            g.talk();
            click_while(g, TPlayState::psTalk);
        }
        ASSERT_TRUE(place_progress(b).TalkDone) << "place " << b;
    }
    g.move_command();
    g.choose_place(1);
    EXPECT_TRUE(progress().Stages[1].AllClear);
    ASSERT_EQ(progress().BashoNo, 5);
    click_while(g, TPlayState::psArrive);
    ASSERT_TRUE(progress().QuizPending);
    g.click_picture();
    ASSERT_EQ(progress().PlayState, TPlayState::psQuiz);
    g.press("Button1");
    ASSERT_EQ(progress().BashoNo, 6);
    click_while(g, TPlayState::psArrive);
    EXPECT_EQ(progress().PlayState, TPlayState::psCommand);
    EXPECT_FALSE(progress().CmdVisible);
    EXPECT_TRUE(g.errors().empty()) << g.errors().front();
}

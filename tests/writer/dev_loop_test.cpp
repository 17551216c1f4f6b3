// --dev: a saved change is played at once, keeping the progress; a broken
// one is named and play goes on with the last good scenario.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.hpp"
#include "writer/writer.hpp"

using namespace testing_support;

namespace {

struct DevGame {
    ScenarioSpec spec = small_scenario();
    std::string dir;
    std::unique_ptr<Game> game;
    std::unique_ptr<writer::Writer> tools;

    explicit DevGame(const std::string& tag) : dir(make_temp_dir(tag)) {
        write_fixed_pictures(dir);
        write_scenario_pictures(dir);
        save();
        game = std::make_unique<Game>(dir);
        tools = std::make_unique<writer::Writer>(game->app(), game->form().port(), writer::WriterOptions{{}, true});
        game->start();
    }
    void save() { write_file(dir + "scene1.txt", scenario_text(spec)); }
    TForm1& form() { return game->form(); }
};

}  // namespace

TEST(DevLoop, ASavedMessageIsPlayedAgainWithTheProgressKept) {
    DevGame d("dev-save");
    d.game->click_picture();  // the arrival's end: the commands come
    d.game->look();
    ASSERT_EQ(d.form().Label4.caption.bytes(), "L1");
    ASSERT_EQ(d.form().progress.Stages[1].Basho[1].LookNo, 2);
    d.spec.look(1)[0].msg = "NEW LINE";
    d.save();
    // The watch is asked at the next tick of its 100 ms timer.
    d.game->wait(100);
    EXPECT_EQ(d.form().Label4.caption.bytes(), "NEW LINE");
    EXPECT_EQ(d.form().progress.Stages[1].Basho[1].LookNo, 2);
    EXPECT_EQ(d.form().progress.PlayState, TPlayState::psLook);
    EXPECT_EQ(d.tools->dev_error(), "");
    EXPECT_TRUE(d.game->errors().empty());
    d.game->click_picture();
    EXPECT_EQ(d.form().Label4.caption.bytes(), "L2");
}

TEST(DevLoop, F5ReplaysAnArrivalStep) {
    DevGame d("dev-f5");
    d.game->click_picture();  // arrival step 2
    ASSERT_EQ(d.form().Label4.caption.bytes(), "A2");
    d.spec.arrive(1)[1].msg = "A2 again";
    d.save();
    d.game->key(116);
    EXPECT_EQ(d.form().Label4.caption.bytes(), "A2 again");
    EXPECT_EQ(d.form().progress.Stages[1].Basho[1].ArriveNo, 2);
    EXPECT_EQ(d.form().progress.PlayState, TPlayState::psCommand);
}

TEST(DevLoop, TheEntryStepIsShownAgain) {
    DevGame d("dev-entry");
    d.spec.arrive(1)[0].msg = "first, rewritten";
    d.save();
    d.tools->reload();
    EXPECT_EQ(d.form().Label4.caption.bytes(), "first, rewritten");
    EXPECT_EQ(d.form().progress.PlayState, TPlayState::psArrive);
}

TEST(DevLoop, ABrokenSaveIsNamedAndPlayGoesOnWithTheLastGoodScenario) {
    DevGame d("dev-broken");
    write_file(d.dir + "scene1.txt", "five\nfree\nlines\nand\nthen\n001 back1.bmp\n");
    d.tools->reload();
    EXPECT_NE(d.tools->dev_error().find("the scenario ends too early"), std::string::npos) << d.tools->dev_error();
    EXPECT_NE(d.tools->dev_error().find("play goes on with the scenario as it was"), std::string::npos);
    // The note beside the picture says it too.
    EXPECT_NE(d.form().find_control("DevNote1"), nullptr);
    d.game->click_picture();
    EXPECT_EQ(d.form().Label4.caption.bytes(), "A2");
    // Mended, the next save plays again and the note goes.
    d.spec.arrive(1)[1].msg = "mended";
    d.save();
    d.tools->reload();
    EXPECT_EQ(d.tools->dev_error(), "");
    EXPECT_EQ(d.form().Label4.caption.bytes(), "mended");
}

TEST(DevLoop, TheWindowWidensToShowTheInspector) {
    DevGame d("dev-wide");
    EXPECT_EQ(d.game->app().window_picture().width(), 1000);
    EXPECT_EQ(d.game->app().window_picture().height(), 600);
}

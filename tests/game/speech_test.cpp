// Speech that cannot be had: no service, or one that goes away. The player
// is told once, in the window, and the game plays on as it would silent.
#include <gtest/gtest.h>

#include "comfort/comfort.hpp"
#include "platform/error.hpp"
#include "tests/support/game_fixture.hpp"

using namespace testing_support;

namespace {

std::string data_folder() {
    static const std::string dir = [] {
        const std::string d = make_temp_dir("speech-data");
        write_fixed_pictures(d);
        write_scenario_pictures(d);
        write_file(d + "scene1.txt", scenario_text(small_scenario()));
        return d;
    }();
    return dir;
}

// Says until it is told to fail, then throws as a service gone away does.
struct FailingSpeaker : platform::Speaker {
    std::vector<std::string>* heard;
    bool* broken;
    void say(const std::string& utf8) override {
        if (*broken) throw platform::Error("speech-dispatcher: the service stopped taking what the game says");
        heard->push_back(utf8);
    }
    void cancel() override {}
    bool speaking() const override { return false; }
};

// Plays place 1's arrival to the commands, and its look script once, with
// speech turned on, off and on; returns where the game got to.
std::string play_a_little(Game& g) {
    g.start();
    g.click_picture();
    g.key('V');
    g.look();
    g.click_picture();
    g.key('V');
    g.key('V');
    const TProgress& p = g.form().progress;
    const TPlaceProgress& place = p.Stages[1].Basho[1];
    return std::to_string(p.BashoNo) + " " + std::to_string(static_cast<int>(p.PlayState)) + " " +
           std::to_string(place.ArriveNo) + " " + std::to_string(place.LookNo) + " " + std::to_string(p.CmdVisible) +
           " " + g.form().Label4.caption.bytes();
}

}  // namespace

TEST(Speech, NoServiceIsToldOnceAndTheGamePlaysTheSame) {
    Game silent(data_folder());
    comfort::Comfort plain(silent.app(), silent.form().port(), {});
    const std::string expected = play_a_little(silent);

    Game g(data_folder());
    int asked = 0;
    comfort::ComfortOptions options;
    options.speakers = [&](comfort::SpeechMode) -> std::unique_ptr<platform::Speaker> {
        ++asked;
        throw platform::Error("speech-dispatcher: no speech service answers");
    };
    comfort::Comfort comfort(g.app(), g.form().port(), std::move(options));
    EXPECT_EQ(play_a_little(g), expected);
    // Each V asks again (a service may have been started meanwhile); the
    // player hears of its absence once.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(g.errors().size(), 1u);
    EXPECT_EQ(g.errors()[0], "speech-dispatcher: no speech service answers");
    EXPECT_TRUE(comfort.reading().speech_wanted());
    EXPECT_FALSE(comfort.reading().speaking_now());
}

TEST(Speech, AServiceThatGoesAwayIsToldOnceAndFallsSilent) {
    Game g(data_folder());
    std::vector<std::string> heard;
    bool broken = false;
    comfort::ComfortOptions options;
    options.speech = true;
    options.speakers = [&](comfort::SpeechMode) -> std::unique_ptr<platform::Speaker> {
        auto s = std::make_unique<FailingSpeaker>();
        s->heard = &heard;
        s->broken = &broken;
        return s;
    };
    comfort::Comfort comfort(g.app(), g.form().port(), std::move(options));
    g.start();
    // The place menu's own name for place 1, then its first line.
    EXPECT_EQ(heard, (std::vector<std::string>{"実験室", "A1-1"}));
    broken = true;
    g.click_picture();
    g.look();
    EXPECT_EQ(g.form().progress.Stages[1].Basho[1].LookNo, 2);
    ASSERT_EQ(g.errors().size(), 1u) << g.errors().back();
    EXPECT_NE(g.errors()[0].find("stopped taking"), std::string::npos);
    EXPECT_FALSE(comfort.reading().speaking_now());
}

// The comforts say each error, and whoever else is told of errors (the
// browser's page) still is, while they are there and after they went.
TEST(Speech, AnErrorIsSaidAndEveryoneElseListeningIsStillTold) {
    Game g(data_folder());
    std::vector<std::string> told;
    const platform::Listening page =
        g.app().error_reported.listen([&](const std::string& message) { told.push_back(message); });
    std::vector<std::string> heard;
    {
        bool broken = false;
        comfort::ComfortOptions options;
        options.speech = true;
        options.speakers = [&](comfort::SpeechMode) -> std::unique_ptr<platform::Speaker> {
            auto s = std::make_unique<FailingSpeaker>();
            s->heard = &heard;
            s->broken = &broken;
            return s;
        };
        comfort::Comfort comfort(g.app(), g.form().port(), std::move(options));
        g.start();
        g.app().report_error("back9.bmp: the file does not exist");
    }
    g.app().report_error("back8.bmp: the file does not exist");
    EXPECT_EQ(told,
              (std::vector<std::string>{"back9.bmp: the file does not exist", "back8.bmp: the file does not exist"}));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "back9.bmp: the file does not exist");
}

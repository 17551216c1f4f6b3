// The typing of a line around the original: a click while it is typed shows
// the rest at once and is used up; typing at once ends on the same picture.
#include <gtest/gtest.h>

#include "comfort/comfort.hpp"
#include "tests/support/game_fixture.hpp"

using namespace testing_support;

namespace {

const std::string kLongLine = "The quick brown fox jumps over the dog..";

std::string data_folder() {
    static const std::string dir = [] {
        ScenarioSpec spec = small_scenario();
        spec.look(1)[0].msg = kLongLine;
        const std::string d = make_temp_dir("typing");
        write_fixed_pictures(d);
        write_scenario_pictures(d);
        write_file(d + "scene1.txt", scenario_text(spec));
        return d;
    }();
    return dir;
}

struct Typed {
    platform::Surface picture;
    long presents = 0;
    std::string label;
    int look_no = 0;
    std::vector<platform::Sjis> backlog;
};

// Place 1 entered and its commands reached, then the look command, whose
// first line is long; a click comes at the game's n-th look for input (0: none).
Typed look_once(bool instant, int click_at_poll) {
    Game g(data_folder());
    comfort::Comfort comfort(g.app(), g.form().port(), {});
    g.form().type_instantly = instant;
    g.start();
    g.click_picture();
    int polls = 0;
    g.backend().on_pump = [&](platform::Application& app) {
        if (++polls == click_at_poll) app.mouse_click(400, 300);
    };
    const long before = g.backend().presents;
    g.look();
    g.backend().on_pump = nullptr;
    return {g.app().window_picture(),
            g.backend().presents - before,
            g.form().Label4.caption.bytes(),
            g.form().progress.Stages[1].Basho[1].LookNo,
            {comfort.backlog().lines().begin(), comfort.backlog().lines().end()}};
}

bool same_pixels(const platform::Surface& a, const platform::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

}  // namespace

TEST(Typing, AClickWhileALineIsTypedFinishesItAndIsUsedUp) {
    const Typed paced = look_once(false, 0);
    EXPECT_EQ(paced.label, kLongLine);
    for (const int poll : {1, 4, 15}) {
        const Typed clicked = look_once(false, poll);
        // The same line, whole, and the script not moved on by the click.
        EXPECT_EQ(clicked.label, kLongLine) << poll;
        EXPECT_EQ(clicked.look_no, paced.look_no) << poll;
        EXPECT_EQ(clicked.backlog, paced.backlog) << poll;
        EXPECT_TRUE(same_pixels(clicked.picture, paced.picture)) << poll;
        EXPECT_LT(clicked.presents, paced.presents) << poll;
    }
    // A click after the line is up (the last look for input) is used up too.
    const Typed late = look_once(false, static_cast<int>(kLongLine.size() / 2) + 1);
    EXPECT_EQ(late.look_no, paced.look_no);
    EXPECT_EQ(late.label, kLongLine);
}

TEST(Typing, ALineShownAtOnceEndsOnTheSamePicture) {
    const Typed paced = look_once(false, 0);
    const Typed instant = look_once(true, 0);
    EXPECT_TRUE(same_pixels(instant.picture, paced.picture));
    EXPECT_LT(instant.presents, paced.presents);
}

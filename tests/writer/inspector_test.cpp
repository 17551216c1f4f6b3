// --dev's labelled inspector: where the step on screen sits, down to its
// line in the file, and its fields by name; and --jump refusing a step past
// its script's end.
#include <gtest/gtest.h>

#include "scenario/loader.hpp"
#include "tests/support/game_fixture.hpp"
#include "writer/writer.hpp"

using namespace testing_support;

namespace {

// A game on the small scenario with the writer's tools attached. The spec is kept so that a test
// can change it, write it out again and compare the inspector with it. The tools are declared
// after the game they are attached to, and so are destroyed before it.
struct Story {
    ScenarioSpec spec = small_scenario();
    std::string dir;
    std::unique_ptr<Game> game;
    std::unique_ptr<writer::Writer> tools;

    // The folder is filled before the game is made on it, and the tools are attached before
    // start(), so that a jump and the inspector are in place for the first step.
    Story(const std::string& tag, std::optional<game::StepPlace> jump, bool dev) : dir(make_temp_dir(tag)) {
        write_fixed_pictures(dir);
        write_scenario_pictures(dir);
        write_file(dir + "scene1.txt", scenario_text(spec));
        game = std::make_unique<Game>(dir);
        tools = std::make_unique<writer::Writer>(game->app(), game->form().port(), writer::WriterOptions{jump, dev});
        game->start();
    }
    // The line of the file that the inspector names as the step's first.
    std::string file_line(const std::string& where) const {
        const std::size_t at = where.find(", line ");
        // This text matches no scenario line, so the caller's comparison fails and shows why.
        if (at == std::string::npos) return "(no line named)";
        const std::vector<std::string> lines = scenario::split_lines(scenario_text(spec));
        return lines.at(std::stoul(where.substr(at + 7)) - 1);
    }
};

}  // namespace

TEST(Inspector, NamesTheStepItsLineAndEveryField) {
    Story s("inspector-walk", std::nullopt, true);
    // The original's unnamed labels and stepping button are not shown.
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Button2"})
        EXPECT_FALSE(s.game->form().find_control(name)->visible) << name;

    // A place's first step, shown by the entry itself.
    EXPECT_EQ(s.tools->inspector_line(0), "place 1, arrive, step 1, line 6");
    // The literal above pins the number; this shows that the step's first line really stands
    // there, should the scenario's layout ever change.
    EXPECT_EQ(s.file_line(s.tools->inspector_line(0)), step_lines(s.spec.arrive(1)[0])[0]);
    // The rows keep a fixed order: place, background, two characters, two windows, message, flow.
    // An unused picture is shown as "none" with its position at 0, not left out, so the indexes
    // hold for each step.
    EXPECT_EQ(s.tools->inspector_line(1), "background: back1.bmp");
    EXPECT_EQ(s.tools->inspector_line(2), "character 1: none  x 0");
    EXPECT_EQ(s.tools->inspector_line(6), "message: A1-1");
    EXPECT_EQ(s.tools->inspector_line(7), "flow: next");

    s.game->click_picture();
    EXPECT_EQ(s.tools->inspector_line(0), "place 1, arrive, step 2, line 11");
    EXPECT_EQ(s.tools->inspector_line(2), "character 1: chr01.bmp  x 100");
    EXPECT_EQ(s.tools->inspector_line(7), "flow: end");

    // Looking is possible only now: step 2 has flow "end", which closes the arrival and brings the
    // commands.
    s.game->look();
    // A step takes five lines and each script here fills fifteen, so the look script starts at 6 +
    // 15 = 21.
    EXPECT_EQ(s.tools->inspector_line(0), "place 1, look, step 1, line 21");
    EXPECT_EQ(s.file_line(s.tools->inspector_line(0)), step_lines(s.spec.look(1)[0])[0]);
    EXPECT_EQ(s.tools->inspector_line(4), "window 1: win01.bmp  at 100, 100");
    EXPECT_EQ(s.tools->inspector_line(5), "window 2: none  at 0, 0");
}

TEST(Inspector, FollowsAJumpAndAReload) {
    Story s("inspector-jump", game::StepPlace{2, game::Script::Talk, 2}, true);
    const std::string where = s.tools->inspector_line(0);
    EXPECT_EQ(where, "place 2, talk, step 2, line 86");
    EXPECT_EQ(s.file_line(where), step_lines(s.spec.talk(2)[1])[0]);
    EXPECT_EQ(s.tools->inspector_line(3), "character 2: chr02.bmp  x 300");

    // A longer script before it moves the step down the file.
    s.spec.arrive(1).insert(s.spec.arrive(1).begin(), StepSpec{.back = "back1.bmp", .msg = "new", .flow = "next"});
    write_file(s.dir + "scene1.txt", scenario_text(s.spec));
    s.tools->reload();
    EXPECT_EQ(s.tools->inspector_line(0), "place 2, talk, step 2, line 91");
    EXPECT_EQ(s.file_line(s.tools->inspector_line(0)), step_lines(s.spec.talk(2)[1])[0]);
}

TEST(Inspector, WithoutDevTheOriginalLabelsStay) {
    Story s("inspector-plain", std::nullopt, false);
    EXPECT_TRUE(s.game->form().find_control("Label1")->visible);
    EXPECT_TRUE(s.game->form().find_control("Button2")->visible);
    // Without dev the inspector's controls are not made at all, rather than made and hidden.
    EXPECT_EQ(s.game->form().find_control("DevInspector1"), nullptr);
}

// A jump is held to the length of its own script. With two steps, step 2 is the last one played
// and step 3 the first refused. No case uses dev, so jumping does not depend on the inspector.
TEST(JumpPastTheEnd, IsRefusedNamingTheScriptsLength) {
    using K = game::Script;
    const struct {
        game::StepPlace target;
        const char* refusal;  // nullptr: played
    } cases[] = {
        {{2, K::Talk, 9}, "--jump 2:talk:9: the talk script of place 2 has 2 steps"},
        {{1, K::Look, 3}, "--jump 1:look:3: the look script of place 1 has 2 steps"},
        {{6, K::Arrive, 33}, "--jump 6:arrive:33: the arrive script of place 6 has 2 steps"},
        {{2, K::Talk, 2}, nullptr},
        {{5, K::Arrive, 2}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "played");
        Story s("jump-end", c.target, false);
        if (c.refusal) {
            // The size must be right before errors()[0] is read, and it also shows that the
            // refusal is reported once.
            ASSERT_EQ(s.game->errors().size(), 1u);
            EXPECT_EQ(s.game->errors()[0], c.refusal);
            // The game starts as it would without the jump.
            EXPECT_EQ(s.game->form().progress.BashoNo, 1);
            EXPECT_EQ(s.game->form().Label4.caption.bytes(), "A1-1");
        } else {
            EXPECT_TRUE(s.game->errors().empty());
            EXPECT_EQ(s.game->form().progress.BashoNo, c.target.place);
        }
    }
}

// A story's update keeps its players' saves: with an id in story.ini, a
// save made with an earlier scene1.txt is offered, marked, and goes on at
// the step that still stands there; the marks of unchanged lines stay. And
// a quick load is undone with ←.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "comfort/comfort.hpp"
#include "platform/window/keys.hpp"
#include "tests/support/game_fixture.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using ScriptKind = game::Script;

std::string story_folder(const ScenarioSpec& spec, bool with_id) {
    const std::string d = make_temp_dir("story-update-data");
    write_fixed_pictures(d);
    write_scenario_pictures(d);
    write_file(d + "scene1.txt", scenario_text(spec));
    if (with_id) write_file(d + "story.ini", "[story]\nid = update-test\n");
    return d;
}

// A game with its comforts, keeping saves in `saves`.
struct Played {
    Game game;
    comfort::Comfort ring;
    Played(const std::string& data, const std::string& saves)
        : game(data, {.shown = false}), ring(game.app(), game.form().port(), options(saves)) {
        game.show();
    }
    static comfort::ComfortOptions options(const std::string& saves) {
        comfort::ComfortOptions o;
        o.folders = platform::UserFolders{saves, saves};
        o.clock = [] { return std::string("2026-01-01T00:00:00Z"); };
        return o;
    }
    std::string message() { return game.form().Label4.caption.bytes(); }
    game::StepPlace at() { return game.form().port().shown_step_place(); }
};

// Place 1's arrival, look and talk played through, every line read; slot 1
// saved at the talk script's second step.
void play_to_the_second_talk_step(Played& p) {
    p.game.start();
    p.game.click_picture();  // A2: the commands
    p.game.look();
    p.game.click_picture();  // L2
    p.game.talk();
    p.game.click_picture();  // T2
    ASSERT_EQ(p.message(), "T2");
    p.ring.save_slot(1);
}

}  // namespace

TEST(StoryUpdate, ASaveOfAnEarlierVersionGoesOnWhereItCan) {
    struct Case {
        const char* name;
        std::function<void(ScenarioSpec&)> update;
        int step;                // of place 1's talk script, where the game goes on
        const char* message;     // shown there
        std::vector<bool> read;  // the talk script's steps marked read
    };
    const auto talk = [](ScenarioSpec& s) -> ScriptSpec& { return s.talk(1); };
    const Case cases[] = {
        {"line changed", [&](ScenarioSpec& s) { talk(s)[1].msg = "T2 mended"; }, 2, "T2 mended", {true, false}},
        {"step removed", [&](ScenarioSpec& s) { talk(s).erase(talk(s).begin()); }, 1, "T2", {true}},
        {"step added",
         [&](ScenarioSpec& s) {
             StepSpec first = talk(s)[0];
             first.msg = "T0";
             talk(s).insert(talk(s).begin(), first);
         },
         2,
         "T1",
         {false, true, true}},
        {"place's script shortened",
         [&](ScenarioSpec& s) {
             talk(s).pop_back();
             talk(s)[0].flow = "end";
         },
         1,
         "T1",
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioSpec spec = small_scenario();
        const std::string data = story_folder(spec, true);
        const std::string saves = make_temp_dir("story-update-saves");
        {
            Played before(data, saves);
            play_to_the_second_talk_step(before);
        }
        c.update(spec);
        write_file(data + "scene1.txt", scenario_text(spec));

        // The auto-save is offered at the start, and both it and the slot
        // show, marked as made with an earlier version.
        {
            Played after(data, saves);
            EXPECT_STREQ(after.ring.overlay_name(), "resume");
            const auto slots = after.ring.filled_slots();
            ASSERT_EQ(slots.size(), 2u);
            for (const comfort::SlotShown& s : slots) EXPECT_TRUE(after.ring.made_earlier(s.save)) << s.slot;
            // Marked read: the lines whose text is unchanged, where they are now.
            for (std::size_t i = 0; i < c.read.size(); ++i)
                EXPECT_EQ(after.ring.marked_read({1, ScriptKind::Talk, static_cast<int>(i) + 1}), c.read[i])
                    << "talk step " << i + 1;
            EXPECT_TRUE(after.ring.marked_read({1, ScriptKind::Look, 1}));
            after.game.key(platform::keys::kEnter);  // つづきから
            EXPECT_EQ(after.at().script, ScriptKind::Talk);
            EXPECT_EQ(after.at().step, c.step);
            EXPECT_EQ(after.message(), c.message);
            EXPECT_TRUE(after.ring.signs().notice_shown());
            EXPECT_TRUE(after.game.errors().empty()) << after.game.errors().front();
            // The steps before it were loaded for their pictures, unseen: the
            // backlog is the save's five lines and the one shown.
            EXPECT_EQ(after.ring.backlog().lines().size(), 6u);
            if (c.step > 1) {
                EXPECT_EQ(after.ring.marked_read({1, ScriptKind::Talk, 1}), c.read[0]);
            }
        }
        // The slot goes on at the same step.
        Played slot(data, saves);
        slot.ring.load_slot(1);
        EXPECT_EQ(slot.at().step, c.step);
        EXPECT_EQ(slot.message(), c.message);
    }
}

// Without an id, a story keeps today's key: its saves follow scene1.txt's
// bytes, and a save of the same bytes goes on exactly.
TEST(StoryUpdate, AStoryWithoutAnIdKeepsItsSavesAsBefore) {
    const std::string data = story_folder(small_scenario(), false);
    const std::string saves = make_temp_dir("story-update-plain");
    {
        Played before(data, saves);
        play_to_the_second_talk_step(before);
    }
    bool keyed_by_bytes = false;
    for (const auto& e : fs::directory_iterator(saves))
        keyed_by_bytes = keyed_by_bytes || e.path().filename() ==
                                               "save-" + comfort::scenario_id(scenario_text(small_scenario())) + ".txt";
    EXPECT_TRUE(keyed_by_bytes);
    Played after(data, saves);
    EXPECT_STREQ(after.ring.overlay_name(), "resume");
    after.game.key(platform::keys::kEnter);
    EXPECT_EQ(after.message(), "T2");
    EXPECT_FALSE(after.ring.signs().notice_shown());
}

// F9 keeps what was played before it: ← goes back to the step before the
// load, with its backlog.
TEST(QuickLoad, IsSeenAndUndone) {
    const std::string data = story_folder(small_scenario(), true);
    const std::string saves = make_temp_dir("quick-load");
    Played p(data, saves);
    p.game.start();
    p.game.key(platform::keys::kF6);
    EXPECT_TRUE(p.ring.signs().notice_shown());
    p.game.wait(comfort::Signs::kNoticeMs + 100);
    EXPECT_FALSE(p.ring.signs().notice_shown());
    p.game.click_picture();  // A2
    p.game.look();           // L1
    const auto backlog = p.ring.backlog().lines();
    p.game.key(platform::keys::kF9);
    EXPECT_TRUE(p.ring.signs().notice_shown());
    EXPECT_EQ(p.message(), "A1-1");
    EXPECT_EQ(p.ring.backlog().lines().size(), 1u);
    p.game.key(platform::keys::kLeft);
    EXPECT_EQ(p.message(), "L1");
    EXPECT_EQ(p.ring.backlog().lines(), backlog);
    p.game.key(platform::keys::kRight);
    EXPECT_EQ(p.message(), "A1-1");
    p.game.key(platform::keys::kLeft);
    p.game.key(platform::keys::kLeft);
    EXPECT_EQ(p.message(), "A2");
}

// S pressed while a line not read yet is typed does not skip past it;
// pressed once it is up, skipping goes on to the next unread line.
TEST(SkipWhileTyping, StopsAtTheUnreadLineBeingTyped) {
    const std::string data = story_folder(small_scenario(), false);
    for (const bool while_typed : {true, false}) {
        SCOPED_TRACE(while_typed ? "while typed" : "after");
        Game g(data);
        comfort::Comfort rings(g.app(), g.form().port(), {});
        g.start();
        g.click_picture();  // A2: the commands
        bool sent = false;
        if (while_typed)
            g.backend().on_pump = [&](platform::Application& app) {
                if (!sent) app.key_down('S');
                sent = true;
            };
        g.look();  // L1, new to the player
        g.backend().on_pump = nullptr;
        if (!while_typed) g.key('S');
        g.wait(1000);
        EXPECT_EQ(g.form().Label4.caption.bytes(), while_typed ? "L1" : "L2");
        EXPECT_FALSE(rings.skipping());
    }
}

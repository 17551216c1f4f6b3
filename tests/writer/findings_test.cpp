// --dev lists what quorvale-check finds, in the checker's own words: a
// writer's mistake is named at its line and column as the checker names it,
// a scenario that does not read is named by its cause, and a finding leads
// to its step. The watch sees pictures in PNG and story.ini too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "diagnosis/diagnosis.hpp"
#include "platform/error.hpp"
#include "platform/pictures/png_write.hpp"
#include "platform/widgets/error_dialog.hpp"
#include "platform/window/keys.hpp"
#include "scenario/loader.hpp"
#include "tests/support/game_fixture.hpp"
#include "writer/writer.hpp"

using namespace testing_support;

namespace {

struct DevStory {
    ScenarioSpec spec = small_scenario();
    std::string dir;
    std::unique_ptr<Game> game;
    std::unique_ptr<writer::Writer> tools;

    explicit DevStory(const std::string& tag) : dir(make_temp_dir(tag)) {
        write_fixed_pictures(dir);
        write_scenario_pictures(dir);
        save();
        game = std::make_unique<Game>(dir);
        tools = std::make_unique<writer::Writer>(game->app(), game->form().port(),
                                                 writer::WriterOptions{{}, true, writer::diagnose_story});
        game->start();
    }
    void save() { write_file(dir + "scene1.txt", scenario_text(spec)); }
    // The file with its lines edited.
    void save_edited(const std::function<void(std::vector<std::string>&)>& edit) {
        std::vector<std::string> lines = scenario::split_lines(scenario_text(spec));
        edit(lines);
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        write_file(dir + "scene1.txt", text);
    }
    // The checker's headings for the folder, errors and warnings only.
    std::vector<std::string> checker_says() const {
        std::vector<std::string> said;
        for (const check::Diagnostic& d : check::check_folder(dir).items)
            if (d.severity != check::Severity::Note) said.push_back(check::heading(d));
        return said;
    }
    std::vector<std::string> window_says() const {
        std::vector<std::string> said;
        for (const writer::Finding& f : tools->findings()) said.push_back(f.text);
        return said;
    }
};

// Line 12 of the small scenario is the characters' line of place 1's second
// arrival step: "chr01.bmp 100".
constexpr std::size_t kCharaLine = 11;

void replace_in(std::string& line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    ASSERT_NE(at, std::string::npos) << line;
    line.replace(at, from.size(), to);
}

// A folder whose scenario lost line 13 (0-based 12): every later line is read
// out of step, and the file ends before the reader does.
std::string folder_missing_a_line(const std::string& tag) {
    const std::string dir = make_temp_dir(tag);
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    std::vector<std::string> lines = scenario::split_lines(scenario_text(small_scenario()));
    lines.erase(lines.begin() + 12);
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    write_file(dir + "scene1.txt", text);
    return dir;
}

// Shows the window of a game made with dialogs, closing each dialog with
// Enter; the messages of those shown.
std::vector<std::string> show_closing_dialogs(Game& game) {
    std::vector<std::string> dialogs;
    game.backend().on_pump = [&](platform::Application& app) {
        for (const platform::Control* c : app.main_form()->children())
            if (const auto* dialog = dynamic_cast<const platform::ErrorDialog*>(c))
                dialogs.push_back(dialog->message());
        app.key_down(platform::keys::kEnter);
    };
    game.show();
    game.backend().on_pump = nullptr;
    return dialogs;
}

}  // namespace

TEST(DevFindings, AWritersMistakeIsListedAtItsLineAsTheCheckerSaysIt) {
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        const char* heading_starts;  // file, line and column, severity
        const char* words;           // what the checker's message says of it
        bool stops_the_reader;
    } cases[] = {
        {"a deleted line", [](auto& l) { l.erase(l.begin() + 12); },
         "scene1.txt:13: error: ", "the layout is out of step from here", true},
        {"a number shifted one column", [](auto& l) { replace_in(l[kCharaLine], "chr01.bmp 100", "chr01.bmp  100"); },
         "scene1.txt:12:14: warning: ", "runs past column 13", false},
        {"a misspelt picture", [](auto& l) { replace_in(l[kCharaLine], "chr01.bmp", "chr10.bmp"); },
         "scene1.txt:12:1: error: ", "the folder has \"chr01.bmp\", which is probably the one meant", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DevStory d(std::string("dev-findings-") + std::to_string(&c - cases));
        ASSERT_TRUE(d.tools->findings().empty()) << d.window_says().front();
        d.save_edited(c.edit);
        d.tools->reload();
        d.game->wait(1);  // the list follows the step's replay
        EXPECT_EQ(d.window_says(), d.checker_says());
        ASSERT_FALSE(d.tools->findings().empty());
        const writer::Finding& first = d.tools->findings().front();
        EXPECT_TRUE(first.text.starts_with(c.heading_starts)) << first.text;
        EXPECT_NE(first.text.find(c.words), std::string::npos) << first.text;
        // The list in the window: the count, then the finding's first words.
        EXPECT_NE(d.tools->findings_line(0).find(first.error ? "1 error" : "1 warning"), std::string::npos);
        EXPECT_TRUE(std::string_view(c.heading_starts).starts_with(d.tools->findings_line(1).substr(0, 10)))
            << d.tools->findings_line(1);
        if (c.stops_the_reader) {
            // Named by its cause, once, not by the line the reader ran out at.
            EXPECT_NE(d.tools->dev_error().find(first.text), std::string::npos) << d.tools->dev_error();
            EXPECT_EQ(d.tools->dev_error().find("line index"), std::string::npos) << d.tools->dev_error();
            EXPECT_NE(d.tools->dev_error().find("play goes on"), std::string::npos);
        } else {
            EXPECT_EQ(d.tools->dev_error(), "");
        }
        // Mended, the list empties.
        d.save();
        d.tools->reload();
        d.game->wait(1);
        EXPECT_TRUE(d.tools->findings().empty());
        EXPECT_EQ(d.tools->findings_line(0), "0 errors, 0 warnings");
    }
}

TEST(DevFindings, WhatTheLastSaveBroughtIsListedFirst) {
    DevStory d("dev-findings-newest");
    d.save_edited([](auto& l) { replace_in(l[kCharaLine], "chr01.bmp", "chr10.bmp"); });
    d.tools->reload();
    d.game->wait(1);
    ASSERT_EQ(d.tools->findings().size(), 1u);
    // A second mistake, earlier in the file: it heads the list.
    d.save_edited([](auto& l) {
        replace_in(l[kCharaLine], "chr01.bmp", "chr10.bmp");
        replace_in(l[5], "back1.bmp", "bakc1.bmp");
    });
    d.tools->reload();
    d.game->wait(1);
    ASSERT_EQ(d.tools->findings().size(), 2u);
    EXPECT_TRUE(d.tools->findings()[0].text.starts_with("scene1.txt:6:")) << d.tools->findings()[0].text;
    EXPECT_TRUE(d.tools->findings()[1].text.starts_with("scene1.txt:12:")) << d.tools->findings()[1].text;
}

TEST(DevFindings, AClickOnAFindingOrF7PlaysItsStep) {
    DevStory d("dev-findings-jump");
    d.spec.look(1)[1].chara1 = "chr10.bmp";  // look step 2, lines 26 to 30
    d.save();
    d.tools->reload();
    d.game->wait(1);
    ASSERT_EQ(d.tools->findings().size(), 1u);
    EXPECT_EQ(d.tools->findings().front().scenario_line, 27);
    EXPECT_EQ(d.tools->inspector_line(0), "place 1, arrive, step 1, line 6");
    d.game->form().find_control("DevFinding2")->on_click();
    EXPECT_EQ(d.tools->inspector_line(0), "place 1, look, step 2, line 26");
    d.game->click_picture();  // the step's own missing picture is reported; the game goes on
    d.tools->jump_to({1, game::Script::Arrive, 1});
    EXPECT_EQ(d.tools->inspector_line(0), "place 1, arrive, step 1, line 6");
    d.game->key(118);  // F7: the first finding listed
    EXPECT_EQ(d.tools->inspector_line(0), "place 1, look, step 2, line 26");
}

TEST(DevFindings, ThePicturesInPngAndStoryIniAreWatched) {
    DevStory d("dev-findings-watch");
    d.spec.arrive(1)[1].back = "back9.png";
    d.save();
    d.tools->reload();
    d.game->wait(1);
    ASSERT_EQ(d.tools->findings().size(), 1u);
    EXPECT_NE(d.tools->findings().front().text.find("back9.png"), std::string::npos);
    // Only the picture is saved: the watch reads the folder again.
    platform::PngImage png{.width = 800, .height = 540, .color_type = 2};
    png.pixels.assign(800 * 540 * 3, 0x40);
    platform::write_png(d.dir + "back9.png", png);
    d.game->wait(100);
    d.game->wait(1);
    EXPECT_TRUE(d.tools->findings().empty()) << d.tools->findings().front().text;
    // story.ini alone: its texts are read again.
    write_file(d.dir + "story.ini", "[story]\nplace1 = Harbour\n");
    d.game->wait(100);
    EXPECT_NE(d.game->form().port().texts().places[0].bytes().find("Harbour"), std::string::npos);
}

TEST(DevFindings, AScenarioThatDoesNotReadAtTheStartIsNamedByItsCause) {
    // As the program starts: the rings are attached before the window
    // shows, and the error waits for it in a dialog.
    Game game(folder_missing_a_line("dev-findings-start"), {.dialogs = true, .shown = false});
    writer::Writer tools(game.app(), game.form().port(), writer::WriterOptions{{}, true, writer::diagnose_story});
    const std::vector<std::string> dialogs = show_closing_dialogs(game);
    game.start();
    EXPECT_NE(tools.dev_error().find("the cause: scene1.txt:13: error: "), std::string::npos) << tools.dev_error();
    EXPECT_NE(tools.dev_error().find("the layout is out of step from here"), std::string::npos);
    EXPECT_NE(tools.dev_error().find("play goes on with the steps read before it"), std::string::npos);
    // The dialog says it the same way, once; the reader's own words (where
    // it ran out of lines) are not where the writer's mistake lies.
    EXPECT_EQ(dialogs, std::vector<std::string>{tools.dev_error()});
}

TEST(DevFindings, WithoutTheWriterTheStartUpDialogGivesTheReadersWords) {
    Game game(folder_missing_a_line("dev-findings-start-plain"), {.dialogs = true, .shown = false});
    const std::vector<std::string> dialogs = show_closing_dialogs(game);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].find("scene1.txt: the scenario ends too early"), std::string::npos) << dialogs[0];
}

TEST(DevFindings, WhatDoesNotFitTheColumnIsCountedOnItsLastLine) {
    DevStory d("dev-findings-many");
    int n = 10;
    for (ScriptSpec& script : d.spec.scripts)
        for (StepSpec& step : script) step.win1 = "w" + std::to_string(n++) + "zz.bmp";  // none is there
    d.save();
    d.tools->reload();
    d.game->wait(1);
    ASSERT_GT(d.tools->findings().size(), 10u);
    const std::string last = d.tools->findings_line(writer::Writer::kFindingLines - 1);
    EXPECT_NE(last.find(" more in quorvale-check"), std::string::npos) << last;
    EXPECT_FALSE(d.game->form().find_control("DevFinding21")->on_click);
    EXPECT_TRUE(d.game->form().find_control("DevFinding20")->on_click);
}

// The wheel over the column scrolls the wrapped findings, to the end of
// the list and back; elsewhere the wheel is the game's.
TEST(DevFindings, TheWheelScrollsTheColumn) {
    DevStory d("dev-findings-scroll");
    int n = 10;
    for (ScriptSpec& script : d.spec.scripts)
        for (StepSpec& step : script) step.win1 = "w" + std::to_string(n++) + "zz.bmp";
    d.save();
    d.tools->reload();
    d.game->wait(1);
    const std::string first = d.tools->findings_line(1);
    platform::Application& app = d.game->app();
    app.mouse_move(900, 100);
    app.mouse_wheel(-1);
    EXPECT_NE(d.tools->findings_line(1), first);
    for (int i = 0; i < 200; ++i) app.mouse_wheel(-1);
    const std::string last = d.tools->findings_line(writer::Writer::kFindingLines - 1);
    EXPECT_NE(last.find("the end of the list"), std::string::npos) << last;
    for (int i = 0; i < 200; ++i) app.mouse_wheel(1);
    EXPECT_EQ(d.tools->findings_line(1), first);
}

TEST(DevFindings, ACheckerThatStopsIsListedAndPlayGoesOn) {
    const std::string dir = make_temp_dir("dev-findings-stops");
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    write_file(dir + "scene1.txt", scenario_text(small_scenario()));
    Game game(dir);
    const writer::Diagnose stops = [](const std::string&) -> std::vector<writer::Finding> {
        throw platform::Error("the font cannot be read");
    };
    writer::Writer tools(game.app(), game.form().port(), writer::WriterOptions{{}, true, stops});
    game.start();
    ASSERT_EQ(tools.findings().size(), 1u);
    EXPECT_EQ(tools.findings().front().text, "the checker stopped: the font cannot be read");
    game.click_picture();
    EXPECT_EQ(game.form().Label4.caption.bytes(), "A2");
}

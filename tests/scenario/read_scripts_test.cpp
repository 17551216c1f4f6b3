/*
 * Feeds ready-made lines to read_scripts and checks which line lands in which field of the TStage.
 * Most tests start from minimal_scenario(), change a script or a separator, and read the result
 * from line index 5. A script is a run of five-line steps (three lines of columns, the message,
 * the flow word) that stops at the flow word "end" or after 33 steps, and five separator lines
 * stand before the next script. A wrong stop therefore shifts all that follows, which is why the
 * tests also look at the scripts after the changed one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.hpp"
#include "scenario/loader.hpp"
#include "tests/support/scenario_text.hpp"

using scenario::kFileScripts;
using scenario::read_scripts;
using scenario::script_of;
using test_support::marked_step;
using test_support::minimal_scenario;
using test_support::ScenarioText;
using test_support::StepLines;

namespace {

bool step_is_empty(const TStep& s) {
    return s.BackBMP.empty() && s.Chara1BMP.empty() && s.Chara2BMP.empty() && s.Win1BMP.empty() && s.Win2BMP.empty() &&
           s.Msg.empty() && s.Flow.empty() && s.Chara1X == 0 && s.Chara2X == 0 && s.Win1X == 0 && s.Win2X == 0 &&
           s.Win1Y == 0 && s.Win2Y == 0;
}

bool script_is_empty(const TScript& script) {
    for (const TStep& s : script)
        if (!step_is_empty(s)) return false;
    return true;
}

// Places 4 and 7 and the look and talk scripts of places 5 and 6 have no
// lines in the file, whatever it holds.
void expect_unread_scripts_empty(const TStage& stage) {
    // The file's eleven scripts are three each for places 1 to 3 and the arrive script alone for
    // places 5 and 6; a value found in any of these would mean that a step went to the wrong
    // place.
    for (int place : {4, 7}) {
        EXPECT_TRUE(script_is_empty(stage.Basho[place].Arrive)) << place;
        EXPECT_TRUE(script_is_empty(stage.Basho[place].Look)) << place;
        EXPECT_TRUE(script_is_empty(stage.Basho[place].Talk)) << place;
    }
    for (int place : {5, 6}) {
        EXPECT_TRUE(script_is_empty(stage.Basho[place].Look)) << place;
        EXPECT_TRUE(script_is_empty(stage.Basho[place].Talk)) << place;
    }
}

// Reads the lines as the game does, from line index 5.
TStage read(const std::vector<std::string>& lines, int* line_no_out = nullptr) {
    TStage stage;
    int line_no = 5;
    read_scripts(lines, stage, line_no, "data/scene1.txt");
    if (line_no_out) *line_no_out = line_no;
    return stage;
}

const TStep& first_step(const TStage& stage, int script) {
    // script_of is given a stage it could change, so the const is cast away for the call and put
    // back by the return type. Nothing may be written through this path, since callers pass const
    // stages. Steps count from 1.
    return script_of(const_cast<TStage&>(stage), kFileScripts[script])[1];
}

}  // namespace

TEST(ReadScripts, SmallestCompleteFileFillsEveryScriptInFileOrder) {
    const std::vector<std::string> lines = minimal_scenario().lines();
    // Five lines before the first script, eleven scripts of one five-line step, and ten separators
    // of five lines between them: 5 + 55 + 50 = 110.
    ASSERT_EQ(lines.size(), 110u);
    int line_no = 0;
    const TStage stage = read(lines, &line_no);
    EXPECT_EQ(line_no, 110);

    for (int s = 0; s < 11; ++s) {
        // The names carry one digit only, so script 10 has the same names as script 0. The numbers
        // below tell the two apart: Chara1X is 4 for script 0 and 104 for script 10.
        const std::string k = std::to_string(s % 10);
        const TStep& step = first_step(stage, s);
        EXPECT_EQ(step.BackBMP, "back" + k + ".bmp");
        EXPECT_EQ(step.Chara1BMP, "chr1" + k + ".bmp");
        EXPECT_EQ(step.Chara2BMP, "chr2" + k + ".bmp");
        EXPECT_EQ(step.Win1BMP, "win1" + k + ".bmp");
        EXPECT_EQ(step.Win2BMP, "win2" + k + ".bmp");
        EXPECT_EQ(step.Chara1X, s * 10 + 4);
        EXPECT_EQ(step.Chara2X, s * 10 + 5);
        EXPECT_EQ(step.Win1X, s * 10 + 8);
        EXPECT_EQ(step.Win2X, s * 10 + 9);
        EXPECT_EQ(step.Win1Y, s * 10 + 10);
        EXPECT_EQ(step.Win2Y, s * 10 + 11);
        EXPECT_EQ(step.Msg.bytes(), "message " + k);
        EXPECT_EQ(step.Flow, "end");
        const TScript& script = script_of(const_cast<TStage&>(stage), kFileScripts[s]);
        // The first step says "end", so slots 2 to 33 must stay untouched.
        for (int slot = 2; slot <= kStepsPerScript; ++slot)
            EXPECT_TRUE(step_is_empty(script[slot])) << s << ":" << slot;
    }
    // The file goes from place 3 straight to place 5, so an index into kFileScripts cannot be
    // turned into a place by arithmetic.
    EXPECT_EQ(kFileScripts[9].place, 5);
    EXPECT_EQ(kFileScripts[10].place, 6);
    expect_unread_scripts_empty(stage);
}

TEST(ReadScripts, FileOneLineShortFailsNamingTheIndexAndKeepsWhatWasCut) {
    std::vector<std::string> lines = minimal_scenario().lines();
    lines.pop_back();  // the flow word of place 6's step
    TStage stage;
    int line_no = 5;
    try {
        read_scripts(lines, stage, line_no, "data/scene1.txt");
        FAIL() << "a file of 109 lines must not load";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "data/scene1.txt: the scenario ends too early: line index 109 was needed but the file "
                  "has only 109 lines (line 110 of the file)");
    }
    // Fields are stored as their lines are read, and an error takes nothing back: the stage is
    // left with the step half filled and the scripts before it whole.
    const TStep& cut = stage.Basho[6].Arrive[1];
    EXPECT_EQ(cut.BackBMP, "back0.bmp");
    EXPECT_EQ(cut.Msg.bytes(), "message 0");
    EXPECT_EQ(cut.Flow, "");
    EXPECT_EQ(stage.Basho[5].Arrive[1].Flow, "end");
}

TEST(ReadScripts, ThirtyThreeStepsWithoutEndTakeTheNextFiveLinesAsSeparator) {
    ScenarioText text = minimal_scenario();
    text.scripts[1].clear();
    for (int i = 0; i < kStepsPerScript; ++i) text.scripts[1].push_back(marked_step(i, "next"));
    // A separator that looks like a 34th step, "end" and all.
    const StepLines decoy = marked_step(7, "end");
    // Were these lines read as a step, their "end" would be obeyed and the next five lines, the
    // step of place 1's talk script, would be skipped as the separator. The check on "message 2"
    // below would then fail.
    text.separators[1] = {decoy.line1, decoy.line2, decoy.line3, decoy.msg, decoy.flow};

    const TStage stage = read(text.lines());
    const TScript& look = stage.Basho[1].Look;
    EXPECT_EQ(look[33].BackBMP, "back2.bmp");  // step 33 is marked_step(32)
    EXPECT_EQ(look[33].Flow, "next");
    EXPECT_EQ(first_step(stage, 2).Msg.bytes(), "message 2");  // place 1's talk follows the separator
    EXPECT_EQ(stage.Basho[6].Arrive[1].Msg.bytes(), "message 0");
}

TEST(ReadScripts, OnlyTheExactWordEndEndsAScript) {
    for (const std::string flow : {"end ", "End", "END", " end", "end\t", "next", ""}) {
        ScenarioText text = minimal_scenario();
        // If the first flow word were taken for "end", the second step would be skipped as the
        // separator, slot 2 would stay empty and script 1 would start on the wrong line. The two
        // message checks catch both.
        text.scripts[0] = {marked_step(0, flow), marked_step(1, "end")};
        const TStage stage = read(text.lines());
        EXPECT_EQ(stage.Basho[1].Arrive[1].Flow, flow);
        EXPECT_EQ(stage.Basho[1].Arrive[2].Msg.bytes(), "message 1") << '"' << flow << '"';
        EXPECT_EQ(first_step(stage, 1).Msg.bytes(), "message 1") << '"' << flow << '"';
    }
}

TEST(ReadScripts, FieldsAreCutFromTheirColumnsUntrimmed) {
    ScenarioText text = minimal_scenario();
    // Columns count from 1. The background name starts at column 5 of the first line, so "0001"
    // has none. On the second line the names start at columns 1 and 15 and the numbers at 11 and
    // 25; on the third the second name starts at 19. Text after the last field is ignored.
    text.scripts[0] = {
        {"001 back1.bmp", "man01.bmp 5", "", "", "next"},
        {"0001", "         ", "photo.bmp 100  80", "\x82\xb1\x82\xb1", "next"},
        {"00", "man01.bmp 120 girl2.bmp 480 trailing", "photo.bmp 100  80 map01.bmp 500  80 xx", "m", "end"},
    };
    const TStage stage = read(text.lines());
    const TScript& a = stage.Basho[1].Arrive;

    EXPECT_EQ(a[1].BackBMP, "back1.bmp");
    EXPECT_EQ(a[1].Chara1BMP, "man01.bmp");
    EXPECT_EQ(a[1].Chara1X, 5);
    EXPECT_EQ(a[1].Chara2BMP, "");
    EXPECT_EQ(a[1].Chara2X, 0);
    EXPECT_EQ(a[1].Win1BMP, "");

    EXPECT_EQ(a[2].BackBMP, "");
    // Nine blanks are kept as a name of nine blanks; only a line too short to reach the field
    // gives an empty one.
    EXPECT_EQ(a[2].Chara1BMP, "         ");
    EXPECT_EQ(a[2].Win1BMP, "photo.bmp");
    EXPECT_EQ(a[2].Win1X, 100);
    EXPECT_EQ(a[2].Win1Y, 80);
    EXPECT_EQ(a[2].Win2BMP, "");
    EXPECT_EQ(a[2].Msg.bytes(), "\x82\xb1\x82\xb1");

    EXPECT_EQ(a[3].BackBMP, "");
    EXPECT_EQ(a[3].Chara2BMP, "girl2.bmp");
    EXPECT_EQ(a[3].Chara2X, 480);
    EXPECT_EQ(a[3].Win2BMP, "map01.bmp");
    EXPECT_EQ(a[3].Win2X, 500);
    EXPECT_EQ(a[3].Win2Y, 80);
}

TEST(ReadScripts, TellsWhereEachStepStarts) {
    ScenarioText text = minimal_scenario();
    text.scripts[0] = {marked_step(0, "next"), marked_step(1, "end")};
    std::vector<std::vector<int>> seen;
    TStage stage;
    int line_no = 5;
    // The callback gets the script as an index from 0 into kFileScripts, the slot from 1, and the
    // line index of the step's first line.
    read_scripts(text.lines(), stage, line_no, "scene1.txt", [&](int script, int slot, int first) {
        seen.push_back({script, slot, first});
    });
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen[0], (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(seen[1], (std::vector<int>{0, 2, 10}));
    // Script 0 has two steps, at 5 and 10, and its separator fills 15 to 19, so script 1 starts at
    // 20. The extra step moves each later script on by five, the last from 105 to 110.
    EXPECT_EQ(seen[2], (std::vector<int>{1, 1, 20}));
    EXPECT_EQ(seen[11], (std::vector<int>{10, 1, 110}));
}

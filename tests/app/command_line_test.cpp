// The game's command line: what each option sets, and each mistake refused
// with what is wrong, before anything is played.
#include <gtest/gtest.h>

#include "app/command_line.hpp"

// The table goes through whole command lines, each either read or refused with an exact message;
// the checks after it look at the values that two of the accepted ones leave behind.
TEST(CommandLine, OptionsAreReadAndMistakesRefused) {
    const struct {
        std::vector<std::string> args;
        const char* refused;  // nullptr: read
    } cases[] = {
        {{}, nullptr},
        {{"story", "--new", "--dev", "--jump", "2:talk:3"}, nullptr},
        {{"--jump"}, "--jump needs PLACE:SCRIPT:STEP"},
        {{"--jump", "8:talk:1"},
         "--jump takes PLACE:SCRIPT:STEP (PLACE 1 to 7, SCRIPT arrive, look or talk, STEP 1 to 33), not \"8:talk:1\""},
        {{"--jump", "2:walk:1"},
         "--jump takes PLACE:SCRIPT:STEP (PLACE 1 to 7, SCRIPT arrive, look or talk, STEP 1 to 33), not \"2:walk:1\""},
        {{"--export-saves"}, "--export-saves needs a FILE"},
        {{"--export-saves", "a", "--import-saves", "b"}, "--export-saves and --import-saves one at a time"},
        {{"--fast"}, "unknown option --fast"},
        {{"one", "two"}, "one data folder at most"},
        {{"--", "--dev.zip"}, nullptr},
        {{"--", "a", "b"}, "one data folder at most"},
        {{"a", "--", "b"}, "one data folder at most"},
        {{"--version"}, nullptr},
    };
    for (const auto& c : cases) {
        const platform::Parsed<app::GameOptions> parsed = app::parse_game_options(c.args);
        if (!c.refused) {
            // The message is streamed only when the check fails, so error() is not followed for a
            // command line that was read.
            EXPECT_TRUE(parsed.ok()) << parsed.error()->message;
            continue;
        }
        // ASSERT, because the next lines follow error(), which needs a refusal.
        ASSERT_FALSE(parsed.ok()) << c.refused;
        EXPECT_EQ(parsed.error()->message, c.refused);
        EXPECT_EQ(parsed.error()->line, 0);
    }
    const app::GameOptions o = app::parse_game_options({"story", "--new", "--dev", "--jump", "2:talk:3"}).value;
    EXPECT_EQ(o.data_dir, "story");
    EXPECT_TRUE(o.new_game && o.dev);
    // Stops the test when there is no jump, before the pointer-like accesses below.
    ASSERT_TRUE(o.jump);
    EXPECT_EQ(o.jump->place, 2);
    EXPECT_EQ(o.jump->script, game::Script::Talk);
    EXPECT_EQ(o.jump->step, 3);

    // What the desktop's menu passes after "--" is a story, whatever its name.
    const app::GameOptions opened = app::parse_game_options({"--new", "--", "--dev.zip"}).value;
    // "--dev.zip" begins like an option; after "--" it is taken as the folder, while the "--new"
    // before it still counts.
    EXPECT_EQ(opened.data_dir, "--dev.zip");
    EXPECT_TRUE(opened.new_game);
    EXPECT_FALSE(opened.dev);
    EXPECT_TRUE(app::parse_game_options({"--version"}).value.version);
}

// Typing a message onto the screen picture, two bytes at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/render/pictures.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using platform::Surface;

// Unlike the white of the text, so that drawn pixels stand out from the ground.
constexpr std::uint32_t kPaper = 0x204060;

struct TypeMsg : ::testing::Test {
    // The lambda fills the folder before the game is built from it. These tests call the form
    // directly and never start the game, so no scenario is written.
    testing_support::Game game{[] {
        const std::string dir = testing_support::make_temp_dir("typing");
        testing_support::write_fixed_pictures(dir);
        return dir;
    }()};
    // Bound to the game above, which therefore has to be declared first.
    TForm1& form = game.form();
};

bool same_pixels(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// The screen after typing equals one drawing of the longest even prefix;
// each even prefix costs one repaint.
TEST_F(TypeMsg, DrawsEveryEvenPrefixAndNeverTheOddLastByte) {
    // Typing goes two bytes a step: repaints is the byte count halved and rounded down, and shown
    // is twice that. "ABCDE" is painted as "AB" and "ABCD", so 2 repaints and 4 bytes, and the E
    // is left out.
    struct Case {
        std::string message;
        long repaints;
        std::size_t shown;
    };
    const Case cases[] = {
        {"ABCD", 2, 4},
        {"ABCDE", 2, 4},
        {"\x82\xa0\x82\xa2\x82\xa4", 3, 6},  // three double-byte characters
        {"\x81\x40", 1, 2},                  // the move command's blank full-width space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        form.PrimaryImage.picture.fill(kPaper);
        // The count runs on through all cases, so only the difference belongs to this message.
        const long before = game.backend().presents;
        form.Type_Msg(platform::SjisView(c.message));
        EXPECT_EQ(game.backend().presents - before, c.repaints);

        Surface want = render_test::solid(800, 600, kPaper);
        form.Draw_Msg(want.canvas(), platform::SjisView(c.message.substr(0, c.shown)));
        EXPECT_TRUE(same_pixels(form.PrimaryImage.picture, want));
        EXPECT_TRUE(same_pixels(game.app().window_picture(), want)) << "the last repaint reached the window";
        // Typing leaves the canvas set for messages: clear brush, bold white font.
        const platform::Canvas& canvas = form.PrimaryImage.picture.canvas();
        EXPECT_EQ(canvas.brush.style, platform::BrushStyle::Clear);
        EXPECT_TRUE(canvas.font.bold);
        EXPECT_EQ(canvas.font.color, 0xFFFFFFu);
    }
    // The odd byte would have shown.
    Surface whole = render_test::solid(800, 600, kPaper);
    // Shows that the comparison can fail: were the E to leave no mark, the "ABCDE" case would pass
    // even if it had been typed.
    form.Draw_Msg(whole.canvas(), platform::SjisView("ABCDE"));
    form.PrimaryImage.picture.fill(kPaper);
    form.Type_Msg(platform::SjisView("ABCDE"));
    EXPECT_FALSE(same_pixels(form.PrimaryImage.picture, whole));
}

// Only the characters each prefix gains are drawn, at the pen; every
// picture on the way is still the drawing of its whole prefix, whatever the
// bytes (stray lead bytes, bytes that do not decode, half-width kana) and
// however far past the window's edge the line runs.
TEST_F(TypeMsg, EachPrefixLooksAsIfDrawnWhole) {
    const unsigned char pool[] = {'A', 'g', ' ', '~', 0x82, 0xA0, 0x88, 0x9F, 0xE0, 0x40, 0x7E, 0xA6, 0x80, 0xFD, 0xFC};
    // A fixed seed gives the same messages on every run, so a failing round can be repeated.
    std::mt19937 random(16);
    for (int round = 0; round < 4; ++round) {
        std::string message;
        for (int i = 0; i < 300; ++i) message += static_cast<char>(pool[random() % sizeof pool]);
        for (std::size_t length : {2u, 3u, 18u, 51u, 120u, 300u}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", " << length << " bytes");
            const std::string prefix = message.substr(0, length);
            form.PrimaryImage.picture.fill(kPaper);
            form.Type_Msg(platform::SjisView(prefix));
            Surface want = render_test::solid(800, 600, kPaper);
            // Rounds down to an even length: 51 bytes are compared with a drawing of the first 50,
            // and 3 with the first 2.
            form.Draw_Msg(want.canvas(), platform::SjisView(prefix.substr(0, length / 2 * 2)));
            ASSERT_TRUE(same_pixels(form.PrimaryImage.picture, want));
        }
    }
}

// Neither message has a full pair of bytes, so there is no step to paint. The brush stays Solid,
// where typing a longer message turns it Clear.
TEST_F(TypeMsg, ShortMessagesTypeNothingAndLeaveTheFontAlone) {
    for (const std::string message : {"", "A"}) {
        form.PrimaryImage.picture.fill(kPaper);
        // A copy, since the canvas itself is what Type_Msg might change.
        const platform::Font font_before = form.PrimaryImage.picture.canvas().font;
        const long before = game.backend().presents;
        form.Type_Msg(platform::SjisView(message));
        EXPECT_EQ(game.backend().presents, before);
        EXPECT_TRUE(same_pixels(form.PrimaryImage.picture, render_test::solid(800, 600, kPaper)));
        const platform::Canvas& canvas = form.PrimaryImage.picture.canvas();
        EXPECT_EQ(canvas.font.name, font_before.name);
        EXPECT_EQ(canvas.brush.style, platform::BrushStyle::Solid);
    }
}

// The caption counts bytes, not characters: "ABCDE" gives "5", and a double-byte character adds 2.
// It is checked on the form and again at the backend, where the window gets it.
TEST_F(TypeMsg, DrawAllSetsTheCaptionToTheByteLength) {
    for (const std::string message : {"", "A", "ABCDE", "\x82\xa0\x82\xa2 42 bytes of text and more, to count"}) {
        form.Draw_All(form.frame, platform::SjisView(message));
        EXPECT_EQ(form.caption.bytes(), std::to_string(message.size()));
        EXPECT_EQ(game.backend().caption, std::to_string(message.size()));
    }
}

TEST_F(TypeMsg, PromptIsWrittenInTheCanvasFont) {
    form.PrimaryImage.picture.fill(kPaper);
    platform::Canvas& canvas = form.PrimaryImage.picture.canvas();
    // Draw_Prompt draws with whatever font the canvas holds, so the message font is set first,
    // here and on the picture to compare with.
    form.Set_MsgFont(canvas);
    form.Draw_Prompt(canvas);
    Surface want = render_test::solid(800, 600, kPaper);
    form.Set_MsgFont(want.canvas());
    platform::draw_text(want, 700, 451, platform::SjisView("\x81\xA5"), want.canvas().font);
    EXPECT_TRUE(same_pixels(form.PrimaryImage.picture, want));
    // Two blank pictures would also be equal, so one pixel inside the mark, half its width across
    // and 8 rows down, has to differ from the ground.
    EXPECT_NE(form.PrimaryImage.picture.pixel(
                  700 + platform::text_width(platform::SjisView("\x81\xA5"), canvas.font) / 2, 451 + 8),
              kPaper);
}

}  // namespace

// Composing a frame with the form's own pictures, on the headless backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pictures.hpp"
#include "platform/error.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using platform::Surface;
using render_test::solid;
using testing_support::Game;

// Each layer has one flat colour of its own, so a single pixel tells which layer lies on top
// there, or which two were mixed.
constexpr std::uint32_t kBack = 0x102030;
constexpr std::uint32_t kChara1 = 0xE0C000;
constexpr std::uint32_t kChara2 = 0x00C0E0;
constexpr std::uint32_t kWin1 = 0xF000F0;
constexpr std::uint32_t kWin2 = 0x90F090;
constexpr std::uint32_t kGrey = 0x404040;
constexpr std::uint32_t kLeftOver = 0x0A0B0C;  // what the back surface held before

// The platform's alpha draw, channel by channel.
std::uint32_t alpha_mix(std::uint32_t src, std::uint32_t dst, unsigned alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned s = (src >> shift) & 255, d = (dst >> shift) & 255;
        // The weights add up to 255 but the division is by 256, so results fall slightly low: 255
        // over 255 gives 254. At alpha 128, 0x40 over 0xF0 is (64 * 128 + 240 * 127) / 256 = 151.
        out |= ((s * alpha + d * (255 - alpha)) / 256) << shift;
    }
    return out;
}

// The pictures must be in the folder before a Game is built on it, so this returns the path only
// once they are written.
std::string fixed_folder(const char* tag) {
    const std::string dir = testing_support::make_temp_dir(tag);
    testing_support::write_fixed_pictures(dir);
    return dir;
}

// A game whose display is up but whose first place has not been entered:
// the tests lay out the step state and the pictures themselves.
struct Composer : ::testing::Test {
    // The order of these members matters: form and back are references into the game and are bound
    // after it is built.
    Game game{fixed_folder("composer")};
    TForm1& form = game.form();
    Surface& back = form.DXDraw1.surface();

    Composer() {
        // Whatever a frame does not draw keeps this colour and can be recognised.
        back.fill(kLeftOver);
        *form.BackBitmap = render_test::xrgb(800, 540, [](int, int) { return kBack; });
        *form.Chara1Bitmap = render_test::xrgb(100, 200, [](int, int) { return kChara1; });
        *form.Chara2Bitmap = render_test::xrgb(100, 200, [](int, int) { return kChara2; });
        *form.Chara1Mask = render_test::mask8(100, 200, [](int, int) { return 255; });
        *form.Chara2Mask = render_test::mask8(100, 200, [](int, int) { return 255; });
        *form.Win1Surface = solid(150, 170, kWin1);
        *form.Win2Surface = solid(150, 170, kWin2);
        // The left half of the shadow is the key colour, black.
        *form.ShadowSurface = render_test::surface(150, 170, [](int x, int) { return x < 75 ? 0u : kGrey; });
        // Both characters, both windows and the command bar are off, so each test turns on just
        // the layers it is about.
        form.frame.Chara[0].Show = form.frame.Chara[1].Show = form.frame.Win[0].Show = form.frame.Win[1].Show = false;
        form.progress.CmdVisible = false;
        form.progress.PlayState = TPlayState::psArrive;
    }

    // Every pixel must match, so this holds only when no message has been typed over the screen.
    bool screen_equals_back() const {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (form.PrimaryImage.picture.pixel(x, y) != back.pixel(x, y)) return false;
        return true;
    }
};

struct Probe {
    int x, y;
    std::uint32_t want;
    const char* what;
};

// The checks do not stop at the first failure: one run reports every layer that is wrong.
void expect_pixels(const Surface& s, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) EXPECT_EQ(s.pixel(p.x, p.y), p.want) << p.what << " at " << p.x << "," << p.y;
}

TEST_F(Composer, LayersLieInTheirOrder) {
    form.frame.Chara[0].Show = form.frame.Chara[1].Show = form.frame.Win[0].Show = form.frame.Win[1].Show = true;
    form.frame.Chara[0].X = 350;                           // screen 350..450 x 60..260
    form.frame.Chara[1].X = 400;                           // screen 400..500
    form.frame.Win[1].X = 100, form.frame.Win[1].Y = 100;  // 100..250 x 100..270, shadow 110..260 x 110..280
    form.frame.Win[0].X = 255, form.frame.Win[0].Y = 120;  // 255..405 x 120..290, shadow 265..415 x 130..300
    // The message is empty, so that the screen can be compared with the back surface as a whole.
    form.Draw_All(form.frame, platform::SjisView(""));

    const std::uint32_t panel = testing_support::kPanelColor;
    // The probes sit where few layers meet. At x = 257 window 2 has ended (250) but its shadow
    // reaches 260, and 257 - 110 = 147 is in the shadow's grey half. At 150 the offset is 40, the
    // black half, which this shadow mixes in; at 300 window 1's shadow has offset 35, also black,
    // and leaves the background as it is.
    expect_pixels(back, {
                            {400, 30, testing_support::kTopColor, "banner"},
                            {600, 300, kBack, "background"},
                            {360, 80, kChara1, "character 1"},
                            {430, 80, kChara2, "character 2 over character 1"},
                            {380, 200, kWin1, "window over the characters"},
                            {200, 200, kWin2, "window 2"},
                            {257, 200, alpha_mix(kGrey, kWin1, 128), "window 2's shadow over window 1"},
                            {150, 275, alpha_mix(0, kBack, 128), "window 2's shadow mixes its black too"},
                            {300, 295, kBack, "window 1's shadow leaves out its black"},
                            {400, 295, alpha_mix(kGrey, kBack, 128), "window 1's shadow"},
                            {100, 450, alpha_mix(panel, kBack, 128), "message panel"},
                            {100, 530, kBack, "no command bar in an arrival step"},
                        });
    EXPECT_TRUE(screen_equals_back());
    // A sample of the pixels is enough here. The old screen already holds the new frame, from
    // which the next wipe will start.
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 3) ASSERT_EQ(form.old_screen()->pixel(x, y), back.pixel(x, y));
}

TEST_F(Composer, PanelCoversWindowsAndTheFrameEdgeCutsThem) {
    form.frame.Win[1].Show = true;
    form.frame.Win[1].X = 700, form.frame.Win[1].Y = 380;  // 700..850 x 380..550, shadow 710..860 x 390..560
    form.Draw_All(form.frame, platform::SjisView(""));
    // Column 805 of a row would land on column 5 of the next if a copy ran past the frame. Rows
    // 395 and 555 are chosen because the window and its shadow respectively would show there.
    expect_pixels(back, {
                            {710, 450, alpha_mix(testing_support::kPanelColor, kWin2, 128), "panel over the window"},
                            {799, 420, kWin2, "window up to the frame's edge"},
                            {760, 555, alpha_mix(0, kBack, 128), "its shadow, cut at the edge too"},
                            {5, 395, kBack, "nothing wraps to the left edge"},
                            {5, 555, kBack, "nothing wraps to the left edge"},
                        });
}

TEST_F(Composer, CommandBarIsOpaqueFadedOrAbsent) {
    struct Case {
        bool cmd_visible;
        TPlayState play_state;
        std::uint32_t look, move;
    };
    // A background 400 rows high leaves the bar's place to what the back
    // surface held before: nothing clears it.
    *form.BackBitmap = render_test::xrgb(800, 400, [](int, int) { return kBack; });
    // A visible bar is opaque in whichever state it is tried. A hidden one is still drawn at
    // strength 88 in the talk and command states, and not at all on arrival.
    const Case cases[] = {
        {true, TPlayState::psArrive, testing_support::kLookColor, testing_support::kMoveColor},
        {true, TPlayState::psLook, testing_support::kLookColor, testing_support::kMoveColor},
        {false, TPlayState::psTalk, alpha_mix(testing_support::kLookColor, kLeftOver, 88),
         alpha_mix(testing_support::kMoveColor, kLeftOver, 88)},
        {false, TPlayState::psCommand, alpha_mix(testing_support::kLookColor, kLeftOver, 88),
         alpha_mix(testing_support::kMoveColor, kLeftOver, 88)},
        {false, TPlayState::psArrive, kLeftOver, kLeftOver},
    };
    for (const Case& c : cases) {
        // Without this refill a faded bar would be mixed over the bar of the case before, and the
        // expected colours would not hold.
        back.fill(kLeftOver);
        form.progress.CmdVisible = c.cmd_visible;
        form.progress.PlayState = c.play_state;
        form.Draw_All(form.frame, platform::SjisView(""));
        SCOPED_TRACE(testing::Message() << "CmdVisible " << c.cmd_visible << ", PlayState "
                                        << static_cast<int>(c.play_state));
        // The look button fills 88..237 x 512..571, which is 150 by 60. The probes take its first
        // and last pixel, then 87 and 238 just outside it.
        expect_pixels(back, {
                                {88, 512, c.look, "look, top left"},
                                {237, 571, c.look, "look, bottom right"},
                                {725, 571, c.move, "move, bottom right"},
                                {87, 512, kLeftOver, "left of the bar"},
                                {238, 540, kLeftOver, "between look and talk"},
                            });
    }
}

TEST_F(Composer, ALayerThatFailsEndsTheFrameThere) {
    form.frame.Chara[0].Show = true;
    // The path serves here as the name the error must give; the mask that fails is the 50-row
    // bitmap put in place next.
    form.frame.Chara[0].MaskPath = "m_short.bmp";
    *form.Chara1Mask = render_test::mask8(100, 50, [](int, int) { return 255; });
    // A copy, since the picture itself is what a frame would change.
    const Surface before = form.PrimaryImage.picture;
    try {
        form.Draw_All(form.frame, platform::SjisView("12345"));
        FAIL() << "a mask of 50 rows blended a character of 200";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "m_short.bmp: the mask has 50 rows but the character needs 200");
    }
    // The caption shows the message's length, 5 bytes for "12345", and is set before the layers
    // are drawn.
    EXPECT_EQ(form.caption.bytes(), "5");
    EXPECT_EQ(back.pixel(400, 30), testing_support::kTopColor);  // drawn before the blend
    // The character is blended before the background reaches the back surface, so a failing blend
    // leaves the old contents there.
    EXPECT_EQ(back.pixel(600, 300), kLeftOver);                  // the background never came
    // The failure comes before the wipe, so the screen does not change.
    EXPECT_EQ(form.PrimaryImage.picture.pixel(400, 300), before.pixel(400, 300));
    // The canvas is given back on the way out through the exception too.
    EXPECT_FALSE(back.canvas_held());
}

// The next frame is composed with the old one already on the screen, where
// the wipe starts; one that fails leaves the screen as it was, message and
// all, and the next wipe still starts from the frame under the message.
TEST_F(Composer, AFrameThatFailsAfterAWipeLeavesTheScreenAndTheOldFrame) {
    form.Draw_All(form.frame, platform::SjisView("12345"));
    // Two copies that differ: first is the frame alone, shown is the frame with the message on it.
    // The check below makes sure of the difference, without which the last comparison could not
    // tell them apart.
    const Surface first = back;
    const Surface shown = form.PrimaryImage.picture;
    ASSERT_FALSE(screen_equals_back()) << "the message is typed over the frame";
    form.frame.Chara[0].Show = true;
    form.frame.Chara[0].MaskPath = "m_short.bmp";
    *form.Chara1Mask = render_test::mask8(100, 50, [](int, int) { return 255; });
    EXPECT_THROW(form.Draw_All(form.frame, platform::SjisView("67")), platform::Error);
    // Compares the sizes first, so that no row is read past its end, and then the stored pixels in
    // full.
    const auto same = [](const Surface& a, const Surface& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.scanline(y)[x] != b.scanline(y)[x]) return false;
        return true;
    };
    EXPECT_TRUE(same(form.PrimaryImage.picture, shown));
    ASSERT_NE(form.old_screen(), nullptr);
    // The old screen must match the frame without its message; matching what was shown would carry
    // the text into the next wipe.
    EXPECT_TRUE(same(*form.old_screen(), first));
}

TEST_F(Composer, WithoutTheDisplayNothingIsDrawn) {
    form.frame.Chara[0].Show = form.frame.Chara[1].Show = form.frame.Win[0].Show = form.frame.Win[1].Show = true;
    form.progress.CmdVisible = true;
    form.DXDraw1.finalize();
    // Closing the display also drops the old screen, so both calls below have to manage without
    // one.
    ASSERT_EQ(form.OldScreen, nullptr);
    const Surface before = form.PrimaryImage.picture;
    // Errors may already be on the list from the start, so the count is compared with itself and
    // not with zero.
    const std::size_t errors_before = game.errors().size();  // this folder has no scenario
    form.Draw_All(form.frame, platform::SjisView("ab"));
    form.Save_OldScreen();
    // The caption is still set, to the length of "ab", although no frame is composed.
    EXPECT_EQ(form.caption.bytes(), "2");
    // Only the message reaches the screen picture.
    EXPECT_EQ(form.PrimaryImage.picture.pixel(400, 300), before.pixel(400, 300));
    EXPECT_EQ(game.errors().size(), errors_before);
}

TEST_F(Composer, PresentNowShowsTheBackSurfaceAndGivesItsCanvasBack) {
    back.fill(0x336699);
    // Drawing the text takes the canvas and leaves it held, which is the state Present_Now has to
    // end.
    form.Draw_Msg(back.canvas(), platform::SjisView("AB"));  // place entry writes its text with the canvas held
    const long presents = game.backend().presents;
    form.Present_Now();
    EXPECT_FALSE(back.canvas_held());
    // The text was written on the back surface itself, so here the screen matches with the message
    // included.
    EXPECT_TRUE(screen_equals_back());
    // The test asks for at least one more present and does not fix how many.
    EXPECT_GT(game.backend().presents, presents);
    // This reads the backend's screen at a point clear of the text, to show that the frame got
    // past PrimaryImage.
    EXPECT_EQ(game.screen(400, 300), 0x336699u);
}

}  // namespace

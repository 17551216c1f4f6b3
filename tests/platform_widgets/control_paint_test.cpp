// How the controls paint: backgrounds, bevels, buttons, images, captions,
// and what paint_tree leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/surface.hpp"
#include "platform/widgets/controls.hpp"

namespace {

using namespace platform;

// A grey that no control in these tests is given or expected to paint, so a pixel that still holds
// it was left alone.
constexpr std::uint32_t kPaper = 0x5A5A5A;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0xA0A0A0;

Surface paper(int w, int h) {
    Surface s(w, h);
    s.fill(kPaper);
    return s;
}

// The smallest rectangle around the pixels of the given colour.
Rect bounds_of(const Surface& s, std::uint32_t colour) {
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first match sets all four sides: a lone pixel at (3,2) gives {3,2,4,3}, right and bottom
    // exclusive. With no match the sides stay crossed, and the return turns that into Rect{}.
    Rect r{s.width(), s.height(), 0, 0};
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if (s.pixel(x, y) != colour) continue;
            r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
        }
    }
    return r.empty() ? Rect{} : r;
}

TEST(PaintLabel, BackgroundComesFromTheParentOrTheLabel) {
    struct Case {
        const char* what;
        bool on_panel;
        bool parent_color;
        bool transparent;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"parent panel's colour", true, true, false, 0x000080},
        {"parent form's colour", false, true, false, 0x008000},
        {"own colour", true, false, false, 0xFF0000},
        {"transparent", true, true, true, 0x000080},  // the panel shows through
    };
    for (const Case& c : cases) {
        Form form{"form"};
        form.client_width = 40;
        form.client_height = 30;
        form.color = 0x008000;
        Panel panel{"panel"};
        panel.set_bounds(0, 0, 40, 30);
        panel.color = 0x000080;
        // Without a bevel the panel is one flat colour, so the pixel beside the label can be
        // compared with the panel's own colour.
        panel.bevel_outer = Bevel::None;
        Label label{"label"};
        label.set_bounds(5, 6, 20, 10);
        label.color = 0xFF0000;
        label.parent_color = c.parent_color;
        label.transparent = c.transparent;
        label.auto_size = false;
        form.add_child(panel);
        (c.on_panel ? static_cast<Control&>(panel) : static_cast<Control&>(form)).add_child(label);
        // The panel covers the whole form. When the label sits on the form, the panel has to be
        // hidden, or the pixel at (4,6) would show navy and not the form's green.
        if (!c.on_panel) panel.visible = false;

        Surface s = paper(40, 30);
        form.paint_tree(s, 0, 0, s.rect());
        EXPECT_EQ(label.background(), c.transparent ? 0x000080u : c.expected) << c.what;
        // The label at (5,6) of size 20x10 covers x 5 to 24 and y 6 to 15, and every pixel of it
        // must match. The check after the loop looks one pixel to its left, where the container
        // shows.
        for (int y = 6; y < 16; ++y) {
            for (int x = 5; x < 25; ++x) ASSERT_EQ(s.pixel(x, y), c.expected) << c.what << " " << x << "," << y;
        }
        EXPECT_EQ(s.pixel(4, 6), c.on_panel ? 0x000080u : 0x008000u) << c.what;
    }
}

TEST(PaintLabel, CaptionAtTheTopLeftCutToTheLabelAndAutoSizedWidth) {
    Label label{"label"};
    label.font.color = kWhite;
    label.font.height_px = 27;
    label.font.bold = true;
    label.color = 0;
    label.parent_color = false;
    label.auto_size = false;
    label.set_bounds(10, 4, 131, 27);
    label.set_caption(platform::Sjis(" \x8E\xC0\x8C\xB1\x8E\xBA"));  // " 実験室", as in the place menu
    // With auto_size off, set_caption must leave the width that set_bounds gave.
    EXPECT_EQ(label.width, 131);

    Surface s = paper(200, 40);
    // The two numbers are where the control's top left corner lands on the surface; its own left
    // and top are not added to them.
    label.paint_tree(s, 10, 4, s.rect());
    const Rect ink = bounds_of(s, kWhite);
    EXPECT_FALSE(ink.empty());
    // The intersection equals the ink only if all ink lies inside the label: 10 + 131 = 141 and 4
    // + 27 = 31.
    EXPECT_EQ(ink.intersect(Rect{10, 4, 141, 31}), ink);
    EXPECT_LT(ink.left, 10 + 12);  // one half-width space, then the first character
    EXPECT_LT(ink.top, 4 + 6);

    label.auto_size = true;
    // The order matters: auto_size is switched on first, because set_caption is the call expected
    // to fit the width to the text.
    label.set_caption(platform::Sjis("Label1"));
    EXPECT_EQ(label.width, text_width(platform::ascii_sjis("Label1"), label.font));
    EXPECT_GT(label.width, 0);
    // Forces a width of 10 after the caption was measured. Painting must not size the label again:
    // ink may reach only from x 10 up to 20.
    label.set_bounds(10, 4, 10, 27);
    Surface cut = paper(200, 40);
    label.paint_tree(cut, 10, 4, cut.rect());
    EXPECT_EQ(bounds_of(cut, kWhite).intersect(Rect{10, 4, 20, 31}), bounds_of(cut, kWhite));
}

TEST(PaintPanel, BevelRingsFromTheEdgeInward) {
    struct Ring {
        std::uint32_t top_left;
        std::uint32_t bottom_right;
    };
    struct Case {
        const char* what;
        Bevel outer;
        Bevel inner;
        int width;
        std::vector<Ring> rings;  // from the edge inward; then the fill
    };
    const std::uint32_t fill = 0x000000;
    // Each bevel with a style gives `width` equal rings, the outer bevel's first. Lowered swaps
    // the two colours of Raised. A bevel of None gives no rings whatever the width, so in the last
    // case the fill begins at the very edge.
    const Case cases[] = {
        {"raised", Bevel::Raised, Bevel::None, 1, {{kWhite, kShadow}}},
        {"lowered, two wide", Bevel::Lowered, Bevel::None, 2, {{kShadow, kWhite}, {kShadow, kWhite}}},
        {"inner raised only (the place menu)", Bevel::None, Bevel::Raised, 7, std::vector<Ring>(7, {kWhite, kShadow})},
        {"raised outside, lowered inside", Bevel::Raised, Bevel::Lowered, 1, {{kWhite, kShadow}, {kShadow, kWhite}}},
        {"none", Bevel::None, Bevel::None, 3, {}},
    };
    for (const Case& c : cases) {
        Panel panel{"panel"};
        panel.set_bounds(0, 0, 30, 24);
        panel.color = fill;
        panel.bevel_outer = c.outer;
        panel.bevel_inner = c.inner;
        panel.bevel_width = c.width;
        Surface s = paper(40, 30);
        // Away from the surface's corner, so that there is paper on every side to show paint that
        // spills over.
        const int px = 3, py = 2;
        panel.paint_tree(s, px, py, s.rect());
        // The last column and row that belong to the panel: 3 + 29 = 32 for a width of 30, 2 + 23
        // = 25 for a height of 24.
        const int right = px + 29, bottom = py + 23;
        // Runs one step past the rings on purpose: the last step checks that the fill starts right
        // inside them. With seven rings that is i = 7, whose top left pixel is (10,9).
        for (int i = 0; i <= static_cast<int>(c.rings.size()); ++i) {
            const bool is_fill = i == static_cast<int>(c.rings.size());
            const Ring ring = is_fill ? Ring{fill, fill} : c.rings[static_cast<std::size_t>(i)];
            const std::string at = std::string(c.what) + " ring " + std::to_string(i);
            EXPECT_EQ(s.pixel(px + i, py + i), ring.top_left) << at << " top-left corner";
            // The offsets 15 and 12 are halfway along the edges, clear of the corners even at the
            // deepest ring.
            EXPECT_EQ(s.pixel(px + 15, py + i), ring.top_left) << at << " top edge";
            EXPECT_EQ(s.pixel(px + i, py + 12), ring.top_left) << at << " left edge";
            // The top-right and bottom-left corners belong to the bottom and right sides, so the
            // colour of those sides runs their full length and the top-left colour stops one pixel
            // short.
            EXPECT_EQ(s.pixel(right - i, py + i), ring.bottom_right) << at << " top-right corner";
            EXPECT_EQ(s.pixel(px + i, bottom - i), ring.bottom_right) << at << " bottom-left corner";
            EXPECT_EQ(s.pixel(right - i, py + 12), ring.bottom_right) << at << " right edge";
            EXPECT_EQ(s.pixel(px + 15, bottom - i), ring.bottom_right) << at << " bottom edge";
        }
        EXPECT_EQ(s.pixel(px - 1, py), kPaper) << c.what;
        EXPECT_EQ(s.pixel(right + 1, bottom), kPaper) << c.what;
    }
}

TEST(PaintPanel, CaptionCentredInsideTheBevels) {
    Panel panel{"panel"};
    panel.set_bounds(0, 0, 161, 169);
    panel.color = 0x008080;
    panel.bevel_outer = Bevel::None;
    panel.caption = platform::Sjis("Panel2");
    panel.font.color = kWhite;
    Surface s = paper(200, 200);
    panel.paint_tree(s, 10, 10, s.rect());
    const Rect ink = bounds_of(s, kWhite);
    ASSERT_FALSE(ink.empty());
    const int centre_x = (ink.left + ink.right) / 2;
    const int centre_y = (ink.top + ink.bottom) / 2;
    // Half of 161 is 80 and half of 169 is 84, each counted from the panel's corner at 10. The
    // measure is the ink and not the text cell, and letters need not fill their cell evenly, so
    // some pixels of difference are allowed.
    EXPECT_NEAR(centre_x, 10 + 80, 2);
    EXPECT_NEAR(centre_y, 10 + 84, 4);
}

TEST(PaintButton, ClassicRaisedEdgeWithCentredBlackCaption) {
    Button button{"Button1"};
    button.set_bounds(0, 0, 217, 49);
    button.caption = platform::Sjis(
        "\x83\x4E\x83\x43\x83\x59\x82\xCD\x82\xDC\x82\xBE\x82\xC5\x81\x60\x82\xB7");  // クイズはまだで～す
    Surface s = paper(230, 60);
    button.paint_tree(s, 5, 5, s.rect());
    // Two rings are checked from the outside in: white against 0x696969, then 0xE3E3E3 against the
    // shadow grey. The face has begun by the third pixel from the edge. As on a panel, the
    // top-right corner takes the dark colour.
    EXPECT_EQ(s.pixel(5, 5), kWhite);
    EXPECT_EQ(s.pixel(5 + 216, 5 + 48), 0x696969u);
    EXPECT_EQ(s.pixel(5 + 216, 5), 0x696969u);
    EXPECT_EQ(s.pixel(6, 6), 0xE3E3E3u);
    EXPECT_EQ(s.pixel(5 + 215, 5 + 47), kShadow);
    EXPECT_EQ(s.pixel(8, 8), 0xF0F0F0u);
    // Neither the edges nor the face are pure black, so the bounds of black are those of the
    // caption alone.
    const Rect ink = bounds_of(s, 0x000000);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR((ink.left + ink.right) / 2, 5 + 108, 2);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 5 + 24, 3);
}

// form 40x40 (grey) > panel (0,0) 12x12 (navy) > image (5,5) 10x8 holding a
// 30x30 picture
struct ImageScene {
    Form form{"form"};
    Panel panel{"panel"};
    Image image{"image"};
    ImageScene() {
        form.client_width = 40;
        form.client_height = 40;
        form.color = 0x808080;
        panel.set_bounds(0, 0, 12, 12);
        panel.color = 0x000080;
        panel.bevel_outer = Bevel::None;
        image.set_bounds(5, 5, 10, 8);
        image.picture.set_size(30, 30);
        // Each pixel carries its own position, y in the green byte and x in the blue, so a picture
        // that is shifted or scaled shows up at once. Pixel (6,6) is 0x100606. The 0x10 in the red
        // byte keeps these colours apart from the navy and the grey.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x)
                image.picture.set_pixel(x, y, static_cast<std::uint32_t>(0x100000 + y * 256 + x));
        }
        form.add_child(panel);
        panel.add_child(image);
    }
    std::uint32_t expected(int x, int y) const {
        // The image would reach to x 15 and y 13, but its panel ends at 12, so only 5 to 11 shows
        // both ways. Surface pixel (6,7) is picture pixel (1,2), which is 0x100201. The tests go
        // from the innermost control outward, so the first match is the one on top.
        if (x >= 5 && x < 12 && y >= 5 && y < 12) return static_cast<std::uint32_t>(0x100000 + (y - 5) * 256 + (x - 5));
        if (x < 12 && y < 12) return 0x000080;
        return 0x808080;
    }
};

TEST(PaintImage, PictureCutToTheControlAndItsParent) {
    ImageScene scene;
    Surface s = paper(40, 40);
    scene.form.paint_tree(s, 0, 0, s.rect());
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(s.pixel(x, y), scene.expected(x, y)) << x << "," << y;
    }

    scene.image.picture = Surface();
    Surface empty = paper(40, 40);
    scene.form.paint_tree(empty, 0, 0, empty.rect());
    EXPECT_EQ(empty.pixel(6, 6), 0x000080u) << "an image without a picture paints nothing";
}

TEST(PaintTree, HiddenControlsAndEverythingOutsideTheClipAreLeftAlone) {
    ImageScene scene;
    Panel hidden{"hidden"};
    // Lies partly inside the clip used below, so its magenta would be noticed if it were painted.
    hidden.set_bounds(20, 20, 10, 10);
    hidden.color = 0xFF00FF;
    hidden.visible = false;
    scene.form.add_child(hidden);

    Surface s = paper(40, 40);
    // The four numbers are edges, not a size: x and y end at 24. The clip crosses the panel, the
    // image, bare form and the hidden panel, so each of them is tested against it.
    const Rect clip{3, 4, 25, 25};
    scene.form.paint_tree(s, 0, 0, clip);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(s.pixel(x, y), clip.contains(x, y) ? scene.expected(x, y) : kPaper) << x << "," << y;
        }
    }

    scene.panel.visible = false;  // takes its image along
    Surface t = paper(40, 40);
    scene.form.paint_tree(t, 0, 0, t.rect());
    EXPECT_EQ(bounds_of(t, 0x808080), (Rect{0, 0, 40, 40}));
    // The colour of picture pixel (6,6), which lands at (11,11) while the panel shows. An empty
    // result means that the image went with its parent.
    EXPECT_EQ(bounds_of(t, 0x100000 + 6 * 256 + 6), Rect{});

    scene.form.visible = false;
    Surface u = paper(40, 40);
    scene.form.paint_tree(u, 0, 0, u.rect());
    EXPECT_EQ(u.pixel(0, 0), kPaper);
}

}  // namespace

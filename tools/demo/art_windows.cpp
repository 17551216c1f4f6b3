// Picture windows, part one: the photograph, the memo and the site map.
#include "tools/demo/art.hpp"
#include "tools/demo/scenery.hpp"
#include "tools/demo/typeset.hpp"

namespace demo {

namespace {

// Draws three small 150 by 170 pictures: a snapshot of an instrument, a memo pinned to a cork
// board and a site plan. Each public function creates its own canvas, paints from background to
// foreground and returns it, sharing nothing with the others. Captions go through label, which
// measures the text and starts it half that width left of cx, so callers give a centre and not a
// left edge. Where a shape could spill out of the snapshot, its coverage is intersected with that
// of the picture area.
void label(Canvas& c, const std::string& text, int cx, int y, int size, std::uint32_t color) {
    const int w = text_width(text, size, true);
    fill(c, cover_text(text, cx - w / 2, y, size, true, c.w, c.h), Paint::solid(color));
}

// An instant photograph: a white border, wider at the bottom for a caption.
void instant_frame(Canvas& c) {
    // The picture area used later spans 9 to 141 across and 9 to 133 down. That leaves 9 units of
    // border on three sides and 37 at the bottom.
    fill_all(c, Paint::vertical(0, 170, Ramp{{0, rgb(250, 248, 242)}, {255, rgb(232, 228, 218)}}));
    outline(c, Path::rect(0, 0, 150, 170), 1, rgb(170, 166, 156));
}

}  // namespace

Canvas draw_photo() {
    Canvas c(150, 170);
    instant_frame(c);
    const Path shot = Path::rect(9, 9, 132, 124);
    // Coverage of the picture area, worked out once. It is painted as the background and then
    // serves as the mask for lights, table and reflection, which keeps them off the white border.
    const Plane area = cover(shot, c.w, c.h);
    fill(c, area, Paint::vertical(9, 133, Ramp{{0, rgb(20, 50, 60)}, {255, rgb(40, 70, 80)}}));
    // Out-of-focus lights of the lab behind it.
    const int bokeh[][3] = {{30, 30, 12}, {60, 22, 8}, {112, 36, 14}, {126, 70, 9}, {22, 76, 10}};
    // Each entry is x, y and radius. Screen blending brightens the backdrop, so the discs look
    // like light and not like solid dots.
    for (const auto& b : bokeh)
        fill(c, intersect(cover(Path::ellipse(b[0], b[1], b[2], b[2]), c.w, c.h), area),
             Paint::solid(rgb(140, 220, 200)), Blend::Screen, 70);
    fill(c, intersect(cover(Path::rect(9, 100, 132, 33), c.w, c.h), area),
         Paint::vertical(100, 133, Ramp{{0, rgb(150, 140, 130)}, {255, rgb(100, 92, 86)}}));
    // The sensor, large, in the middle of the shot.
    fill(c, Path::ellipse(75, 112, 44, 6), rgb(0, 0, 0), 100);
    fill(c, Path::round_rect(35, 70, 80, 42, 8),
         Paint::vertical(70, 112, Ramp{{0, rgb(248, 250, 252)}, {255, rgb(170, 176, 190)}}));
    // The dome is a half ellipse whose flat side sits on the housing's top edge, y=70; it rises 22
    // to y=48.
    fill(c, Path().arc(75, 70, 28, 22, kTurn / 2, kTurn),
         Paint::radial(66, 58, 30, 26, Ramp{{0, rgb(230, 245, 255)}, {255, rgb(100, 150, 200)}}));
    // The aerial starts at (98, 60), within the dome, so it looks attached, and its red tip is
    // centred on the line's other end.
    stroke(c, Path().move(98, 60).line(118, 22), 2, rgb(110, 110, 120));
    fill(c, Path::ellipse(118, 22, 3, 3), rgb(220, 60, 60));
    fill(c, Path::ellipse(48, 98, 4, 4), rgb(120, 255, 140));
    glow(c, 48, 98, 16, 16, rgb(120, 255, 140), 220);
    fill(c, Path::rect(60, 92, 44, 10), rgb(60, 70, 90));
    fill(c, Path::rect(62, 94, 30, 6), rgb(120, 220, 255));
    // A slanted reflection at a strength of 20, painted after the instrument so that it seems to
    // lie on the surface of the print.
    fill(c, intersect(cover(Path::polygon({{9, 9}, {70, 9}, {30, 133}, {9, 133}}), c.w, c.h), area),
         Paint::solid(rgb(255, 255, 255)), Blend::Screen, 20);
    label(c, "ホタル３号", 75, 140, 18, rgb(40, 60, 140));
    return c;
}

// Built in the order the real things would lie: cork, frame, the sheet's shadow, the sheet,
// writing and pin.
Canvas draw_note() {
    Canvas c(150, 170);
    // A cork board in a wooden frame.
    fill_all(c, Paint::solid(rgb(176, 128, 82)));
    // Grain and flecks go on before the frame and the sheet, which therefore stay free of them.
    grain(c, 14, 8u);
    std::uint32_t s = 3u;
    for (int i = 0; i < 120; ++i)
        fill(c, Path::ellipse(next_random(s, 150), next_random(s, 170), 1, 1), rgb(120, 80, 50), 120);
    outline(c, Path::rect(3, 3, 144, 164), 6, rgb(110, 70, 40));
    outline(c, Path::rect(0, 0, 150, 170), 1, rgb(60, 36, 20));
    // The note, with its shadow, its ruled lines and the memo itself.
    soft_fill(c, Path::rect(20, 26, 116, 132), 3, Paint::solid(rgb(0, 0, 0)), Blend::Over, 110);
    // The sheet has the same 116 by 132 size as its shadow but sits 4 further left and 6 higher,
    // so the shadow shows along the right and bottom.
    fill(c, Path::rect(16, 20, 116, 132),
         Paint::vertical(20, 152, Ramp{{0, rgb(255, 246, 170)}, {255, rgb(250, 230, 140)}}));
    // Five ruled lines, from y=52 to 148. The first three lines of writing use the same step of 24
    // (32, 56, 80), so the spacing has to be changed in both places.
    for (int y = 52; y < 150; y += 24) fill(c, Path::rect(22, y, 104, 1), rgb(150, 170, 210), 160);
    const std::uint32_t ink = rgb(30, 40, 110);
    label(c, "校正データ", 74, 32, 16, ink);
    label(c, "→カードに保存", 74, 56, 15, ink);
    label(c, "１：００　済", 74, 80, 15, ink);
    stroke(c, Path().move(36, 112).quad(70, 100, 112, 116), 2, rgb(220, 60, 60));
    label(c, "ミナト", 94, 124, 14, ink);
    // The pin.
    fill(c, Path::ellipse(78, 24, 7, 7),
         Paint::radial(75, 21, 9, 9, Ramp{{0, rgb(255, 160, 150)}, {255, rgb(190, 30, 40)}}));
    fill(c, Path::ellipse(80, 30, 3, 2), rgb(0, 0, 0), 80);
    return c;
}

// The plan is layered too: grounds, path, trees, buildings, then gate and labels, so that the
// writing stays readable on top.
Canvas draw_map() {
    Canvas c(150, 170);
    fill_all(c, Paint::vertical(0, 170, Ramp{{0, rgb(244, 238, 220)}, {255, rgb(228, 218, 196)}}));
    grain(c, 3, 12u);
    outline(c, Path::rect(2, 2, 146, 166), 4, rgb(40, 60, 110));
    label(c, "構内図", 75, 9, 14, rgb(40, 60, 110));
    // Grounds, paths and trees.
    fill(c, Path::round_rect(12, 28, 126, 128, 6), rgb(200, 222, 180));
    // The path leaves the grounds at x=75, midway between the gate posts drawn later, whose inner
    // edges are at 68 and 82.
    const Path road = Path().move(75, 156).line(75, 120).line(40, 92);
    stroke(c, road, 6, rgb(236, 226, 200));
    std::uint32_t s = 19u;
    for (int i = 0; i < 9; ++i) {
        // Both numbers are drawn before the test below, so a tree that is left out still uses up
        // its pair and the places of later trees don't depend on the skip.
        const int x = 18 + next_random(s, 114), y = 100 + next_random(s, 50);
        // Keeps the upright stretch of the path clear. A tree at x=60 is allowed: with radius 5 it
        // reaches 65, and the path, 6 wide, begins at 72. Up to nine trees remain.
        if (x > 60 && x < 90) continue;
        fill(c, Path::ellipse(x, y, 5, 5), rgb(90, 150, 90));
    }
    // The two buildings and the corridor joining them.
    const std::uint32_t wall = rgb(120, 130, 160);
    fill(c, Path::rect(18, 40, 40, 40), rgb(250, 250, 252));
    outline(c, Path::rect(18, 40, 40, 40), 2, wall);
    fill(c, Path::rect(92, 40, 40, 40), rgb(250, 250, 252));
    outline(c, Path::rect(92, 40, 40, 40), 2, wall);
    // The corridor fills exactly the gap between the buildings, from x=58 to 92. Coming after
    // them, it also covers part of their facing walls.
    fill(c, Path::rect(58, 54, 34, 10), rgb(250, 250, 252));
    outline(c, Path::rect(58, 54, 34, 10), 1, wall);
    label(c, "実験室", 38, 52, 11, rgb(40, 40, 60));
    label(c, "発令所", 112, 52, 11, rgb(40, 40, 60));
    // The gate, and the vending machine ringed in red.
    fill(c, Path::rect(62, 150, 6, 8), rgb(90, 90, 100));
    fill(c, Path::rect(82, 150, 6, 8), rgb(90, 90, 100));
    label(c, "正門", 75, 136, 11, rgb(40, 40, 60));
    fill(c, Path::rect(100, 142, 8, 10), rgb(60, 110, 190));
    // The ring's centre is the middle of the small blue box, 100 to 108 by 142 to 152, so the two
    // must move together.
    outline(c, Path::ellipse(104, 147, 13, 13), 2, rgb(220, 40, 40));
    label(c, "自販機", 124, 124, 11, rgb(200, 30, 30));
    // North.
    fill(c, Path::polygon({{132, 96}, {127, 110}, {137, 110}}), rgb(40, 60, 110));
    label(c, "Ｎ", 132, 84, 10, rgb(40, 60, 110));
    return c;
}

}  // namespace demo

// Picture windows, part two: the radar screen, the can and the sky data.
#include "tools/demo/art.hpp"
#include "tools/demo/scenery.hpp"
#include "tools/demo/typeset.hpp"

namespace demo {

namespace {

// Draws three more 150 by 170 pictures: a radar display in a metal casing, a hot drink can and a
// tablet with two curves. Each public function owns its canvas and returns it finished, with
// casing preparing the background of the radar one. Captions use label, which subtracts half the
// measured width from cx so that text is centred. The radar masks the layers that could cross its
// round edge, while the can and the tablet rely on shapes that line up by their coordinates.
void label(Canvas& c, const std::string& text, int cx, int y, int size, std::uint32_t color) {
    const int w = text_width(text, size, true);
    fill(c, cover_text(text, cx - w / 2, y, size, true, c.w, c.h), Paint::solid(color));
}

// A dark monitor casing with four screws.
void casing(Canvas& c) {
    fill_all(c, Paint::vertical(0, 170, Ramp{{0, rgb(70, 74, 84)}, {255, rgb(36, 38, 46)}}));
    outline(c, Path::rect(1, 1, 148, 168), 2, rgb(100, 106, 120));
    // The two loops combine into the four corners, each screw 8 units in from the edges: 142 is
    // 150 - 8 and 162 is 170 - 8.
    for (const int x : {8, 142})
        for (const int y : {8, 162}) fill(c, Path::ellipse(x, y, 3, 3), rgb(130, 134, 146));
}

}  // namespace

Canvas draw_radar() {
    Canvas c(150, 170);
    casing(c);
    const Path screen = Path::ellipse(75, 76, 62, 62);
    // Mask of the round screen, shared by the background, the green echoes and the sweep.
    const Plane area = cover(screen, c.w, c.h);
    fill(c, area, Paint::radial(75, 76, 62, 62, Ramp{{0, rgb(10, 50, 30)}, {255, rgb(4, 20, 12)}}));
    // Echoes of rain: soft blobs from green to red at the heart.
    const int echoes[][4] = {{52, 58, 16, 10}, {96, 90, 20, 14}, {60, 104, 10, 8}};
    // An entry holds centre and radii. The first, 52, 58, 16, 10, gives a green blob and then a
    // yellow core at (54, 58) with radii 8 and 5.
    for (const auto& e : echoes) {
        // The mask is applied after the blur because blurring spreads the blob outwards; the other
        // way round, the soft edge could run past the screen.
        fill(c, intersect(blur(cover(Path::ellipse(e[0], e[1], e[2], e[3]), c.w, c.h), 3, c.w, c.h), area),
             Paint::solid(rgb(60, 220, 90)), Blend::Screen, 200);
        // The cores go unmasked. Their centres lie at most about 31 from the middle of a screen of
        // radius 62, so a new echo near the rim would need the mask as well.
        fill(c, blur(cover(Path::ellipse(e[0] + 2, e[1], e[2] / 2, e[3] / 2), c.w, c.h), 2, c.w, c.h),
             Paint::solid(rgb(240, 220, 60)), Blend::Over, 200);
    }
    // The red heart belongs to the second echo, whose core is centred on the same (98, 90).
    fill(c, blur(cover(Path::ellipse(98, 90, 4, 3), c.w, c.h), 1, c.w, c.h), Paint::solid(rgb(240, 60, 40)));
    // Rings, cross and the sweep.
    Path rings;
    // The rings are collected in one path so that a single stroke paints them at the same
    // strength.
    for (const int r : {20, 40, 60}) rings.add(Path::ellipse(75, 76, r, r));
    fill(c, cover_stroke(rings, kSub, c.w, c.h, true), Paint::solid(rgb(60, 200, 120)), Blend::Over, 140);
    stroke(c, Path().move(13, 76).line(137, 76).move(75, 14).line(75, 138), 1, rgb(60, 200, 120), 120);
    // The sweep is a wedge from straight up through a tenth of a turn, 36 degrees clockwise. Its
    // radius of 64 overshoots the screen's 62 and the mask trims it, so no gap is left at the rim.
    // The ramp fades it towards the centre.
    fill(c,
         intersect(cover(Path().move(75, 76).arc(75, 76, 64, 64, -kTurn / 4, -kTurn / 4 + kTurn / 10), c.w, c.h), area),
         Paint::linear(110, 20, 80, 70,
                       Ramp{{0, with_alpha(rgb(120, 255, 160), 160)}, {255, with_alpha(rgb(120, 255, 160), 0)}}),
         Blend::Screen);
    stroke(c, Path().move(75, 76).line(75, 14), 2, rgb(180, 255, 200));
    // The bezel comes after the screen's contents and covers their ends at the rim.
    outline(c, screen, 3, rgb(20, 24, 30));
    label(c, "気象レーダー", 75, 146, 12, rgb(120, 240, 160));
    return c;
}

Canvas draw_can() {
    Canvas c(150, 170);
    fill_all(c, Paint::vertical(0, 170, Ramp{{0, rgb(250, 248, 242)}, {255, rgb(232, 228, 218)}}));
    outline(c, Path::rect(0, 0, 150, 170), 1, rgb(170, 166, 156));
    const Path shot = Path::rect(9, 9, 132, 124);
    fill(c, shot, Paint::radial(75, 70, 110, 90, Ramp{{0, rgb(110, 70, 60)}, {255, rgb(40, 24, 24)}}));
    glow(c, 75, 80, 70, 60, rgb(255, 170, 110), 120);
    // The can: a cylinder with its lit side to the left, and a paper label.
    fill(c, Path::ellipse(75, 122, 34, 6), rgb(0, 0, 0), 110);
    // The can is a rectangle closed by two ellipses. Their centre x=75 and radius 28 match its
    // sides at 47 and 103; if one is resized, the others must be too.
    const Path body = Path::rect(47, 40, 56, 80);
    fill(c, body,
         Paint::linear(
             47, 0, 103, 0,
             Ramp{{0, rgb(120, 30, 30)}, {70, rgb(220, 80, 60)}, {140, rgb(170, 40, 40)}, {255, rgb(80, 16, 20)}}));
    fill(c, Path::ellipse(75, 120, 28, 5),
         Paint::linear(47, 0, 103, 0, Ramp{{0, rgb(120, 30, 30)}, {255, rgb(80, 16, 20)}}));
    // The paper's ramp has its brightest stop at 70, like the metal's, so both highlights fall
    // near x=62 and the label seems to wrap round the can.
    fill(c, Path::rect(47, 58, 56, 40),
         Paint::linear(47, 0, 103, 0,
                       Ramp{{0, rgb(200, 180, 150)}, {70, rgb(255, 246, 226)}, {255, rgb(160, 140, 120)}}));
    // The lid is painted after the body so that its curve hides the straight top edge at y=40.
    fill(c, Path::ellipse(75, 40, 28, 6),
         Paint::linear(47, 0, 103, 0, Ramp{{0, rgb(230, 230, 236)}, {255, rgb(140, 140, 150)}}));
    outline(c, Path::ellipse(75, 40, 26, 5), 1, rgb(110, 110, 120));
    fill(c, Path::ellipse(84, 40, 6, 2), rgb(90, 90, 100));
    label(c, "おしるこ", 75, 70, 12, rgb(110, 30, 30));
    // Steam.
    for (const int x : {62, 78, 92})
        stroke(c, Path().move(x, 34).cubic(x - 8, 24, x + 8, 18, x, 8), 2, rgb(255, 240, 230), 90);
    label(c, "あったか～い", 75, 140, 16, rgb(190, 50, 40));
    return c;
}

Canvas draw_graph() {
    Canvas c(150, 170);
    // A tablet with the balloon's readings.
    fill_all(c, Paint::solid(rgb(30, 32, 40)));
    // The rounded corners let the darker fill beneath show, which gives the tablet its shape.
    fill(c, Path::round_rect(0, 0, 150, 170, 10), rgb(44, 46, 56));
    fill(c, Path::rect(10, 12, 130, 146),
         Paint::vertical(12, 158, Ramp{{0, rgb(250, 252, 255)}, {255, rgb(226, 234, 246)}}));
    label(c, "上空のデータ", 75, 16, 12, rgb(40, 50, 90));
    // The plot area, 106 units each way. Grid, axes, curves and dots are placed from these bounds;
    // the colour keys at the bottom are not.
    const int left = 26, right = 132, top = 36, bottom = 142;
    Path grid;
    // A step of 21 gives six lines, at x=26, 47, 68, 89, 110 and 131, the last one unit short of
    // the right bound.
    for (int x = left; x <= right; x += 21) grid.move(x, top).line(x, bottom);
    for (int y = top; y <= bottom; y += 21) grid.move(left, y).line(right, y);
    stroke(c, grid, 1, rgb(190, 200, 220));
    stroke(c, Path().move(left, top).line(left, bottom).line(right, bottom), 2, rgb(60, 70, 100));
    // Temperature falls with height; humidity wanders, then drops above the clouds.
    Path temp;
    temp.move(left + 96, bottom - 4).cubic(left + 70, bottom - 40, left + 40, top + 40, left + 8, top + 4);
    stroke(c, temp, 3, rgb(230, 70, 60));
    Path humid;
    // Height runs upwards, so the final line, from (96, 66) to (46, 40), is the sudden drop: 50 to
    // the left within a rise of 26.
    humid.move(left + 30, bottom - 4)
        .cubic(left + 80, bottom - 30, left + 20, top + 50, left + 70, top + 30)
        .line(left + 20, top + 4);
    stroke(c, humid, 3, rgb(60, 120, 230));
    // The dots are spaced evenly and not computed from the curve. They go from (122, 138), its
    // start, to (34, 38), 2 above its end, so reshaping the curve means adjusting them too.
    for (int k = 0; k < 5; ++k) fill(c, Path::ellipse(left + 96 - k * 22, bottom - 4 - k * 25, 3, 3), rgb(230, 70, 60));
    // The colour keys repeat the curves' colours, red first and blue second, and have to change
    // with them.
    fill(c, Path::rect(36, 146, 10, 4), rgb(230, 70, 60));
    fill(c, Path::rect(80, 146, 10, 4), rgb(60, 120, 230));
    fill(c, Path::ellipse(75, 164, 3, 3), rgb(90, 94, 110));
    return c;
}

}  // namespace demo

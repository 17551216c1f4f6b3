// The laboratory, at night or in the first light of dawn.
#include "tools/demo/art.hpp"
#include "tools/demo/scenery.hpp"

namespace demo {

namespace {

// Paints the laboratory on one 800 x 540 canvas, back to front: wall and floor, window, shelf,
// bench, then the things standing on the bench. The dawn flag travels from draw_lab into the
// helpers that depend on the hour, where it selects colours and light strengths, the sky in the
// window, and whether the desk lamp shines; the furniture stays in the same place. Helpers share
// no state except the canvas, so the order of the calls alone decides what covers what. Overall
// light, darkened edges and grain come last.
void window_view(Canvas& c, bool dawn) {
    const Path glass = Path::rect(70, 50, 260, 220);
    // Used both as the area of the sky and as the clip for the scenery, which would otherwise run
    // over the wall.
    const Plane pane = cover(glass, c.w, c.h);
    if (dawn) {
        fill(c, pane,
             Paint::vertical(50, 270,
                             Ramp{{0, rgb(70, 96, 170)},
                                  {120, rgb(190, 160, 190)},
                                  {200, rgb(255, 196, 150)},
                                  {255, rgb(255, 220, 170)}}));
        // This glow reaches x = 370 and y = 320, while the glass ends at 330 and 270, so it needs
        // the clip.
        fill(c, intersect(cover(Path::ellipse(250, 250, 120, 70), c.w, c.h), pane),
             Paint::radial(250, 250, 120, 70, Ramp{{0, rgb(255, 240, 200)}, {255, with_alpha(rgb(255, 200, 150), 0)}}),
             Blend::Screen);
    } else {
        fill(c, pane,
             Paint::vertical(50, 270, Ramp{{0, rgb(6, 10, 34)}, {170, rgb(24, 34, 78)}, {255, rgb(52, 60, 110)}}));
        // The stars come before the moon and its halo, so the moon's disc covers those behind it.
        starfield(c, 74, 54, 326, 200, 30, 5u, 200);
        fill(c, intersect(cover(Path::ellipse(270, 95, 60, 60), c.w, c.h), pane),
             Paint::radial(270, 95, 60, 60, Ramp{{0, rgb(200, 210, 255)}, {255, with_alpha(rgb(120, 140, 220), 0)}}),
             Blend::Screen);
        // The disc lies wholly inside the glass and needs no clip. Its paint is centred 5 pixels
        // up and left of it, which makes it look round.
        fill(c, Path::ellipse(270, 95, 16, 16),
             Paint::radial(265, 90, 18, 18, Ramp{{0, rgb(255, 255, 245)}, {255, rgb(210, 215, 230)}}));
    }
    // Far hills with the observatory dome on top, then a nearer ridge.
    const std::uint32_t far = dawn ? rgb(120, 100, 140) : rgb(20, 26, 54);
    const std::uint32_t near = dawn ? rgb(70, 60, 96) : rgb(10, 14, 32);
    fill(c,
         intersect(cover(Path()
                             .move(70, 215)
                             .cubic(120, 190, 170, 188, 220, 205)
                             .cubic(260, 215, 300, 200, 330, 196)
                             .line(330, 270)
                             .line(70, 270),
                         c.w, c.h),
                   pane),
         Paint::solid(far));
    // The dome's base at y = 200 sinks below the hill's skyline, and both share one colour, so
    // they merge into a single silhouette.
    fill(c,
         intersect(
             cover(Path().move(140, 196).arc(150, 196, 10, 10, -kTurn / 2, 0).line(160, 200).line(140, 200), c.w, c.h),
             pane),
         Paint::solid(far));
    // The mast ends at y = 187, one pixel into the dome, whose top is at 186.
    fill(c, intersect(cover(Path::rect(149, 178, 2, 9), c.w, c.h), pane), Paint::solid(far));
    // Lies between the two ridges: it veils the foot of the far hills, and the near ridge painted
    // next stays clear of it.
    mist(c, 70, 330, 232, 22, dawn ? rgb(255, 230, 220) : rgb(120, 130, 170), dawn ? 110 : 90);
    fill(c,
         intersect(
             cover(Path().move(70, 250).cubic(150, 236, 240, 244, 330, 232).line(330, 270).line(70, 270), c.w, c.h),
             pane),
         Paint::solid(near));
    // Frame, mullions and sill.
    const std::uint32_t frame = dawn ? rgb(150, 150, 146) : rgb(70, 80, 86);
    outline(c, Path::rect(66, 46, 268, 228), 8, frame);
    fill(c, Path::rect(197, 50, 6, 220), frame);
    fill(c, Path::rect(70, 156, 260, 6), frame);
    fill(c, Path::rect(56, 272, 288, 10),
         Paint::vertical(272, 282, Ramp{{0, mix(frame, rgb(255, 255, 255), 70)}, {255, mix(frame, rgb(0, 0, 0), 90)}}));
    // A glint on the glass.
    fill(c, Path::polygon({{90, 60}, {120, 60}, {80, 140}, {74, 140}}), rgb(255, 255, 255), 22);
}

// Fills three boards from left to right with random books and flasks. The flag changes only
// colours and glow, never which random numbers are drawn, so night and dawn show the same things
// on the shelf. Adding or removing a draw changes everything after it.
void shelf(Canvas& c, bool dawn) {
    const std::uint32_t wood = dawn ? rgb(110, 80, 60) : rgb(64, 46, 38);
    fill(c, Path::rect(560, 30, 220, 300),
         Paint::vertical(30, 330, Ramp{{0, mix(wood, rgb(0, 0, 0), 80)}, {255, mix(wood, rgb(0, 0, 0), 140)}}));
    outline(c, Path::rect(560, 30, 220, 300), 6, wood);
    std::uint32_t seed = 21u;
    for (int level = 0; level < 3; ++level) {
        // Boards lie at y = 110, 190 and 270. The tallest book is 44 + 21 = 65, so on the second
        // board it reaches up to 125, clear of the board above, which ends at 118.
        const int base = 110 + level * 80;
        fill(c, Path::rect(560, base, 220, 8),
             Paint::vertical(base, base + 8, Ramp{{0, mix(wood, rgb(255, 255, 255), 50)}, {255, wood}}));
        int x = 572;
        // Tests where an item starts, not where it ends: a book 17 wide starting at 755 still gets
        // drawn and ends at 772.
        while (x < 760) {
            // Zero, about one time in three, gives a book; the other two values give a flask.
            const int kind = next_random(seed, 3);
            if (kind == 0) {  // a book
                const int bw = 10 + next_random(seed, 8), bh = 44 + next_random(seed, 22);
                static const std::uint32_t covers[] = {rgb(150, 50, 50), rgb(50, 90, 140), rgb(60, 120, 80),
                                                       rgb(170, 140, 60), rgb(110, 70, 130)};
                // The bound must equal the number of covers, as it must for the liquids below.
                const std::uint32_t col = covers[next_random(seed, 5)];
                fill(c, Path::rect(x, base - bh, bw, bh),
                     Paint::linear(x, 0, x + bw, 0,
                                   Ramp{{0, mix(col, rgb(255, 255, 255), 50)}, {255, mix(col, rgb(0, 0, 0), 100)}}));
                fill(c, Path::rect(x, base - bh + 8, bw, 3), rgb(230, 210, 150), 120);
                x += bw + 1;
            } else {  // a flask of something that glows a little
                static const std::uint32_t liquids[] = {rgb(80, 230, 150), rgb(240, 170, 60), rgb(90, 160, 255),
                                                        rgb(230, 90, 140)};
                const std::uint32_t liquid = liquids[next_random(seed, 4)];
                const int r = 11 + next_random(seed, 6);
                // Puts the bulb's left edge at x. With r = 12 the bulb takes 24 pixels, and the
                // step at the end adds 6 more as a gap.
                const int cx = x + r;
                // The neck runs 2 pixels into the bulb so that they join: with r = 12 on the first
                // board it spans y = 70 to 88, and the bulb starts at 86.
                fill(c, Path::rect(cx - 4, base - 2 * r - 16, 8, 18), rgb(170, 200, 210), 120);
                fill(c, Path::ellipse(cx, base - r, r, r), rgb(170, 200, 210), 90);
                // Angles grow clockwise on screen because y points down, so zero to half a turn is
                // the lower half: the flask is half full.
                fill(c, Path().arc(cx, base - r, r, r, 0, kTurn / 2), liquid, 220);
                glow(c, cx, base - r / 2, r * 3, r * 2, liquid, dawn ? 40 : 90);
                // The highlight goes on after the liquid and its glow, so neither dulls it.
                fill(c, Path::ellipse(cx - r / 3, base - r - r / 3, r / 4 + 1, r / 3 + 1), rgb(255, 255, 255), 150);
                x += 2 * r + 6;
            }
        }
    }
}

// Must follow the shelf, whose cabinet runs down to y = 330: the bench top starts at 322 and hides
// its foot.
void bench(Canvas& c, bool dawn) {
    // The top, seen slightly from above, and the front with drawers.
    fill(c, Path::polygon({{0, 322}, {800, 322}, {800, 352}, {0, 352}}),
         Paint::vertical(322, 352,
                         Ramp{{0, dawn ? rgb(200, 200, 196) : rgb(120, 128, 134)},
                              {255, dawn ? rgb(150, 150, 150) : rgb(84, 90, 98)}}));
    fill(c, Path::rect(0, 352, 800, 6), rgb(40, 44, 50));
    fill(c, Path::rect(0, 358, 800, 90),
         Paint::vertical(
             358, 448,
             Ramp{{0, dawn ? rgb(96, 104, 116) : rgb(46, 52, 62)}, {255, dawn ? rgb(60, 64, 74) : rgb(24, 26, 34)}}));
    // Four drawers, at x = 40, 230, 420 and 610, with 30 pixels between them. The handle is
    // centred: 60 + 40 + 60 = 160.
    for (int x = 40; x < 800; x += 190) {
        outline(c, Path::rect(x, 372, 160, 60), 2, rgb(20, 22, 28), 180);
        fill(c, Path::round_rect(x + 60, 396, 40, 8, 4), rgb(180, 186, 196));
    }
}

void desk_lamp(Canvas& c, bool dawn) {
    const std::uint32_t metal = rgb(180, 60, 50);
    fill(c, Path::ellipse(110, 322, 34, 8), rgb(50, 30, 30));
    stroke(c, Path().move(110, 318).line(86, 250).line(150, 210), 6, metal);
    // The joint covers the bend of the arm at the same point.
    fill(c, Path::ellipse(86, 250, 6, 6), rgb(200, 200, 200));
    // The shade is painted over the arm's upper end at (150, 210), hiding it.
    fill(c, Path::polygon({{136, 196}, {170, 204}, {190, 244}, {144, 232}}),
         Paint::linear(136, 196, 190, 244, Ramp{{0, rgb(230, 90, 70)}, {255, rgb(120, 30, 30)}}));
    // At dawn the lamp is off: no cone and no pool of light on the bench. The bulb itself is drawn
    // either way, after the cone, so it stays crisp.
    if (!dawn) {
        light_cone(c, 170, 238, 14, 330, 80, rgb(255, 210, 140), 170);
        glow(c, 180, 322, 150, 26, rgb(255, 200, 120), 170);
    }
    fill(c, Path::ellipse(168, 238, 12, 5), rgb(255, 246, 210));
}

void monitor(Canvas& c, bool dawn) {
    // The stand starts 6 pixels up behind the case, which is drawn over it, and ends at the bench
    // top, y = 322.
    fill(c, Path::rect(640, 300, 30, 22), rgb(40, 44, 52));
    fill(c, Path::round_rect(584, 214, 146, 92, 6), rgb(30, 32, 40));
    const Path screen = Path::rect(592, 222, 130, 74);
    fill(c, screen, Paint::vertical(222, 296, Ramp{{0, rgb(16, 60, 80)}, {255, rgb(8, 30, 46)}}));
    Path wave;
    wave.move(596, 270);
    // The two remainders give an uneven trace without a random seed. It stays between 262 - 16 =
    // 246 and 262 + 22 = 284, inside the screen; i = 1 gives 262 + 14 - 13 = 263.
    for (int i = 1; i <= 12; ++i) wave.line(596 + i * 10, 262 + ((i * 37) % 23) - ((i * 13) % 17));
    stroke(c, wave, 2, rgb(110, 255, 200));
    for (int y = 232; y < 296; y += 14) fill(c, Path::rect(594, y, 126, 1), rgb(80, 200, 220), 60);
    // Centred on the screen: 592 + 65 = 657 and 222 + 37 = 259. It is weaker by daylight.
    glow(c, 657, 259, 140, 90, rgb(80, 200, 230), dawn ? 40 : 110);
}

// Takes no flag, so the sensor and its green light look the same at both hours before the room's
// light is added.
void device(Canvas& c) {
    // The little sensor everybody is waiting on, left on the bench.
    fill(c, Path::ellipse(268, 326, 30, 5), rgb(0, 0, 0), 90);
    fill(c, Path::round_rect(242, 292, 52, 32, 6),
         Paint::vertical(292, 324, Ramp{{0, rgb(240, 242, 246)}, {255, rgb(170, 176, 190)}}));
    fill(c, Path().move(250, 292).arc(268, 292, 18, 14, kTurn / 2, kTurn),
         Paint::radial(262, 284, 20, 16, Ramp{{0, rgb(220, 240, 255)}, {255, rgb(110, 150, 190)}}));
    stroke(c, Path().move(284, 284).line(296, 256), 2, rgb(120, 120, 130));
    fill(c, Path::ellipse(250, 312, 3, 3), rgb(120, 255, 140));
    glow(c, 250, 312, 14, 14, rgb(120, 255, 140), 200);
}

}  // namespace

Canvas draw_lab(bool dawn) {
    Canvas c(800, 540);
    fill_all(c, Paint::vertical(0, 330,
                                dawn ? Ramp{{0, rgb(96, 100, 120)}, {255, rgb(150, 146, 150)}}
                                     : Ramp{{0, rgb(22, 30, 44)}, {255, rgb(52, 64, 76)}}));
    for (int x = 0; x < 800; x += 100) fill(c, Path::rect(x, 0, 2, 330), rgb(0, 0, 0), 40);
    // Painted after the wall's seams, so it covers their upper ends.
    fill(c, Path::rect(0, 0, 800, 22), dawn ? rgb(70, 70, 86) : rgb(14, 18, 28));
    // A strip light under the ceiling, switched off; only its housing catches the light.
    fill(c, Path::round_rect(330, 22, 240, 10, 4), dawn ? rgb(170, 170, 180) : rgb(60, 66, 80));
    fill(c, Path::rect(336, 30, 228, 3), dawn ? rgb(220, 220, 226) : rgb(90, 100, 120));
    // The floor starts at y = 448, exactly where the bench front ends.
    fill(c, Path::rect(0, 448, 800, 92),
         Paint::vertical(448, 540,
                         dawn ? Ramp{{0, rgb(110, 104, 110)}, {255, rgb(150, 140, 140)}}
                              : Ramp{{0, rgb(34, 36, 44)}, {255, rgb(60, 62, 72)}}));
    floor_lines(c, 448, 400, 300, 40, rgb(0, 0, 0), 60);
    window_view(c, dawn);
    // Light from the window on the wall below it and on the floor.
    soft_fill(c, Path::polygon({{80, 282}, {330, 282}, {380, 322}, {120, 322}}), 6,
              Paint::solid(dawn ? rgb(255, 200, 160) : rgb(120, 140, 220)), Blend::Screen, dawn ? 120 : 50);
    shelf(c, dawn);
    // Comes after the patch of window light, whose soft lower edge would otherwise spill over the
    // bench top.
    bench(c, dawn);
    soft_fill(c, Path::polygon({{90, 448}, {360, 448}, {470, 540}, {130, 540}}), 10,
              Paint::solid(dawn ? rgb(255, 190, 150) : rgb(110, 130, 210)), Blend::Screen, dawn ? 110 : 45);
    // The monitor, sensor and lamp stand on the bench, so they must follow it; the monitor also
    // hides part of the shelf.
    monitor(c, dawn);
    device(c);
    desk_lamp(c, dawn);
    // A mug with a wisp of steam, and the notebook beside the sensor.
    fill(c, Path::round_rect(350, 300, 22, 24, 4), rgb(230, 226, 214));
    // The handle has the mug's own colour, so the part of the ring lying over the body disappears.
    outline(c, Path::ellipse(374, 311, 6, 7), 3, rgb(230, 226, 214));
    fill(c, Path::polygon({{390, 318}, {452, 314}, {458, 326}, {392, 330}}), rgb(240, 236, 220));
    stroke(c, Path().move(400, 322).line(446, 319), 1, rgb(120, 120, 160), 150);
    if (dawn) {
        // Centred on the middle of the window, (200, 160), so the dawn seems to spread from there
        // into the room.
        glow(c, 200, 160, 420, 260, rgb(255, 190, 140), 90);
    } else {
        glow(c, 400, 0, 300, 60, rgb(140, 170, 220), 40);
    }
    // Dawn gets a weaker darkening of the edges, and each version has its own grain seed.
    vignette(c, dawn ? 120 : 200);
    grain(c, 3, dawn ? 3u : 2u);
    return c;
}

}  // namespace demo

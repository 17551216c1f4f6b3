// The command centre at night: a wall of screens over a row of consoles.
#include "tools/demo/art.hpp"
#include "tools/demo/scenery.hpp"

namespace demo {

namespace {

// Paints the command room on one 800 x 540 canvas from the back wall forward, so later shapes
// cover earlier ones. The wall and the big frame come first, then the map and side screens, the
// floor, and the console in front of them; the darkened edges and the grain go on last. The
// helpers use fixed pixel positions that must agree with each other. The bars and lamps are picked
// from fixed seeds, so they stay the same from call to call.
void weather_map(Canvas& c, const Path& screen) {
    const Plane area = cover(screen, c.w, c.h);
    fill(c, area, Paint::vertical(40, 250, Ramp{{0, rgb(10, 40, 80)}, {255, rgb(6, 22, 50)}}));
    // Latitude and longitude lines.
    Path grid;
    for (int x = 140; x < 680; x += 36) grid.move(x, 40).line(x, 250);
    for (int y = 58; y < 250; y += 30) grid.move(120, y).line(680, y);
    fill(c, intersect(cover_stroke(grid, kSub, c.w, c.h), area), Paint::solid(rgb(60, 140, 200)), Blend::Over, 70);
    // A stretch of coast, and the clouds over it.
    const Path land = Path()
                          .move(180, 250)
                          .cubic(200, 200, 260, 190, 300, 150)
                          .cubic(330, 120, 380, 140, 420, 110)
                          .cubic(460, 80, 520, 96, 560, 70)
                          .line(600, 90)
                          .cubic(560, 130, 520, 170, 470, 180)
                          .cubic(420, 190, 380, 220, 360, 250);
    // The coast begins and ends on the screen's bottom edge, y = 250. At strength 200 it lets the
    // grid drawn before it show through faintly.
    fill(c, intersect(cover(land, c.w, c.h), area),
         Paint::vertical(70, 250, Ramp{{0, rgb(50, 130, 90)}, {255, rgb(30, 90, 70)}}), Blend::Over, 200);
    fill(c, intersect(cover_stroke(land, kSub * 2, c.w, c.h, true), area), Paint::solid(rgb(140, 230, 190)),
         Blend::Over, 160);
    const int clouds[][4] = {
        {250, 120, 70, 30}, {330, 100, 50, 24}, {520, 150, 80, 36}, {610, 120, 40, 30}, {440, 200, 60, 20}};
    // Each row is centre x, centre y, and the two radii. The paint uses the same four numbers as
    // the ellipse, so a cloud fades to nothing exactly at its rim.
    for (const auto& k : clouds)
        fill(c, intersect(cover(Path::ellipse(k[0], k[1], k[2], k[3]), c.w, c.h), area),
             Paint::radial(k[0], k[1], k[2], k[3],
                           Ramp{{0, rgb(240, 250, 255)}, {255, with_alpha(rgb(200, 220, 255), 0)}}),
             Blend::Screen, 170);
    // The observatory marked with a ring, and a wind arrow.
    outline(c, Path::ellipse(402, 150, 9, 9), 2, rgb(255, 210, 90));
    fill(c, Path::ellipse(402, 150, 3, 3), rgb(255, 210, 90));
    stroke(c, Path().move(420, 226).line(470, 206), 2, rgb(255, 210, 90));
    // The tip at (474, 204) lies a little beyond the shaft's end at (470, 206), so the head hides
    // the blunt end.
    fill(c, Path::polygon({{474, 204}, {462, 202}, {466, 214}}), rgb(255, 210, 90));
    // Scan lines and the glass.
    for (int y = 42; y < 250; y += 3)
        fill(c, intersect(cover(Path::rect(120, y, 560, 1), c.w, c.h), area), Paint::solid(rgb(0, 0, 0)), Blend::Over,
             50);
    fill(c, intersect(cover(Path::polygon({{120, 40}, {300, 40}, {200, 250}, {120, 250}}), c.w, c.h), area),
         Paint::solid(rgb(255, 255, 255)), Blend::Screen, 14);
}

// The position is the top left corner of the 90 x 140 glass; the frame reaches 4 pixels further on
// each side. One tint colours the background, the bars and the glow, and the seed decides the bar
// lengths.
void side_screen(Canvas& c, int x, int y, std::uint32_t tint, std::uint32_t seed) {
    fill(c, Path::round_rect(x - 4, y - 4, 98, 148, 4), rgb(30, 34, 44));
    fill(c, Path::rect(x, y, 90, 140),
         Paint::vertical(y, y + 140, Ramp{{0, mix(tint, rgb(0, 0, 0), 200)}, {255, mix(tint, rgb(0, 0, 0), 230)}}));
    std::uint32_t s = seed;
    for (int i = 0; i < 7; ++i) {
        // A bar is at most 10 + 59 = 69 wide, so it ends by x + 77, inside the glass. The seventh
        // starts at y + 114 and ends at y + 122 of 140.
        const int bar = 10 + next_random(s, 60);
        fill(c, Path::rect(x + 8, y + 12 + i * 17, bar, 8), tint, 200);
    }
    glow(c, x + 45, y + 70, 90, 110, tint, 70);
}

void console(Canvas& c) {
    // The sloping desk top, its front, and the lamps on it.
    fill(c, Path::polygon({{0, 330}, {800, 330}, {800, 372}, {0, 372}}),
         Paint::vertical(330, 372, Ramp{{0, rgb(56, 66, 86)}, {255, rgb(34, 40, 54)}}));
    fill(c, Path::rect(0, 326, 800, 4), rgb(120, 150, 200));
    // The front ends at y = 452, where the floor begins; move both together.
    fill(c, Path::rect(0, 372, 800, 80), Paint::vertical(372, 452, Ramp{{0, rgb(24, 28, 38)}, {255, rgb(12, 14, 20)}}));
    for (int x = 100; x < 800; x += 200) fill(c, Path::rect(x, 376, 2, 76), rgb(40, 48, 66));
    fill(c, Path::rect(0, 380, 800, 2), rgb(70, 110, 170), 120);
    std::uint32_t s = 77u;
    static const std::uint32_t lamps[] = {rgb(255, 80, 70), rgb(90, 255, 120), rgb(255, 200, 70), rgb(90, 180, 255)};
    for (int x = 20; x < 790; x += 22) {
        // Between x = 200 and 600 about one lamp in three is kept, leaving room for the keyboards.
        // The extra draw happens only there, so changing these limits also changes the colours and
        // rows of the lamps that follow.
        if (x > 200 && x < 600 && next_random(s, 3) != 0) continue;
        const std::uint32_t lamp = lamps[next_random(s, 4)];
        // Rows at 340, 350 or 360; the lowest lamp ends at 366, above the desk's front edge at
        // 372.
        const int y = 340 + next_random(s, 3) * 10;
        fill(c, Path::round_rect(x, y, 12, 6, 2), lamp);
        glow(c, x + 6, y + 3, 16, 10, lamp, 120);
    }
    // Small monitors at both ends, tilted towards the seats.
    for (const int x : {40, 620}) {
        fill(c, Path::polygon({{x, 270}, {x + 140, 270}, {x + 130, 330}, {x + 10, 330}}), rgb(26, 30, 40));
        fill(c, Path::polygon({{x + 8, 276}, {x + 132, 276}, {x + 124, 322}, {x + 16, 322}}),
             Paint::vertical(276, 322, Ramp{{0, rgb(20, 90, 110)}, {255, rgb(10, 40, 60)}}));
        Path trace;
        trace.move(x + 20, 310);
        // The remainder runs from 0 to 18, which keeps the trace between y = 282 and 300, inside
        // the glass. For example, i = 1 gives 29 % 19 = 10 and y = 290, and i = 2 gives 1 and y =
        // 299.
        for (int i = 1; i <= 10; ++i) trace.line(x + 20 + i * 10, 300 - ((i * 29) % 19));
        stroke(c, trace, 1, rgb(120, 255, 220));
        glow(c, x + 70, 300, 110, 50, rgb(60, 200, 230), 80);
    }
    // Keyboards.
    for (const int x : {250, 470}) {
        // Drawn after the lamps, so it covers those beneath it. The near edge is 6 pixels wider on
        // each side for perspective, and the key rows widen with it.
        fill(c, Path::polygon({{x, 340}, {x + 90, 340}, {x + 96, 360}, {x - 6, 360}}), rgb(40, 46, 60));
        for (int k = 0; k < 4; ++k)
            stroke(c, Path().move(x + 2 - k, 344 + k * 4).line(x + 88 + k, 344 + k * 4), 1, rgb(80, 92, 120), 180);
    }
}

}  // namespace

Canvas draw_command_room() {
    Canvas c(800, 540);
    fill_all(c, Paint::vertical(0, 540, Ramp{{0, rgb(10, 14, 26)}, {150, rgb(18, 24, 40)}, {255, rgb(10, 12, 20)}}));
    // Ceiling and its downlights.
    fill(c, Path::rect(0, 0, 800, 26), rgb(6, 8, 14));
    for (int x = 80; x < 800; x += 160) {
        fill(c, Path::ellipse(x, 20, 18, 4), rgb(255, 240, 210));
        light_cone(c, x, 22, 14, 330, 70, rgb(255, 230, 190), 60);
    }
    // The wall of screens: one big map with a frame, two smaller ones aside.
    glow(c, 400, 150, 420, 200, rgb(50, 130, 230), 120);
    // The frame leaves a border of 10 pixels at the sides and 8 above and below the map.
    fill(c, Path::round_rect(110, 32, 580, 226, 6),
         Paint::vertical(32, 258, Ramp{{0, rgb(50, 56, 70)}, {255, rgb(30, 34, 44)}}));
    // The rectangle only clips the map and gives it its background; the coast, clouds and lines
    // have their own coordinates inside weather_map. To move the map, change both.
    weather_map(c, Path::rect(120, 40, 560, 210));
    side_screen(c, 12, 60, rgb(255, 180, 80), 9u);
    // This frame starts at x = 694, 4 pixels right of the big one, matching the gap on the left.
    side_screen(c, 698, 60, rgb(120, 255, 160), 13u);
    fill(c, Path::rect(0, 262, 800, 4), rgb(40, 50, 70));
    // The floor picks up the screens' light.
    fill(c, Path::rect(0, 452, 800, 88), Paint::vertical(452, 540, Ramp{{0, rgb(20, 26, 40)}, {255, rgb(30, 36, 52)}}));
    floor_lines(c, 452, 400, 250, 50, rgb(60, 90, 140), 60);
    soft_fill(c, Path::rect(150, 456, 500, 60), 16,
              Paint::vertical(456, 520, Ramp{{0, rgb(60, 130, 220)}, {255, with_alpha(rgb(60, 130, 220), 0)}}),
              Blend::Screen, 90);
    // Must follow the wall and the floor, because its small monitors stand up in front of the
    // wall.
    console(c);
    glow(c, 400, 330, 400, 40, rgb(80, 150, 255), 60);
    // These two work on the finished picture, so anything drawn after them would miss the
    // darkening and the grain.
    vignette(c, 200);
    grain(c, 3, 4u);
    return c;
}

}  // namespace demo

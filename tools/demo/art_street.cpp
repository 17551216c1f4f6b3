// The street in front of the gate at night: a vending machine glowing in the fog.
#include "tools/demo/art.hpp"
#include "tools/demo/scenery.hpp"

namespace demo {

namespace {

// Paints a foggy night street on an 800 by 540 canvas from the far distance to the foreground.
// draw_vending_street lays down sky, hill, road, gate and fence, then calls street_lamp and
// vending_machine, which paint at fixed positions on the canvas they are given. Each puts its glow
// where it should fall: the lamp's light goes over the finished lamp, the machine's halo behind
// its body. Mist, vignette and grain come last because they act on the finished picture. Random
// choices start from seeds written in the code.
void vending_machine(Canvas& c) {
    // Its light in the fog behind it, then the body, with its side in shadow.
    glow(c, 650, 280, 280, 250, rgb(170, 210, 255), 170);
    // The side panel recedes: its far edge is shorter, from y=162 to 436, against 150 to 440 where
    // it meets the front at x=720.
    fill(c, Path::polygon({{720, 150}, {752, 162}, {752, 436}, {720, 440}}),
         Paint::vertical(150, 440, Ramp{{0, rgb(40, 70, 120)}, {255, rgb(20, 34, 64)}}));
    fill(c, Path::rect(560, 150, 160, 290),
         Paint::linear(560, 0, 720, 0, Ramp{{0, rgb(60, 110, 190)}, {255, rgb(40, 84, 160)}}));
    // The lit sign across the top.
    fill(c, Path::rect(570, 160, 140, 34),
         Paint::vertical(160, 194, Ramp{{0, rgb(255, 255, 255)}, {255, rgb(200, 230, 255)}}));
    fill(c, Path::rect(570, 172, 140, 10), rgb(230, 60, 70), 220);
    // Behind the glass: three rows of sample cans with price buttons.
    fill(c, Path::rect(570, 202, 140, 132),
         Paint::vertical(202, 334, Ramp{{0, rgb(250, 252, 255)}, {255, rgb(210, 226, 245)}}));
    // The number of colours must match the bound of 6 given to next_random below, which is used
    // directly as the index.
    static const std::uint32_t cans[] = {rgb(200, 40, 40), rgb(40, 110, 60), rgb(230, 170, 40),
                                         rgb(120, 70, 40), rgb(40, 90, 180), rgb(150, 50, 120)};
    std::uint32_t s = 31u;
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 6; ++k) {
            // Cans are 16 wide at a step of 22, so the last ends at x=702, inside the glass that
            // ends at 710. Rows start at y=210, 252 and 294, and the lowest buttons end at 330,
            // above the glass edge at 334.
            const int x = 576 + k * 22, y = 210 + row * 42;
            const std::uint32_t col = cans[next_random(s, 6)];
            // The ramp is tied to this can's own x, light on the left and dark on the right, which
            // makes a flat rectangle read as a cylinder.
            fill(c, Path::round_rect(x, y, 16, 26, 3),
                 Paint::linear(
                     x, 0, x + 16, 0,
                     Ramp{{0, mix(col, rgb(255, 255, 255), 90)}, {120, col}, {255, mix(col, rgb(0, 0, 0), 90)}}));
            fill(c, Path::rect(x + 2, y + 10, 12, 5), rgb(255, 255, 255), 170);
            // The fourth can of the middle row, at (642, 252), gets a red button whatever colour
            // it drew.
            const bool sold_out = row == 1 && k == 3;
            fill(c, Path::round_rect(x + 1, y + 30, 14, 6, 2), sold_out ? rgb(230, 40, 40) : rgb(80, 230, 120));
        }
    // A faint slanted reflection. It has to follow the cans to look like glass in front of them.
    fill(c, Path::polygon({{570, 202}, {620, 202}, {590, 334}, {570, 334}}), rgb(255, 255, 255), 40);
    // Coin slot, the change cup and the opening where the cans drop.
    fill(c, Path::rect(680, 344, 20, 34), rgb(30, 40, 60));
    fill(c, Path::rect(688, 350, 4, 12), rgb(200, 200, 210));
    fill(c, Path::rect(684, 366, 12, 8), rgb(60, 70, 90));
    fill(c, Path::round_rect(580, 390, 100, 36, 4), rgb(20, 26, 40));
    fill(c, Path::rect(586, 396, 88, 10), rgb(60, 70, 90));
    fill(c, Path::rect(560, 436, 192, 6), rgb(14, 18, 28));
    // Its light on the ground and in the fog.
    glow(c, 640, 460, 240, 50, rgb(200, 230, 255), 170);
    // Six streaks on the ground, from x=574 to 694. They fade to alpha 0 at y=526, and Screen
    // blending lightens the road without covering it.
    for (int i = 0; i < 6; ++i) {
        const int x = 574 + i * 24;
        soft_fill(c, Path::rect(x, 446, 10, 80), 4,
                  Paint::vertical(446, 526, Ramp{{0, rgb(170, 200, 240)}, {255, with_alpha(rgb(170, 200, 240), 0)}}),
                  Blend::Screen, 70);
    }
}

// The pole is centred on x=130, but the light belongs to the head at x=166. The cone, halo and
// pool on the ground therefore share that x and are painted over the finished lamp.
void street_lamp(Canvas& c) {
    fill(c, Path::rect(126, 110, 8, 330),
         Paint::linear(126, 0, 134, 0, Ramp{{0, rgb(60, 64, 74)}, {255, rgb(24, 26, 32)}}));
    stroke(c, Path().move(130, 112).quad(132, 92, 160, 92), 6, rgb(40, 44, 52));
    fill(c, Path::polygon({{150, 88}, {182, 88}, {176, 100}, {156, 100}}), rgb(40, 44, 52));
    fill(c, Path::ellipse(166, 100, 10, 3), rgb(255, 220, 160));
    light_cone(c, 166, 100, 10, 440, 110, rgb(255, 190, 120), 140);
    glow(c, 166, 100, 70, 50, rgb(255, 200, 140), 200);
    glow(c, 166, 450, 150, 30, rgb(255, 180, 110), 120);
}

}  // namespace

Canvas draw_vending_street() {
    Canvas c(800, 540);
    // The sky ramp ends at the horizon, y=300; what lies below is covered by the ground.
    fill_all(c, Paint::vertical(0, 300, Ramp{{0, rgb(8, 10, 30)}, {180, rgb(30, 34, 66)}, {255, rgb(64, 62, 90)}}));
    starfield(c, 0, 0, 800, 160, 50, 17u, 170);
    // The observatory's hill far behind, with the dome and a red warning light.
    fill(c,
         Path()
             .move(0, 270)
             .cubic(120, 220, 260, 210, 380, 240)
             .cubic(460, 260, 560, 250, 800, 270)
             .line(800, 310)
             .line(0, 310),
         rgb(30, 32, 58));
    // The arc from half a turn to a full one is the upper half of the ellipse, the dome. The two
    // lines carry it down to y=232, behind the drum that starts at 228, so no seam shows.
    fill(c, Path().arc(300, 222, 26, 22, kTurn / 2, kTurn).line(326, 232).line(274, 232), rgb(36, 38, 66));
    fill(c, Path::rect(270, 228, 60, 14), rgb(36, 38, 66));
    fill(c, Path::rect(340, 180, 2, 50), rgb(36, 38, 66));
    fill(c, Path::ellipse(341, 180, 2, 2), rgb(255, 60, 50));
    glow(c, 341, 180, 14, 14, rgb(255, 60, 50), 200);
    mist(c, 0, 800, 270, 40, rgb(110, 110, 150), 120);
    // Road and pavement in perspective.
    fill(c, Path::rect(0, 300, 800, 240),
         Paint::vertical(300, 540, Ramp{{0, rgb(36, 38, 54)}, {255, rgb(22, 22, 30)}}));
    // The road narrows from the full 800 at the bottom to 140 at the horizon, centred on x=400.
    // The two pale edge strokes below use the same corners.
    fill(c, Path::polygon({{0, 540}, {330, 300}, {470, 300}, {800, 540}}),
         Paint::vertical(300, 540, Ramp{{0, rgb(30, 32, 46)}, {255, rgb(16, 16, 22)}}));
    for (int k = 0; k < 6; ++k) {
        // The square makes the dashes spread as they come nearer: y0 is 310, 317, 338, 373, 422
        // and 485. Length and width grow too, so for k=5 the dash runs from 485 to 504 and is 12
        // to 14 wide.
        const int y0 = 310 + k * k * 7, y1 = y0 + 4 + k * 3;
        const int w0 = 1 + k, w1 = 2 + k;
        fill(c, Path::polygon({{400 - w0, y0}, {400 + w0, y0}, {400 + w1, y1}, {400 - w1, y1}}), rgb(200, 190, 150),
             140);
    }
    stroke(c, Path().move(330, 300).line(0, 540), 2, rgb(90, 90, 110), 160);
    stroke(c, Path().move(470, 300).line(800, 540), 2, rgb(90, 90, 110), 160);
    // The gate's stone pillar and the fence running away from it.
    fill(c, Path::rect(0, 150, 70, 300),
         Paint::linear(0, 0, 70, 0, Ramp{{0, rgb(60, 60, 70)}, {255, rgb(90, 88, 96)}}));
    fill(c, Path::rect(-4, 140, 80, 14), rgb(100, 98, 108));
    for (int k = 0; k < 8; ++k) {
        // Posts crowd together with distance: x goes 80, 105, 128 and on to 213, with gaps
        // shrinking from 25 to 13. Their height falls from 170 to 37. The formula peaks at k=13,
        // so a much longer fence would fold back on itself.
        const int x = 80 + k * 26 - k * k;
        const int top = 250 + k * 5, bottom = 420 - k * 14;
        fill(c, Path::rect(x, top, 3, bottom - top), rgb(40, 42, 56));
    }
    stroke(c, Path().move(70, 262).line(270, 300), 2, rgb(40, 42, 56));
    stroke(c, Path().move(70, 330).line(270, 322), 2, rgb(40, 42, 56));
    street_lamp(c);
    // A bench beside the machine.
    fill(c, Path::rect(470, 394, 80, 8), rgb(120, 84, 60));
    fill(c, Path::rect(470, 374, 80, 8), rgb(110, 78, 56));
    for (const int x : {476, 540}) fill(c, Path::rect(x, 400, 4, 36), rgb(40, 40, 48));
    // Painted after the bench so that the machine's halo also lights the bench.
    vending_machine(c);
    // From here on the effects cover the whole scene, so new objects belong above this line.
    mist(c, 0, 800, 380, 50, rgb(90, 100, 140), 70);
    vignette(c, 190);
    grain(c, 3, 5u);
    return c;
}

}  // namespace demo

// The observatory's gate at sunset, the evening after the long night.
#include "tools/demo/art.hpp"
#include "tools/demo/scenery.hpp"
#include "tools/demo/typeset.hpp"

namespace demo {

namespace {

void cloud(Canvas& c, int cx, int cy, int rx, int ry) {
    fill(c, Path::ellipse(cx, cy, rx, ry),
         Paint::vertical(cy - ry, cy + ry,
                         Ramp{{0, rgb(150, 100, 150)}, {170, rgb(240, 150, 130)}, {255, rgb(255, 210, 150)}}),
         Blend::Over, 220);
}

void pillar(Canvas& c, int x, int w, bool sign) {
    fill(c, Path::rect(x, 190, w, 290),
         Paint::linear(x, 0, x + w, 0, Ramp{{0, rgb(230, 150, 110)}, {70, rgb(110, 86, 90)}, {255, rgb(70, 56, 70)}}));
    fill(c, Path::rect(x - 8, 178, w + 16, 16),
         Paint::vertical(178, 194, Ramp{{0, rgb(240, 170, 120)}, {255, rgb(90, 70, 80)}}));
    for (int y = 230; y < 480; y += 40) fill(c, Path::rect(x, y, w, 2), rgb(40, 30, 40), 100);
    if (!sign) return;
    // The name board, written top to bottom.
    fill(c, Path::rect(x + 10, 210, w - 20, 176),
         Paint::vertical(210, 386, Ramp{{0, rgb(230, 210, 170)}, {255, rgb(190, 160, 120)}}));
    outline(c, Path::rect(x + 10, 210, w - 20, 176), 2, rgb(70, 50, 40));
    const char* name[] = {"霧", "ヶ", "丘", "観", "測", "所"};
    for (int i = 0; i < 6; ++i) {
        const int size = 24;
        const int cw = text_width(name[i], size, true);
        fill(c, cover_text(name[i], x + w / 2 - cw / 2, 218 + i * 27, size, true, c.w, c.h),
             Paint::solid(rgb(40, 30, 30)));
    }
}

}  // namespace

Canvas draw_gate_sunset() {
    Canvas c(800, 540);
    fill_all(c, Paint::vertical(0, 320,
                                Ramp{{0, rgb(50, 50, 120)},
                                     {110, rgb(150, 90, 150)},
                                     {190, rgb(240, 140, 120)},
                                     {255, rgb(255, 196, 120)}}));
    // The sun going down behind the hill, and its glow.
    glow(c, 230, 250, 420, 260, rgb(255, 170, 100), 200);
    fill(c, Path::ellipse(230, 250, 34, 34),
         Paint::radial(230, 250, 34, 34, Ramp{{0, rgb(255, 250, 220)}, {255, rgb(255, 210, 140)}}));
    cloud(c, 200, 120, 140, 12);
    cloud(c, 120, 150, 90, 8);
    cloud(c, 620, 90, 160, 10);
    cloud(c, 700, 160, 110, 9);
    cloud(c, 420, 200, 120, 7);
    // The balloon that went up this morning, a speck high up.
    fill(c, Path::ellipse(310, 70, 4, 5), rgb(255, 245, 230));
    stroke(c, Path().move(310, 75).line(310, 84), 1, rgb(255, 240, 220), 160);
    for (const int x : {240, 262, 630})
        stroke(c, Path().move(x, 110).quad(x + 5, 105, x + 10, 110).quad(x + 15, 105, x + 20, 110), 2, rgb(60, 40, 70));
    // Hills, far and near, and the observatory on the near one.
    fill(c,
         Path()
             .move(0, 280)
             .cubic(150, 240, 300, 250, 420, 270)
             .cubic(520, 286, 640, 270, 800, 250)
             .line(800, 330)
             .line(0, 330),
         rgb(130, 90, 130));
    fill(c,
         Path()
             .move(0, 320)
             .cubic(200, 280, 420, 300, 560, 296)
             .cubic(660, 292, 740, 286, 800, 290)
             .line(800, 360)
             .line(0, 360),
         rgb(90, 60, 100));
    const std::uint32_t building = rgb(70, 46, 80);
    fill(c, Path::rect(520, 240, 140, 58), building);
    fill(c, Path().arc(570, 240, 32, 28, kTurn / 2, kTurn), building);
    fill(c, Path::rect(636, 190, 3, 52), building);
    stroke(c, Path().move(618, 206).line(656, 206), 2, building);
    // The dome catches the last light on its sunward side.
    stroke(c, Path().arc(570, 240, 31, 27, kTurn / 2, kTurn / 2 + kTurn / 6), 3, rgb(255, 190, 140), 160);
    for (int k = 0; k < 4; ++k) fill(c, Path::rect(532 + k * 32, 262, 12, 10), rgb(255, 220, 150), 200);
    // The path to the gate and the low walls either side.
    fill(c, Path::rect(0, 340, 800, 200),
         Paint::vertical(340, 540, Ramp{{0, rgb(120, 80, 90)}, {255, rgb(60, 40, 56)}}));
    fill(c, Path::polygon({{300, 340}, {500, 340}, {760, 540}, {40, 540}}),
         Paint::vertical(340, 540, Ramp{{0, rgb(220, 160, 130)}, {255, rgb(150, 100, 100)}}));
    fill(c, Path::polygon({{0, 360}, {300, 330}, {300, 350}, {0, 420}}), rgb(90, 64, 80));
    fill(c, Path::polygon({{800, 360}, {500, 330}, {500, 350}, {800, 420}}), rgb(110, 76, 86));
    // Paving joints, closer together in the distance.
    Path joints;
    for (int k = 1; k < 9; ++k) {
        const int y = 340 + 200 * k * k / 81;
        const int half = 100 + (y - 340) * 260 / 200;
        joints.move(400 - half, y).line(400 + half, y);
    }
    stroke(c, joints, 1, rgb(120, 70, 80), 90);
    // Bushes along the walls, dark against the sky.
    for (const int x : {180, 236, 560, 620}) {
        const int r = x < 400 ? 34 : 30;
        fill(c, Path::ellipse(x, 330, r, r * 3 / 4),
             Paint::vertical(300, 356, Ramp{{0, rgb(90, 70, 90)}, {255, rgb(50, 36, 60)}}));
    }
    // Long shadows falling towards us from the gate.
    fill(c, Path::polygon({{40, 470}, {130, 470}, {330, 540}, {200, 540}}), rgb(40, 20, 50), 110);
    fill(c, Path::polygon({{680, 470}, {770, 470}, {800, 490}, {800, 540}}), rgb(40, 20, 50), 110);
    pillar(c, 40, 90, true);
    pillar(c, 680, 90, false);
    glow(c, 230, 300, 600, 200, rgb(255, 160, 100), 60);
    vignette(c, 150);
    grain(c, 3, 6u);
    return c;
}

}  // namespace demo

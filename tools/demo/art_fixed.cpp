// The screen furniture: banner, command buttons, message panel, shadow.
#include "scenario/data_folder.hpp"
#include "tools/demo/art.hpp"
#include "tools/demo/typeset.hpp"

namespace demo {

namespace {

// Draws the banner, the three command buttons, the message panel and two plain pictures, each on a
// canvas of its own. Canvas sizes come from the scenario constants, but the shapes inside use
// literal pixels, so a changed constant needs its drawing adjusted too. Lettering is built from
// one coverage mask used several times: first widened and blurred for a halo, then plain for the
// face. The stars come from a small number sequence started by the seed, so the same seed gives
// the same sky.
void stars(Canvas& c, int count, int y_limit, std::uint32_t seed) {
    std::uint32_t s = seed;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The low bits of such
        // a sequence repeat quickly, so the draws below shift them away.
        s = s * 1664525u + 1013904223u;
        const int x = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(c.w));
        s = s * 1664525u + 1013904223u;
        // The limit must be above zero, since it is a divisor; y then runs from 0 to one less than
        // it.
        const int y = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(y_limit));
        s = s * 1664525u + 1013904223u;
        const int bright = 90 + static_cast<int>((s >> 8) % 150u);
        // Higher bits of the same value choose the size, without another step: about one star in
        // seven gets radius 2.
        const int r = (s >> 20) % 7u == 0 ? 2 : 1;
        fill(c, Path::ellipse(x, y, r, r), rgb(220, 230, 255), bright);
    }
}

// Text with a soft glow behind it.
void glowing_text(Canvas& c, const std::string& text, int x, int y, int height, const Paint& face, std::uint32_t glow,
                  int glow_radius) {
    // One mask serves all three layers, so halo, rim and face line up.
    const Plane t = cover_text(text, x, y, height, true, c.w, c.h);
    fill(c, blur(dilate(t, 1, c.w, c.h), glow_radius, c.w, c.h), Paint::solid(glow), Blend::Screen);
    // The dark rim, one step wider than the letters, separates them from the bright halo. It must
    // come before the face, or it would cover it.
    fill(c, dilate(t, 1, c.w, c.h), Paint::solid(rgb(10, 14, 30)), Blend::Over, 200);
    fill(c, t, face);
}

}  // namespace

Canvas draw_black() { return Canvas(scenario::kBlack.width, scenario::kBlack.height, rgb(0, 0, 0)); }

Canvas draw_top() {
    Canvas c(scenario::kTop.width, scenario::kTop.height);
    fill_all(c, Paint::vertical(0, 60, Ramp{{0, rgb(8, 12, 34)}, {150, rgb(22, 30, 70)}, {255, rgb(40, 46, 92)}}));
    // A dawn glow rising at the right, where the subtitle sits.
    fill_all(c, Paint::radial(640, 70, 380, 70, Ramp{{0, rgb(150, 90, 120)}, {255, with_alpha(rgb(150, 90, 120), 0)}}),
             Blend::Screen, 150);
    // Centres stay at y = 55 or above. A large star there would reach y = 57, so the stars come
    // before the gold rule, which covers the overlap.
    stars(c, 70, 56, 7u);
    // Gold rule along the bottom edge.
    fill(c, Path::rect(0, 56, 800, 2),
         Paint::linear(0, 0, 800, 0, Ramp{{0, rgb(90, 70, 30)}, {128, rgb(240, 200, 110)}, {255, rgb(90, 70, 30)}}));
    fill(c, Path::rect(0, 58, 800, 2), rgb(12, 14, 30));
    // A little balloon beside the title.
    fill(c, Path::ellipse(34, 24, 13, 15),
         Paint::radial(29, 18, 18, 20, Ramp{{0, rgb(255, 250, 235)}, {255, rgb(220, 170, 90)}}));
    stroke(c, Path().move(34, 39).quad(31, 45, 35, 52), 1, rgb(200, 190, 170));
    // Drawn after the cord, which runs on to y = 52, so the basket hides its lower end.
    fill(c, Path::rect(31, 49, 7, 5), rgb(210, 200, 180));
    glowing_text(
        c, "Quorvale", 58, 6, 40,
        Paint::vertical(12, 44, Ramp{{0, rgb(255, 255, 255)}, {140, rgb(255, 236, 190)}, {255, rgb(230, 180, 100)}}),
        rgb(120, 140, 255), 3);
    const std::string sub = "霧ヶ丘観測所の長い夜";
    // Measured first because the subtitle is aligned to the right: it ends at x = 780 and a longer
    // text grows to the left. Size and flag must match the drawing call.
    const int w = text_width(sub, 20, true);
    glowing_text(c, sub, 780 - w, 22, 20, Paint::solid(rgb(236, 232, 255)), rgb(200, 120, 170), 2);
    grain(c, 2, 11u);
    return c;
}

// Look is the default for colour and caption, while the icon's last branch is Move. A new command
// therefore needs its own branch in both places.
Canvas draw_button(Command command) {
    Canvas c(scenario::kLook.width, scenario::kLook.height, rgb(14, 16, 28));
    std::uint32_t accent = rgb(90, 200, 220);
    std::string caption = "見る";
    if (command == Command::Talk) {
        accent = rgb(240, 180, 90);
        caption = "話す";
    } else if (command == Command::Move) {
        accent = rgb(130, 210, 120);
        caption = "移動";
    }
    const Path plate = Path::round_rect(3, 3, 144, 54, 12);
    // One pixel larger than the plate all round and drawn first, so only a thin rim of it remains
    // visible.
    fill(c, Path::round_rect(2, 2, 146, 56, 13), mix(accent, rgb(20, 20, 30), 120));
    fill(c, plate, Paint::vertical(3, 57, Ramp{{0, rgb(48, 58, 100)}, {120, rgb(26, 32, 66)}, {255, rgb(14, 18, 40)}}));
    // Gloss on the upper half.
    fill(c, intersect(cover(plate, 150, 60), cover(Path::ellipse(75, 2, 96, 26), 150, 60)),
         Paint::vertical(3, 30,
                         Ramp{{0, with_alpha(rgb(255, 255, 255), 90)}, {255, with_alpha(rgb(255, 255, 255), 10)}}));
    outline(c, Path::round_rect(4, 4, 142, 52, 11), 1, mix(accent, rgb(255, 255, 255), 60), 170);
    // The icon in a round badge.
    fill(c, Path::ellipse(32, 30, 18, 18),
         Paint::radial(27, 24, 24, 24,
                       Ramp{{0, mix(accent, rgb(255, 255, 255), 90)}, {255, mix(accent, rgb(0, 0, 0), 90)}}));
    const std::uint32_t ink = rgb(18, 22, 44);
    if (command == Command::Look) {
        // Each lid passes halfway between its corners and its control point, so the eye spans y =
        // 23 to 37 and the iris, from 24 to 36, just fits.
        fill(c, Path().move(18, 30).quad(32, 16, 46, 30).quad(32, 44, 18, 30), rgb(245, 250, 255));
        fill(c, Path::ellipse(32, 30, 6, 6), ink);
        fill(c, Path::ellipse(34, 28, 2, 2), rgb(255, 255, 255));
    } else if (command == Command::Talk) {
        fill(c, Path::round_rect(19, 19, 27, 18, 7), rgb(255, 250, 240));
        // The tail starts at y = 35, inside the bubble that ends at 37, so no gap shows between
        // them.
        fill(c, Path::polygon({{24, 35}, {31, 35}, {22, 43}}), rgb(255, 250, 240));
        for (int i = 0; i < 3; ++i) fill(c, Path::ellipse(25 + i * 7, 28, 2, 2), ink);
    } else {
        fill(c, Path::polygon({{19, 26}, {33, 26}, {33, 18}, {46, 30}, {33, 42}, {33, 34}, {19, 34}}),
             rgb(250, 255, 245));
    }
    const int th = 28;
    const int w = text_width(caption, th, true);
    // Centres the caption in the 86 pixels right of the badge: a width of 56 gives x = 58 + 15 =
    // 73. Integer division makes y = 30 - 16 = 14.
    const int x = 58 + (86 - w) / 2, y = 30 - th * 6 / 10;
    const Plane t = cover_text(caption, x, y, th, true, c.w, c.h);
    fill(c, blur(dilate(t, 1, c.w, c.h), 1, c.w, c.h), Paint::solid(rgb(0, 0, 10)), Blend::Over, 220);
    fill(c, t, Paint::vertical(y, y + th, Ramp{{0, rgb(255, 255, 255)}, {255, mix(accent, rgb(255, 255, 255), 150)}}));
    return c;
}

Canvas draw_panel() {
    // Drawn half-transparent over the scene: dark enough for white text, and
    // no pixel pure black, so that no draw treats any of it as see-through.
    Canvas c(scenario::kPanel.width, scenario::kPanel.height);
    fill_all(c, Paint::vertical(0, 90, Ramp{{0, rgb(34, 46, 104)}, {255, rgb(10, 14, 46)}}));
    for (int y = 4; y < 86; y += 3) fill(c, Path::rect(4, y, 658, 1), rgb(60, 80, 150), 40);
    outline(c, Path::rect(2, 2, 661, 85), 2, rgb(170, 196, 255));
    // Its corners lie at x = 6 and 659 and y = 6 and 83, where the four studs below are centred;
    // change them together.
    outline(c, Path::rect(6, 6, 653, 77), 1, rgb(90, 116, 200));
    for (const int x : {6, 659})
        for (const int y : {6, 83}) fill(c, Path::ellipse(x, y, 4, 4), rgb(230, 210, 140));
    return c;
}

Canvas draw_shadow() { return Canvas(scenario::kShadow.width, scenario::kShadow.height, rgb(30, 30, 38)); }

}  // namespace demo

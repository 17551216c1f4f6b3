// Sakaki: the night controller, fifties, grey crew cut, headset, navy jacket.
#include "tools/demo/people.hpp"

namespace demo {

namespace {

// Paints an older man in uniform on a transparent canvas, centred on x=130, and returns it by
// value. body goes first and head second, each working from the rearmost layer to the front, so
// the order of calls is what puts the collar over the tie and the headset over the hair. The mood
// reaches head alone, where it alters the eyes, the mouth and the height of the brows. No state
// outlives a call.
constexpr std::uint32_t kSkin = rgb(240, 200, 168);
constexpr std::uint32_t kSkinShade = rgb(214, 160, 132);
constexpr std::uint32_t kGrey = rgb(150, 150, 156);

void body(Canvas& c) {
    // The left shoulder curve, from (96, 182) to (20, 250), is walked backwards by the strip of
    // screen light further down. If one is moved, the other must follow, or the light leaves the
    // edge of the jacket.
    const Path jacket = Path()
                            .move(96, 182)
                            .cubic(56, 188, 28, 200, 20, 250)
                            .line(8, 480)
                            .line(252, 480)
                            .line(240, 250)
                            .cubic(232, 200, 204, 188, 164, 182)
                            .line(130, 200);
    part(c, jacket,
         Paint::linear(20, 190, 240, 480, Ramp{{0, rgb(70, 90, 138)}, {140, rgb(44, 58, 96)}, {255, rgb(28, 36, 64)}}));
    tone(c, jacket, Path::polygon({{20, 250}, {60, 236}, {66, 480}, {8, 480}}), Paint::solid(rgb(30, 40, 70)), 170);
    // The right side is shaded darker and stronger than the left, 200 against 170, in keeping with
    // light that comes from the left.
    tone(c, jacket, Path::polygon({{240, 250}, {200, 236}, {196, 480}, {252, 480}}), Paint::solid(rgb(24, 32, 58)),
         200);
    // Light from the screens along the left shoulder.
    tone(c, jacket,
         Path()
             .move(20, 250)
             .cubic(28, 200, 56, 188, 96, 182)
             .line(96, 192)
             .cubic(62, 198, 40, 210, 34, 256)
             .line(26, 480)
             .line(18, 480),
         Paint::solid(rgb(120, 170, 230)), 150);
    stroke(c, Path().move(60, 250).quad(66, 360, 60, 480), 2, rgb(20, 26, 50), 200);
    stroke(c, Path().move(200, 250).quad(194, 360, 200, 480), 2, rgb(20, 26, 50), 200);
    // Shirt, tie and collar.
    part(c, Path::polygon({{104, 186}, {156, 186}, {148, 300}, {112, 300}}), Paint::solid(rgb(236, 238, 240)), 2);
    part(c, Path::polygon({{124, 204}, {136, 204}, {140, 212}, {136, 290}, {130, 300}, {124, 290}, {120, 212}}),
         Paint::vertical(204, 300, Ramp{{0, rgb(180, 50, 46)}, {255, rgb(120, 28, 30)}}), 2);
    // Five stripes, at y=222, 238, 254, 270 and 286, each climbing 6 units from left to right. The
    // limit of 296 stops them before the tie's tip at 300.
    for (int y = 222; y < 296; y += 16) stroke(c, Path().move(122, y + 6).line(138, y), 2, rgb(220, 170, 80), 160);
    part(c, Path::polygon({{104, 184}, {130, 206}, {118, 214}, {96, 192}}), Paint::solid(rgb(250, 250, 252)), 2);
    // The two collar flaps meet at (130, 206). They come after the tie so that they lie over the
    // upper corners of its knot.
    part(c, Path::polygon({{156, 184}, {130, 206}, {142, 214}, {164, 192}}), Paint::solid(rgb(240, 240, 244)), 2);
    // Lapels and the shoulder patch.
    part(c, Path::polygon({{100, 190}, {78, 202}, {106, 300}, {114, 300}}), Paint::solid(rgb(54, 70, 112)), 2);
    // The same lapel mirrored about x=130, where 78 becomes 182, in a darker blue for the side
    // away from the light.
    part(c, Path::polygon({{160, 190}, {182, 202}, {154, 300}, {146, 300}}), Paint::solid(rgb(40, 52, 90)), 2);
    part(c, Path::round_rect(196, 228, 30, 34, 6),
         Paint::vertical(228, 262, Ramp{{0, rgb(240, 200, 90)}, {255, rgb(190, 140, 50)}}), 2);
    fill(c, Path::ellipse(211, 244, 8, 8), rgb(40, 60, 110));
    fill(c, Path::ellipse(211, 242, 3, 3), rgb(250, 250, 250));
    // Three buttons, at y=330, 380 and 430, set left of centre at x=116.
    for (int y = 330; y < 480; y += 50) part(c, Path::ellipse(116, y, 4, 4), Paint::solid(rgb(210, 190, 120)), 1);
    // Neck.
    const Path neck = Path::polygon({{112, 150}, {148, 150}, {150, 192}, {130, 204}, {110, 192}});
    part(c, neck, Paint::solid(kSkin), 2);
    tone(c, neck, Path::ellipse(130, 160, 34, 24), Paint::solid(kSkinShade));
}

void head(Canvas& c, Mood mood) {
    // A quarter turn, with -q pointing straight up. The headset band spans 95/100 of a quarter to
    // each side, about 85 degrees, so its ends come down close to y=95, just above the ear cup
    // that starts at 98.
    const int q = kTurn / 4;
    // Ears come before the face. The left one spans x 71 to 89 and the face's edge passes near 82
    // at that height, so about 11 units stick out.
    part(c, Path::ellipse(80, 114, 9, 14), Paint::solid(kSkin), 2);
    part(c, Path::ellipse(180, 114, 9, 14), Paint::solid(kSkin), 2);
    const Path face = Path()
                          .move(80, 90)
                          .line(84, 132)
                          .cubic(92, 156, 112, 170, 130, 170)
                          .cubic(148, 170, 168, 156, 176, 132)
                          .line(180, 90)
                          .cubic(180, 40, 80, 40, 80, 90);
    part(c, face,
         Paint::radial(118, 100, 90, 90, Ramp{{0, rgb(248, 214, 186)}, {200, kSkin}, {255, rgb(226, 180, 150)}}));
    // Shades the right half of the face. The ramp runs sideways from x=140 to 184 and keeps one
    // colour while its alpha rises from 0, so the shadow has no visible starting edge; x=162 is
    // the halfway point.
    tone(c, face, Path::rect(130, 40, 60, 140),
         Paint::linear(140, 0, 184, 0, Ramp{{0, with_alpha(kSkinShade, 0)}, {255, kSkinShade}}), 150);
    // Grey crew cut with a receding line, and sideburns.
    const Path hair = Path()
                          .move(78, 104)
                          .cubic(66, 44, 104, 26, 130, 26)
                          .cubic(156, 26, 194, 44, 182, 104)
                          .line(176, 100)
                          .line(174, 74)
                          .cubic(160, 66, 150, 72, 140, 64)
                          .cubic(126, 70, 110, 62, 98, 70)
                          .line(86, 76)
                          .line(84, 100);
    part(c, hair,
         Paint::radial(120, 50, 90, 70, Ramp{{0, rgb(200, 200, 206)}, {200, kGrey}, {255, rgb(110, 110, 118)}}));
    // Twelve short hairs, from x=92 to 169. Because the step of 7 leaves 1 when divided by 3,
    // their tops cycle through y=46, 40 and 43, which gives a ragged look without random numbers.
    for (int x = 92; x < 172; x += 7)
        stroke(c, Path().move(x, 40 + (x % 3) * 3).line(x + 3, 60), 1, rgb(110, 110, 118), 120);
    // Eyes: narrower than a young face, under heavy brows.
    const EyeStyle eyes{10, 8, rgb(80, 60, 40), mood == Mood::Happy, false};
    eye(c, 108, 112, eyes, true);
    eye(c, 152, 112, eyes, false);
    const std::uint32_t brow_color = rgb(100, 96, 100);
    // Subtracted from y, so Happy raises the brows by 4, the inner ends from 98 to 94. Other moods
    // leave them in place.
    const int lift = mood == Mood::Happy ? 4 : 0;
    brow(c, 122, 98 - lift, 94, 96 - lift, 3, 6, brow_color);
    brow(c, 138, 98 - lift, 166, 96 - lift, 3, 6, brow_color);
    // Crow's feet.
    stroke(c, Path().move(88, 114).line(82, 112), 1, kSkinShade);
    stroke(c, Path().move(88, 119).line(82, 121), 1, kSkinShade);
    stroke(c, Path().move(172, 114).line(178, 112), 1, kSkinShade);
    stroke(c, Path().move(172, 119).line(178, 121), 1, kSkinShade);
    // Nose and moustache.
    stroke(c, Path().move(132, 112).quad(136, 130, 128, 136), 2, kSkinShade);
    mouth(c, 130, 152, mood, mood == Mood::Happy ? 12 : 9);
    // The moustache follows the mouth so that it covers whatever part of it reaches above the lip.
    part(c,
         Path()
             .move(130, 140)
             .cubic(118, 136, 106, 140, 104, 148)
             .cubic(114, 146, 124, 146, 130, 144)
             .cubic(136, 146, 146, 146, 156, 148)
             .cubic(154, 140, 142, 136, 130, 140),
         Paint::solid(rgb(140, 140, 146)), 2);
    // The headset: a band over the head, a cup on the left ear and a microphone.
    stroke(c, Path().arc(130, 100, 56, 70, -q - q * 95 / 100, -q + q * 95 / 100), 5, rgb(40, 40, 48));
    // Drawn after the ear and the sideburn so that the cup hides them.
    part(c, Path::round_rect(68, 98, 18, 32, 7),
         Paint::vertical(98, 130, Ramp{{0, rgb(90, 90, 100)}, {255, rgb(40, 40, 48)}}), 2);
    // The boom starts at (78, 128), inside the cup whose lower edge is at 130, so no gap shows.
    // The microphone is painted next and covers its far end.
    stroke(c, Path().move(78, 128).quad(86, 160, 110, 156), 3, rgb(40, 40, 48));
    part(c, Path::ellipse(112, 155, 5, 4), Paint::solid(rgb(60, 60, 70)), 1);
    fill(c, Path::ellipse(76, 106, 2, 2), rgb(120, 255, 140));
}

}  // namespace

// The transparent start lets the figure be placed over any scene. The head follows the body since
// the jaw, down to y=170, overlaps the neck, which begins at 150.
Canvas draw_sakaki(Mood mood) {
    Canvas c(kFigureW, kFigureH, with_alpha(rgb(0, 0, 0), 0));
    body(c);
    head(c, mood);
    return c;
}

}  // namespace demo

// Minato: a young researcher in a white lab coat, short chestnut bob.
#include "tools/demo/people.hpp"

namespace demo {

namespace {

// Paints a figure centred on x=130 onto a transparent canvas and returns it by value. The picture
// builds up from back to front: body lays down coat, jumper and neck, then head adds back hair,
// ears, face, features and fringe over them, so moving a call changes what hides what. Nothing is
// kept between calls. The mood goes to head alone, where it decides the eyes, mouth, brows and a
// drop of sweat. Coordinates are canvas units with y growing downwards.
constexpr std::uint32_t kSkin = rgb(255, 226, 206);
constexpr std::uint32_t kSkinShade = rgb(238, 184, 170);
constexpr std::uint32_t kHair = rgb(104, 60, 44);

// The centre and radii are canvas positions, not relative to a shape, so the back hair, fringe and
// side locks share one continuous highlight around (118, 60).
Paint hair_paint() {
    return Paint::radial(118, 60, 110, 130, Ramp{{0, rgb(168, 104, 72)}, {150, kHair}, {255, rgb(64, 34, 30)}});
}

// Layers run coat, shading, jumper, lapels, pocket and badge, neck. The coat has to come before
// the jumper, which is painted over its middle to make it look open.
void body(Canvas& c) {
    // The coat, open over a teal jumper.
    const Path coat = Path()
                          .move(100, 184)
                          .cubic(70, 192, 46, 204, 40, 250)
                          .line(26, 480)
                          .line(234, 480)
                          .line(220, 250)
                          .cubic(214, 204, 190, 192, 160, 184)
                          .line(130, 196);
    part(c, coat,
         Paint::linear(40, 200, 220, 480,
                       Ramp{{0, rgb(250, 252, 255)}, {180, rgb(226, 232, 244)}, {255, rgb(196, 204, 226)}}));
    // Folds and the shade of the arms against the chest.
    tone(c, coat, Path::polygon({{40, 250}, {70, 240}, {78, 480}, {26, 480}}), Paint::solid(rgb(200, 208, 230)), 200);
    // The shade reuses the coat's outline points (220, 250) and (234, 480) so that it reaches the
    // silhouette. It is darker and stronger than the other arm's, 220 against 200, which puts the
    // light on the left.
    tone(c, coat, Path::polygon({{220, 250}, {190, 240}, {184, 480}, {234, 480}}), Paint::solid(rgb(186, 196, 222)),
         220);
    stroke(c, Path().move(72, 250).quad(80, 360, 74, 480), 2, rgb(150, 160, 190), 200);
    stroke(c, Path().move(190, 250).quad(182, 360, 188, 480), 2, rgb(150, 160, 190), 200);
    const Path jumper = Path().move(108, 190).line(152, 190).line(146, 480).line(114, 480);
    part(c, jumper, Paint::vertical(190, 480, Ramp{{0, rgb(70, 170, 176)}, {255, rgb(34, 104, 116)}}), 2);
    // Knit rows: y runs from 240 to 470, which gives 24 lines. They span x 116 to 144, just inside
    // the jumper, whose sides narrow to 114 and 146 at the hem.
    for (int y = 240; y < 480; y += 10) stroke(c, Path().move(116, y).line(144, y), 1, rgb(30, 90, 100), 90);
    // Lapels.
    part(c, Path::polygon({{108, 188}, {86, 200}, {98, 250}, {114, 300}, {116, 230}}), Paint::solid(rgb(236, 240, 250)),
         2);
    // This mirrors the other lapel about x=130: x becomes 260 - x, so 86 turns into 174. Being
    // drawn after the jumper, the lapels overlap its sides.
    part(c, Path::polygon({{152, 188}, {174, 200}, {162, 250}, {146, 300}, {144, 230}}),
         Paint::solid(rgb(222, 228, 244)), 2);
    // A breast pocket with two pens, and the name badge on its clip.
    part(c, Path::rect(160, 300, 40, 34), Paint::solid(rgb(232, 236, 248)), 2);
    // Both pens end at y=306, 6 below the pocket's top edge at 300, and stand 14 and 16 above it.
    fill(c, Path::rect(166, 286, 5, 20), rgb(220, 60, 60));
    fill(c, Path::rect(175, 284, 5, 22), rgb(50, 80, 170));
    part(c, Path::round_rect(70, 300, 34, 24, 3),
         Paint::vertical(300, 324, Ramp{{0, rgb(255, 255, 255)}, {255, rgb(220, 226, 236)}}), 2);
    fill(c, Path::rect(74, 304, 10, 12), rgb(120, 160, 200));
    fill(c, Path::rect(87, 306, 14, 2), rgb(120, 120, 140));
    fill(c, Path::rect(87, 312, 12, 2), rgb(120, 120, 140));
    // Neck.
    const Path neck = Path::polygon({{116, 148}, {144, 148}, {146, 196}, {130, 206}, {114, 196}});
    part(c, neck, Paint::solid(kSkin), 2);
    // Shadow under the chin. head later paints the face down to y=164, so it is the part below the
    // jaw that stays visible.
    tone(c, neck, Path::ellipse(130, 160, 30, 24), Paint::solid(kSkinShade));
}

void head(Canvas& c, Mood mood) {
    // A quarter turn; -q points straight up. The shine band runs 7/10 of a quarter, 63 degrees, to
    // each side of that, out along a larger ellipse and back along a smaller one. The product is
    // taken before the division because 7 / 10 alone would be 0 in integers.
    const int q = kTurn / 4;
    // Hair behind the head: a bob that curls in at the jaw.
    part(c,
         Path()
             .move(72, 120)
             .cubic(60, 40, 110, 20, 130, 22)
             .cubic(150, 20, 200, 40, 188, 120)
             .cubic(196, 150, 198, 172, 184, 182)
             .cubic(174, 170, 170, 150, 168, 140)
             .line(92, 140)
             .cubic(90, 150, 86, 170, 76, 182)
             .cubic(62, 172, 64, 150, 72, 120),
         hair_paint());
    // The ears go on before the face, which then hides their inner edges.
    part(c, Path::ellipse(84, 116, 8, 12), Paint::solid(kSkin), 2);
    part(c, Path::ellipse(176, 116, 8, 12), Paint::solid(kSkin), 2);
    const Path face = Path()
                          .move(84, 92)
                          .cubic(84, 134, 108, 160, 130, 164)
                          .cubic(152, 160, 176, 134, 176, 92)
                          .cubic(176, 44, 84, 44, 84, 92);
    part(c, face,
         Paint::radial(120, 104, 80, 80, Ramp{{0, rgb(255, 236, 222)}, {200, kSkin}, {255, rgb(250, 212, 194)}}));
    // The fringe's shadow on the forehead. Its lower edge is at y=104 by the temples and rises to
    // 94 in the middle, and it is laid down before the eyes so that it doesn't dim them.
    tone(c, face, Path().move(84, 60).line(176, 60).line(176, 104).quad(130, 84, 84, 104), Paint::solid(kSkinShade),
         110);
    blush(c, 104, 134, 13, 150);
    blush(c, 156, 134, 13, 150);
    const EyeStyle eyes{14, 17, rgb(90, 130, 60), mood == Mood::Happy, true};
    eye(c, 109, 116, eyes, true);
    eye(c, 151, 116, eyes, false);
    stroke(c, Path().move(132, 130).line(129, 136), 2, kSkinShade);
    mouth(c, 130, 148, mood, mood == Mood::Happy ? 10 : 8);
    // Fringe over the forehead, cut in points.
    const Path fringe = Path()
                            .move(78, 112)
                            .cubic(70, 60, 100, 32, 132, 34)
                            .cubic(166, 34, 194, 60, 182, 112)
                            .line(176, 86)
                            .line(166, 100)
                            .line(158, 76)
                            .line(146, 96)
                            .line(136, 70)
                            .line(124, 94)
                            .line(112, 72)
                            .line(102, 98)
                            .line(92, 78)
                            .line(86, 106);
    // The 0 stands where neighbouring parts pass 2: the fringe gets its inked line from the
    // separate stroke of fringe_edge, along the cut points and not over the crown.
    part(c, fringe, hair_paint(), 0);
    Path fringe_edge;
    // These points repeat the fringe's own from (182, 112) to (86, 106). A change to the cut has
    // to be made in both lists, or the ink drifts off the edge.
    fringe_edge.move(182, 112)
        .line(176, 86)
        .line(166, 100)
        .line(158, 76)
        .line(146, 96)
        .line(136, 70)
        .line(124, 94)
        .line(112, 72)
        .line(102, 98)
        .line(92, 78)
        .line(86, 106);
    stroke(c, fringe_edge, 3, kInk);
    // The shine on the hair: a light band across the crown.
    tone(c, fringe,
         Path()
             .arc(130, 92, 58, 44, -q - q * 7 / 10, -q + q * 7 / 10)
             .arc(130, 92, 48, 36, -q + q * 7 / 10, -q - q * 7 / 10),
         Paint::solid(rgb(220, 160, 120)), 150);
    // Side locks in front of the ears, and a yellow hair clip.
    part(c, Path().move(80, 100).cubic(74, 130, 78, 160, 86, 176).cubic(92, 160, 92, 130, 90, 104), hair_paint(), 2);
    part(c, Path().move(180, 100).cubic(186, 130, 182, 160, 174, 176).cubic(168, 160, 168, 130, 170, 104), hair_paint(),
         2);
    part(c, Path::round_rect(160, 60, 22, 8, 3),
         Paint::vertical(60, 68, Ramp{{0, rgb(255, 230, 120)}, {255, rgb(230, 170, 40)}}), 2);
    // The brows show through the fringe, as drawn faces have it.
    const std::uint32_t brow_color = rgb(90, 50, 40);
    // Worried lifts the inner ends to y=88 against 96 outside, a slant of 8. Other moods keep the
    // brows level at 92.
    if (mood == Mood::Worried) {
        brow(c, 120, 88, 96, 96, -2, 3, brow_color);
        brow(c, 140, 88, 164, 96, -2, 3, brow_color);
    } else {
        brow(c, 120, 92, 96, 92, 4, 3, brow_color);
        brow(c, 140, 92, 164, 92, 4, 3, brow_color);
    }
    if (mood == Mood::Worried) {
        // A drop of sweat by the temple.
        part(c, Path().move(194, 70).cubic(186, 84, 186, 94, 194, 94).cubic(202, 94, 202, 84, 194, 70),
             Paint::vertical(70, 94, Ramp{{0, rgb(220, 240, 255)}, {255, rgb(120, 180, 240)}}), 2, rgb(60, 110, 170));
    }
}

}  // namespace

// The canvas starts with alpha 0, so whatever the figure doesn't cover stays see-through and can
// lie over a scene. body must run before head because the chin overlaps the neck.
Canvas draw_minato(Mood mood) {
    Canvas c(kFigureW, kFigureH, with_alpha(rgb(0, 0, 0), 0));
    body(c);
    head(c, mood);
    return c;
}

}  // namespace demo

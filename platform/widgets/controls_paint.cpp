// How each kind of control paints itself. The colours are those of the
// classic Windows look the game was made with.
#include <algorithm>

#include "platform/widgets/controls.hpp"
#include "platform/widgets/controls_paint.hpp"

namespace platform {
namespace {

constexpr std::uint32_t kButtonFace = 0xF0F0F0;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kLight = 0xE3E3E3;
constexpr std::uint32_t kShadow = 0xA0A0A0;
constexpr std::uint32_t kDarkShadow = 0x696969;

// Raised puts the highlight at the top left and the shadow at the bottom right; lowered swaps
// them. None returns the rectangle unshrunk, whatever the width.
Rect bevel(Surface& target, const Rect& outer, const Rect& clip, Bevel kind, int width) {
    if (kind == Bevel::None) return outer;
    const bool raised = kind == Bevel::Raised;
    return frame_3d(target, outer, clip, raised ? kHighlight : kShadow, raised ? kShadow : kHighlight, width);
}

}  // namespace

void fill_rect(Surface& target, const Rect& area, std::uint32_t color) {
    // Cutting to the target keeps the row pointers inside the picture when an area reaches past
    // its edges.
    const Rect r = area.intersect(target.rect());
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = target.scanline(y);
        std::fill(row + r.left, row + r.right, color);
    }
}

// Draws nested rings one pixel thick and returns the room left inside, so that frames can be
// stacked and a caption centred in the rest. It stops early when the rectangle is used up and then
// returns a default Rect.
Rect frame_3d(Surface& target, Rect outer, const Rect& clip, std::uint32_t top_left, std::uint32_t bottom_right,
              int width) {
    for (int i = 0; i < width && !outer.empty(); ++i) {
        const Rect& r = outer;
        // The top and left edges stop one pixel short, which leaves the top-right and bottom-left
        // corners to the bottom_right colour.
        fill_rect(target, Rect{r.left, r.top, r.right - 1, r.top + 1}.intersect(clip), top_left);
        fill_rect(target, Rect{r.left, r.top, r.left + 1, r.bottom - 1}.intersect(clip), top_left);
        fill_rect(target, Rect{r.right - 1, r.top, r.right, r.bottom}.intersect(clip), bottom_right);
        fill_rect(target, Rect{r.left, r.bottom - 1, r.right, r.bottom}.intersect(clip), bottom_right);
        outer = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    return outer.empty() ? Rect{} : outer;
}

void dim_rect(Surface& target, const Rect& area) {
    const Rect r = area.intersect(target.rect());
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = target.scanline(y);
        // Quarters all three channels in one shift; the mask drops the bits that slid in from the
        // channel above. 0xFF8040 shifts to 0x3FE010 and is masked to 0x3F2010.
        for (int x = r.left; x < r.right; ++x) row[x] = (row[x] >> 2) & 0x3F3F3F;
    }
}

void draw_centred_caption(Surface& target, const Rect& box, const Rect& clip, SjisView sjis, const Font& font) {
    if (sjis.empty() || box.empty()) return;
    const Rect area = box.intersect(clip);
    if (area.empty()) return;
    // Centred in the whole box, not in the clipped area, so a partial repaint puts the text in the
    // same place.
    const int x = box.left + (box.width() - text_width(sjis, font)) / 2;
    const int y = box.top + (box.height() - text_height(font)) / 2;
    draw_text_clipped(target, x, y, sjis, font, area);
}

void Label::set_caption(Sjis text) {
    caption = std::move(text);
    // Measured with the font as it is now: set the font first, as a later change of font does not
    // adjust the width.
    if (auto_size) width = text_width(caption, font);
}

// Only a panel or form that is the direct parent lends its colour; under any other parent the
// label uses its own.
std::uint32_t Label::background() const {
    if (parent_color) {
        if (const auto* panel = dynamic_cast<const Panel*>(parent())) return panel->color;
        if (const auto* owner = dynamic_cast<const Form*>(parent())) return owner->color;
    }
    return color;
}

bool Label::covers(const Rect& area, int x, int y) const {
    return !transparent && holds(Rect::of_size(x, y, width, height), area);
}

void Label::paint(Surface& target, int x, int y, const Rect& clip) const {
    if (!transparent) fill_rect(target, clip, background());
    if (!caption.empty()) draw_text_clipped(target, x, y, caption, font, clip);
}

void Panel::paint(Surface& target, int x, int y, const Rect& clip) const {
    fill_rect(target, clip, color);
    // Starts from the full bounds, not the clip, so the bevels keep their place in a partial
    // repaint.
    Rect inside = Rect::of_size(x, y, width, height);
    // The outer bevel runs along the edge, the inner one just inside it.
    inside = bevel(target, inside, clip, bevel_outer, bevel_width);
    inside = bevel(target, inside, clip, bevel_inner, bevel_width);
    // The caption is centred in what the bevels leave: with the default ones, a 100 by 30 panel
    // leaves 98 by 28.
    draw_centred_caption(target, inside, clip, caption, font);
}

bool Panel::covers(const Rect& area, int x, int y) const { return holds(Rect::of_size(x, y, width, height), area); }

void Button::paint(Surface& target, int x, int y, const Rect& clip) const {
    fill_rect(target, clip, kButtonFace);
    Rect inside = Rect::of_size(x, y, width, height);
    // Two rings of one pixel, the darker shadow outermost, make the button look raised; an 80 by
    // 24 button leaves 76 by 20 for its caption.
    inside = frame_3d(target, inside, clip, kHighlight, kDarkShadow, 1);
    inside = frame_3d(target, inside, clip, kLight, kShadow, 1);
    draw_centred_caption(target, inside, clip, caption, font);
}

bool Button::covers(const Rect& area, int x, int y) const { return holds(Rect::of_size(x, y, width, height), area); }

// The picture is copied without a colour key, so it hides all beneath it.
bool Image::covers(const Rect& area, int x, int y) const {
    // Only the part the picture fills counts: where the picture is smaller than the control, what
    // lies beneath still shows and must be painted.
    return has_picture() &&
           holds(Rect::of_size(x, y, std::min(picture.width(), width), std::min(picture.height(), height)), area);
}

void Image::paint(Surface& target, int x, int y, const Rect& clip) const {
    if (!has_picture()) return;
    const Rect shown = Rect::of_size(x, y, std::min(picture.width(), width), std::min(picture.height(), height));
    const Rect area = shown.intersect(clip);
    if (area.empty()) return;
    // Moving the area back by (x, y) turns target coordinates into picture coordinates: for a
    // control at (100, 50), a repaint from (120, 60) copies from (20, 10).
    target.copy_from(area.left, area.top, area.offset(-x, -y), picture, false);
}

}  // namespace platform

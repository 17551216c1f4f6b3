#include "platform/widgets/sole_picture.hpp"

#include <typeinfo>

#include "platform/widgets/controls_paint.hpp"

namespace platform {

namespace {

// Whether painting the control and its children at (x, y) leaves every pixel
// of `area` as it was: hidden, outside the area, or of the kinds that paint
// nothing themselves (a bare control, an image control without a picture).
bool paints_nothing(const Control& c, int x, int y, const Rect& area) {
    if (!c.visible) return true;
    const Rect own = local_rect(c).offset(x, y).intersect(area);
    if (own.empty()) return true;
    const auto* image = dynamic_cast<const Image*>(&c);
    const bool blank = typeid(c) == typeid(Control) || (image != nullptr && !image->has_picture());
    if (!blank) return false;
    for (const Control* child : c.children()) {
        if (!paints_nothing(*child, x + child->left, y + child->top, own)) return false;
    }
    return true;
}

// As paint_tree paints `area` of `c` at (x, y): the one image control whose
// picture is all that shows there, or null.
const Image* sole_image(const Control& c, int x, int y, const Rect& area) {
    const auto& children = c.children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const Control* child = children[i];
        const int cx = x + child->left, cy = y + child->top;
        if (!child->visible || !child->covers(area, cx, cy)) continue;
        for (std::size_t above = i + 1; above < children.size(); ++above) {
            const Control* a = children[above];
            if (!paints_nothing(*a, x + a->left, y + a->top, area)) return nullptr;
        }
        if (const auto* image = dynamic_cast<const Image*>(child)) {
            for (const Control* g : image->children()) {
                if (!paints_nothing(*g, cx + g->left, cy + g->top, area)) return nullptr;
            }
            return image;
        }
        return sole_image(*child, cx, cy, area);
    }
    return nullptr;
}

}  // namespace

const Surface* sole_window_picture(const Form& form) {
    if (!form.visible || form.client_width <= 0 || form.client_height <= 0) return nullptr;
    const Rect client{0, 0, form.client_width, form.client_height};
    const Image* image = sole_image(form, 0, 0, client);
    if (image == nullptr) return nullptr;
    // Its pixels must be the window's pixels, one for one.
    const Point at = image->client_origin();
    if (at.x != 0 || at.y != 0) return nullptr;
    if (image->picture.width() != client.width() || image->picture.height() != client.height()) return nullptr;
    return &image->picture;
}

}  // namespace platform

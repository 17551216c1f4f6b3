// paint_tree leaves out what a control above paints over. Whatever it leaves
// out, the picture must be the one that painting every control, bottom to
// top, gives.
#include <gtest/gtest.h>

#include <string>

#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/display.hpp"

namespace {

using namespace platform;

// Every visible control painted, bottom to top, each clipped to its parents.
void paint_everything(const Control& c, Surface& target, int x, int y, const Rect& clip) {
    // A hidden control takes its children with it, since the return comes before they are visited.
    if (!c.visible) return;
    // A form is measured by its client area, and any other control by its width and height.
    const bool is_form = dynamic_cast<const Form*>(&c) != nullptr;
    const Rect own =
        is_form ? Rect{0, 0, static_cast<const Form&>(c).client_width, static_cast<const Form&>(c).client_height}
                : Rect{0, 0, c.width, c.height};
    const Rect area = own.offset(x, y).intersect(clip).intersect(target.rect());
    // Children are clipped to this area, so when it is empty none of them can show either.
    if (area.empty()) return;
    // The parent comes first and the children follow in list order, so a later child lies over an
    // earlier one.
    c.paint(target, x, y, area);
    for (const Control* child : c.children()) paint_everything(*child, target, x + child->left, y + child->top, area);
}

Surface picture(int w, int h, std::uint32_t base) {
    Surface s(w, h);
    // For x below 60, x * 3 is at most 177 and stays in the low byte, while y fills the next one.
    // No two pixels of a picture are alike, so one drawn a pixel off is noticed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, base + static_cast<std::uint32_t>(x * 3 + y * 256));
    return s;
}

// The game's stacking in small: a form, a display, a panel over everything
// holding a picture control, a label and a small panel, all of which the
// cases change.
struct Tree {
    Form form{"form"};
    Display display{"display"};
    Panel panel{"panel"};
    Image image{"image"};
    Label label{"label"};
    Panel menu{"menu"};

    Tree() {
        form.client_width = 60;
        form.client_height = 40;
        form.color = 0x008000;
        display.set_bounds(0, 0, 60, 40);
        // One pixel wider and higher than the form: the panel covers it wholly and is cut at its
        // edge.
        panel.set_bounds(0, 0, 61, 41);
        panel.color = 0x000080;
        panel.caption = platform::Sjis("Panel1");
        image.set_bounds(0, 0, 60, 40);
        image.picture = picture(60, 40, 0x400000);
        label.set_bounds(4, 4, 30, 14);
        // The label keeps its 30 by 14 bounds whatever its caption measures.
        label.auto_size = false;
        label.caption = platform::Sjis("ab");
        label.font.color = 0xFFFF00;
        label.color = 0xFF0000;
        label.parent_color = false;
        // The label and the menu start hidden, so the unchanged tree is the case where the picture
        // covers everything; the cases switch them on.
        label.visible = false;
        menu.set_bounds(30, 10, 20, 20);
        menu.color = 0x202020;
        menu.visible = false;
        // The order of adding is the order of stacking: the panel over the display, and within the
        // panel the picture, the label and the menu.
        form.add_child(display);
        form.add_child(panel);
        panel.add_child(image);
        panel.add_child(label);
        panel.add_child(menu);
    }
};

TEST(PaintCover, LeavesOutOnlyWhatIsPaintedOver) {
    struct Case {
        const char* what;
        void (*change)(Tree&);
    };
    const Case cases[] = {
        {"a picture over everything", [](Tree&) {}},
        {"a picture smaller than its control", [](Tree& t) { t.image.picture = picture(25, 18, 0x400000); }},
        {"a control without a picture", [](Tree& t) { t.image.picture = Surface(); }},
        {"the picture hidden", [](Tree& t) { t.image.visible = false; }},
        {"the covering panel hidden", [](Tree& t) { t.panel.visible = false; }},
        {"an opaque label on the picture", [](Tree& t) { t.label.visible = true; }},
        {"a transparent label on the picture",
         [](Tree& t) {
             t.label.visible = true;
             // A transparent label covers nothing by itself: the picture under it must still be
             // painted.
             t.label.transparent = true;
         }},
        {"a panel on the picture", [](Tree& t) { t.menu.visible = true; }},
        {"a panel on a smaller picture",
         [](Tree& t) {
             t.menu.visible = true;
             // The menu spans 30..50 x 10..30 and the picture now ends at 35 and 25, so the menu
             // lies partly over the picture and partly over the bare panel.
             t.image.picture = picture(35, 25, 0x400000);
         }},
    };
    // The whole form; a part inside even the 25x18 picture; one across the edges of both smaller
    // pictures; one wholly inside the menu; and the far corner, which the smaller pictures do not
    // reach.
    const Rect clips[] = {{0, 0, 60, 40}, {5, 5, 20, 15}, {20, 10, 40, 30}, {32, 12, 45, 25}, {55, 35, 60, 40}};
    for (const Case& c : cases) {
        // Each case changes a fresh tree, so changes do not add up; its five clips then share that
        // tree.
        Tree t;
        c.change(t);
        for (const Rect& clip : clips) {
            Surface want(60, 40), got(60, 40);
            // Both surfaces start alike in a colour no control has. The comparison runs over the
            // whole surface, so a pixel painted outside the clip fails just as one left out inside
            // it does.
            want.fill(0x123456);
            got.fill(0x123456);
            paint_everything(t.form, want, 0, 0, clip);
            t.form.paint_tree(got, 0, 0, clip);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_EQ(got.pixel(x, y), want.pixel(x, y))
                        << c.what << ", clip " << clip.left << "," << clip.top << "-" << clip.right << ","
                        << clip.bottom << ", at " << x << "," << y;
        }
    }
}

}  // namespace

// The control tree: who is hit by a click, positions in the client area,
// visibility through the parents, and the form's own operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/widgets/controls.hpp"
#include "platform/window/application.hpp"
#include "platform/window/headless_backend.hpp"

namespace {

using namespace platform;

// form 100x80
// +- panel_a   (0,0) 60x60
// |  +- nested (10,10) 20x20
// |     +- tiny     (2,2) 5x5
// |     +- overhang (15,15) 20x20, mostly outside `nested`
// +- image_b   (40,40) 40x40, over panel_a
// +- cover     (0,0) 100x80, hidden, over everything
struct Tree {
    Form form{"form"};
    Panel panel_a{"panel_a"};
    Panel nested{"nested"};
    Label tiny{"tiny"};
    Label overhang{"overhang"};
    Image image_b{"image_b"};
    Label cover{"cover"};
    Tree() {
        form.client_width = 100;
        form.client_height = 80;
        panel_a.set_bounds(0, 0, 60, 60);
        // In the form's coordinates `nested` covers 10 to 29, `tiny` 12 to 16 and `overhang` 25 to
        // 44, of which only 25 to 29 lies inside `nested`.
        nested.set_bounds(10, 10, 20, 20);
        tiny.set_bounds(2, 2, 5, 5);
        overhang.set_bounds(15, 15, 20, 20);
        image_b.set_bounds(40, 40, 40, 40);
        cover.set_bounds(0, 0, 100, 80);
        cover.visible = false;
        // The order of these calls is the stacking order: a child added later lies above its
        // earlier siblings.
        form.add_child(panel_a);
        panel_a.add_child(nested);
        nested.add_child(tiny);
        nested.add_child(overhang);
        form.add_child(image_b);
        form.add_child(cover);
    }
    // Gives nullptr for a name that is not in the tree. The hit test cases use the result
    // unchecked, so a name in their table must be spelled as it is here.
    Control* find(const std::string& name) {
        for (Control* c :
             {static_cast<Control*>(&form), static_cast<Control*>(&panel_a), static_cast<Control*>(&nested),
              static_cast<Control*>(&tiny), static_cast<Control*>(&overhang), static_cast<Control*>(&image_b),
              static_cast<Control*>(&cover)}) {
            if (c->name == name) return c;
        }
        return nullptr;
    }
};

std::string hit_name(Tree& t, int x, int y) {
    Control* hit = t.form.hit_test(x, y);
    return hit ? hit->name : "(none)";
}

TEST(HitTest, TopmostVisibleControlUnderThePoint) {
    struct Case {
        const char* toggled;  // a control whose visibility is flipped first, or ""
        int x, y;
        const char* expected;
    };
    // The points sit close to the edges, where right and bottom are exclusive: image_b ends at 40
    // + 40 = 80, so 79 still hits it. (18,18) is just past `tiny`. (35,35) lies within the bounds
    // of `overhang` but outside `nested`, which ends at 30, so the click falls to panel_a.
    const Case cases[] = {
        {"", 50, 50, "image_b"},                                                            // later children lie on top
        {"", 5, 5, "panel_a"},       {"", 18, 18, "nested"},         {"", 13, 13, "tiny"},  // nested two levels down
        {"", 27, 27, "overhang"},    {"", 35, 35, "panel_a"},  // overhang is cut off by its parent
        {"", 90, 10, "form"},        {"", 0, 0, "panel_a"},          {"", 79, 79, "image_b"},
        {"", 99, 79, "form"},        {"", 100, 10, "(none)"},         // outside the client area
        {"", 10, -1, "(none)"},      {"image_b", 50, 50, "panel_a"},  // a hidden control lets the click through
        {"panel_a", 13, 13, "form"},                                  // and so do its children
        {"tiny", 13, 13, "nested"},  {"cover", 13, 13, "cover"},     {"form", 13, 13, "(none)"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so that a flipped control does not carry over into the next.
        Tree t;
        // Flips and does not simply hide, so that one column serves both ways: `cover` starts
        // hidden and comes up over everything, the others disappear.
        if (*c.toggled) t.find(c.toggled)->visible = !t.find(c.toggled)->visible;
        EXPECT_EQ(hit_name(t, c.x, c.y), c.expected) << c.toggled << " " << c.x << "," << c.y;
    }
    Tree t;
    EXPECT_EQ(t.panel_a.hit_test(15, 15), &t.tiny) << "own coordinates of the panel";
}

TEST(ControlTree, AddingAgainBringsToTheTopAndAddingElsewhereMoves) {
    Tree t;
    // Adding a child that is already there moves it to the end of the list. The count stays at 3,
    // so it is not listed twice.
    t.form.add_child(t.panel_a);
    EXPECT_EQ(hit_name(t, 50, 50), "panel_a");
    EXPECT_EQ(t.form.children().back(), &t.panel_a);
    EXPECT_EQ(t.form.children().size(), 3u);

    // The old parent must let go of the child, hence 2 left on the form. At (40,40) inside the
    // 20x20 `nested` the image is cut off entirely, and the click at (70,70) reaches the form.
    t.nested.add_child(t.image_b);
    EXPECT_EQ(t.image_b.parent(), &t.nested);
    EXPECT_EQ(t.form.children().size(), 2u);
    EXPECT_EQ(hit_name(t, 70, 70), "form");
}

TEST(ControlTree, OriginFormAndShowingFollowTheParents) {
    Tree t;
    // The sum of the offsets on the way up: 2 in `nested`, 10 in panel_a, 0 in the form.
    EXPECT_EQ(t.tiny.client_origin().x, 12);
    EXPECT_EQ(t.tiny.client_origin().y, 12);
    EXPECT_EQ(t.image_b.client_origin().x, 40);
    EXPECT_EQ(t.form.client_origin().x, 0);
    EXPECT_EQ(t.tiny.form(), &t.form);
    EXPECT_EQ(t.form.form(), &t.form);

    EXPECT_TRUE(t.tiny.showing());
    // showing() depends on the parents as well, while `visible` is the control's own flag and
    // stays true when a parent is hidden.
    t.panel_a.visible = false;
    EXPECT_FALSE(t.tiny.showing());
    EXPECT_TRUE(t.tiny.visible);

    Panel orphan{"orphan"};
    Label child{"child"};
    orphan.set_bounds(30, 30, 10, 10);
    child.set_bounds(3, 4, 2, 2);
    orphan.add_child(child);
    EXPECT_EQ(child.form(), nullptr);
    // The topmost control's own position does not count, whether or not it is a form: the result
    // is 3, not 33.
    EXPECT_EQ(child.client_origin().x, 3);
    EXPECT_EQ(child.client_origin().y, 4);
}

struct AppWithForm {
    AppWithForm() : app(std::make_unique<HeadlessBackend>()) {
        // The application owns the backend, so the tests keep only a plain pointer to it, good for
        // as long as `app` lives. The cast is right because the constructor has just put a
        // HeadlessBackend there.
        backend = static_cast<HeadlessBackend*>(&app.backend());
        form.client_width = 100;
        form.client_height = 80;
        app.set_main_form(form);
    }
    Application app;
    HeadlessBackend* backend = nullptr;
    Form form{"form"};
};

TEST(FormOperations, CaptionReachesTheWindowInUtf8) {
    AppWithForm a;
    a.form.set_caption(platform::Sjis("Quorvale\x82\xCC\x82\xE6\x82\xA4\x82\xC8"));
    EXPECT_EQ(a.form.caption.bytes(), "Quorvale\x82\xCC\x82\xE6\x82\xA4\x82\xC8");
    // The form keeps the Shift-JIS bytes as given; only what goes to the window is converted.
    EXPECT_EQ(a.backend->caption, "Quorvaleのような");
    a.form.set_caption(platform::Sjis("42"));
    EXPECT_EQ(a.backend->caption, "42");

    Form alone{"alone"};
    alone.set_caption(platform::Sjis("x"));
    EXPECT_EQ(alone.caption.bytes(), "x");
}

TEST(FormOperations, CloseRunsTheCloseHandlerOnce) {
    AppWithForm a;
    int closes = 0;
    a.form.on_close = [&] { ++closes; };
    a.form.close();
    // The second call must not run the handler again.
    a.form.close();
    EXPECT_TRUE(a.form.closed());
    EXPECT_EQ(closes, 1);

    a.form.set_border_style(BorderStyle::None);
    EXPECT_EQ(a.form.border_style, BorderStyle::None);
}

TEST(ImageRefresh, RepaintsTheWindowOnlyForAFormWithAnApplication) {
    AppWithForm a;
    Panel panel{"panel"};
    Image image{"image"};
    panel.set_bounds(10, 10, 50, 50);
    image.set_bounds(5, 5, 20, 20);
    image.picture.set_size(20, 20);
    image.picture.fill(0x123456);
    a.form.add_child(panel);
    panel.add_child(image);

    // Presents are counted from here, so any made while the form was set up do not matter.
    const long before = a.backend->presents;
    image.refresh();
    EXPECT_EQ(a.backend->presents, before + 1);
    // The image starts at 10 + 5 = 15 in the window, so this is the first pixel of its picture.
    EXPECT_EQ(a.app.window_picture().pixel(15, 15), 0x123456u);
    // The rectangle is in the image's own coordinates. This one overlaps the 20x20 image and costs
    // one present; one starting at 30 misses it and costs none.
    image.refresh_rect(Rect{0, 0, 4, 4});
    EXPECT_EQ(a.backend->presents, before + 2);
    image.refresh_rect(Rect{30, 30, 40, 40});  // nothing of the image
    EXPECT_EQ(a.backend->presents, before + 2);

    Image loose{"loose"};
    loose.set_bounds(0, 0, 5, 5);
    loose.refresh();  // no form: nothing to do, nothing to fail
    Form other{"other"};
    other.add_child(loose);
    loose.refresh();  // a form without an application
    EXPECT_EQ(a.backend->presents, before + 2);
}

}  // namespace

#pragma once
// The window's controls: a small tree with bounds, visibility, stacking order,
// hit testing, click and mouse-move events and a cursor. A control paints
// itself into the window picture; children paint over their parent in the
// order they were added (bottom to top).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/display_mode.hpp"
#include "platform/geometry.hpp"
#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"

namespace platform {

class FormHost;
class Form;

enum class CursorKind { Arrow, Hand };

class Control {
public:
    explicit Control(std::string control_name) : name(std::move(control_name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    std::string name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    // Shown, but never under the pointer: a click falls through to what lies
    // beneath (a sign over the picture).
    bool click_through = false;
    CursorKind cursor = CursorKind::Arrow;
    int tab_order = -1;  // -1: takes no keyboard focus
    std::function<void()> on_click;
    std::function<void(int x, int y)> on_mouse_move;  // control coordinates

    void set_bounds(int l, int t, int w, int h) {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    // The child goes on top of the stacking order.
    void add_child(Control& child);
    void remove_child(Control& child);
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    Form* form();

    Rect bounds() const { return Rect::of_size(left, top, width, height); }
    // Top-left corner in the form's client area.
    Point client_origin() const;
    // Visible, and every parent visible.
    bool showing() const;

    // The topmost visible control under (x, y), given in this control's own
    // coordinates; this control when no child is there; nullptr when the
    // point lies outside or this control is hidden.
    Control* hit_test(int x, int y);

    // Paints this control at (x, y) of the target, clipped to `clip`; the
    // default paints nothing.
    virtual void paint(Surface& target, int x, int y, const Rect& clip) const;
    // Whether paint() at (x, y) sets every pixel of `area` (target
    // coordinates) whatever lay there before; what lies beneath need not be
    // painted then. The default paints nothing, so covers nothing.
    virtual bool covers(const Rect& area, int x, int y) const;
    // Paints this control and its visible children, bottom to top.
    void paint_tree(Surface& target, int x, int y, const Rect& clip) const;

private:
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
};

class Label : public Control {
public:
    using Control::Control;
    Sjis caption;
    Font font;
    std::uint32_t color = 0xF0F0F0;  // background
    bool parent_color = true;        // takes its background from the parent
    bool transparent = false;
    bool auto_size = true;  // width follows the caption
    void set_caption(Sjis text);
    void paint(Surface& target, int x, int y, const Rect& clip) const override;
    bool covers(const Rect& area, int x, int y) const override;
    std::uint32_t background() const;
};

enum class Bevel { None, Raised, Lowered };

class Panel : public Control {
public:
    using Control::Control;
    Sjis caption;  // drawn centred
    Font font;
    std::uint32_t color = 0xF0F0F0;
    Bevel bevel_inner = Bevel::None;
    Bevel bevel_outer = Bevel::Raised;
    int bevel_width = 1;
    bool flat = false;
    void paint(Surface& target, int x, int y, const Rect& clip) const override;
    bool covers(const Rect& area, int x, int y) const override;
};

// An image control: shows its picture (when it has one) at its top-left
// corner. Its canvas draws into the picture.
class Image : public Control {
public:
    using Control::Control;
    Surface picture;
    bool has_picture() const { return !picture.empty(); }
    // Repaints the control on the screen at once.
    void refresh();
    // Repaints only the given rectangle of the picture (a hint; the result
    // on screen is the same as refresh()).
    void refresh_rect(const Rect& changed);
    // The same for a change made of separate rectangles of the picture.
    void refresh_parts(std::span<const Rect> parts);
    void paint(Surface& target, int x, int y, const Rect& clip) const override;
    bool covers(const Rect& area, int x, int y) const override;
};

class Button : public Control {
public:
    using Control::Control;
    Sjis caption;
    Font font;
    void paint(Surface& target, int x, int y, const Rect& clip) const override;
    bool covers(const Rect& area, int x, int y) const override;
};

enum class BorderStyle { Dialog, None };

class Form : public Control {
public:
    using Control::Control;
    Sjis caption;
    Font font;
    std::uint32_t color = 0xF0F0F0;
    BorderStyle border_style = BorderStyle::Dialog;
    bool key_preview = false;
    int client_width = kModeWidth;
    int client_height = kModeHeight;
    std::function<void(int key)> on_key_down;
    std::function<void()> on_show;   // the window has been shown
    std::function<void()> on_close;  // the window is being destroyed

    FormHost* application = nullptr;  // the window showing the form

    void set_caption(Sjis text);
    void set_border_style(BorderStyle style);
    // Closing the main form ends the message loop.
    void close();
    bool closed() const { return closed_; }
    void paint(Surface& target, int x, int y, const Rect& clip) const override;
    bool covers(const Rect& area, int x, int y) const override;

private:
    bool closed_ = false;
};

}  // namespace platform

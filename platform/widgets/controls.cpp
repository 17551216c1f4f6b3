// The control tree: parents and children, positions, visibility, hit testing
// and the order of painting; and the form's own operations.
#include <algorithm>

#include "platform/widgets/controls.hpp"
#include "platform/widgets/controls_paint.hpp"
#include "platform/widgets/form_host.hpp"

namespace platform {

// The control's own area with its top-left corner at (0, 0), the base for hit testing, clipping
// and refreshes. A negative size counts as zero.
Rect local_rect(const Control& control) {
    // A form's children are placed in its client area, whatever its outer
    // bounds say.
    if (const auto* form = dynamic_cast<const Form*>(&control)) {
        return {0, 0, std::max(form->client_width, 0), std::max(form->client_height, 0)};
    }
    return {0, 0, std::max(control.width, 0), std::max(control.height, 0)};
}

void Control::add_child(Control& child) {
    // A control that was its own parent would make the walks up the tree endless.
    if (&child == this) return;
    // Leaving the old parent first keeps a child in one list only; adding it again to the same
    // parent moves it to the top. The lists hold plain pointers and own nothing, so a child must
    // stay alive while it is linked.
    if (Control* old = child.parent_) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    }
    child.parent_ = this;
    children_.push_back(&child);
}

void Control::remove_child(Control& child) {
    if (child.parent_ != this) return;
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
    child.parent_ = nullptr;
}

// The walk starts at the control itself, so a form returns itself; outside any form the result is
// nullptr.
Form* Control::form() {
    for (Control* c = this; c != nullptr; c = c->parent_) {
        if (auto* f = dynamic_cast<Form*>(c)) return f;
    }
    return nullptr;
}

// Adds up the offsets below the nearest form, whose own position is left out: a button at (10, 5)
// in a panel at (100, 50) gives (110, 55).
Point Control::client_origin() const {
    Point origin;
    // The outermost control, form or not, is the client area itself.
    for (const Control* c = this; c->parent_ != nullptr && dynamic_cast<const Form*>(c) == nullptr; c = c->parent_) {
        origin.x += c->left;
        origin.y += c->top;
    }
    return origin;
}

bool Control::showing() const {
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (!c->visible) return false;
    }
    return true;
}

// Asks the children in the reverse of the painting order, so the one seen on top wins. A point
// outside this control is refused first, so a child cannot be hit beyond its parent's edge.
// click_through gives up only this control; its children can still be hit.
Control* Control::hit_test(int x, int y) {
    if (!visible || !local_rect(*this).contains(x, y)) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* child = *it;
        if (Control* hit = child->hit_test(x - child->left, y - child->top)) return hit;
    }
    return click_through ? nullptr : this;
}

void Control::paint(Surface&, int, int, const Rect&) const {}

bool Control::covers(const Rect&, int, int) const { return false; }

void Control::paint_tree(Surface& target, int x, int y, const Rect& clip) const {
    if (!visible) return;
    const Rect area = local_rect(*this).offset(x, y).intersect(clip).intersect(target.rect());
    if (area.empty()) return;
    // Every refresh of the screen picture would otherwise fill the form, the
    // display and the panel under it first: start at the topmost child that
    // paints the whole area by itself, since all below it is painted over.
    std::size_t first = children_.size();
    // Stops with `first` one past the topmost covering child, or at 0 when none covers. If the
    // middle one of three children covers, it stops at 2 and the step back below makes it 1: this
    // control's own paint and child 0 are skipped.
    while (first > 0) {
        const Control* child = children_[first - 1];
        if (child->visible && child->covers(area, x + child->left, y + child->top)) break;
        --first;
    }
    if (first == 0) {
        paint(target, x, y, area);
    } else {
        --first;
    }
    for (std::size_t i = first; i < children_.size(); ++i) {
        const Control* child = children_[i];
        child->paint_tree(target, x + child->left, y + child->top, area);
    }
}

void Form::set_caption(Sjis text) {
    caption = std::move(text);
    if (application != nullptr) application->show_caption(to_utf8(caption));
}

void Form::set_border_style(BorderStyle style) { border_style = style; }

void Form::close() {
    if (closed_) return;
    // Set before the handler runs, so a close() from inside on_close returns at once and the
    // handler runs only once.
    closed_ = true;
    if (!on_close) return;
    if (application != nullptr) {
        application->run_guarded(on_close);
    } else {
        on_close();
    }
}

// paint_tree has already cut the clip to the client area, so filling all of it stays inside the
// form.
void Form::paint(Surface& target, int, int, const Rect& clip) const { fill_rect(target, clip, color); }

bool Form::covers(const Rect& area, int x, int y) const { return holds(local_rect(*this).offset(x, y), area); }

void Image::refresh() { refresh_rect(local_rect(*this)); }

void Image::refresh_rect(const Rect& changed) {
    Form* owner = form();
    if (owner == nullptr || owner->application == nullptr) return;
    // The change is cut to the control in its own coordinates, and only then moved into the client
    // area.
    const Rect area = changed.intersect(local_rect(*this));
    if (area.empty()) return;
    const Point origin = client_origin();
    owner->application->repaint(area.offset(origin.x, origin.y));
}

void Image::refresh_parts(std::span<const Rect> parts) {
    Form* owner = form();
    if (owner == nullptr || owner->application == nullptr) return;
    const Point origin = client_origin();
    const Rect own = local_rect(*this);
    std::vector<Rect> in_window;
    in_window.reserve(parts.size());
    for (const Rect& part : parts) {
        const Rect area = part.intersect(own);
        if (!area.empty()) in_window.push_back(area.offset(origin.x, origin.y));
    }
    // The host gets all parts in one call, and none when every part fell outside the control.
    if (!in_window.empty()) owner->application->repaint_parts(in_window);
}

}  // namespace platform

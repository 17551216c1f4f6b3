// Painting the window: the tree of controls painted into the window's own
// memory where the backend shows that 1:1, else into a picture of the window
// that the backend is given; and the sole picture shown as it is while it
// alone makes up the window.
#include <algorithm>
#include <cstring>

#include "platform/widgets/sole_picture.hpp"
#include "platform/window/application.hpp"
#include "platform/window/application_internal.hpp"

namespace platform {

using namespace app_detail;

Rect Application::paint_shown(const Backend::ShownPixels& shown, const Rect& clip, bool only_changes) {
    const Rect area = picture_rect(main_form_);
    if (band_.width() != area.width()) band_.set_size(area.width(), kBandRows);
    // Where the window's memory holds what is shown, a picture of the window
    // beside it would be a second one of the same.
    if (!window_.empty()) window_ = Surface();
    Rect changed{area.width(), area.height(), 0, 0};
    for (int top = clip.top; top < clip.bottom; top += kBandRows) {
        const int rows = std::min(kBandRows, clip.bottom - top);
        main_form_->paint_tree(band_, 0, -top, Rect{clip.left, 0, clip.right, rows});
        for (int r = 0; r < rows; ++r) {
            const std::uint32_t* now = band_.scanline(r);
            std::uint32_t* row = shown.first + static_cast<std::ptrdiff_t>(top + r) * shown.pitch;
            int left = clip.left;
            int right = clip.right;
            if (only_changes) {
                if (std::memcmp(now + left, row + left,
                                static_cast<std::size_t>(right - left) * sizeof(std::uint32_t)) == 0)
                    continue;
                while (now[left] == row[left]) ++left;
                while (now[right - 1] == row[right - 1]) --right;
            }
            std::memcpy(row + left, now + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
            changed = Rect{std::min(changed.left, left), std::min(changed.top, top + r), std::max(changed.right, right),
                           top + r + 1};
        }
    }
    return changed.empty() ? Rect{} : changed;
}

void Application::present_window_changes() {
    const Rect area = picture_rect(main_form_);
    Backend::ShownPixels shown = backend_->shown_pixels(area.width(), area.height(), false);
    // Memory that holds no whole picture yet is painted whole.
    const bool whole = shown.first == nullptr;
    if (whole) shown = backend_->shown_pixels(area.width(), area.height(), true);
    if (shown.first) {
        // The window's memory is what is shown, whatever went into it
        // directly: compared with the whole tree, it is up to date.
        shown_directly_ = Rect{};
        backend_->present_shown(paint_shown(shown, area, !whole));
        return;
    }
    // What was shown straight from the window's picture may have been
    // drawn over since, unseen: it is shown again from the whole tree.
    const Rect changed = bounding(bring_window_up_to_date(), shown_directly_);
    shown_directly_ = Rect{};
    if (!changed.empty()) backend_->present(window_, changed);
}

Rect Application::bring_window_up_to_date() {
    const Rect area = picture_rect(main_form_);
    if (window_.width() != area.width() || window_.height() != area.height()) {
        window_.set_size(area.width(), area.height());
        main_form_->paint_tree(window_, 0, 0, area);
        return area;
    }
    if (band_.width() != area.width()) band_.set_size(area.width(), kBandRows);
    const std::size_t row_bytes = static_cast<std::size_t>(area.width()) * sizeof(std::uint32_t);
    Rect changed{area.width(), area.height(), 0, 0};
    for (int top = 0; top < area.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, area.height() - top);
        main_form_->paint_tree(band_, 0, -top, Rect{0, 0, area.width(), rows});
        for (int r = 0; r < rows; ++r) {
            const std::uint32_t* now = band_.scanline(r);
            std::uint32_t* shown = window_.scanline(top + r);
            if (std::memcmp(now, shown, row_bytes) == 0) continue;
            int left = 0;
            while (now[left] == shown[left]) ++left;
            int right = area.width();
            while (now[right - 1] == shown[right - 1]) --right;
            std::memcpy(shown + left, now + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
            changed = Rect{std::min(changed.left, left), std::min(changed.top, top + r), std::max(changed.right, right),
                           top + r + 1};
        }
    }
    return changed.empty() ? Rect{} : changed;
}

const Surface& Application::window_picture() {
    const Rect area = picture_rect(main_form_);
    window_.set_size(area.width(), area.height());
    if (main_form_) main_form_->paint_tree(window_, 0, 0, area);
    return window_;
}

void Application::repaint(const Rect& changed) {
    if (!main_form_ || main_form_->closed()) return;
    answer_quit();
    const Rect area = client_rect(*main_form_);
    Rect clip = changed.intersect(area);
    if (clip.empty()) return;
    // While one picture makes up the whole window (the screen picture
    // during a wipe and the typing, every refresh of every step), it is the
    // window's picture: shown as it is, without a copy into window_.
    if (const Surface* picture = sole_window_picture(*main_form_)) {
        shown_directly_ = bounding(shown_directly_, clip);
        backend_->present(*picture, clip);
        return;
    }
    const Backend::ShownPixels shown = backend_->shown_pixels(area.width(), area.height(), clip == area);
    if (shown.first) {
        // Every pixel of the clip is written, changed or not, and presented:
        // a wipe's pass under a control paces the display as it does alone.
        shown_directly_ = Rect{};
        paint_shown(shown, clip, false);
        backend_->present_shown(clip);
        return;
    }
    if (window_.width() != area.width() || window_.height() != area.height()) {
        // The first picture of the whole tree, or a new client size:
        // everything is new.
        window_.set_size(area.width(), area.height());
        clip = area;
    }
    // Once more than that shows, window_ takes over again, and where the
    // screen was given the picture directly it is given the whole tree.
    clip = bounding(clip, shown_directly_);
    shown_directly_ = Rect{};
    main_form_->paint_tree(window_, 0, 0, clip);
    backend_->present(window_, clip);
}

void Application::repaint_parts(std::span<const Rect> parts) {
    if (!main_form_ || main_form_->closed()) return;
    answer_quit();
    const Surface* picture = sole_window_picture(*main_form_);
    if (picture == nullptr) {
        // The whole tree is painted over the bounding rectangle anyway.
        repaint(bounding(parts));
        return;
    }
    const Rect area = client_rect(*main_form_);
    std::vector<Rect>& clipped = parts_;
    clipped.clear();
    for (const Rect& part : parts) {
        const Rect clip = part.intersect(area);
        if (clip.empty()) continue;
        clipped.push_back(clip);
        shown_directly_ = bounding(shown_directly_, clip);
    }
    if (!clipped.empty()) backend_->present_parts(*picture, clipped);
}

}  // namespace platform

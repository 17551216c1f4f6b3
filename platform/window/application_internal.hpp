#pragma once
// The application's small helpers of the client area, shared by its message
// loop (application.cpp) and its painting (application_paint.cpp).
#include <algorithm>
#include <span>

#include "platform/display_mode.hpp"
#include "platform/geometry.hpp"
#include "platform/widgets/controls.hpp"

namespace platform::app_detail {

inline Rect client_rect(const Form& form) {
    return Rect{0, 0, std::max(form.client_width, 0), std::max(form.client_height, 0)};
}

// The window picture has the size of the client area (800x600 when there is
// no form yet, so that callers always get a picture of the window's size).
inline Rect picture_rect(const Form* form) { return form ? client_rect(*form) : Rect{0, 0, kModeWidth, kModeHeight}; }

inline Rect bounding(const Rect& a, const Rect& b) { return a.united(b); }

// The rectangle bounding all the parts.
inline Rect bounding(std::span<const Rect> parts) {
    Rect all;
    for (const Rect& part : parts) all = bounding(all, part);
    return all;
}

// Rows of the window painted at a time when it is brought up to date: a
// band is small enough to stay in the cache between painting and comparing,
// and no second picture of the whole window is kept.
constexpr int kBandRows = 16;

}  // namespace platform::app_detail

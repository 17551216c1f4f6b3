#pragma once
// Internal to the platform layer: whether one picture makes up the whole
// window, so that the window can be shown from it without painting it into
// a picture of the window first.
#include "platform/widgets/controls.hpp"

namespace platform {

// The picture of the image control that alone makes up the form's whole
// client area: at the client origin, of the client area's size, with nothing
// that paints shown above it. Null when the window is made of more than that.
const Surface* sole_window_picture(const Form& form);

}  // namespace platform

#pragma once
// The SDL backend: a real window of the form's client size, centred, fixed
// size; presents in step with the display's refresh; turns SDL events into
// the application's input; message boxes for the error report.
//
// Of Backend it implements every call: the clock, the window, present and
// present_parts, the caption, both full screens, the cursor, show_error,
// error dialogs drawn in the window, the window's size, pump_events and
// quit_waiting (its own queue and the termination signals). Also built for
// the browser, where SDL draws on the page's canvas itself.
#include <memory>

#include "platform/window/application.hpp"

namespace platform {

// Throws platform::Error when no video device can be opened.
std::unique_ptr<Backend> make_sdl_backend();

}  // namespace platform

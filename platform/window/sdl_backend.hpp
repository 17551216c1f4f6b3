#pragma once
// The SDL backend: a real window of the form's client size, centred, fixed
// size; presents in step with the display's refresh; turns SDL events into
// the application's input; message boxes for the error report.
#include <memory>

#include "platform/window/application.hpp"

namespace platform {

// Throws platform::Error when no video device can be opened.
std::unique_ptr<Backend> make_sdl_backend();

}  // namespace platform

#pragma once
// What a form needs of the window that shows it: repaints, the caption, the
// display mode, and the default error report. The application implements it;
// widgets see only this, so they do not depend on the message loop.
#include <functional>
#include <span>
#include <string>

#include "platform/geometry.hpp"

namespace platform {

class FormHost {
public:
    virtual ~FormHost() = default;
    // Repaints the client area and presents it now; `changed` bounds what
    // differs (in client coordinates).
    virtual void repaint(const Rect& changed) = 0;
    // The same for a change made of separate parts, presented as one.
    virtual void repaint_parts(std::span<const Rect> parts) = 0;
    // The window's title, in UTF-8.
    virtual void show_caption(const std::string& utf8) = 0;
    // Switches the window between its border and full screen; throws
    // platform::Error when the display cannot be set up.
    virtual void show_full_screen(bool on) = 0;
    // Runs f; an error that leaves it goes to the default report.
    virtual void run_guarded(const std::function<void()>& f) = 0;
};

}  // namespace platform

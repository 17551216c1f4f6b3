#pragma once
// The display component: an 800x600 back surface on which frames are
// composed, set up ("initialized") when its form is first shown and torn down
// and set up again around a full-screen switch. On every initialization the
// events run in this order: on_initialize, then on_initialize_surface; on
// finalization on_finalize runs while the surface still exists.
#include <functional>

#include "platform/display_mode.hpp"
#include "platform/pictures/surface.hpp"
#include "platform/widgets/controls.hpp"

namespace platform {

class Display : public Control {
public:
    using Control::Control;

    int surface_width = kModeWidth;
    int surface_height = kModeHeight;
    bool full_screen = false;  // the full-screen option
    std::uint32_t color = 0x008000;

    std::function<void()> on_initialize;
    std::function<void()> on_initialize_surface;
    std::function<void()> on_finalize;

    // Takes the display in the mode of `full_screen` (through the
    // application's backend; throws platform::Error when the mode cannot be
    // set, and then stays finalized), makes the back surface, and runs the
    // two events.
    void initialize();
    void finalize();
    bool initialized() const { return initialized_; }

    // The back surface; empty while finalized.
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    void paint(Surface& target, int x, int y, const Rect& clip) const override;
    bool covers(const Rect& area, int x, int y) const override;

private:
    bool initialized_ = false;
    Surface surface_;
};

}  // namespace platform

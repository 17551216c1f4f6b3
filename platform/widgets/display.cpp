#include "platform/widgets/display.hpp"

#include <algorithm>
#include <string>

#include "platform/error.hpp"
#include "platform/widgets/controls_paint.hpp"
#include "platform/widgets/form_host.hpp"

namespace platform {

void Display::initialize() {
    // A second initialization without a finalization in between would leave
    // the game's picture objects of the first one behind; tear down first.
    finalize();
    if (surface_width <= 0 || surface_height <= 0) {
        throw Error("the display's surface size " + std::to_string(surface_width) + " x " +
                    std::to_string(surface_height) + " is not a picture size");
    }
    // The mode switch comes first: when it fails nothing has been set up and
    // the display stays finalized.
    Form* owner = form();
    if (owner && owner->application) owner->application->show_full_screen(full_screen);

    surface_.set_size(surface_width, surface_height);
    initialized_ = true;
    if (on_initialize) on_initialize();
    if (on_initialize_surface) on_initialize_surface();
}

void Display::finalize() {
    if (!initialized_) return;
    // Whatever the handler does, the surface goes: the game's objects made on
    // it must not outlive it.
    struct TearDown {
        Display& d;
        ~TearDown() {
            d.initialized_ = false;
            d.surface_ = Surface();
        }
    } tear_down{*this};
    if (on_finalize) on_finalize();
}

bool Display::covers(const Rect& area, int x, int y) const { return holds(Rect::of_size(x, y, width, height), area); }

void Display::paint(Surface& target, int x, int y, const Rect& clip) const {
    const Rect area = Rect::of_size(x, y, width, height).intersect(clip).intersect(target.rect());
    if (area.empty()) return;
    const std::uint32_t value = color & 0xFFFFFF;
    for (int row = area.top; row < area.bottom; ++row) {
        std::uint32_t* line = target.scanline(row);
        std::fill(line + area.left, line + area.right, value);
    }
}

}  // namespace platform

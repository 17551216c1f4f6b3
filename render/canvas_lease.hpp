#pragma once
// A surface's canvas held for one drawing operation and given back when the
// operation ends, also when it ends by an error, so that the surface's own
// copies and alpha draws never run while its canvas is out.
#include "platform/pictures/surface.hpp"

namespace render {

class CanvasLease {
public:
    explicit CanvasLease(platform::Surface& surface) : surface_(surface), canvas_(surface.canvas()) {}
    ~CanvasLease() { surface_.release_canvas(); }
    CanvasLease(const CanvasLease&) = delete;
    CanvasLease& operator=(const CanvasLease&) = delete;

    platform::Canvas& canvas() { return canvas_; }

private:
    platform::Surface& surface_;
    platform::Canvas& canvas_;
};

}  // namespace render

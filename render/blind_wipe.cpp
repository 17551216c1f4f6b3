#include "render/blind_wipe.hpp"

#include "render/canvas_lease.hpp"

namespace render {

using platform::Rect;

void restore_old_screen(platform::Surface& old_screen, platform::Surface& screen) {
    // Whatever was written onto the screen since the last frame (the typed
    // message, the continue mark) goes before the blind starts.
    CanvasLease old_canvas(old_screen);
    platform::bit_blt(screen.canvas(), 0, 0, kFrameWidth, kFrameHeight, old_canvas.canvas(), 0, 0);
}

void wipe_strips(platform::Surface& back, platform::Surface& screen, const Refresh& refresh) {
    platform::Canvas& screen_canvas = screen.canvas();
    Rect strips[kWipeBands];
    for (int pass = 0; pass < kWipePasses; ++pass) {
        for (int band = 0; band < kWipeBands; ++band) {
            const int x = kWipeBandWidth * band + kWipeStripWidth * pass;
            // Held for one strip only, so the back surface is never held
            // across a repaint.
            CanvasLease back_canvas(back);
            platform::bit_blt(screen_canvas, x, 0, kWipeStripWidth, kFrameHeight, back_canvas.canvas(), x, 0);
            strips[band] = Rect{x, 0, x + kWipeStripWidth, kFrameHeight};
        }
        // Only the strips changed: the window takes just those.
        refresh(strips);
    }
}

void blind_wipe(platform::Surface& back, platform::Surface& old_screen, platform::Surface& screen,
                const Refresh& refresh) {
    const Rect whole{0, 0, kFrameWidth, kFrameHeight};
    restore_old_screen(old_screen, screen);
    refresh({&whole, 1});
    wipe_strips(back, screen, refresh);
    old_screen.copy_from(0, 0, whole, back, false);
}

}  // namespace render

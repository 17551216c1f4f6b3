// The old screen, which the next wipe starts from: the last frame composed,
// without the message typed over it. Between one wipe and the next the back
// surface holds that same frame until something draws on it, so the old
// screen keeps no pixels of its own until then; and a step's frame, composed
// on the back surface, finds the old frame on the screen picture, where the
// wipe would have put it first. A frame of memory less while a step plays.
#include <algorithm>

#include "form/form.hpp"
#include "render/layout.hpp"

namespace {

using platform::Rect;

// The rectangle bounding the pixels where the two pictures differ.
Rect differing(const platform::Surface& a, const platform::Surface& b) {
    Rect out{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y) {
        const std::uint32_t* p = a.scanline(y);
        const std::uint32_t* q = b.scanline(y);
        int left = 0;
        while (left < a.width() && p[left] == q[left]) ++left;
        if (left == a.width()) continue;
        int right = a.width();
        while (p[right - 1] == q[right - 1]) --right;
        out = Rect{std::min(out.left, left), std::min(out.top, y), std::max(out.right, right), y + 1};
    }
    return out.empty() ? Rect{} : out;
}

}  // namespace

const platform::Surface* TForm1::old_screen() const {
    if (!OldScreen) return nullptr;
    return old_is_back_ ? &DXDraw1.surface() : OldScreen.get();
}

void TForm1::keep_old_screen() {
    if (!old_is_back_) return;
    old_is_back_ = false;
    const platform::Surface& back = DXDraw1.surface();
    OldScreen->set_size(back.width(), back.height());
    OldScreen->copy_from(0, 0, render::layout::kWhole, back, false);
}

bool TForm1::restore_screen_early() {
    if (!OldScreen || !old_is_back_ || !reading_look.wipe) return false;
    platform::Surface& screen = PrimaryImage.picture;
    const platform::Surface& back = DXDraw1.surface();
    if (screen.width() != back.width() || screen.height() != back.height()) return false;
    // The wipe copies the whole old screen over the screen picture; only
    // where they differ does that change anything.
    const Rect changed = differing(screen, back);
    set_aside_ = platform::Surface();
    if (!changed.empty()) {
        set_aside_.set_size(changed.width(), changed.height());
        set_aside_.copy_from(0, 0, changed, screen, false);
        screen.copy_from(changed.left, changed.top, changed, back, false);
    }
    set_aside_at_ = {changed.left, changed.top};
    old_is_back_ = false;
    screen_holds_old_ = true;
    return true;
}

void TForm1::undo_early_restore() {
    if (!screen_holds_old_) return;
    screen_holds_old_ = false;
    platform::Surface& screen = PrimaryImage.picture;
    // The screen holds the old frame now: it becomes the old screen's own,
    // and the screen shows again what it showed.
    OldScreen->set_size(screen.width(), screen.height());
    OldScreen->copy_from(0, 0, screen.rect(), screen, false);
    if (!set_aside_.empty()) screen.copy_from(set_aside_at_.x, set_aside_at_.y, set_aside_.rect(), set_aside_, false);
    set_aside_ = platform::Surface();
}

void TForm1::old_screen_becomes_back() {
    if (old_is_back_) return;  // the back surface was not drawn on since
    const platform::Surface& back = DXDraw1.surface();
    // Empty, it was let go as the back surface's equal before this frame.
    if (!OldScreen->empty() && (OldScreen->width() != back.width() || OldScreen->height() != back.height())) {
        // An old screen of another size (black.bmp's) takes the part of
        // the frame it has room for, as a copy.
        OldScreen->copy_from(0, 0, render::layout::kWhole, back, false);
        return;
    }
    *OldScreen = platform::Surface();
    old_is_back_ = true;
}

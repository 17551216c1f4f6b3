// The scene composer: a step's frame built layer by layer on the back
// surface, then wiped onto the screen picture with its message typed.
//
// The picture objects exist only while the display is set up; an operation
// whose pictures are missing leaves its layer out rather than touch them.
#include <string>

#include "app/form.hpp"
#include "render/canvas_lease.hpp"
#include "render/frame_geometry.hpp"

namespace {

using platform::Rect;
namespace frame = render::frame;

// An image list item drawn by index; an index the list does not have draws
// nothing, like an item without a picture.
const platform::ImageListItem* item_at(const platform::ImageList& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.items.size()) return nullptr;
    return &list.items[static_cast<std::size_t>(index)];
}

}  // namespace

void TForm1::Draw_All(std::string message) {
    if (!keeps_title) set_caption(std::to_string(message.size()));
    Draw_Top();
    if (ShowChara1 && BackBitmap && Chara1Bitmap && Chara1Mask)
        Mask_Blend(*BackBitmap, {CurChara1X, 0}, *Chara1Bitmap, *Chara1Mask);
    if (ShowChara2 && BackBitmap && Chara2Bitmap && Chara2Mask)
        Mask_Blend(*BackBitmap, {CurChara2X, 0}, *Chara2Bitmap, *Chara2Mask);
    Draw_Back();
    if (ShowWin1) Draw_Window(1);
    if (ShowWin2) Draw_Window(2);
    Draw_Panel(false);
    Draw_CmdBar();
    Blind_Wipe();
    Type_Msg(message);
}

void TForm1::Clear_Back() { DXDraw1.surface().fill(0); }

void TForm1::Draw_Top() {
    if (const auto* banner = item_at(DXImageList1, 0)) banner->draw(DXDraw1.surface(), 0, 0, 0);
}

void TForm1::Draw_Back() {
    if (!BackBitmap) return;
    render::CanvasLease back(DXDraw1.surface());
    back.canvas().draw(frame::kBackground.x, frame::kBackground.y, *BackBitmap);
}

void TForm1::Draw_Window(int n) {
    if (n != 1 && n != 2) return;
    const int x = n == 1 ? CurWin1X : CurWin2X;
    const int y = n == 1 ? CurWin1Y : CurWin2Y;
    platform::Surface& back = DXDraw1.surface();
    if (ShadowSurface) {
        const int at = frame::kShadowOffset;
        const Rect shadow = frame::kShadowSource.offset(x + at, y + at);
        // Only window 1's shadow leaves out the shadow picture's key colour.
        back.alpha_draw(shadow, frame::kShadowSource, *ShadowSurface, n == 1, frame::kHalfAlpha);
    }
    const platform::Surface* picture = n == 1 ? Win1Surface.get() : Win2Surface.get();
    if (picture) back.copy_from(x, y, frame::kWindowSource, *picture, false);
}

void TForm1::Draw_Panel(bool transparent) {
    if (!PanelSurface) return;
    DXDraw1.surface().alpha_draw(frame::kPanel, frame::kPanelSource, *PanelSurface, transparent, frame::kHalfAlpha);
}

void TForm1::Draw_CmdBar() {
    // The live bar wins over the input state: an arrival step can still
    // show it opaque.
    const bool faded = !CmdVisible;
    if (faded && PlayState == psArrive) return;
    platform::Surface& back = DXDraw1.surface();
    for (int i = 0; i < 3; ++i) {
        const auto* item = item_at(DXImageList1, frame::kFirstCommandItem + i);
        if (!item) continue;
        const platform::Point at = frame::kCommandButtons[i];
        if (faded)
            item->alpha_draw(back, Rect::of_size(at.x, at.y, frame::kCommandWidth, frame::kCommandHeight), 0,
                             frame::kFadedAlpha);
        else
            item->draw(back, at.x, at.y, 0);
    }
}

void TForm1::Save_OldScreen() {
    if (!OldScreen) return;
    OldScreen->copy_from(0, 0, frame::kWhole, DXDraw1.surface(), false);
}

void TForm1::Present_Now() {
    {
        // Takes the back surface's canvas, or goes on with the one the
        // caller holds; either way it is given back here.
        render::CanvasLease back(DXDraw1.surface());
        platform::bit_blt(PrimaryImage.picture.canvas(), 0, 0, frame::kWhole.width(), frame::kWhole.height(),
                          back.canvas(), 0, 0);
    }
    PrimaryImage.refresh();
}

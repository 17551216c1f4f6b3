// The scene composer: a step's frame built layer by layer on the back
// surface, then wiped onto the screen picture with its message typed.
//
// The picture objects exist only while the display is set up; an operation
// whose pictures are missing leaves its layer out rather than touch them.
#include <string>

#include "form/form.hpp"
#include "platform/error.hpp"
#include "render/blind_wipe.hpp"
#include "render/canvas_lease.hpp"
#include "render/layout.hpp"
#include "render/mask_blend.hpp"

namespace {

using platform::Rect;
namespace layout = render::layout;

// An image list item drawn by index; an index the list does not have draws
// nothing, like an item without a picture.
const platform::ImageListItem* item_at(const platform::ImageList& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.items.size()) return nullptr;
    return &list.items[static_cast<std::size_t>(index)];
}

}  // namespace

void TForm1::Draw_All(const Frame& shown, platform::SjisView message) {
    if (!keeps_title) set_caption(platform::Sjis(std::to_string(message.size())));
    // The wipe that follows starts from the frame before; taken onto the
    // screen now, it needs no copy of its own while the new one is composed.
    const bool restored = restore_screen_early();
    try {
        Draw_Top();
        const FrameCharacter& c1 = shown.Chara[0];
        const FrameCharacter& c2 = shown.Chara[1];
        if (c1.Show && BackBitmap && Chara1Bitmap && Chara1Mask)
            Mask_Blend(*BackBitmap, {c1.X, 0}, *Chara1Bitmap, *Chara1Mask, c1.MaskPath);
        if (c2.Show && BackBitmap && Chara2Bitmap && Chara2Mask)
            Mask_Blend(*BackBitmap, {c2.X, 0}, *Chara2Bitmap, *Chara2Mask, c2.MaskPath);
        Draw_Back();
        if (shown.Win[0].Show) Draw_Window(shown.Win[0], 1);
        if (shown.Win[1].Show) Draw_Window(shown.Win[1], 2);
        Draw_Panel(false);
        Draw_CmdBar();
    } catch (const std::exception&) {
        if (restored) undo_early_restore();
        throw;
    }
    Blind_Wipe();
    Type_Msg(message);
}

void TForm1::Clear_Back() {
    keep_old_screen();
    DXDraw1.surface().fill(0);
}

void TForm1::Draw_Top() {
    keep_old_screen();
    if (const auto* banner = item_at(DXImageList1, 0)) banner->draw(DXDraw1.surface(), 0, 0, 0);
}

void TForm1::Draw_Back() {
    if (!BackBitmap) return;
    keep_old_screen();
    render::CanvasLease back(DXDraw1.surface());
    back.canvas().draw(layout::kBackground.x, layout::kBackground.y, *BackBitmap);
}

void TForm1::Draw_Window(const FrameWindow& window, int n) {
    if (n != 1 && n != 2) return;
    keep_old_screen();
    platform::Surface& back = DXDraw1.surface();
    if (ShadowSurface) {
        const int at = layout::kShadowOffset;
        const Rect shadow = layout::kShadowSource.offset(window.X + at, window.Y + at);
        // Only window 1's shadow leaves out the shadow picture's key colour.
        back.alpha_draw(shadow, layout::kShadowSource, *ShadowSurface, n == 1, layout::kHalfAlpha);
    }
    const platform::Surface* picture = n == 1 ? Win1Surface.get() : Win2Surface.get();
    if (picture) back.copy_from(window.X, window.Y, layout::kWindowSource, *picture, false);
}

void TForm1::Draw_Panel(bool transparent) {
    keep_old_screen();
    if (reading_look.high_contrast) {
        render::draw_contrast_panel(DXDraw1.surface());
        return;
    }
    if (!PanelSurface) return;
    DXDraw1.surface().alpha_draw(layout::kPanel, layout::kPanelSource, *PanelSurface, transparent, layout::kHalfAlpha);
}

void TForm1::Draw_CmdBar() {
    // The live bar wins over the input state: an arrival step can still
    // show it opaque.
    const bool faded = !progress.CmdVisible;
    if (faded && progress.PlayState == TPlayState::psArrive) return;
    keep_old_screen();
    platform::Surface& back = DXDraw1.surface();
    for (int i = 0; i < 3; ++i) {
        const auto* item = item_at(DXImageList1, layout::kFirstCommandItem + i);
        if (!item) continue;
        if (faded)
            item->alpha_draw(back, layout::command_area(i), 0, layout::kFadedAlpha);
        else
            item->draw(back, layout::kCommandButtons[i].x, layout::kCommandButtons[i].y, 0);
    }
}

void TForm1::Save_OldScreen() {
    // Where the old screen is the back surface still, it is its copy.
    if (!OldScreen || old_is_back_) return;
    OldScreen->copy_from(0, 0, layout::kWhole, DXDraw1.surface(), false);
}

void TForm1::Present_Now() {
    {
        // Takes the back surface's canvas, or goes on with the one the
        // caller holds; either way it is given back here.
        render::CanvasLease back(DXDraw1.surface());
        platform::bit_blt(PrimaryImage.picture.canvas(), 0, 0, layout::kWhole.width(), layout::kWhole.height(),
                          back.canvas(), 0, 0);
    }
    PrimaryImage.refresh();
}

void TForm1::Mask_Blend(platform::Bitmap& dest, platform::Point position, platform::Bitmap& source,
                        const platform::Bitmap& mask, const std::string& mask_path) {
    try {
        render::mask_blend(dest, position, source, mask);
    } catch (const platform::Error& e) {
        // Named by its file, so that the report says which picture to fix.
        if (mask_path.empty()) throw;
        throw platform::Error(mask_path + ": " + e.what());
    }
}

void TForm1::Blind_Wipe() {
    if (!OldScreen) return;
    if (!reading_look.wipe) {
        // The wipe's last picture, at once.
        PrimaryImage.picture.copy_from(0, 0, layout::kWhole, DXDraw1.surface(), false);
        PrimaryImage.refresh();
        return;
    }
    const render::Refresh refresh = [this](std::span<const platform::Rect> changed) {
        PrimaryImage.refresh_parts(changed);
    };
    if (screen_holds_old_) {
        // Restored before the frame was composed.
        screen_holds_old_ = false;
        set_aside_ = platform::Surface();
    } else {
        render::restore_old_screen(old_is_back_ ? DXDraw1.surface() : *OldScreen, PrimaryImage.picture);
    }
    refresh({&layout::kWhole, 1});
    render::wipe_strips(DXDraw1.surface(), PrimaryImage.picture, refresh);
    old_screen_becomes_back();
}

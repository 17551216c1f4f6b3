#include "app/form.hpp"
#include "platform/error.hpp"
#include "render/mask_blend.hpp"

namespace {

// The mask's file, when it is one of the form's own masks, so that the error
// report names the picture the player has to fix.
const std::string* mask_file(const TForm1& form, const platform::Bitmap& mask) {
    if (&mask == form.Chara1Mask.get()) return &CurChara1Mask;
    if (&mask == form.Chara2Mask.get()) return &CurChara2Mask;
    return nullptr;
}

}  // namespace

void TForm1::Mask_Blend(platform::Bitmap& dest, platform::Point position, platform::Bitmap& source,
                        const platform::Bitmap& mask) {
    try {
        render::mask_blend(dest, position, source, mask);
    } catch (const platform::Error& e) {
        const std::string* file = mask_file(*this, mask);
        if (file == nullptr || file->empty()) throw;
        throw platform::Error(*file + ": " + e.what());
    }
}

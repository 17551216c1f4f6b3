// Feeds arbitrary bytes to the PNG reader. A refusal (platform::Error) is a
// fine outcome; a crash, a sanitizer report or any other exception is not.
// A picture that decodes is also drawn, and its transparency taken as a
// mask and blended, so that the sizes it claims are used by the code that
// trusts them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    try {
        Bitmap picture = Bitmap::decode(data, size, "fuzz.png");
        if (static_cast<long long>(picture.width()) * picture.height() > (1 << 20)) return 0;
        if (picture.has_alpha()) {
            const Bitmap mask = picture.alpha_mask();
            if (mask.width() != picture.width() || mask.height() != picture.height()) __builtin_trap();
            if (mask.alpha().size() != 0) __builtin_trap();
        }
        Surface target(64, 48);
        Surface copy;
        copy.assign(picture);
        target.canvas().draw(-3, 40, picture);
        target.release_canvas();
        picture.set_format(PixelFormat::Xrgb32);
        if (picture.has_alpha() && picture.alpha().size() != static_cast<std::size_t>(picture.width()) *
                                                                 static_cast<std::size_t>(picture.height()))
            __builtin_trap();
        target.canvas().draw(50, -2, picture);
        target.release_canvas();
    } catch (const Error& e) {
        // Every refusal names the file it refuses.
        if (std::string_view(e.what()).rfind("fuzz.png: ", 0) != 0) __builtin_trap();
    }
    return 0;
}

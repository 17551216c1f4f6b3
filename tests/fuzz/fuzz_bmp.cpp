// Feeds arbitrary bytes to the BMP reader. A refusal (platform::Error) is a
// fine outcome; a crash, a sanitizer report or any other exception is not.
// A picture that decodes is also converted and drawn, clipped, so that its
// claimed size is exercised by the code that trusts it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    try {
        Bitmap picture = Bitmap::decode(data, size, "fuzz.bmp");
        // Huge (mostly RLE) pictures are legal; converting them only costs
        // memory, so the drawing is tried on the ones of a sensible size.
        if (static_cast<long long>(picture.width()) * picture.height() > (1 << 20)) return 0;

        Surface target(64, 48);
        Surface copy;
        copy.assign(picture);
        target.canvas().draw(-3, 40, picture);
        target.release_canvas();
        target.alpha_draw({-5, 10, 60, 70}, copy.rect(), copy, true, 100);

        picture.set_format(PixelFormat::Xrgb32);
        target.canvas().draw(50, -2, picture);
        target.release_canvas();
    } catch (const Error& e) {
        // Every refusal names the file it refuses.
        if (std::string_view(e.what()).rfind("fuzz.bmp: ", 0) != 0) __builtin_trap();
    }
    return 0;
}

// A character saved as a PNG with its own alpha blends exactly as the same
// character saved as a 24-bit BMP with its 8-bit grey mask: the alpha is the
// mask's weight, byte for byte, through the same arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "pictures.hpp"
#include "platform/data_folder.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "platform/pictures/png_write.hpp"
#include "render/mask_blend.hpp"

namespace {

using platform::Bitmap;

// The same 256 x 3 character is written twice, as a colour BMP with a mask BMP and as one PNG with
// alpha. Each version is loaded, given a mask and blended onto an identical background, and the
// two results must agree in every row.
TEST(PngTwin, AlphaBlendsExactlyAsTheBmpAndItsMask) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quorvale-twin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // 256 x 3: every weight, under colours that differ in each byte.
    const int w = 256, h = 3;
    // The result is packed with red in the high byte, as xrgb expects: x = 1, y = 0 gives red 7,
    // green 254 and blue 13, so 0x07FE0D.
    const auto colour = [](int x, int y) {
        return static_cast<std::uint32_t>((x * 7 + y * 50) & 0xFF) << 16 |
               static_cast<std::uint32_t>((255 - x) & 0xFF) << 8 | static_cast<std::uint32_t>((x * 13 + y) & 0xFF);
    };
    // Row 0 runs through 0 to 255 once. The other rows start 85 further on and wrap, so x = 200 in
    // row 1 gives 285 & 255 = 29, and a column has a different weight in each row.
    const auto weight = [](int x, int y) { return (x + 85 * y) & 0xFF; };

    platform::write_bmp((dir / "girl1.bmp").string(), render_test::xrgb(w, h, colour));
    Bitmap mask_file = render_test::mask8(w, h, weight);
    platform::write_bmp((dir / "m_girl1.bmp").string(), mask_file);
    platform::PngImage png;
    png.width = w;
    png.height = h;
    // Colour type 6 is red, green, blue and alpha, so each pixel below adds four bytes.
    png.color_type = 6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            // PNG stores red first, while the bitmap rows hold blue first. The weight goes in
            // unscaled as alpha.
            png.pixels.insert(png.pixels.end(),
                              {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                               static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(weight(x, y))});
        }
    platform::write_png((dir / "girl1.png").string(), png);

    // No m_girl1.png is ever written, so for the PNG the mask has to come from the character
    // itself. The background is 10 wider and 4 taller than the character, which leaves an
    // untouched border on all sides.
    const auto blended = [&](const std::string& name) {
        Bitmap character = Bitmap::load_file((dir / name).string());
        Bitmap mask;
        platform::load_character_mask(mask, platform::DataFolder(), (dir / ("m_" + name)).string(), character);
        Bitmap back = render_test::xrgb(w + 10, h + 4,
                                        [](int x, int y) { return 0x3C5A78u + static_cast<std::uint32_t>(x * y); });
        render::mask_blend(back, {5, 2}, character, mask);
        return back;
    };
    const Bitmap from_bmp = blended("girl1.bmp");
    const Bitmap from_png = blended("girl1.png");
    // Whole rows are compared, so the border and the fourth byte of each pixel must match too.
    for (int y = 0; y < from_bmp.height(); ++y) {
        ASSERT_EQ(
            0, std::memcmp(from_bmp.scanline(y), from_png.scanline(y), static_cast<std::size_t>(from_bmp.row_bytes())))
            << "row " << y;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

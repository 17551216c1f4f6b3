// The PNG reader: each kind of PNG a paint program writes reads as the
// bitmap format the game's pictures and masks need, its transparency kept
// beside it; damaged and absurd files are refused by name before anything
// large is allocated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/png_write.hpp"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::PngImage;
using Bytes = std::vector<std::uint8_t>;

// A 3 x 2 picture in every kind: what it stores, and what each pixel must
// read as (colour 0x00RRGGBB, grey level for the grey kinds, alpha).
struct Kind {
    const char* what;
    PngImage image;
    PixelFormat format;
    std::vector<std::uint32_t> colours;  // or grey levels
    std::vector<std::uint8_t> alpha;     // empty: no transparency
};

PngImage png(int type, int depth, Bytes pixels, bool interlaced = false) {
    PngImage p;
    p.width = 3;
    p.height = 2;
    p.color_type = type;
    p.bit_depth = depth;
    p.interlaced = interlaced;
    p.pixels = std::move(pixels);
    return p;
}

const std::vector<std::uint32_t> kColours = {0x102030, 0xFF0000, 0x00FF80, 0x000000, 0xFFFFFF, 0x7F7F01};
const Bytes kRgb = {0x10, 0x20, 0x30, 0xFF, 0, 0, 0, 0xFF, 0x80, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x7F, 0x01};

Bytes widen16(const Bytes& bytes) {
    // Each 8-bit sample as a 16-bit one whose high byte it is (low byte
    // noise): the reader keeps the high byte.
    Bytes out;
    for (std::uint8_t b : bytes) out.insert(out.end(), {b, static_cast<std::uint8_t>(b ^ 0x5A)});
    return out;
}

std::vector<Kind> kinds() {
    std::vector<Kind> k;
    k.push_back({"RGB 8-bit", png(2, 8, kRgb), PixelFormat::Xrgb32, kColours, {}});
    k.push_back({"RGB 16-bit", png(2, 16, widen16(kRgb)), PixelFormat::Xrgb32, kColours, {}});
    k.push_back({"RGB interlaced", png(2, 8, kRgb, true), PixelFormat::Xrgb32, kColours, {}});
    Bytes rgba;
    for (std::size_t i = 0; i < 6; ++i) {
        rgba.insert(rgba.end(), {kRgb[3 * i], kRgb[3 * i + 1], kRgb[3 * i + 2], static_cast<std::uint8_t>(i * 51)});
    }
    k.push_back({"RGBA", png(6, 8, rgba), PixelFormat::Xrgb32, kColours, {0, 51, 102, 153, 204, 255}});
    k.push_back({"RGBA 16-bit", png(6, 16, widen16(rgba)), PixelFormat::Xrgb32, kColours, {0, 51, 102, 153, 204, 255}});
    k.push_back(
        {"grey 8-bit", png(0, 8, {0, 1, 128, 200, 254, 255}), PixelFormat::Indexed8, {0, 1, 128, 200, 254, 255}, {}});
    k.push_back({"grey 16-bit",
                 png(0, 16, widen16({0, 1, 128, 200, 254, 255})),
                 PixelFormat::Indexed8,
                 {0, 1, 128, 200, 254, 255},
                 {}});
    // 1-bit grey: each row padded to a byte; levels scale to 0 and 255.
    k.push_back(
        {"grey 1-bit", png(0, 1, {0b10100000, 0b01000000}), PixelFormat::Indexed8, {255, 0, 255, 0, 255, 0}, {}});
    k.push_back({"grey and alpha",
                 png(4, 8, {10, 0, 20, 128, 30, 255, 40, 1, 50, 2, 60, 3}),
                 PixelFormat::Indexed8,
                 {10, 20, 30, 40, 50, 60},
                 {0, 128, 255, 1, 2, 3}});
    PngImage grey_key = png(0, 8, {5, 9, 5, 9, 5, 9});
    grey_key.transparent_value = 9;
    k.push_back({"grey with a transparent level",
                 grey_key,
                 PixelFormat::Indexed8,
                 {5, 9, 5, 9, 5, 9},
                 {255, 0, 255, 0, 255, 0}});
    // 4-bit palette: two pixels a byte, rows padded to a byte.
    PngImage palette = png(3, 4, {0x01, 0x20, 0x34, 0x50});
    palette.palette = {0x102030, 0xFF0000, 0x00FF80, 0x000000, 0xFFFFFF, 0x7F7F01};
    k.push_back({"palette 4-bit", palette, PixelFormat::Xrgb32, kColours, {}});
    PngImage keyed = palette;
    keyed.interlaced = true;
    keyed.palette_alpha = {0, 255, 128};  // entries past these are opaque
    k.push_back(
        {"palette interlaced, with alphas", keyed, PixelFormat::Xrgb32, kColours, {0, 255, 128, 255, 255, 255}});
    return k;
}

TEST(PngDecode, EveryKindReadsAsItsBitmapFormatWithItsTransparency) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.what);
        const Bytes file = platform::encode_png(k.image);
        const Bitmap b = Bitmap::decode(file.data(), file.size(), "pic.png");
        ASSERT_EQ(b.width(), 3);
        ASSERT_EQ(b.height(), 2);
        ASSERT_EQ(b.format(), k.format);
        for (int i = 0; i < 6; ++i) {
            const int x = i % 3, y = i / 3;
            if (k.format == PixelFormat::Indexed8) {
                // The stored byte is the grey level: a grey PNG is a mask.
                EXPECT_EQ(b.scanline(y)[x], k.colours[static_cast<std::size_t>(i)]) << "pixel " << i;
                EXPECT_EQ(b.pixel(x, y), k.colours[static_cast<std::size_t>(i)] * 0x010101u) << "pixel " << i;
            } else {
                EXPECT_EQ(b.pixel(x, y), k.colours[static_cast<std::size_t>(i)]) << "pixel " << i;
                EXPECT_EQ(b.scanline(y)[4 * x + 3], 0) << "the fourth byte of pixel " << i;
            }
        }
        ASSERT_EQ(b.has_alpha(), !k.alpha.empty());
        if (b.has_alpha()) {
            EXPECT_EQ(std::vector<std::uint8_t>(b.alpha().begin(), b.alpha().end()), k.alpha);
            const Bitmap mask = b.alpha_mask();
            EXPECT_EQ(mask.format(), PixelFormat::Indexed8);
            for (int i = 0; i < 6; ++i) EXPECT_EQ(mask.scanline(i / 3)[i % 3], k.alpha[static_cast<std::size_t>(i)]);
        }
    }
}

// The CRC of a PNG chunk (type and data), so that a test can change a
// header and keep the file otherwise valid.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void put_be32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A small valid PNG whose header then claims another size.
Bytes claiming(std::uint32_t width, std::uint32_t height) {
    Bytes file = platform::encode_png(png(2, 8, kRgb));
    // Signature (8), then IHDR: length (4), "IHDR" (4), width, height ... CRC.
    put_be32(&file[16], width);
    put_be32(&file[20], height);
    put_be32(&file[29], crc32(&file[12], 17));
    return file;
}

TEST(PngDecode, DamagedAndAbsurdFilesAreRefusedByName) {
    const Bytes good = platform::encode_png(png(2, 8, kRgb));
    const struct {
        const char* what;
        Bytes file;
        const char* says;
    } cases[] = {
        {"cut in the pixels", Bytes(good.begin(), good.end() - 20), "damaged or cut short"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20), "not a valid PNG"},
        {"a bomb: 100000 x 100000", claiming(100000, 100000), "100000 x 100000"},
        {"over the pixel budget: 8192 x 4096", claiming(8192, 4096), "8192 x 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)Bitmap::decode(c.file.data(), c.file.size(), "data/pic.png");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("data/pic.png: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

class PngFiles : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quorvale-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string put(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

TEST_F(PngFiles, AFileReadsByWhatItHoldsWhateverItsName) {
    // A PNG saved under a ".bmp" name still reads; and reading a PNG into a
    // bitmap that held another picture leaves nothing of the old one.
    const Bytes rgba = platform::encode_png(png(6, 8, Bytes(24, 0x40)));
    Bitmap b;
    b.load_from_file(put("girl1.bmp", rgba));
    EXPECT_TRUE(b.has_alpha());
    b.load_from_file(put("plain.png", platform::encode_png(png(2, 8, kRgb))));
    EXPECT_FALSE(b.has_alpha());
    EXPECT_EQ(b.pixel(1, 0), 0xFF0000u);
}

TEST_F(PngFiles, AMaskFileWinsOverTheCharactersOwnTransparency) {
    Bytes rgba;
    for (int i = 0; i < 6; ++i) rgba.insert(rgba.end(), {1, 2, 3, static_cast<std::uint8_t>(i + 100)});
    const Bitmap character = Bitmap::load_file(put("chara.png", platform::encode_png(png(6, 8, rgba))));
    const Bitmap opaque = Bitmap::load_file(put("plain.png", platform::encode_png(png(2, 8, kRgb))));

    Bitmap mask;
    platform::load_character_mask(mask, platform::DataFolder(), (dir / "m_chara.png").string(), character);
    EXPECT_EQ(mask.scanline(1)[2], 105) << "without a mask file, the alpha is the mask";

    put("m_chara.png", platform::encode_png(png(0, 8, {7, 7, 7, 7, 7, 7})));
    platform::load_character_mask(mask, platform::DataFolder(), (dir / "m_chara.png").string(), character);
    EXPECT_EQ(mask.scanline(1)[2], 7) << "a mask file wins";

    put("m_broken.png", Bytes{0x89, 'P', 'N', 'G'});
    EXPECT_THROW(
        platform::load_character_mask(mask, platform::DataFolder(), (dir / "m_broken.png").string(), character),
        platform::Error)
        << "a broken mask file is reported, not passed over";
    try {
        platform::load_character_mask(mask, platform::DataFolder(), (dir / "m_plain.png").string(), opaque);
        ADD_FAILURE() << "a character without transparency needs its mask";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("m_plain.png"), std::string::npos) << e.what();
    }
}

}  // namespace

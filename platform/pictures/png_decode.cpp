// The PNG reader, over libspng: any PNG a paint program writes (grey,
// palette, true colour, with or without alpha, 1 to 16 bits, interlaced or
// not) becomes one of the bitmap's own formats, its transparency kept beside
// it. A picture's size is checked against the pixel budget before anything
// is allocated, as for a BMP.
#include <cstring>
#include <memory>

#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"

#ifndef QUORVALE_NO_PNG
#include <spng.h>
#endif

namespace platform {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void fail(const std::string& name, const std::string& what) { throw Error(name + ": " + what); }

}  // namespace

bool is_png(const std::uint8_t* data, std::size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

#ifdef QUORVALE_NO_PNG

void Bitmap::decode_png_into(Bitmap&, const std::uint8_t*, std::size_t, const std::string& name) {
    fail(name, "a PNG picture, which this build of the game cannot read; save it as a BMP");
}

#else

namespace {

// Text and other side chunks are of no use to the game; these bounds keep a
// file that claims huge ones from taking memory for them.
constexpr std::size_t kMaxChunkBytes = 16u << 20;
constexpr std::size_t kMaxChunkCacheBytes = 32u << 20;

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

std::string why(int code) { return std::string(spng_strerror(code)); }

}  // namespace

void Bitmap::decode_png_into(Bitmap& target, const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (!is_png(data, size)) fail(name, "not a PNG file (the signature is missing)");
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
    if (!ctx) fail(name, "no memory to read the PNG file");
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);
    if (spng_set_png_buffer(ctx.get(), data, size) != 0) fail(name, "the PNG file cannot be read");

    spng_ihdr ihdr{};
    if (const int e = spng_get_ihdr(ctx.get(), &ihdr); e != 0) {
        fail(name, "not a valid PNG file (" + why(e) + ")");
    }
    // The size is checked here, before any pixel is decoded, with the same
    // budget as a BMP's.
    const std::int64_t w = ihdr.width, h = ihdr.height;
    if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > kMaxPicturePixels) {
        fail(name, "the picture claims " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels, more than a picture may have (4096 x 4096)");
    }
    spng_trns trns{};
    const bool transparent_colour = spng_get_trns(ctx.get(), &trns) == 0;
    const bool with_alpha = ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                            ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || transparent_colour;
    const bool grey =
        ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE || ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA;

    // Every kind is decoded to 8-bit RGBA, four bytes a pixel, straight into
    // pixel memory of the Xrgb32 size; the pixels are then rearranged in
    // place, each written no earlier than it is read.
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::size_t bytes = 0;
    if (const int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes); e != 0 || bytes != count * 4) {
        fail(name, "not a valid PNG file (" + (e != 0 ? why(e) : std::string("its size does not add up")) + ")");
    }
    Bitmap out(static_cast<int>(w), static_cast<int>(h), PixelFormat::Xrgb32, Unfilled{});
    if (const int e = spng_decode_image(ctx.get(), out.pixels_.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        e != 0) {
        fail(name, "the PNG file is damaged or cut short (" + why(e) + ")");
    }
    std::uint8_t* p = out.pixels_.data();
    if (with_alpha) {
        out.alpha_.resize(count);
        for (std::size_t i = 0; i < count; ++i) out.alpha_[i] = p[4 * i + 3];
    }
    if (grey) {
        for (std::size_t i = 0; i < count; ++i) p[i] = p[4 * i];
        out.pixels_.resize(count);
        out.format_ = PixelFormat::Indexed8;
        for (std::uint32_t i = 0; i < 256; ++i) out.palette_[i] = i << 16 | i << 8 | i;
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t* px = p + 4 * i;
            const std::uint8_t r = px[0];
            px[0] = px[2];
            px[2] = r;
            px[3] = 0;
        }
    }
    target = std::move(out);
}

#endif

}  // namespace platform

// The PNG writer, over libspng's encoder.
#include "platform/pictures/png_write.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/error.hpp"

#ifndef QUORVALE_NO_PNG
#include <spng.h>
#endif

namespace platform {

#ifdef QUORVALE_NO_PNG

// Without libspng every call throws, so write_png, which both builds share, stops before it
// touches its target file.
std::vector<std::uint8_t> encode_png(const PngImage&) { throw Error("this build cannot write PNG pictures"); }

#else

namespace {

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// libspng returns 0 for success; any other code becomes an Error carrying the step's name and the
// library's own text.
void check(int code, const char* what) {
    if (code != 0) throw Error(std::string("a PNG cannot be made (") + what + ": " + spng_strerror(code) + ")");
}

}  // namespace

std::vector<std::uint8_t> encode_png(const PngImage& image) {
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw Error("a PNG cannot be made (no memory)");
    // Must be set before encoding, since the finished file is fetched from the context's internal
    // buffer at the end.
    check(spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1), "buffer");
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = static_cast<std::uint8_t>(image.bit_depth);
    ihdr.color_type = static_cast<std::uint8_t>(image.color_type);
    ihdr.interlace_method = image.interlaced ? 1 : 0;
    // The header goes in first because libspng checks the palette and transparency against it.
    check(spng_set_ihdr(ctx.get(), &ihdr), "header");
    if (!image.palette.empty()) {
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(std::min<std::size_t>(image.palette.size(), 256));
        for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
            // The casts keep the low eight bits: 0x00102030 gives red 0x10, green 0x20 and blue
            // 0x30.
            plte.entries[i].red = static_cast<std::uint8_t>(image.palette[i] >> 16);
            plte.entries[i].green = static_cast<std::uint8_t>(image.palette[i] >> 8);
            plte.entries[i].blue = static_cast<std::uint8_t>(image.palette[i]);
        }
        check(spng_set_plte(ctx.get(), &plte), "palette");
    }
    if (image.transparent_value || !image.palette_alpha.empty()) {
        spng_trns trns{};
        const std::uint32_t v = image.transparent_value.value_or(0);
        // Both readings of the value are filled in and the colour type decides which counts:
        // 0x00FF8001 gives red 255, green 128, blue 1, while a grey level is taken from the low 16
        // bits.
        trns.gray = static_cast<std::uint16_t>(v);
        trns.red = static_cast<std::uint16_t>(v >> 16 & 0xFF);
        trns.green = static_cast<std::uint16_t>(v >> 8 & 0xFF);
        trns.blue = static_cast<std::uint16_t>(v & 0xFF);
        trns.n_type3_entries = static_cast<std::uint32_t>(std::min<std::size_t>(image.palette_alpha.size(), 256));
        for (std::uint32_t i = 0; i < trns.n_type3_entries; ++i) trns.type3_alpha[i] = image.palette_alpha[i];
        check(spng_set_trns(ctx.get(), &trns), "transparency");
    }
    // The raw format takes the samples exactly as the file stores them, so a pixel buffer whose
    // length does not match the header is refused. Finalizing adds the closing chunk.
    check(spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE),
          "pixels");
    std::size_t size = 0;
    int error = 0;
    // The caller owns this malloc'd buffer once it is fetched; holding it before the check frees
    // it on a throw too.
    std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(ctx.get(), &size, &error), &std::free);
    check(error, "output");
    if (!buffer) throw Error("a PNG cannot be made (no output)");
    const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

#endif

void write_png(const std::string& path, const PngImage& image) {
    // Encoding comes before the open, which truncates, so an image that cannot be encoded leaves
    // an existing file as it was.
    const std::vector<std::uint8_t> bytes = encode_png(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test below covers a failed open, write or
    // flush.
    out.close();
    if (!out) throw Error(path + ": the file cannot be written");
}

}  // namespace platform

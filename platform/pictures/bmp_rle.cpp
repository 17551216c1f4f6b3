// RLE8 and RLE4 pixel data of a BMP file. The stream is a series of
// two-byte codes: a count and a value (a run), or 0 and an escape: 0 ends the
// line, 1 ends the picture, 2 moves by the next two bytes, and 3..255 start
// that many literal pixels padded to a whole 16-bit word. Pixels the stream
// skips keep index 0.
#include <string>

#include "platform/error.hpp"
#include "platform/pictures/bitmap_internal.hpp"

namespace platform {

namespace {

[[noreturn]] void fail(const std::string& name, const std::string& what) { throw Error(name + ": " + what); }

std::string where(int x, int row) {
    return "(column " + std::to_string(x) + ", row " + std::to_string(row) + " from the bottom)";
}

}  // namespace

void decode_bmp_rle(const std::uint8_t* data, std::size_t size, int bits, Bitmap& out, const std::string& name) {
    const int width = out.width();
    const int height = out.height();
    int x = 0;
    int row = 0;  // counted from the bottom, as stored
    std::size_t pos = 0;

    auto check_room = [&](int count) {
        if (row >= height || count > width - x) {
            fail(name, "a run of " + std::to_string(count) +
                           " pixels in the compressed pixel data would write "
                           "outside the picture " +
                           where(x, row));
        }
    };

    for (;;) {
        if (size - pos < 2) fail(name, "the compressed pixel data ends before its end-of-picture mark");
        const int count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;

        if (count > 0) {
            check_room(count);
            std::uint8_t* d = out.scanline(height - 1 - row) + x;
            if (bits == 8) {
                for (int i = 0; i < count; ++i) d[i] = value;
            } else {
                const std::uint8_t pair[2] = {static_cast<std::uint8_t>(value >> 4),
                                              static_cast<std::uint8_t>(value & 15)};
                for (int i = 0; i < count; ++i) d[i] = pair[i & 1];
            }
            x += count;
            continue;
        }

        switch (value) {
        case 0:  // end of line
            x = 0;
            if (row < height) ++row;
            break;
        case 1:  // end of picture
            return;
        case 2: {  // delta
            if (size - pos < 2) fail(name, "the compressed pixel data ends inside a move");
            const int dx = data[pos];
            const int dy = data[pos + 1];
            pos += 2;
            if (dx > width - x || dy > height - row) {
                fail(name, "a move of (" + std::to_string(dx) + ", " + std::to_string(dy) +
                               ") in the compressed pixel data leaves the picture " + where(x, row));
            }
            x += dx;
            row += dy;
            break;
        }
        default: {  // literal pixels
            const int n = value;
            const std::size_t bytes = bits == 8 ? static_cast<std::size_t>(n) : static_cast<std::size_t>(n + 1) / 2;
            if (size - pos < bytes) fail(name, "the compressed pixel data ends inside a run of literal pixels");
            check_room(n);
            std::uint8_t* d = out.scanline(height - 1 - row) + x;
            const std::uint8_t* s = data + pos;
            if (bits == 8) {
                for (int i = 0; i < n; ++i) d[i] = s[i];
            } else {
                for (int i = 0; i < n; ++i) {
                    d[i] = static_cast<std::uint8_t>((s[i >> 1] >> ((i & 1) ? 0 : 4)) & 15);
                }
            }
            x += n;
            // Literal runs are padded to a whole word; a missing final
            // pad byte is harmless.
            pos += bytes + (bytes & 1);
            if (pos > size) pos = size;
            break;
        }
        }
    }
}

}  // namespace platform

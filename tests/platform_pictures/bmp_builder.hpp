#pragma once
// Builds BMP files byte by byte, so that each test states exactly the
// variant it reads: header size, bit count, compression, palette, masks and
// the stored pixel bytes.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace pictures_test {

using Bytes = std::vector<std::uint8_t>;

struct BmpSpec {
    std::uint32_t header_bytes = 40;  // 12, 40, 52, 56, 108, 124
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top-down
    int bits = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::int64_t colors_used = -1;       // -1: the palette's length
    std::vector<std::uint32_t> masks;    // red, green, blue (, alpha)
    Bytes pixels;                        // the pixel data as stored
    std::int64_t offset = -1;            // -1: right after the palette
};

inline void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline Bytes make_bmp(const BmpSpec& s) {
    Bytes info;
    put32(info, s.header_bytes);
    if (s.header_bytes == 12) {
        put16(info, static_cast<std::uint32_t>(s.width));
        put16(info, static_cast<std::uint32_t>(s.height));
        put16(info, 1);
        put16(info, static_cast<std::uint32_t>(s.bits));
    } else {
        put32(info, static_cast<std::uint32_t>(s.width));
        put32(info, static_cast<std::uint32_t>(s.height));
        put16(info, 1);
        put16(info, static_cast<std::uint32_t>(s.bits));
        put32(info, s.compression);
        put32(info, static_cast<std::uint32_t>(s.pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, static_cast<std::uint32_t>(s.colors_used >= 0 ? s.colors_used
                                                                  : static_cast<std::int64_t>(s.palette.size())));
        put32(info, 0);
        if (s.header_bytes > 40) {
            const std::size_t slots = s.header_bytes == 52 ? 3 : 4;
            for (std::size_t i = 0; i < slots; ++i) put32(info, i < s.masks.size() ? s.masks[i] : 0);
        } else {
            for (std::uint32_t m : s.masks) put32(info, m);  // the masks after a short header
        }
        while (info.size() < s.header_bytes + (s.header_bytes == 40 ? s.masks.size() * 4 : 0)) info.push_back(0);
    }
    for (std::uint32_t c : s.palette) {
        info.push_back(static_cast<std::uint8_t>(c));
        info.push_back(static_cast<std::uint8_t>(c >> 8));
        info.push_back(static_cast<std::uint8_t>(c >> 16));
        if (s.header_bytes != 12) info.push_back(0);
    }
    const std::uint32_t offset =
        static_cast<std::uint32_t>(s.offset >= 0 ? s.offset : static_cast<std::int64_t>(14 + info.size()));
    Bytes out{'B', 'M'};
    put32(out, static_cast<std::uint32_t>(14 + info.size() + s.pixels.size()));
    put32(out, 0);
    put32(out, offset);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    return out;
}

// Rows as stored (the first is the bottom row of a bottom-up picture), each
// padded to a multiple of four bytes.
inline Bytes rows(std::initializer_list<Bytes> stored) {
    Bytes out;
    for (const Bytes& r : stored) {
        out.insert(out.end(), r.begin(), r.end());
        for (std::size_t i = r.size(); i % 4 != 0; ++i) out.push_back(0);
    }
    return out;
}

// A fresh folder for the files a test writes, removed with the object.
using test_support::TempDir;

}  // namespace pictures_test

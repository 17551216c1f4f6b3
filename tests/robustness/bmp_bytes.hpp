#pragma once
// Hand-made BMP headers, for files that no writer would make.
#include <cstdint>
#include <string>

namespace bmp {

inline std::string le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The file header and a 40-byte information header, nothing after them.
// `offset` is where the file header says the pixels start.
inline std::string header(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                          std::uint32_t colors_used, std::uint32_t offset) {
    return "BM" + le(0, 4) + le(0, 4) + le(offset, 4) +  //
           le(40, 4) + le(static_cast<std::uint32_t>(width), 4) + le(static_cast<std::uint32_t>(height), 4) + le(1, 2) +
           le(static_cast<std::uint32_t>(bits), 2) + le(compression, 4) + le(0, 4) + le(2835, 4) + le(2835, 4) +
           le(colors_used, 4) + le(0, 4);
}

}  // namespace bmp

#pragma once
// UTF-8 characters to and from their code points: the one decoder and the
// one encoder of the game and its tools. Header-only and of the standard
// library alone, so that the build's own table generator can use it too.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_bytes.hpp"

namespace platform {

// The character at the start of `s` when it is well-formed UTF-8 (ASCII, or
// a sequence utf8_sequence_length accepts), with its length in bytes; else 0
// with length 0.
inline char32_t decode_utf8(std::string_view s, std::size_t& length) {
    length = 0;
    if (s.empty()) return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) {
        length = 1;
        return b;
    }
    const std::size_t n = utf8_sequence_length(s);
    if (n == 0) return 0;
    char32_t c = n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
    length = n;
    return c;
}

// Appends code point `c` (at most U+10FFFF) as UTF-8.
inline void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace platform

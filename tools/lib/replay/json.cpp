/*
 * Turns strings into pieces of JSON output: one function quotes and escapes UTF-8 text, the other
 * spells raw bytes as hexadecimal. Both work byte by byte and keep no state.
 */
#include "tools/lib/replay/json.hpp"

#include <cstdio>

namespace replay {

std::string json_string(std::string_view utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string hex_bytes(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        // High half first: 0x1f gives "1f".
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace replay

// The table converter of Shift-JIS (CP932): see sjis_table.hpp. Its rules for
// what does not convert are those of the iconv converter (sjis.cpp): a byte
// pair that does not decode becomes U+FFFD and decoding goes on after it (after
// the lead byte alone when its partner is an ASCII byte); a character without a
// CP932 form, or a byte that is no well-formed UTF-8, becomes '?'.
#include "platform/text/sjis_table.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/text_bytes.hpp"

namespace platform::cp932 {
namespace {

struct Encoded {
    std::uint32_t code;
    std::uint16_t bytes;
};

#include "platform/text/cp932_table.inc"

constexpr std::uint16_t kEncodesToNothing = 0xFFFF;

void append_utf8(std::string& out, std::uint32_t c) {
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

// The character at the start of `s` when it is well-formed UTF-8 (shortest
// form, no surrogate, at most U+10FFFF), with its length; else length 0.
std::uint32_t decode_utf8(std::string_view s, std::size_t& length) {
    length = 0;
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) {
        length = 1;
        return b;
    }
    const std::size_t n = utf8_sequence_length(s);
    if (n == 0) return 0;
    std::uint32_t c = n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    const std::uint32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    length = n;
    return c;
}

}  // namespace

std::string to_utf8(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size() * 3 / 2 + 4);
    std::size_t i = 0;
    while (i < sjis.size()) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        const std::int32_t single = kSingle[b];
        if (single >= 0) {
            append_utf8(out, static_cast<std::uint32_t>(single));
            ++i;
            continue;
        }
        if (single == -2 && i + 1 < sjis.size()) {
            const auto t = static_cast<unsigned char>(sjis[i + 1]);
            if (const std::uint16_t c = kPair[kLeadRow[b]][t]) {
                append_utf8(out, c);
                i += 2;
                continue;
            }
        }
        // A lead byte whose partner is an ASCII byte (or missing) stands
        // alone: the ASCII byte is a character of its own and is kept.
        const bool pair =
            is_sjis_lead_byte(b) && i + 1 < sjis.size() && static_cast<unsigned char>(sjis[i + 1]) >= 0x80;
        out += "\xEF\xBF\xBD";  // U+FFFD
        i += pair ? 2 : 1;
    }
    return out;
}

std::string from_utf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::string_view rest = utf8.substr(i);
        std::size_t length = 0;
        const std::uint32_t c = decode_utf8(rest, length);
        if (length != 0) {
            const auto* end = std::end(kReverse);
            const auto* at = std::lower_bound(std::begin(kReverse), end, c,
                                              [](const Encoded& e, std::uint32_t v) { return e.code < v; });
            if (at != end && at->code == c) {
                if (at->bytes >= 0x100 && at->bytes != kEncodesToNothing) out += static_cast<char>(at->bytes >> 8);
                if (at->bytes != kEncodesToNothing) out += static_cast<char>(at->bytes & 0xFF);
                i += length;
                continue;
            }
        }
        const std::size_t n = utf8_sequence_length(rest);
        out += '?';
        i += n == 0 ? 1 : n;
    }
    return out;
}

}  // namespace platform::cp932

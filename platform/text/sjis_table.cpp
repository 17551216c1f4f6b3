// The table converter of Shift-JIS (CP932): see sjis_table.hpp. Its rules for
// what does not convert are those of the iconv converter (sjis.cpp): a byte
// pair that does not decode becomes U+FFFD and decoding goes on after it (after
// the lead byte alone when its partner is an ASCII byte); a character without a
// CP932 form, or a byte that is no well-formed UTF-8, becomes '?'.
#include "platform/text/sjis_table.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/text/utf8.hpp"
#include "platform/text_bytes.hpp"

namespace platform::cp932 {
namespace {

struct Encoded {
    std::uint32_t code;
    std::uint16_t bytes;
};

#include "platform/text/cp932_table.inc"

constexpr std::uint16_t kEncodesToNothing = 0xFFFF;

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
        const char32_t c = decode_utf8(rest, length);
        if (length != 0) {
            const auto* end = std::end(kReverse);
            const auto* at =
                std::lower_bound(std::begin(kReverse), end, c, [](const Encoded& e, char32_t v) { return e.code < v; });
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

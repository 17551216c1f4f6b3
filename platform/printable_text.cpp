// Bounding and escaping text for terminals, logs and dialogs.
#include "platform/printable_text.hpp"

#include <algorithm>

#include "platform/text_bytes.hpp"

namespace platform {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …
// In whole numbers 256 * 2 / 3 is 170, which leaves 86 for the tail, so a shortened run takes at
// most 170 + 3 + 86 = 259 bytes.
constexpr std::size_t kHeadBytes = kShownNameBytes * 2 / 3;
constexpr std::size_t kTailBytes = kShownNameBytes - kHeadBytes;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The most bytes of `s` from its start, at most `n`, that end between two
// characters.
std::string_view head_of(std::string_view s, std::size_t n) {
    if (s.size() <= n) return s;
    // Stepping back at most three bytes reaches the lead byte of a split UTF-8 character: with n =
    // 170 and a three-byte character starting at 169, the cut falls at 169. The subtraction n - 3
    // is unsigned, so n must be at least 3.
    std::size_t end = n;
    while (end > 0 && end > n - 3 && is_continuation(s[end])) --end;
    if (is_continuation(s[end])) end = n;  // not UTF-8 there: any byte will do
    return s.substr(0, end);
}

// The same at its end.
std::string_view tail_of(std::string_view s, std::size_t n) {
    if (s.size() <= n) return s;
    // Here the cut moves forward, dropping the rest of a split character, so the result stays
    // within n bytes.
    std::size_t start = s.size() - n;
    while (start < s.size() && start < s.size() - n + 3 && is_continuation(s[start])) ++start;
    if (start < s.size() && is_continuation(s[start])) start = s.size() - n;
    return s.substr(start);
}

void append_hex(std::string& out, unsigned char b) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
}

}  // namespace

std::string bounded_text(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kShownTextBytes + kEllipsis.size()));
    std::size_t i = 0;
    bool cut = false;
    while (i < text.size()) {
        // Tested only while input remains, so a result ending at exactly 4096 bytes gets no
        // closing ellipsis.
        if (out.size() >= kShownTextBytes) {
            cut = true;
            break;
        }
        if (is_blank(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !is_blank(text[end])) ++end;
        const std::string_view run = text.substr(i, end - i);
        if (run.size() <= kShownNameBytes) {
            out += run;
        } else {
            out += head_of(run, kHeadBytes);
            out += kEllipsis;
            out += tail_of(run, kTailBytes);
        }
        i = end;
    }
    // The last run may overshoot: from 4095 bytes, a shortened one can reach 4095 + 259 = 4354.
    if (out.size() > kShownTextBytes) {
        out.resize(head_of(out, kShownTextBytes).size());
        cut = true;
    }
    if (cut) out += kEllipsis;
    return out;
}

std::string escaped_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >= 0x20 && b < 0x7F) || b == '\t') {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (b >= 0x80) {
            const std::size_t n = utf8_sequence_length(text.substr(i));
            // U+0080 to U+009F are encoded as C2 80 to C2 9F. Testing n == 2 first keeps the read
            // of the second byte in range.
            const bool c1_control = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
            if (n > 0 && !c1_control) {
                out += text.substr(i, n);
                i += n;
                continue;
            }
        }
        append_hex(out, b);
        ++i;
    }
    return out;
}

// Bounding goes first because it needs the raw blanks to find where runs end, and so that no cut
// lands inside an escape. Escaping can then turn one byte into four.
std::string printable_text(std::string_view text) { return escaped_text(bounded_text(text)); }

}  // namespace platform

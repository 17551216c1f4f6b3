// The UTF-8 decoder and encoder against iconv over every Unicode scalar
// value, and the malformed sequences the decoder must refuse.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "platform/text/utf8.hpp"

namespace {

std::string iconv_utf8_of(const std::u32string& text) {
    iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in;
    for (char32_t c : text)
        for (int shift = 0; shift < 32; shift += 8) in += static_cast<char>((c >> shift) & 0xFF);
    std::string out(text.size() * 4, '\0');
    char* src = in.data();
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    EXPECT_NE(iconv(cd, &src, &src_left, &dst, &dst_left), static_cast<std::size_t>(-1));
    iconv_close(cd);
    out.resize(out.size() - dst_left);
    return out;
}

TEST(Utf8, EveryScalarValueEncodesAsIconvDoesAndDecodesBack) {
    std::u32string all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
    std::string ours;
    for (char32_t c : all) platform::append_utf8(ours, c);
    ASSERT_EQ(ours, iconv_utf8_of(all));

    std::size_t at = 0;
    for (char32_t c : all) {
        std::size_t length = 0;
        const char32_t decoded = platform::decode_utf8(std::string_view(ours).substr(at), length);
        ASSERT_EQ(decoded, c);
        ASSERT_EQ(length, c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u);
        at += length;
    }
    EXPECT_EQ(at, ours.size());
}

TEST(Utf8, MalformedSequencesDecodeToNothing) {
    const std::string_view cases[] = {
        "",                  // nothing at all
        "\x80",              // a continuation byte alone
        "\xC1\xBF",          // overlong two-byte form of U+007F
        "\xE0\x9F\xBF",      // overlong three-byte form of U+07FF
        "\xF0\x8F\xBF\xBF",  // overlong four-byte form of U+FFFF
        "\xED\xA0\x80",      // a surrogate, U+D800
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF5\x80\x80\x80",  // a byte UTF-8 never uses
        "\xE3\x81",          // cut short
        "\xE3\x41\x82",      // an ASCII byte inside the sequence
        "\x82\xA0",          // Shift-JIS あ
    };
    for (std::string_view s : cases) {
        std::size_t length = 7;
        EXPECT_EQ(platform::decode_utf8(s, length), 0u) << testing::PrintToString(std::string(s));
        EXPECT_EQ(length, 0u) << testing::PrintToString(std::string(s));
    }
}

}  // namespace

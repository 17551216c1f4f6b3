// The table converter of the builds without a CP932 iconv (the WebAssembly
// build, platform/text/sjis_table.cpp) against the desktop's iconv converter
// (platform/sjis.cpp): the same output on every byte and byte pair, and on
// random strings both ways, stand-ins included.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/text/sjis_table.hpp"
#include "platform/text/text.hpp"

#ifndef QUORVALE_SJIS_TABLE

namespace {

using platform::sjis_to_utf8;
using platform::utf8_to_sjis;
namespace cp932 = platform::cp932;

std::string hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

std::string utf8(std::uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(ShiftJisTable, DecodesEveryByteAndEveryBytePairAsIconvDoes) {
    int differing = 0;
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        if (cp932::to_utf8(one) != sjis_to_utf8(one) && ++differing < 10) ADD_FAILURE() << hex(one);
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            if (cp932::to_utf8(two) != sjis_to_utf8(two) && ++differing < 10) ADD_FAILURE() << hex(two);
            // Between other bytes too: the pair's stand-in must not swallow them.
            const std::string framed = "A" + two + "\x82\xA0" + "z";
            if (cp932::to_utf8(framed) != sjis_to_utf8(framed) && ++differing < 10) ADD_FAILURE() << hex(framed);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ShiftJisTable, EncodesEveryCharacterAsIconvDoes) {
    int differing = 0;
    for (std::uint32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string s = "a" + utf8(c) + "b";
        if (cp932::from_utf8(s) != utf8_to_sjis(s) && ++differing < 10) ADD_FAILURE() << "U+" << std::hex << c;
    }
    EXPECT_EQ(differing, 0);
}

// Random Shift-JIS: ASCII, half-width katakana, real byte pairs, and bytes of
// any value, so that bad pairs, lone lead bytes and cut-off ends all come.
std::string random_sjis(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> lead(0, 59);
    std::uniform_int_distribution<int> trail(0x40, 0xFC);
    std::string s;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        const int k = kind(rng);
        if (k < 3) {
            s += static_cast<char>(0x20 + byte(rng) % 0x5F);
        } else if (k < 4) {
            s += static_cast<char>(0xA1 + byte(rng) % 0x3F);
        } else if (k < 8) {
            const int l = lead(rng);
            s += static_cast<char>(l < 31 ? 0x81 + l : 0xE0 + (l - 31));
            s += static_cast<char>(trail(rng));
        } else {
            s += static_cast<char>(byte(rng));
        }
    }
    return s;
}

// Random UTF-8: characters of every range, and bytes of any value, so that
// ill-formed sequences (cut off, overlong, surrogates) come as well.
std::string random_utf8(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 16);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::uint32_t> bmp(0x80, 0xFFFF);
    std::uniform_int_distribution<std::uint32_t> cjk(0x3000, 0x9FFF);
    std::uniform_int_distribution<std::uint32_t> any(0x10000, 0x10FFFF);
    std::string s;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        const int k = kind(rng);
        if (k < 2) {
            s += static_cast<char>(byte(rng) % 0x80);
        } else if (k < 5) {
            s += utf8(cjk(rng));
        } else if (k < 7) {
            s += utf8(bmp(rng));  // surrogates included: ill-formed in UTF-8
        } else if (k < 8) {
            s += utf8(any(rng));
        } else if (k < 9) {
            s += utf8(cjk(rng)).substr(0, 2);  // cut off
        } else {
            s += static_cast<char>(byte(rng));
        }
    }
    return s;
}

TEST(ShiftJisTable, ConvertsRandomStringsAsIconvDoes) {
    std::mt19937 rng(20261217);
    int differing = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string sjis = random_sjis(rng);
        const std::string decoded = cp932::to_utf8(sjis);
        if (decoded != sjis_to_utf8(sjis) && ++differing < 10) ADD_FAILURE() << "decoding " << hex(sjis);
        // What decoding gave, encoded again.
        if (cp932::from_utf8(decoded) != utf8_to_sjis(decoded) && ++differing < 10) {
            ADD_FAILURE() << "encoding " << hex(decoded);
        }
        const std::string text = random_utf8(rng);
        if (cp932::from_utf8(text) != utf8_to_sjis(text) && ++differing < 10) ADD_FAILURE() << "encoding " << hex(text);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

#endif  // QUORVALE_SJIS_TABLE

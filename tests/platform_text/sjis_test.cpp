// Shift-JIS (code page 932) to UTF-8 and back, and cutting at whole
// characters; Shift-JIS as a type that text of another encoding cannot pass
// for.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"

namespace {

using platform::sjis_to_utf8;
using platform::utf8_to_sjis;
using platform::whole_characters;

TEST(ShiftJis, RoundTripsTheCharactersTheGameUses) {
    struct Case {
        const char* what;
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII", "data\\back1.bmp: 42", "data\\back1.bmp: 42"},
        {"hiragana and katakana", "\x82\xA9\x82\xC8\x83\x4A\x83\x69", "かなカナ"},
        {"kanji", "\x8E\xC0\x8C\xB1\x8E\xBA", "実験室"},
        {"continue mark", "\x81\xA5", "▼"},
        {"full-width space", "\x81\x40", "\xE3\x80\x80"},
        {"full-width tilde of code page 932", "\x81\x60", "\xEF\xBD\x9E"},
        {"half-width katakana", "\xB1\xB2", "ｱｲ"},
        {"NEC special character", "\x87\x40", "①"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sjis_to_utf8(c.sjis), c.utf8) << c.what;
        EXPECT_EQ(utf8_to_sjis(c.utf8), c.sjis) << c.what;
    }
}

TEST(ShiftJis, BadBytesBecomeReplacementCharactersAndDecodingGoesOn) {
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"byte that is no character",
         "a\x80"
         "b",
         "a" + bad + "b"},
        {"byte above the lead bytes", "\xFF\x82\xA0", bad + "あ"},
        {"lead byte before an ASCII byte keeps the ASCII", "\x81 X", bad + " X"},
        {"pair without a character keeps its ASCII trail", "\x85\x40z", bad + "@z"},
        {"lead byte before a byte that is no trail",
         "\x82\xFF"
         "c",
         bad + "c"},
        {"lone lead byte at the end", "A\x82", "A" + bad},
    };
    for (const Case& c : cases) EXPECT_EQ(sjis_to_utf8(c.sjis), c.utf8) << c.what;
}

TEST(ShiftJis, CharactersWithoutAShiftJisFormBecomeQuestionMarks) {
    EXPECT_EQ(utf8_to_sjis("\xF0\x9F\x98\x80"
                           "a"),
              "?a");                                           // an emoji
    EXPECT_EQ(utf8_to_sjis("\xC3\xA9t\xC3\xA9"), "?t?");       // é
    EXPECT_EQ(utf8_to_sjis("a\xC3"), "a?");                    // cut-off UTF-8
    EXPECT_EQ(utf8_to_sjis("\xFF\xE5\xAE\x9F"), "?\x8E\xC0");  // invalid byte, then 実
}

TEST(ShiftJis, WholeCharactersCutsOnlyALeadByteLeftAtTheEnd) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\x82", "a"},
        {"\x82\xA0", "\x82\xA0"},
        {"\x82\xA0\xE0", "\x82\xA0"},
        {"\xB1\xFC", "\xB1"},              // half-width kana is one byte; 0xFC leads
        {"\x81\x81\x81", "\x81\x81"},      // a lead byte value can be a trail byte
        {"\x9F\x40\xFD", "\x9F\x40\xFD"},  // 0xFD leads nothing
        {"\xA0\x80", "\xA0\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(whole_characters(c.in)), c.out) << testing::PrintToString(c.in);
}

// Text in UTF-8, or bytes of unknown meaning, does not become Shift-JIS
// without saying so: only the explicit constructors, to_sjis and ascii_sjis.
static_assert(!std::is_convertible_v<std::string, platform::Sjis>);
static_assert(!std::is_convertible_v<std::string, platform::SjisView>);
static_assert(!std::is_convertible_v<std::string_view, platform::SjisView>);
static_assert(!std::is_convertible_v<const char*, platform::SjisView>);
static_assert(!std::is_convertible_v<platform::Sjis, std::string>);
static_assert(!std::is_convertible_v<platform::SjisView, std::string_view>);
static_assert(std::is_convertible_v<platform::Sjis, platform::SjisView>);
static_assert(platform::ascii_sjis("OK").bytes() == "OK");

// Bytes that read as Shift-JIS and as UTF-8 alike mean what their type says:
// a guess from their form would take these for the UTF-8 in the last column.
TEST(ShiftJisType, ConvertsAsItsTypeSaysEvenWhereTheBytesAreUtf8Too) {
    struct Case {
        std::string sjis;
        std::string utf8;
        const char* guessed;
    };
    const Case cases[] = {
        {"\xC3\xB1", "ﾃｱ", "ñ"},
        {"\xC2\xA1", "ﾂ｡", "¡"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        ASSERT_TRUE(platform::valid_utf8(c.sjis));
        ASSERT_EQ(c.sjis, c.guessed);
        EXPECT_EQ(platform::to_utf8(platform::SjisView(c.sjis)), c.utf8);
        EXPECT_EQ(platform::to_sjis(c.utf8).bytes(), c.sjis);
    }
}

}  // namespace

// Text from a data folder on its way to a terminal, a log or a dialog: no
// byte of it steers the terminal, and a name of any length costs a line.
#include "platform/printable_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::bounded_text;
using platform::escaped_text;
using platform::kShownNameBytes;
using platform::kShownTextBytes;

// The three UTF-8 bytes of U+2026; the size limits below add them on top of the shown text.
const std::string kEllipsis = "\xE2\x80\xA6";

TEST(EscapedText, ControlBytesAndBytesThatAreNotUtf8AreWrittenOut) {
    // The doubled backslashes in the expected texts stand for four visible characters, such as
    // \x1b. The CSI case splits its literal because a hex escape takes in every hex digit that
    // follows, and the 2 would join it. The NUL case gives its length, since a plain literal would
    // end at the zero byte.
    const struct {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"plain", "back1.bmp: missing", "back1.bmp: missing"},
        {"ESC sequences that retitle and clear", "a\x1b]0;owned\x07\x1b[2Jb", "a\\x1b]0;owned\\x07\\x1b[2Jb"},
        {"line ends and DEL", "a\r\nb\x7f", "a\\x0d\\x0ab\\x7f"},
        {"a tab stays", "a\tb", "a\tb"},
        {"UTF-8 stays", "港の夜.bmp…", "港の夜.bmp…"},
        {"C1 control in UTF-8 (CSI)",
         "a\xC2\x9B"
         "2Jb",
         "a\\xc2\\x9b2Jb"},
        {"raw Shift-JIS", "\x82\xA0.bmp", "\\x82\\xa0.bmp"},
        {"UTF-8 cut short", "a\xE6\xB8", "a\\xe6\\xb8"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(escaped_text(c.in), c.out) << c.name;
}

TEST(BoundedText, ShortTextStaysAsItIs) {
    // "/data/NAME:" is one run of exactly the bytes a name may show.
    const std::string text = "/data/" + std::string(kShownNameBytes - 7, 'n') + ": the picture is missing";
    EXPECT_EQ(bounded_text(text), text);
    // One byte more makes the run kShownNameBytes + 1 long, the shortest that must be cut.
    const std::string longer = "/data/" + std::string(kShownNameBytes - 6, 'n') + ": the picture is missing";
    EXPECT_NE(bounded_text(longer), longer);
}

TEST(BoundedText, ALongNameKeepsItsStartAndEndAroundAnEllipsis) {
    const std::string name = "/data/" + std::string(10000, 'x') + "end.bmp";
    const std::string out = bounded_text(name + ": does not exist");
    EXPECT_TRUE(out.starts_with("/data/xxx")) << out;
    EXPECT_NE(out.find("xxx" + kEllipsis + "xxx"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("end.bmp: does not exist")) << out;
    // The text after the name, " does not exist", is 15 bytes, so 20 leaves a little room beyond
    // the shown name and the ellipsis.
    EXPECT_LE(out.size(), kShownNameBytes + kEllipsis.size() + 20);
}

TEST(BoundedText, ACutNeverSplitsAUtf8Character) {
    std::string name;
    while (name.size() < 3000) name += "港";
    // Each character is three bytes, and the leading x moves their starts to 1, 4, 7 and so on, so
    // a cut at a multiple of three would fall inside one.
    const std::string out = bounded_text("x" + name);
    // escaped_text serves as the detector: half a character is not valid UTF-8 and would come back
    // written out as \x bytes.
    EXPECT_EQ(escaped_text(out), out) << "a character was cut in two";
    EXPECT_NE(out.find(kEllipsis), std::string::npos);
}

// Many short words add up: the whole is bounded too.
TEST(BoundedText, SixteenMegabytesOfAnyShapeCostAFewKilobytes) {
    // One endless name, nothing but spaces, and words each too short to be cut alone: the last two
    // can only be held by the limit on the whole text.
    for (const std::string& text : {std::string(16 << 20, 'a'), std::string(16 << 20, ' '), [] {
                                        std::string words;
                                        while (words.size() < (16u << 20)) words += "word ";
                                        return words;
                                    }()}) {
        const std::string out = bounded_text(text);
        EXPECT_LE(out.size(), kShownTextBytes + kEllipsis.size());
        // Either the whole was cut and ends in the ellipsis, or shortening the single long name
        // already made it small. The message is built only on failure, when out has at least 1000
        // bytes, so size() - 20 cannot wrap.
        EXPECT_TRUE(out.ends_with(kEllipsis) || out.size() < 1000) << out.substr(out.size() - 20);
    }
}

}  // namespace

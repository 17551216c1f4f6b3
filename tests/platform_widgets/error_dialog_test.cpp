// The error dialog takes its title and message in UTF-8, as every error
// message is, and draws them in Shift-JIS: also text whose Shift-JIS bytes
// would read as UTF-8 of something else.
#include <gtest/gtest.h>

#include <string>

#include "platform/widgets/error_dialog.hpp"

namespace {

TEST(ErrorDialog, DrawsItsUtf8MessageAsShiftJis) {
    struct Case {
        std::string message;
        std::string drawn;  // Shift-JIS
    };
    const Case cases[] = {
        {"back1.bmp: the file does not exist", "back1.bmp: the file does not exist"},
        // Half-width katakana, whose Shift-JIS "\xC3\xB1" is UTF-8's "ñ".
        {"ﾃｱﾃｱx.bmp: missing", "\xC3\xB1\xC3\xB1x.bmp: missing"},
        {"ñ.bmp: missing", "?.bmp: missing"},  // no Shift-JIS form
        {"実験室.bmp: missing", "\x8E\xC0\x8C\xB1\x8E\xBA.bmp: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const platform::ErrorDialog dialog("Quorvale", c.message, 800, 600);
        EXPECT_EQ(dialog.message(), c.message);
        ASSERT_EQ(dialog.lines().size(), 1u);
        EXPECT_EQ(dialog.lines()[0].bytes(), c.drawn);
    }
}

}  // namespace

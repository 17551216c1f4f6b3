// The demo played to its end with one of its pictures taken away, or with a
// mask that cannot be used: each step that names it is played without it,
// and the stage is still finished.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/game_fixture.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A BMP's width and height, from its header.
std::pair<int, int> bmp_size(const std::string& path) {
    const std::string b = read_text(path);
    const auto le32 = [&](std::size_t at) {
        return static_cast<int>(static_cast<std::uint8_t>(b.at(at)) | static_cast<std::uint8_t>(b.at(at + 1)) << 8 |
                                static_cast<std::uint8_t>(b.at(at + 2)) << 16 |
                                static_cast<std::uint8_t>(b.at(at + 3)) << 24);
    };
    return {le32(18), std::abs(le32(22))};
}

}  // namespace

TEST(MissingPictureReplay, TheDemoPlaysToItsEndWithoutThePicture) {
    const std::string events = read_text(QUORVALE_SOURCE_DIR "/bench/demo_to_the_end.events") + "dump end\n";
    struct Case {
        const char* removed;
        const char* kind;
        // How the picture is spoiled: none, taken away; else a mask of the
        // character's size less these rows and columns.
        int fewer_rows = 0;
        int fewer_columns = 0;
        const char* told = ": the file does not exist";
    };
    for (const Case& c : {Case{"can01.bmp", "window"}, Case{"photo.bmp", "window"}, Case{"saka2.bmp", "character"},
                          Case{"m_saka2.bmp", "mask"}, Case{"vend1.bmp", "background"},
                          Case{"m_saka2.bmp", "narrow-mask", 0, 7, ": the mask has "},
                          Case{"m_mina1.bmp", "short-mask", 30, 0, ": the mask has "}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.removed);
        const std::string data = make_temp_dir(std::string("demo-without-") + c.kind);
        fs::copy(QUORVALE_BINARY_DIR "/data", data, fs::copy_options::recursive);
        if (c.fewer_rows || c.fewer_columns) {
            const auto [w, h] = bmp_size(data + (c.removed + 2));
            write_mask(data + c.removed, w - c.fewer_columns, h - c.fewer_rows, 255);
        } else {
            fs::remove(data + c.removed);
        }
        const std::string out = make_temp_dir("demo-without-out");
        std::istringstream in(events);
        std::ostringstream stdout_text, stderr_text;
        ASSERT_EQ(replay::run({"--data", data, "--out", out}, in, stdout_text, stderr_text), 0);
        const std::string end = read_text(out + "end.json");
        EXPECT_NE(end.find("\"StageNo\": 1, \"BashoNo\": 6, \"PlayState\": 4"), std::string::npos) << end;
        EXPECT_NE(end.find("\"AllClear\": true"), std::string::npos) << end;
        EXPECT_NE(end.find(std::string(c.removed) + c.told), std::string::npos) << end;
        if (c.fewer_rows || c.fewer_columns) {
            // Told once for each step that draws the character, never again
            // at the next click.
            EXPECT_NE(end.find("so the character is left out of the step"), std::string::npos) << end;
        }
        fs::remove_all(data);
        fs::remove_all(out);
    }
}

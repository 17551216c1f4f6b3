// The demo played to its end with one of its pictures taken away: each step
// that names it is played without it, and the stage is still finished.
#include <gtest/gtest.h>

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

}  // namespace

TEST(MissingPictureReplay, TheDemoPlaysToItsEndWithoutThePicture) {
    const std::string events = read_text(QUORVALE_SOURCE_DIR "/bench/demo_to_the_end.events") + "dump end\n";
    struct Case {
        const char* removed;
        const char* kind;
    };
    for (const Case& c : {Case{"can01.bmp", "window"}, Case{"photo.bmp", "window"}, Case{"saka2.bmp", "character"},
                          Case{"m_saka2.bmp", "mask"}, Case{"vend1.bmp", "background"}}) {
        SCOPED_TRACE(c.removed);
        const std::string data = make_temp_dir(std::string("demo-without-") + c.kind);
        fs::copy(QUORVALE_BINARY_DIR "/data", data, fs::copy_options::recursive);
        fs::remove(data + c.removed);
        const std::string out = make_temp_dir("demo-without-out");
        std::istringstream in(events);
        std::ostringstream stdout_text, stderr_text;
        ASSERT_EQ(replay::run({"--data", data, "--out", out}, in, stdout_text, stderr_text), 0);
        const std::string end = read_text(out + "end.json");
        EXPECT_NE(end.find("\"StageNo\": 1, \"BashoNo\": 6, \"PlayState\": 4"), std::string::npos) << end;
        EXPECT_NE(end.find("\"AllClear\": true"), std::string::npos) << end;
        EXPECT_NE(end.find(std::string(c.removed) + ": the file does not exist"), std::string::npos) << end;
        fs::remove_all(data);
        fs::remove_all(out);
    }
}

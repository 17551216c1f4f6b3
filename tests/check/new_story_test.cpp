// The starter story that `quorvale-check --new` writes: the checker passes
// it without a word, the game plays it from place 1 to the end menu, and a
// folder that is already in use is never written over.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scenario_text.hpp"
#include "tools/lib/check/check.hpp"
#include "tools/lib/replay/replay.hpp"

namespace fs = std::filesystem;
using test_support::TempDir;

namespace {

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Place 1 arrives, looks and talks; places 2 and 3 arrive and talk; place 1
// again brings the all-clear event, the quiz panel and its button the
// after-quiz event, after whose last line a click opens the end menu.
const char* const kPlayToTheEnd = R"(wait 300
click 400 300
press BtnLook
press BtnTalk
click 400 300
press BtnMove
press Basho2
press BtnTalk
press BtnMove
press Basho3
press BtnTalk
press BtnMove
press Basho1
click 400 300
click 400 300
press Button1
dump after_quiz
click 400 300
dump end
)";

}  // namespace

TEST(NewStory, PassesTheCheckerCleanAndPlaysToTheEnd) {
    TempDir dir;
    const fs::path story = dir.path() / "story";
    std::ostringstream out, err;
    ASSERT_EQ(check::run({"--new", story.string()}, "unused", out, err), 0) << err.str();
    EXPECT_TRUE(fs::exists(story / "girl1.png"));
    EXPECT_FALSE(fs::exists(story / "m_girl1.png")) << "the character carries its own transparency";

    std::ostringstream report;
    check::write_report(check::check_folder(story.string()), report);
    EXPECT_NE(report.str().find("\n0 errors, 0 warnings\n"), std::string::npos) << report.str();

    const fs::path shots = dir.path() / "shots";
    std::istringstream events(kPlayToTheEnd);
    std::ostringstream replay_out, replay_err;
    ASSERT_EQ(replay::run({"--data", story.string(), "--out", shots.string()}, events, replay_out, replay_err), 0)
        << replay_err.str();
    const std::string after_quiz = read_all(shots / "after_quiz.json");
    EXPECT_NE(after_quiz.find("\"BashoNo\": 6"), std::string::npos) << after_quiz;
    EXPECT_NE(after_quiz.find("\"ShowChara1\": true"), std::string::npos) << after_quiz;
    const std::string end = read_all(shots / "end.json");
    EXPECT_NE(end.find("\"overlay\": \"end\""), std::string::npos) << end;
    EXPECT_NE(end.find("\"errors\": []"), std::string::npos) << end;
}

// Each new story names itself afresh, so that its updates keep their
// players' saves; the checker advises an id, always the same for the same
// scene1.txt, only to a story that has none.
TEST(NewStory, NamesItselfAndTheCheckerAdvisesAnIdWhereThereIsNone) {
    TempDir dir;
    std::string ids[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path story = dir.path() / ("story" + std::to_string(i));
        std::ostringstream out, err;
        ASSERT_EQ(check::run({"--new", story.string()}, "unused", out, err), 0) << err.str();
        const std::string ini = read_all(story / "story.ini");
        const std::size_t at = ini.find("\nid = story-");
        ASSERT_NE(at, std::string::npos) << ini;
        ids[i] = ini.substr(at + 6, ini.find('\n', at + 1) - at - 6);
        EXPECT_EQ(check::story_id_advice(story.string()), "");
    }
    EXPECT_NE(ids[0], ids[1]);
    const fs::path story = dir.path() / "story0";
    std::string ini = read_all(story / "story.ini");
    ini.erase(ini.find("\nid = story-"));
    std::ofstream(story / "story.ini", std::ios::binary | std::ios::trunc) << ini << "\n";
    const std::string advice = check::story_id_advice(story.string());
    EXPECT_NE(advice.find("(id = story-"), std::string::npos) << advice;
    EXPECT_EQ(check::story_id_advice(story.string()), advice);
    std::ostringstream out, err;
    EXPECT_EQ(check::run({story.string()}, "unused", out, err), 0);
    EXPECT_NE(out.str().find("story.ini: note: " + advice), std::string::npos) << out.str();
}

TEST(NewStory, NeverWritesOverAFolderInUse) {
    TempDir dir;
    std::ofstream(dir.path() / "scene1.txt") << "mine";
    std::ostringstream out, err;
    EXPECT_EQ(check::run({"--new", dir.path().string()}, "unused", out, err), 2);
    EXPECT_NE(err.str().find("not empty"), std::string::npos) << err.str();
    EXPECT_EQ(read_all(dir.path() / "scene1.txt"), "mine");
    EXPECT_FALSE(fs::exists(dir.path() / "black.bmp"));
    EXPECT_EQ(check::run({"--new"}, "unused", out, err), 2) << "the folder must be named";
}

// quorvale-pack: what goes into the zip, that the same story always gives the
// same bytes, that a story with errors is refused; and that a packed story
// plays, through the replay tool, exactly as its folder does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comfort/save_file.hpp"
#include "platform/story_archive.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/zip_builder.hpp"
#include "tools/lib/pack/pack.hpp"
#include "tools/lib/replay/replay.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Packed {
    int status;
    std::string out, err;
};

Packed pack_run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = pack::run(args, out, err);
    return {status, out.str(), err.str()};
}

// A small story with a picture whose name is not ASCII (Shift-JIS bytes, as a
// scenario of the original gives them), and a file the game never reads.
std::string story_folder(const std::string& tag) {
    const std::string dir = make_temp_dir(tag);
    write_fixed_pictures(dir);
    write_scenario_pictures(dir);
    ScenarioSpec spec = small_scenario();
    spec.look(1)[0].win2 = "w\x83\x41\x83\x42.bmp";
    write_picture(dir + "w\x83\x41\x83\x42.bmp", 40, 40, 0x102030);
    write_file(dir + "scene1.txt", scenario_text(spec));
    write_file(dir + "story.ini", "[story]\n");
    write_file(dir + "notes.txt", "the writer's own notes\n");
    fs::create_directory(dir + "drafts");
    write_picture(dir + "drafts/old.bmp", 8, 8, 0);
    return dir;
}

}  // namespace

TEST(Pack, TheSameStoryGivesTheSameBytesAndOnlyWhatTheGameReads) {
    const std::string dir = story_folder("pack");
    const std::string out = make_temp_dir("pack-out");
    const Packed first = pack_run({dir, "-o", out + "a.zip"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("w\x83\x41\x83\x42.bmp: the name is not ASCII"), std::string::npos) << first.err;

    // Other times and another order of creation change nothing.
    for (const auto& entry : fs::directory_iterator(dir))
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    fs::rename(dir + "back1.bmp", dir + "moved.tmp");
    fs::rename(dir + "moved.tmp", dir + "back1.bmp");
    ASSERT_EQ(pack_run({dir, "-o", out + "b.zip"}).status, 0);
    EXPECT_EQ(read_bytes(out + "a.zip"), read_bytes(out + "b.zip"));

    const platform::StoryArchive zip(out + "a.zip");
    std::vector<std::string> names = zip.names();
    // The mark first in the zip (see below), and the story's files.
    std::vector<std::string> expected = pack::story_files(dir);
    expected.push_back(std::string(pack::kMarkEntry));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    names.erase(std::find(names.begin(), names.end(), pack::kMarkEntry));
    for (const char* name : {"scene1.txt", "story.ini", "black.bmp", "serfpanel.bmp", "chr01.bmp", "m_chr01.bmp",
                             "win01.bmp", "w\x83\x41\x83\x42.bmp"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (const char* name : {"notes.txt", "drafts/old.bmp"})
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const std::string& name : names) {
        const std::vector<std::uint8_t> bytes = zip.read(name, 1 << 24);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), read_bytes(dir + name)) << name;
    }
}

// The desktop tells a packed story from any other zip by the bytes its file
// type looks for: the packer writes exactly those, a plain zip and another
// format's mark of the same layout have other bytes, and a picture named as
// the mark (no picture the game takes) stays out of the story.
TEST(Pack, AStoryCarriesTheMarkTheDesktopsFileTypeLooksFor) {
    const std::string xml = read_bytes(QUORVALE_SOURCE_DIR "/desktop/quorvale-story.xml");
    const std::string key = "<match type=\"string\" offset=\"30\" value=\"";
    const std::size_t at = xml.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + key.size();
    const std::string magic = xml.substr(from, xml.find('"', from) - from);
    EXPECT_EQ(magic, std::string(pack::kMarkEntry) + std::string(pack::kStoryMediaType));
    EXPECT_NE(xml.find("type=\"" + std::string(pack::kStoryMediaType) + "\""), std::string::npos);

    const auto marked = [&](const std::string& bytes) {
        return bytes.starts_with(std::string("PK\x03\x04", 4)) && bytes.compare(30, magic.size(), magic) == 0;
    };
    const std::string dir = story_folder("pack-mark");
    ASSERT_EQ(pack_run({dir, "-o", dir + "story.zip"}).status, 0);
    EXPECT_TRUE(marked(read_bytes(dir + "story.zip")));
    EXPECT_FALSE(marked(zip_test::build_zip({{"scene1.txt", read_bytes(dir + "scene1.txt")}})));
    EXPECT_FALSE(marked(zip_test::build_zip({{"mimetype", "application/epub+zip"}})));

    const std::vector<std::string> files = pack::story_files(dir);
    ScenarioSpec spec = small_scenario();
    spec.look(1)[0].win1 = "MimeType";
    spec.look(1)[0].win2 = "w\x83\x41\x83\x42.bmp";
    write_file(dir + "scene1.txt", scenario_text(spec));
    write_file(dir + "MimeType", "a writer's file");
    EXPECT_EQ(pack::story_files(dir), files);
}

TEST(Pack, AStoryWithErrorsOrABadCommandLineIsNotPacked) {
    const std::string dir = story_folder("pack-bad");
    fs::remove(dir + "black.bmp");
    const std::string out = make_temp_dir("pack-bad-out");
    const Packed refused = pack_run({dir, "-o", out + "s.zip"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("black.bmp"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("not packed: the check found errors"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(out + "s.zip"));

    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {dir, "-o"}, {dir, dir}, {dir, "--fast"}, {out + "missing"}}) {
        EXPECT_EQ(pack_run(args).status, 2) << (args.empty() ? "" : args.back());
    }
}

// The demo played from its zip shows and does exactly what it does from its
// folder: every dump of the screenshots' events is the same.
TEST(Pack, TheDemoPlaysTheSameFromItsZip) {
    const std::string data = QUORVALE_BINARY_DIR "/data";
    const std::string zip = make_temp_dir("pack-demo") + "demo.zip";
    ASSERT_EQ(pack_run({data, "-o", zip}).status, 0);
    const std::string events = read_bytes(QUORVALE_SOURCE_DIR "/docs/screenshots.events");
    // A story packed before the mark was written plays the same too.
    const std::string old_zip = make_temp_dir("pack-demo-old") + "demo.zip";
    {
        const platform::StoryArchive packed(zip);
        std::vector<zip_test::ZipEntry> entries;
        for (const std::string& name : packed.names()) {
            if (name == pack::kMarkEntry) continue;
            const std::vector<std::uint8_t> bytes = packed.read(name, 1 << 24);
            entries.push_back({name, std::string(bytes.begin(), bytes.end()), true});
        }
        write_file(old_zip, zip_test::build_zip(entries));
    }
    std::map<std::string, std::string> dumps[3];
    const std::string sources[3] = {data, zip, old_zip};
    for (int i = 0; i < 3; ++i) {
        const std::string out = make_temp_dir("pack-demo-out");
        std::istringstream in(events);
        std::ostringstream o, err;
        ASSERT_EQ(replay::run({"--data", sources[i], "--out", out, "--new"}, in, o, err), 0) << err.str();
        for (const auto& entry : fs::directory_iterator(out)) {
            // Path-valued keys name the folder or the zip; the rest is the same.
            std::string bytes = read_bytes(entry.path().string());
            for (std::size_t at; (at = bytes.find(sources[i] + "/")) != std::string::npos;)
                bytes.replace(at, sources[i].size(), "DATA");
            dumps[i][entry.path().filename().string()] = bytes;
        }
    }
    ASSERT_GE(dumps[0].size(), 6u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(dumps[0].size(), dumps[i].size());
        for (const auto& [name, bytes] : dumps[0]) EXPECT_TRUE(bytes == dumps[i][name]) << sources[i] << ": " << name;
    }
}

// A story's save follows its scenario: the same story as a folder and as a
// zip goes on from one save, and a save kept under the folder's path before
// is still offered.
TEST(Pack, AFolderAndItsZipShareTheirSave) {
    const std::string dir = story_folder("pack-saves");
    const std::string zip = make_temp_dir("pack-saves-zip") + "story.zip";
    ASSERT_EQ(pack_run({dir, "-o", zip}).status, 0);
    const auto play = [&](const std::string& data, const std::string& saves, const std::string& events) {
        const std::string out = make_temp_dir("pack-saves-out");
        std::istringstream in(events);
        std::ostringstream o, err;
        EXPECT_EQ(replay::run({"--data", data, "--out", out, "--save-dir", saves}, in, o, err), 0) << err.str();
        return read_bytes(out + "offered.json");
    };
    const auto save_files = [](const std::string& saves) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(saves))
            if (entry.path().filename().string().starts_with("save-")) names.push_back(entry.path().string());
        return names;
    };
    const std::string saves = make_temp_dir("pack-saves-dir");
    play(dir, saves, "wait 300\nclick 400 300\nkey 27\ndump offered\n");
    EXPECT_NE(play(zip, saves, "dump offered\n").find("\"overlay\": \"resume\""), std::string::npos);
    play(zip, saves, "key 13\nwait 300\nkey 27\ndump offered\n");
    ASSERT_EQ(save_files(saves).size(), 1u);

    const std::string old_saves = make_temp_dir("pack-saves-old");
    fs::rename(save_files(saves).front(), old_saves + comfort::folder_save_file_name(dir));
    EXPECT_NE(play(dir, old_saves, "dump offered\n").find("\"overlay\": \"resume\""), std::string::npos);
}

// A hostile zip plays as a hostile folder does: each refused file is told,
// naming the zip and the entry, and the game goes on.
TEST(Pack, AHostileZipIsToldFileByFileAndTheGameGoesOn) {
    const std::string dir = story_folder("pack-hostile");
    std::vector<zip_test::ZipEntry> entries;
    for (const std::string& name : pack::story_files(dir)) {
        zip_test::ZipEntry e{name, read_bytes(dir + name), true};
        if (name == "black.bmp") e = {name, "/etc/passwd", false, true};
        if (name == "back1.bmp") e.declared_size = 100;
        entries.push_back(e);
        if (name == "top.bmp") entries.push_back({"top.bmp", e.data});
    }
    entries.push_back({"../scene1.txt", "outside"});
    const std::string zip = make_temp_dir("pack-hostile-zip") + "story.zip";
    write_file(zip, zip_test::build_zip(entries));

    const std::string out = make_temp_dir("pack-hostile-out");
    std::istringstream in("wait 300\nclick 400 300\ndump after\n");
    std::ostringstream o, err;
    ASSERT_EQ(replay::run({"--data", zip, "--out", out}, in, o, err), 0) << err.str();
    const std::string after = read_bytes(out + "after.json");
    for (const std::string& told : {zip + "/black.bmp: not read: it is a symbolic link",
                                    zip + "/back1.bmp: the entry unpacks to more than the 100 bytes it declares",
                                    zip + "/top.bmp: the packed story holds 2 entries of this name"})
        EXPECT_NE(after.find(told), std::string::npos) << told << "\n" << after;
    EXPECT_NE(after.find("\"StageNo\": 1, \"BashoNo\": 1"), std::string::npos) << after;

    // A file that is no zip at all is told as such, not as a missing scenario.
    const std::string text = make_temp_dir("pack-hostile-text") + "story.zip";
    write_file(text, "scene1.txt\r\n");
    std::istringstream again("wait 300\ndump after\n");
    ASSERT_EQ(replay::run({"--data", text, "--out", out}, again, o, err), 0) << err.str();
    const std::string told = read_bytes(out + "after.json");
    EXPECT_NE(told.find(text + ": this is not a zip file"), std::string::npos) << told;
    EXPECT_EQ(told.find("does not exist"), std::string::npos) << told;
}

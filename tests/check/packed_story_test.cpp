// The checker on a packed story: a clean zip checks as its folder does, and
// entries the game would refuse are errors of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/diagnosis/diagnosis_fixture.hpp"
#include "tests/support/zip_builder.hpp"
#include "tools/lib/check/check.hpp"
#include "tools/lib/pack/pack.hpp"

using check_fixture::clean_scenario;
using check_fixture::write_clean_pictures;
using test_support::TempDir;
using test_support::write_file;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Captures the status and both streams, so that the runs on the folder and on the zip can be
// compared field by field.
Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = check::run(args, "no-such-default-folder", out, err);
    return {status, out.str(), err.str()};
}

// Opened in binary so that pictures and zips come back byte for byte. A path that can't be opened
// gives an empty string, with no failure of its own.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(CheckPackedStory, AZipChecksAsItsFolderAndItsRefusedEntriesAreErrors) {
    TempDir root;
    // Sibling folders under one root: the zips are written to out, so they never become files of
    // the story that story_files lists.
    const struct {
        std::filesystem::path p;
        const std::filesystem::path& path() const { return p; }
    } dir{root.path() / "story"}, out{root.path() / "out"};
    std::filesystem::create_directories(out.path());
    write_clean_pictures(dir.path());
    write_file(dir.path() / "scene1.txt", clean_scenario().text());
    const std::string zip = (out.path() / "story.zip").string();
    pack::write_story_zip(dir.path().string(), pack::story_files(dir.path().string()), zip);
    const Outcome folder = run({dir.path().string()});
    const Outcome packed = run({zip});
    EXPECT_EQ(packed.status, folder.status) << packed.out << packed.err;
    // The folder's own report is the yardstick, so a line that named the folder or the zip by its
    // path would make the two differ.
    EXPECT_EQ(packed.out, folder.out);

    // The same story with a hostile entry beside its files.
    std::vector<zip_test::ZipEntry> entries;
    for (const std::string& name : pack::story_files(dir.path().string()))
        entries.push_back({name, read_bytes(dir.path() / name)});
    entries.push_back({"../../evil.bmp", "x"});
    // The last flag makes the entry a symbolic link, with the second field as its target.
    entries.push_back({"link.bmp", "/etc/passwd", false, true});
    const std::string hostile = (out.path() / "hostile.zip").string();
    write_file(hostile, zip_test::build_zip(entries));
    const Outcome refused = run({hostile});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("../../evil.bmp: error: not read: the name has a \"..\" part"), std::string::npos)
        << refused.out;
    EXPECT_NE(refused.out.find("link.bmp: error: not read: it is a symbolic link"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out.path() / "evil.bmp"));

    // A zip keeps its central directory at the end, so the first 100 bytes alone have lost it. The
    // complaint then comes on the error stream, not in the report as for a refused entry.
    write_file(out.path() / "cut.zip", read_bytes(zip).substr(0, 100));
    const Outcome cut = run({(out.path() / "cut.zip").string()});
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("cut.zip: the zip file is cut short"), std::string::npos) << cut.err;
}

// A story packed as one zip: its entries are found as a folder's files are,
// and what a hostile zip can do is refused with a message naming the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/error.hpp"
#include "platform/story_archive.hpp"
#include "tests/platform_pictures/bmp_builder.hpp"
#include "tests/support/zip_builder.hpp"

namespace {

using namespace zip_test;
using platform::StoryArchive;

// Runs f and returns the message of the platform::Error it throws, or an empty string if it throws
// nothing. The callers search the result for a non-empty text, so a refusal that does not happen
// fails their checks. Other exceptions pass through and fail the test.
std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

std::string text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(StoryArchive, FindsEntriesByTheFoldersRulesAndRefusesHostileOnes) {
    const std::string zeros(4 << 20, '\0');
    // The number that ends some entries is the size they claim. bomb.bmp holds 4 MiB but claims
    // 1000 bytes, claims.bmp holds one byte but claims 200 MiB, and short.bmp holds 3 bytes but
    // claims 10.
    const StoryArchive zip(as_bytes(build_zip({
                               {"scene1.txt", "the scenario"},
                               {"Back1.BMP", "background", true},
                               {"sub\\deep.bmp", "deep"},
                               {"pics/", ""},
                               {"../evil.bmp", "evil"},
                               {"/abs.bmp", "abs"},
                               {"C:/drive.bmp", "drive"},
                               {"link.bmp", "/etc/passwd", false, true},
                               {"dup.bmp", "one"},
                               {"dup.bmp", "two"},
                               {"Case.bmp", "upper"},
                               {"case.BMP", "lower"},
                               {"bomb.bmp", zeros, true, false, 1000},
                               {"claims.bmp", "x", true, false, 200u << 20},
                               {"short.bmp", "abc", false, false, 10},
                           })),
                           "story.zip");
    // An exact name wins over one that differs in case: "Case.bmp" reads its own entry although
    // "case.BMP" is there too. "CASE.BMP" matches neither exactly, so both are candidates and the
    // request is refused, as it is for the two entries named "dup.bmp".
    const struct {
        const char* name;
        const char* content;  // nullptr: refused
        const char* why;
    } cases[] = {
        {"scene1.txt", "the scenario", ""},
        {"back1.bmp", "background", ""},
        {"sub/deep.bmp", "deep", ""},
        {"SUB\\Deep.bmp", "deep", ""},
        {"./sub//deep.bmp", "deep", ""},
        {"Case.bmp", "upper", ""},
        {"missing.bmp", nullptr, "story.zip/missing.bmp: the file does not exist in the packed story"},
        {"pics", nullptr, "this is a folder"},
        {"../evil.bmp", nullptr, "\"..\" part"},
        {"/abs.bmp", nullptr, "absolute"},
        // The entry's own name is what is judged, not the one asked for.
        {"abs.bmp", nullptr, "absolute"},
        {"c:/drive.bmp", nullptr, "drive letter"},
        {"link.bmp", nullptr, "symbolic link"},
        {"dup.bmp", nullptr, "holds 2 entries of this name"},
        {"CASE.BMP", nullptr, "holds 2 entries of this name"},
        {"bomb.bmp", nullptr, "unpacks to more than the 1000 bytes it declares"},
        {"claims.bmp", nullptr, "zip bomb"},
        {"short.bmp", nullptr, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) {
            EXPECT_TRUE(zip.contains(c.name));
            EXPECT_EQ(text(zip.read(c.name, 1 << 20)), c.content);
        } else {
            // The limit of 1 GiB lies far above every size held or claimed here, so each refusal
            // must come from the archive's own checks and not from the caller's limit.
            const std::string e = error_of([&] { zip.read(c.name, std::uint64_t{1} << 30); });
            EXPECT_NE(e.find(c.why), std::string::npos) << e;
            // rfind with position 0 can match only at the very start, so this asks whether the
            // message begins with the archive's name.
            EXPECT_EQ(e.rfind("story.zip/", 0), 0u) << e;
        }
    }
    // The entry is sound but 12 bytes long, so here it is the caller's limit of 5 that refuses it.
    EXPECT_NE(error_of([&] { zip.read("scene1.txt", 5); }).find("more than the 5 such a file may have"),
              std::string::npos);
    EXPECT_FALSE(zip.contains("missing.bmp"));
}

TEST(StoryArchive, FilesThatAreNoWholeZipAreRefused) {
    const std::string good = build_zip({{"scene1.txt", "the scenario"}, {"a.bmp", std::string(5000, 'a'), true}});
    std::string huge_claims;
    {
        std::vector<ZipEntry> entries;
        // Each entry holds one byte and claims almost 4 GiB, nearly 12 GiB together. The claim
        // stays below 0xFFFFFFFF, which in a zip means that the real size is stored elsewhere.
        for (int i = 0; i < 3; ++i) entries.push_back({"e" + std::to_string(i), "x", false, false, 0xFFFFFFF0u});
        huge_claims = build_zip(entries);
    }
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"text", "scene1.txt is not here\n", "not a zip file"},
        {"cut in half", good.substr(0, good.size() / 2), "cut short"},
        {"end record cut", good.substr(0, good.size() - 10), "cut short"},
        {"claims gigabytes", huge_claims, "a zip bomb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is read from the archive: opening it must already fail, and the message names
        // the archive alone, with no entry after it.
        const std::string e = error_of([&] { StoryArchive(as_bytes(c.bytes), "s.zip"); });
        EXPECT_EQ(e.rfind("s.zip: ", 0), 0u) << e;
        EXPECT_NE(e.find(c.why), std::string::npos) << e;
    }
}

TEST(StoryArchive, OpensOnlyARegularFileAndTellsAZipPathFromAFolder) {
    const pictures_test::TempDir dir;
    const std::string zip_path = dir.file("Story.ZIP");
    // The stream is a temporary, closed at the end of the statement, so the whole zip is on disk
    // before it is opened below.
    std::ofstream(zip_path, std::ios::binary) << build_zip({{"scene1.txt", "s"}});
    // A folder whose name ends like a zip's: the name alone must not decide.
    std::filesystem::create_directory(dir.file("folder.zip"));
    EXPECT_EQ(text(StoryArchive(zip_path).read("SCENE1.TXT", 10)), "s");
    EXPECT_TRUE(platform::is_story_archive_path(zip_path));
    EXPECT_TRUE(platform::is_story_archive_path(zip_path + "/"));
    EXPECT_FALSE(platform::is_story_archive_path(dir.file("folder.zip")));
    EXPECT_FALSE(platform::is_story_archive_path(dir.file("missing.zip")));
    EXPECT_NE(error_of([&] { StoryArchive{dir.file("folder.zip")}; }).find("this is a folder"), std::string::npos);
    EXPECT_NE(error_of([&] { StoryArchive{dir.file("missing.zip")}; }).find("does not exist"), std::string::npos);
}

}  // namespace

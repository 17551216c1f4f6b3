// Folders made hostile on purpose, as a downloaded story may be: special
// files that would block or never end, links and names that lead out of the
// folder, a tiny picture that claims gigabytes, messages far too long.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/robustness/bad_case.hpp"
#include "tests/robustness/bmp_bytes.hpp"

using namespace testing_support;
namespace fs = std::filesystem;

namespace bad_data {

namespace {

void make_fifo(const std::string& path) {
    fs::remove(path);
    ::mkfifo(path.c_str(), 0600);
}

void link_to(const std::string& path, const std::string& target) {
    fs::remove(path);
    fs::create_symlink(target, path);
}

// A good copy of a file of the folder, outside it.
std::string copy_outside(const std::string& file) {
    const std::string outside = make_temp_dir("outside") + fs::path(file).filename().string();
    fs::copy_file(file, outside);
    return outside;
}

// An RLE picture that claims 16384 x 16384 pixels and holds only the end
// mark: 1,080 bytes.
std::string rle_bomb() {
    return bmp::header(16384, 16384, 8, 1, 256, 14 + 40 + 1024) + std::string(1024, '\0') + std::string("\0\1", 2);
}

// Rewrites the scenario with place 1's first look step (or first arrival
// step) changed.
template <class Change>
void with_look_step(const std::string& d, Change change) {
    ScenarioSpec story = robustness_scenario();
    change(story.look(1)[0]);
    write_file(d + "scene1.txt", scenario_text(story));
}
void with_entry_background(const std::string& d, const std::string& back) {
    ScenarioSpec story = robustness_scenario();
    story.arrive(1)[0].back = back;
    write_file(d + "scene1.txt", scenario_text(story));
}

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The scenario as UTF-16 (little-endian, with its byte-order mark), as a
// text editor saves it when asked for "Unicode".
std::string as_utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// 16 MB, as close to a line of that length as the largest scenario the
// game reads (16 MiB) allows.
constexpr std::size_t kLongName = 16'000'000;

// A message of `bytes` bytes of full-width characters.
std::string long_message(std::size_t bytes) {
    std::string msg;
    while (msg.size() < bytes) msg += "\x82\xA0";
    return msg;
}

}  // namespace

std::vector<BadCase> hostile_cases() {
    const std::string not_regular = "this is not a regular file but ";
    const std::string outside = "outside the data folder";
    const std::string leaves = "files are read only from inside the data folder";
    return {
        {"scenario is a named pipe",
         [](const std::string& d) { make_fifo(d + "scene1.txt"); },
         When::StartUp,
         {{"scene1.txt", not_regular + "a named pipe (FIFO)"}},
         kNothingMoreSaid},
        {"scenario links to a device",
         [](const std::string& d) { link_to(d + "scene1.txt", "/dev/zero"); },
         When::StartUp,
         {{"scene1.txt", not_regular + "a character device"}},
         kNothingMoreSaid},
        {"scenario is a folder",
         [](const std::string& d) {
             fs::remove(d + "scene1.txt");
             fs::create_directory(d + "scene1.txt");
         },
         When::StartUp,
         {{"scene1.txt", "this is a folder, not a scenario file"}},
         kNothingMoreSaid},
        {"scenario is a loop of links",
         [](const std::string& d) { link_to(d + "scene1.txt", "scene1.txt"); },
         When::StartUp,
         {{"scene1.txt", "a loop of symbolic links"}},
         kNothingMoreSaid},
        {"scenario links outside the folder",
         [](const std::string& d) { link_to(d + "scene1.txt", copy_outside(d + "scene1.txt")); },
         When::StartUp,
         {{"scene1.txt", "not read: it is a symbolic link to", outside}},
         kNothingMoreSaid},
        {"scenario in UTF-16",
         [](const std::string& d) { write_file(d + "scene1.txt", as_utf16(read_all(d + "scene1.txt"))); },
         When::StartUp,
         {{"scene1.txt", "the file has only 1 line", "the file is UTF-16 text"}},
         kNothingMoreSaid},
        {"scenario with a NUL byte",
         [](const std::string& d) {
             std::string text = read_all(d + "scene1.txt");
             std::size_t at = 0;
             for (int i = 0; i < 40; ++i) at = text.find("\r\n", at) + 2;
             write_file(d + "scene1.txt", text.insert(at, 1, '\0'));
         },
         When::StartUp,
         {{"scene1.txt", "the file has only 40 lines", "a NUL byte at byte", "(line 41) ends the text"}}},

        {"picture is a named pipe",
         [](const std::string& d) { make_fifo(d + "lookb.bmp"); },
         When::Look,
         {{"lookb.bmp", not_regular + "a named pipe (FIFO)"}}},
        {"picture links to a device",
         [](const std::string& d) { link_to(d + "lookw.bmp", "/dev/zero"); },
         When::Look,
         {{"lookw.bmp", not_regular + "a character device"}}},
        {"picture is a folder",
         [](const std::string& d) {
             fs::remove(d + "lookc.bmp");
             fs::create_directory(d + "lookc.bmp");
         },
         When::Look,
         {{"lookc.bmp", "this is a folder, not a picture file"}}},
        {"picture is a loop of links",
         [](const std::string& d) { link_to(d + "lookc.bmp", "lookc.bmp"); },
         When::Look,
         {{"lookc.bmp", "a loop of symbolic links"}}},
        {"picture links outside the folder",
         [](const std::string& d) { link_to(d + "lookb.bmp", copy_outside(d + "lookb.bmp")); },
         When::Look,
         {{"lookb.bmp", "not read: it is a symbolic link to", outside}}},
        // Links inside the folder are how some folders share a picture.
        {"picture links inside the folder",
         [](const std::string& d) {
             fs::create_directory(d + "shared");
             fs::rename(d + "lookc.bmp", d + "shared/lookc.bmp");
             link_to(d + "lookc.bmp", "shared/lookc.bmp");
         },
         When::Look,
         {}},
        {"RLE picture claiming 16384 x 16384 pixels",
         [](const std::string& d) { write_file(d + "lookb.bmp", rle_bomb()); },
         When::Look,
         {{"lookb.bmp", "16384 x 16384 pixels is more than the 16777216 pixels"}}},
        {"RLE black.bmp claiming 16384 x 16384 pixels",
         [](const std::string& d) { write_file(d + "black.bmp", rle_bomb()); },
         When::StartUp,
         {{"black.bmp", "16384 x 16384 pixels is more than the 16777216 pixels"}}},

        {"character named ../ (slash)",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.chara1 = "../aa.bmp"; }); },
         When::Look,
         {{"../aa.bmp", "not read: the name has a \"..\" part", leaves}}},
        {"character named ..\\ (backslash)",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.chara1 = "..\\aa.bmp"; }); },
         When::Look,
         {{"..\\aa.bmp", "not read: the name has a \"..\" part", leaves}}},
        {"window picture of an absolute name",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.win1 = "/abcd.bmp"; }); },
         When::Look,
         {{"/abcd.bmp", "not read: the name is absolute", leaves}}},
        {"window picture of a drive letter",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.win1 = "C:abc.bmp"; }); },
         When::Look,
         {{"C:abc.bmp", "not read: the name starts with a drive letter", leaves}}},
        {"first background climbing out of the folder",
         [](const std::string& d) { with_entry_background(d, "../../../../etc/passwd"); },
         When::StartUp,
         {{"../../../../etc/passwd", "not read: the name has a \"..\" part", leaves}}},
        {"first background of an absolute name",
         [](const std::string& d) { with_entry_background(d, "/etc/passwd"); },
         When::StartUp,
         {{"/etc/passwd", "not read: the name is absolute", leaves}}},

        // A name of any length costs a line in every message, and nothing
        // more than linear time on its way there.
        {"first background of a 16 MB name",
         [](const std::string& d) { with_entry_background(d, std::string(kLongName, 'n')); },
         When::StartUp,
         {{std::string(100, 'n'), "\xE2\x80\xA6", std::string(50, 'n') + ": ", "File name too long"}}},
        {"look background of a 16 MB name",
         [](const std::string& d) {
             with_look_step(d, [](StepSpec& s) { s.back = "lookb.bmp" + std::string(kLongName, 'n'); });
         },
         When::Look,
         {{"lookb.bmp" + std::string(100, 'n'), "\xE2\x80\xA6", "File name too long"}}},
        // What the window shows keeps the bytes (the font draws them as it
        // can); standard error gets them escaped (tests/e2e/hostile_test.cpp).
        {"character named with terminal controls",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.chara1 = "\x1b[2J\x07.bmp"; }); },
         When::Look,
         {{"\x1b[2J\x07.bmp", "does not exist"}}},

        {"message of 3 KB",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.msg = long_message(3 * 1024); }); },
         When::Look,
         {}},
        {"message of 100 KB",
         [](const std::string& d) { with_look_step(d, [](StepSpec& s) { s.msg = long_message(100 * 1024); }); },
         When::Look,
         {}},
    };
}

}  // namespace bad_data

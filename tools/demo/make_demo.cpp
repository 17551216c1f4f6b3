// Draws every picture of the demo scenario into a data folder:
//   quorvale-make-demo <folder>
// The output is the same on every run and every machine (integer maths only).
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/story.hpp"
#include "tools/demo/art.hpp"
#include "tools/demo/output.hpp"

namespace {

// Couples a file name with the function that draws it. Drawing waits until main calls draw, so the
// canvases need not all be in memory together.
struct Picture {
    // Only a view: the characters must outlive the entry, as those of string literals do.
    std::string_view name;
    std::function<demo::Canvas()> draw;
    bool character;  // also writes the "m_" mask
};

// The order here is the order of writing. Functions that need a mood, a command or a flag are
// wrapped in lambdas, so that each entry can be called without arguments.
std::vector<Picture> pictures() {
    using namespace demo;
    return {
        {scenario::kBlack.name, draw_black, false},
        {scenario::kTop.name, draw_top, false},
        {scenario::kLook.name, [] { return draw_button(Command::Look); }, false},
        {scenario::kTalk.name, [] { return draw_button(Command::Talk); }, false},
        {scenario::kMove.name, [] { return draw_button(Command::Move); }, false},
        {scenario::kPanel.name, draw_panel, false},
        {scenario::kShadow.name, draw_shadow, false},
        {"lab01.bmp", [] { return draw_lab(false); }, false},
        {"lab02.bmp", [] { return draw_lab(true); }, false},
        {"cmd01.bmp", draw_command_room, false},
        {"vend1.bmp", draw_vending_street, false},
        {"gate1.bmp", draw_gate_sunset, false},
        {"mina1.bmp", [] { return draw_minato(Mood::Calm); }, true},
        {"mina2.bmp", [] { return draw_minato(Mood::Happy); }, true},
        {"mina3.bmp", [] { return draw_minato(Mood::Worried); }, true},
        {"saka1.bmp", [] { return draw_sakaki(Mood::Calm); }, true},
        {"saka2.bmp", [] { return draw_sakaki(Mood::Happy); }, true},
        {"photo.bmp", draw_photo, false},
        {"note1.bmp", draw_note, false},
        {"map01.bmp", draw_map, false},
        {"radar.bmp", draw_radar, false},
        {"can01.bmp", draw_can, false},
        {"graph.bmp", draw_graph, false},
    };
}

// The story's own title for the window: without it the caption would be the
// original's, then the length of each line.
constexpr const char* kStoryIni = "; The demo's texts around the story (see docs/writing.md)\n"
                                  "[story]\n"
                                  "title = 霧ヶ丘観測所の長い夜\n";

// Replaces an existing file. Binary mode keeps the line ends as plain \n on every platform, so the
// bytes stay the same.
void write_story_ini(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kStoryIni;
    // The text may still sit in the stream's buffer, so it is flushed before the check; an error
    // met only in the destructor would go unnoticed.
    if (!out.flush()) throw platform::Error(path + ": the file could not be written");
}

}  // namespace

// Returns 0 on success, 1 when a platform::Error stops the work and 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvale-make-demo <data folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    // File names are appended directly, so "out" has to become "out/". An empty argument stays
    // empty and the files go to the current folder.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    try {
        for (const Picture& p : pictures()) {
            // Drawn once and used for both files, so a character's colours and mask match pixel
            // for pixel.
            const demo::Canvas c = p.draw();
            demo::save_picture(c, dir + std::string(p.name));
            if (p.character) demo::save_mask(c, dir + std::string(scenario::kMaskPrefix) + std::string(p.name));
        }
        // Reached only when no picture threw, so a failure on the way leaves this file unwritten;
        // pictures saved before it stay in the folder.
        write_story_ini(dir + scenario::kStoryFileName);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "quorvale-make-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}

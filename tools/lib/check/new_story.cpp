// A starter story: a small, complete data folder that plays from the first
// place to the end, for a writer to change bit by bit. Every file the game
// needs is there; the character is a PNG with its own transparency, so it
// needs no mask.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/error.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/story.hpp"
#include "tools/demo/art.hpp"
#include "tools/demo/output.hpp"
#include "tools/demo/typeset.hpp"
#include "tools/lib/check/check.hpp"

namespace check {

namespace {

namespace fs = std::filesystem;
using namespace demo;

// A label in the middle of a picture, white with a dark edge.
void caption(Canvas& c, const std::string& text, int y, int height) {
    // Measured with the same height and weight as it is drawn, or the text would sit off centre.
    // Text wider than the picture gives a negative x, and cover_text clips it.
    const int x = (c.w - text_width(text, height, true)) / 2;
    const Plane t = cover_text(text, x, y, height, true, c.w, c.h);
    // The edge is the text's own coverage grown by 2 pixels. It has to be filled first, as it also
    // covers the letters' area and would darken them if it came second.
    fill(c, dilate(t, 2, c.w, c.h), Paint::solid(rgb(10, 12, 24)), Blend::Over, 200);
    fill(c, t, Paint::solid(rgb(250, 250, 255)));
}

Canvas draw_new_top() {
    Canvas c(scenario::kTop.width, scenario::kTop.height);
    fill_all(c, Paint::vertical(0, 60, Ramp{{0, rgb(40, 44, 90)}, {255, rgb(12, 14, 36)}}));
    caption(c, "top.bmp — 800×60", 16, 24);
    return c;
}

// A smaller caption for the grid: it starts at (x, y) instead of being centred, and has a thinner,
// fainter edge so that the numbers do not crowd the picture.
void tick(Canvas& c, const std::string& text, int x, int y) {
    const Plane t = cover_text(text, x, y, 14, false, c.w, c.h);
    fill(c, dilate(t, 1, c.w, c.h), Paint::solid(rgb(10, 12, 24)), Blend::Over, 160);
    fill(c, t, Paint::solid(rgb(255, 255, 210)));
}

// A placeholder background: a colour of its own and its file name, with the
// picture area's size, so the writer sees which file to paint over; and a
// grid with the numbers the scenario's columns use (x across the picture, y
// down the window, whose picture area starts at y 60).
Canvas draw_placeholder(const std::string& name, std::uint32_t sky, std::uint32_t ground) {
    Canvas c(scenario::kBackgroundWidth, scenario::kBackgroundHeight);
    // The stops are 255ths of the 540 pixels: the sky blends halfway to the ground down to stop
    // 150, about y 317, then turns fully into ground by stop 160, about y 338, which reads as a
    // horizon.
    fill_all(c, Paint::vertical(0, 540, Ramp{{0, sky}, {150, mix(sky, ground, 128)}, {160, ground}, {255, ground}}));
    // Begins at 100 and stops short of 800, so no line falls on the picture's own edge.
    for (int x = 100; x < 800; x += 100) {
        fill(c, Path::rect(x, 0, 1, 540), rgb(255, 255, 255), 60);
        tick(c, "x " + std::to_string(x), x + 3, 3);
    }
    for (int y = 60; y < 540; y += 60) {
        fill(c, Path::rect(0, y, 800, 1), rgb(255, 255, 255), 60);
        // The label is in window coordinates, 60 more than in the picture: the line at picture y
        // 60 is marked "y 120", the number to write in the scenario.
        tick(c, "y " + std::to_string(y + 60), 3, y + 3);
    }
    caption(c, name + " — 800×540", 200, 40);
    return c;
}

// One file to be written: its name inside the story folder, its pixels, and which of the two
// writers saves it. Entries that leave png out go through save_picture.
struct Pictures {
    std::string name;
    Canvas picture;
    bool png = false;
};

// Builds every picture the new story is written with. The fixed ones take their names from the
// scenario constants; the backgrounds, the character and the note are also named in kScenario, so
// renaming one here means renaming it in that text too.
std::vector<Pictures> pictures() {
    std::vector<Pictures> p;
    p.push_back({std::string(scenario::kBlack.name), Canvas(scenario::kBlack.width, scenario::kBlack.height)});
    p.push_back({std::string(scenario::kTop.name), draw_new_top()});
    p.push_back({std::string(scenario::kLook.name), draw_button(Command::Look)});
    p.push_back({std::string(scenario::kTalk.name), draw_button(Command::Talk)});
    p.push_back({std::string(scenario::kMove.name), draw_button(Command::Move)});
    p.push_back({std::string(scenario::kPanel.name), draw_panel()});
    p.push_back({std::string(scenario::kShadow.name), draw_shadow()});
    p.push_back({"back1.bmp", draw_placeholder("back1.bmp", rgb(70, 110, 170), rgb(60, 90, 60))});
    p.push_back({"back2.bmp", draw_placeholder("back2.bmp", rgb(170, 110, 70), rgb(90, 70, 50))});
    p.push_back({"back3.bmp", draw_placeholder("back3.bmp", rgb(90, 70, 150), rgb(50, 50, 80))});
    // The true picks save_png, which must agree with the name's ending: the scenario asks for
    // girl1.png.
    p.push_back({"girl1.png", draw_minato(Mood::Calm), true});
    p.push_back({"note1.bmp", draw_note()});
    return p;
}

// The scenario, in UTF-8. Each script is its steps of five lines; five
// lines that the game skips come between two scripts, the middle one saying
// which script follows.
constexpr const char* kScenario = R"(新しい物語（この５行は読まれない：題や覚え書きに）
ステップは５行：1 背景（４桁目まで自由）／2 人物1と人物2／3 窓1と窓2／4 文／5 next・end・その他
人物の行：名前9桁 空白 X3桁 空白 名前9桁 空白 X3桁（数字は右寄せ）
窓の行　：名前9桁 空白 X3桁 空白 Y3桁 空白 名前9桁 空白 X3桁 空白 Y3桁
;----- 場所１　着いたとき（次の行から） -----
001 back1.bmp


ここは場所１。背景は back1.bmp です。
next
002 back1.bmp
girl1.png 270

少女「はじめまして。この物語を書きかえてね」
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所１　見る -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back1.bmp
girl1.png  40 girl1.png 500
note1.bmp 300  90 note1.bmp 560 250
人物は x だけ、上から下がる。窓は x と y。
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所１　話す -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back1.bmp
girl1.png 270

少女「わたしは girl1.png。マスクはいらないの」
next
002 back1.bmp
girl1.png 500

少女「三つの場所で話すと、おしまいが来るよ」
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所２　着いたとき -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back2.bmp


ここは場所２。背景は back2.bmp です。
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所２　見る -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back2.bmp


場所２には、まだ何もない。
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所２　話す -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back2.bmp
girl1.png  40

少女「場所２で話しました」
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所３　着いたとき -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back3.bmp


ここは場所３。背景は back3.bmp です。
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所３　見る -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back3.bmp


場所３には、まだ何もない。
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 場所３　話す -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back3.bmp
girl1.png 500

少女「場所３で話しました。場所１へ戻ってね」
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- 全員と話したあと　場所１に入ると（場所５） -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back1.bmp


みんなと話しました。
next
002 back1.bmp
girl1.png 270

少女「次のクリックで、クイズのボタンが出るよ」
end
;------------------------------------------------------------
;------------------------------------------------------------
;----- クイズのあと（場所６） -----
;------------------------------------------------------------
;------------------------------------------------------------
001 back1.bmp
girl1.png 270

少女「これで、おしまい」
end
;------------------------------------------------------------
;----- ここから先は読まれない -----
;------------------------------------------------------------
)";

// Ends right after "id = " with no line break, because write_new_story appends the story's id and
// the newline. A key added after that line would end up with the id as its value.
constexpr const char* kStoryIni = R"(; The story's own texts (UTF-8). A key left out keeps the game's own text.
[story]
; the window's caption; without it the window shows the byte length of each message
title = 新しい物語
; the labels of the place menu
place1 = 場所１
place2 = 場所２
place3 = 場所３
; the button of the quiz panel
quiz = おしまいへ
; the story's own name: keep it in every update, and your players' saves and
; read marks go on with the new version
id = )";

// Replaces the file with exactly the bytes of the text; binary mode keeps a platform from
// rewriting the line ends. Throws platform::Error on failure, which write_new_story turns into
// status 1.
void write_text(const fs::path& path, const char* text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Output is buffered, so a full disk may show only when the rest is flushed. Closing before
    // the test lets that failure be seen, where the destructor would hide it.
    out.close();
    if (!out) throw platform::Error(path.string() + ": the file cannot be written");
}

}  // namespace

// Refuses a folder in use, then makes it and writes the pictures, the scenario and story.ini in
// that order. A failure stops the work but removes nothing, so once a file has been written, a
// second try with the same folder gets status 2 until it is emptied.
int write_new_story(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Nothing of the writer's is ever written over.
    if (fs::exists(fs::symlink_status(dir, ec)) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec))) {
        // A plain file ends here too, as does a link that leads nowhere: symlink_status sees the
        // link itself, and is_directory is false for it. An existing empty folder is accepted.
        err << "quorvale-check: " << dir << ": the folder is there and not empty; name a new folder\n";
        return 2;
    }
    // Only platform::Error becomes a message and status 1; an exception of another type goes on to
    // the caller.
    try {
        fs::create_directories(dir, ec);
        // The error code is tested, not the return value, since create_directories also returns
        // false for a folder that was already there, which is fine here.
        if (ec) throw platform::Error(dir + ": the folder cannot be made (" + ec.message() + ")");
        const fs::path folder(dir);
        // All pictures are drawn into memory before the first is saved, so a failure while drawing
        // leaves the folder empty.
        for (const Pictures& p : pictures()) {
            const std::string path = (folder / p.name).string();
            if (p.png)
                save_png(p.picture, path);
            else
                save_picture(p.picture, path);
        }
        write_text(folder / std::string(scenario::kScenarioFile), kScenario);
        // The joined string is a temporary, but it lasts until write_text returns, so its c_str
        // stays valid for the whole write.
        write_text(folder / scenario::kStoryFileName, (kStoryIni + scenario::fresh_story_id() + "\n").c_str());
    } catch (const platform::Error& e) {
        err << "quorvale-check: " << e.what() << '\n';
        return 1;
    }
    // Reached only when every file has been written, so the success message is not printed for
    // half a story.
    out << "A new story is in " << dir << ": scene1.txt, story.ini and its pictures. Play it with\n"
        << "    quorvale " << dir << "\nand check it after each change with\n    quorvale-check " << dir << '\n';
    return 0;
}

}  // namespace check

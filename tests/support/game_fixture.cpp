/*
 * Builds what a headless game needs to run in a test, then runs it. Scenario steps are flattened
 * into fixed-column text, and single-colour pictures are written under the names those steps use.
 * A Game then opens its form on such a folder and publishes that form through form_under_test(),
 * which the header's inline helpers read. The picture writers append file names straight to the
 * folder's path, so the path must end in '/'.
 */
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_dir.hpp"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/pictures/bmp_write.hpp"
#include "scenario/data_folder.hpp"

namespace testing_support {

// Places 1 to 3 take three slots each: the look of place 2 is (2 - 1) * 3 + 1 = 4. Places 5 and 6
// ignore the kind, so talk(5) is also slot 9. Place 4 has no slot of its own and must not be
// passed: its arrival would work out as 9, place 5's.
std::size_t ScenarioSpec::index(int place, int kind) {
    if (place == 5) return 9;
    if (place == 6) return 10;
    return static_cast<std::size_t>((place - 1) * 3 + kind);
}

namespace {

// Longer text is cut as well as shorter text filled, so a field cannot push the ones after it out
// of their columns.
std::string padded(const std::string& s, std::size_t width) {
    std::string out = s.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Right-aligns in three characters: 50 becomes " 50". A four-digit number comes back whole, and
// fields_line then cuts it to its first three digits.
std::string number3(int v) {
    std::string digits = std::to_string(v);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

// Joins fields, dropping what trails after the last field that says something.
std::string fields_line(const std::vector<std::pair<std::string, std::size_t>>& fields) {
    // One past the last field with text. Empty fields before it are still written as blanks, which
    // keeps the columns: with chara2 alone, its name still starts 14 characters in (9 + 1 + 3 +
    // 1).
    std::size_t used = 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!fields[i].first.empty()) used = i + 1;
    std::string line;
    for (std::size_t i = 0; i < used; ++i) {
        if (i) line += ' ';
        line += padded(fields[i].first, fields[i].second);
    }
    return line;
}

// A zero is written out when its name is present, since it is then a real position; otherwise it
// counts as an empty field that fields_line may drop.
std::string num_field(int v, bool named) { return (v != 0 || named) ? number3(v) : std::string(); }

}  // namespace

std::vector<std::string> step_lines(const StepSpec& s) {
    // A second name also forces the first one's numbers to be written, so a line with only chara2
    // has "  0" in the first number's column instead of blanks.
    const bool c2 = !s.chara2.empty();
    const bool w2 = !s.win2.empty();
    return {
        "001 " + s.back,
        fields_line({{s.chara1, 9},
                     {num_field(s.chara1_x, !s.chara1.empty() || c2), 3},
                     {s.chara2, 9},
                     {num_field(s.chara2_x, c2), 3}}),
        fields_line({{s.win1, 9},
                     {num_field(s.win1_x, !s.win1.empty() || w2), 3},
                     {num_field(s.win1_y, !s.win1.empty() || w2), 3},
                     {s.win2, 9},
                     {num_field(s.win2_x, w2), 3},
                     {num_field(s.win2_y, w2), 3}}),
        s.msg,
        s.flow,
    };
}

std::string scenario_text(const ScenarioSpec& spec) {
    std::vector<std::string> lines = {"test scenario", "", "", "", ""};
    for (std::size_t k = 0; k < spec.scripts.size(); ++k) {
        const ScriptSpec& script = spec.scripts[k];
        // An empty script still gets one step that ends at once, so all eleven scripts are present
        // and later ones keep their place in the file.
        const ScriptSpec fallback = {StepSpec{.flow = "end"}};
        for (const StepSpec& step : script.empty() ? fallback : script)
            for (std::string& l : step_lines(step)) lines.push_back(std::move(l));
        // Separators stand between scripts, with none after the last.
        if (k + 1 < spec.scripts.size())
            for (int i = 0; i < 5; ++i) lines.push_back("-----");
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// In each script the first step flows to "next" and the second to "end". The first arrival message
// carries its place number, as in "A2-1", so a test can tell which place was entered.
ScenarioSpec small_scenario() {
    ScenarioSpec spec;
    const char* backs[] = {"back1.bmp", "back2.bmp", "back3.bmp"};
    for (int p = 1; p <= 3; ++p) {
        const std::string back = backs[p - 1];
        spec.arrive(p) = {StepSpec{.back = back, .msg = "A" + std::to_string(p) + "-1", .flow = "next"},
                          StepSpec{.back = back, .chara1 = "chr01.bmp", .chara1_x = 100, .msg = "A2", .flow = "end"}};
        spec.look(p) = {
            StepSpec{.back = back, .win1 = "win01.bmp", .win1_x = 100, .win1_y = 100, .msg = "L1", .flow = "next"},
            StepSpec{.back = back, .msg = "L2", .flow = "end"}};
        spec.talk(p) = {StepSpec{.back = back,
                                 .chara1 = "chr01.bmp",
                                 .chara1_x = 50,
                                 .chara2 = "chr02.bmp",
                                 .chara2_x = 400,
                                 .msg = "T1",
                                 .flow = "next"},
                        StepSpec{.back = back, .chara2 = "chr02.bmp", .chara2_x = 300, .msg = "T2", .flow = "end"}};
    }
    spec.arrive(5) = {StepSpec{.back = "backz.bmp", .msg = "Z1", .flow = "next"},
                      StepSpec{.back = "backz.bmp", .msg = "Z2", .flow = "end"}};
    spec.arrive(6) = {
        StepSpec{.back = "backq.bmp", .chara1 = "chr01.bmp", .chara1_x = 200, .msg = "Q1", .flow = "next"},
        StepSpec{.back = "backq.bmp", .msg = "Q2", .flow = "end"}};
    return spec;
}

std::string make_temp_dir(const std::string& tag) { return test_support::make_temp_dir(tag); }

void write_file(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, so the CR LF ends of scenario_text() are not
    // translated.
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

void write_picture(const std::string& path, int w, int h, std::uint32_t rgb) {
    platform::Surface s(w, h);
    s.fill(rgb);
    platform::write_bmp24(path, s);
}

void write_mask(const std::string& path, int w, int h, int weight) {
    platform::Bitmap mask(w, h, platform::PixelFormat::Indexed8);
    // Palette entry i is the grey with i in each channel, so the weight stored as an index is also
    // its brightness: 255 shows as 0xFFFFFF.
    for (int i = 0; i < 256; ++i)
        mask.palette()[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i * 0x010101);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask.scanline(y)[x] = static_cast<std::uint8_t>(weight);
    platform::write_bmp(path, mask);
}

void write_fixed_pictures(const std::string& dir) {
    const std::uint32_t colors[] = {0x000000, kTopColor, kLookColor, kTalkColor, kMoveColor, kPanelColor, kShadowColor};
    // Colours pair with kFixedPictures by position, so a picture added there stops the build until
    // it has a colour here. A reordering is not caught.
    static_assert(std::size(colors) == scenario::kFixedPictures.size());
    for (std::size_t i = 0; i < std::size(colors); ++i) {
        const scenario::FixedPicture& p = scenario::kFixedPictures[i];
        write_picture(dir + std::string(p.name), p.width, p.height, colors[i]);
    }
}

void write_scenario_pictures(const std::string& dir) {
    write_picture(dir + "back1.bmp", 800, 540, 0x800000);
    write_picture(dir + "back2.bmp", 800, 540, 0x008000);
    write_picture(dir + "back3.bmp", 800, 540, 0x000080);
    write_picture(dir + "backz.bmp", 800, 540, 0x808000);
    write_picture(dir + "backq.bmp", 800, 540, 0x008080);
    write_picture(dir + "chr01.bmp", 100, 200, 0xFFFF00);
    // The mask has its character's size and full weight at every pixel.
    write_mask(dir + "m_chr01.bmp", 100, 200, 255);
    write_picture(dir + "chr02.bmp", 100, 200, 0x00FFFF);
    write_mask(dir + "m_chr02.bmp", 100, 200, 255);
    write_picture(dir + "win01.bmp", 150, 170, 0xFF00FF);
    write_picture(dir + "win02.bmp", 150, 170, 0xC0C0C0);
}

namespace {

struct DialogBackend : platform::HeadlessBackend {
    bool draws_error_dialogs() const override { return true; }
};

}  // namespace

// app_ owns the backend; backend_ is a plain pointer kept for the test's access. It is declared
// before app_, so it is set by the time app_ takes it over.
Game::Game(const std::string& data_dir, Options options)
    : backend_(options.dialogs ? new DialogBackend : new platform::HeadlessBackend),
      app_(std::unique_ptr<platform::Backend>(backend_)) {
    form_ = std::make_unique<TForm1>(app_, data_dir);
    // Set before the form is shown, and it replaces the form of any earlier Game.
    form_under_test() = form_.get();
    app_.set_main_form(*form_);
    app_.set_active(true);
    if (options.shown) app_.show_main_form();
}

Game::~Game() {
    // Cleared only if it still names this form, so destroying an older Game leaves a newer one's
    // form in place.
    if (form_under_test() == form_.get()) form_under_test() = nullptr;
}

TForm1*& form_under_test() {
    static TForm1* form = nullptr;
    return form;
}

// Calls the handler directly, without a mouse position. An unknown name or a control without a
// handler does nothing, and the test is not told.
void Game::press(const std::string& control) {
    platform::Control* c = form_->find_control(control);
    if (c && c->on_click) app_.guarded(c->on_click);
}

}  // namespace testing_support

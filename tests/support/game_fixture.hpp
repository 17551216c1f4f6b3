#pragma once
// Test fixtures for playing the game headless: a scenario written from steps,
// a data folder of small pictures, and a game driven by injected input.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "form/form.hpp"
#include "platform/window/headless_backend.hpp"
#include "render/layout.hpp"

namespace testing_support {

struct StepSpec {
    std::string back;
    std::string chara1;
    int chara1_x = 0;
    std::string chara2;
    int chara2_x = 0;
    std::string win1;
    int win1_x = 0;
    int win1_y = 0;
    std::string win2;
    int win2_x = 0;
    int win2_y = 0;
    std::string msg;  // Shift-JIS
    std::string flow = "next";
};

using ScriptSpec = std::vector<StepSpec>;

// The eleven scripts of the file, in file order: places 1, 2, 3 with
// arrival, look and talk; then place 5's and place 6's arrival.
struct ScenarioSpec {
    std::array<ScriptSpec, 11> scripts;
    ScriptSpec& arrive(int place) { return scripts[index(place, 0)]; }
    ScriptSpec& look(int place) { return scripts[index(place, 1)]; }
    ScriptSpec& talk(int place) { return scripts[index(place, 2)]; }
    static std::size_t index(int place, int kind);
};

// The five lines of a step in the file's columns.
std::vector<std::string> step_lines(const StepSpec& s);
// The whole file, CR LF line ends.
std::string scenario_text(const ScenarioSpec& spec);
// A small playable scenario: every script two steps long, pictures named.
ScenarioSpec small_scenario();

// A new empty folder under the system's temporary folder, ending in '/'.
std::string make_temp_dir(const std::string& tag);
void write_file(const std::string& path, const std::string& bytes);
// A 24-bit picture of one colour.
void write_picture(const std::string& path, int w, int h, std::uint32_t rgb);
// An 8-bit grey mask of one weight.
void write_mask(const std::string& path, int w, int h, int weight);
// The fixed pictures at their sizes, in distinct colours.
void write_fixed_pictures(const std::string& dir);
// Every picture that small_scenario() names: backgrounds back1..back3,
// backq, backz; characters chr01, chr02 with masks; windows win01, win02.
void write_scenario_pictures(const std::string& dir);

// The colours of the fixture pictures.
inline constexpr std::uint32_t kTopColor = 0x203040;
inline constexpr std::uint32_t kLookColor = 0x10A010;
inline constexpr std::uint32_t kTalkColor = 0x1010A0;
inline constexpr std::uint32_t kMoveColor = 0xA01010;
inline constexpr std::uint32_t kPanelColor = 0x6080A0;
inline constexpr std::uint32_t kShadowColor = 0x404040;

// The form whose state the checks below read: the game made last (or one
// that a test names itself).
TForm1*& form_under_test();
inline TProgress& progress() { return form_under_test()->progress; }
inline TPlaceProgress& place_progress(int b) { return progress().Stages[1].Basho[b]; }
inline Frame& shown_frame() { return form_under_test()->frame; }

// A game on the headless backend.
class Game {
public:
    struct Options {
        // Errors shown in the dialog drawn in the window, as the real
        // window shows them, rather than kept by the backend.
        bool dialogs = false;
        // The window shown at once; otherwise by show(), once rings are
        // attached, as the program does.
        bool shown = true;
    };
    explicit Game(const std::string& data_dir) : Game(data_dir, Options{}) {}
    Game(const std::string& data_dir, Options options);
    void show() { app_.show_main_form(); }
    ~Game();
    platform::HeadlessBackend& backend() { return *backend_; }
    platform::Application& app() { return app_; }
    TForm1& form() { return *form_; }

    void wait(int ms) { platform::advance_clock(app_, *backend_, static_cast<std::uint64_t>(ms)); }
    // Start-up and the first tick: place 1 entered.
    void start() { wait(300); }
    void click(int x, int y) { app_.mouse_click(x, y); }
    void click_picture() { click(400, 300); }
    void move(int x, int y) { app_.mouse_move(x, y); }
    void key(int code) { app_.key_down(code); }
    void press(const std::string& control);
    std::uint32_t screen(int x, int y) { return app_.window_picture().pixel(x, y); }
    const std::vector<std::string>& errors() { return app_.errors(); }

    // The command bar's click areas and the place menu's labels.
    void look() { click_area(render::layout::command_area(0)); }
    void talk() { click_area(render::layout::command_area(1)); }
    void move_command() { click_area(render::layout::command_area(2)); }
    void choose_place(int n) {
        const platform::Point at = render::layout::menu_label_point(n - 1);
        click(at.x, at.y);
    }
    // A point inside the area, near its top-left corner.
    void click_area(const platform::Rect& area) { click(area.left + 12, area.top + 18); }

private:
    platform::HeadlessBackend* backend_;
    platform::Application app_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace testing_support

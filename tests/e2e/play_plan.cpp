#include "tests/e2e/play_plan.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/window/keys.hpp"

using testing_support::place_progress;
using testing_support::progress;

namespace e2e {

Beat& Plan::open_beat() {
    if (!open_) {
        beats_.emplace_back();
        open_ = true;
    }
    return beats_.back();
}

void Plan::move(int x, int y) {
    open_beat().inputs.push_back({Input::Kind::Move, x, y, 0});
    game_.move(x, y);
}

void Plan::click(int x, int y) {
    // A click that comes while a line is typed only finishes the line: each
    // click waits until the window shows what the one before it led to.
    if (open_) {
        const auto& inputs = beats_.back().inputs;
        const bool has_click =
            std::any_of(inputs.begin(), inputs.end(), [](const Input& in) { return in.kind == Input::Kind::Click; });
        if (has_click) check("settled_" + std::to_string(beats_.size()));
    }
    move(x, y);
    open_beat().inputs.push_back({Input::Kind::Click, x, y, 0});
    game_.click(x, y);
}

void Plan::key(int code) {
    open_beat().inputs.push_back({Input::Kind::Key, 0, 0, code});
    game_.key(code);
}

void Plan::wait(int ms) {
    open_beat().wait_ms += ms;
    game_.wait(ms);
}

void Plan::check(const std::string& name, std::optional<bool> hand_cursor) {
    Beat& beat = open_beat();
    beat.check = name;
    beat.hand_cursor = hand_cursor;
    open_ = false;
}

std::string Plan::events() const {
    std::ostringstream out;
    for (const Beat& beat : beats_) {
        for (const Input& in : beat.inputs) {
            switch (in.kind) {
            case Input::Kind::Move:
                out << "move " << in.x << ' ' << in.y << '\n';
                break;
            case Input::Kind::Click:
                out << "click " << in.x << ' ' << in.y << '\n';
                break;
            case Input::Kind::Key:
                out << "key " << in.key << '\n';
                break;
            }
        }
        if (beat.wait_ms > 0) out << "wait " << beat.wait_ms << '\n';
        if (!beat.check.empty()) out << "dump " << beat.check << '\n';
    }
    return out.str();
}

namespace {

constexpr int kLook[2] = {163, 542};
constexpr int kTalk[2] = {411, 542};
constexpr int kMove[2] = {651, 542};
constexpr int kQuizButton[2] = {288 + 108, 256 + 24};

// The centre of a place label in the open menu.
int label_y(int place) { return 192 + 24 + 32 * (place - 1) + 13; }
constexpr int kLabelX = 576 + 16 + 65;

void require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("the demo does not play as this plan expects: " + what);
}

// Clicks the picture while the state stays; a bound keeps a changed
// scenario from looping for ever.
void click_while(Plan& p, TPlayState state) {
    for (int i = 0; i < 40 && progress().PlayState == state && !progress().QuizPending; ++i) p.click_picture();
}

void play_place_scripts(Plan& p, int place) {
    click_while(p, TPlayState::psArrive);
    require(progress().PlayState == TPlayState::psCommand && progress().CmdVisible,
            "place " + std::to_string(place) + "'s arrival ends in the commands");
    p.check("place" + std::to_string(place) + "_arrived");
    for (int i = 0; i < 3; ++i) {
        p.click(kLook[0], kLook[1]);
        click_while(p, TPlayState::psLook);
    }
    p.check("place" + std::to_string(place) + "_looked");
    for (int i = 0; i < 5 && !place_progress(place).TalkDone; ++i) {
        p.click(kTalk[0], kTalk[1]);
        click_while(p, TPlayState::psTalk);
    }
    require(place_progress(place).TalkDone, "place " + std::to_string(place) + " is talked out");
    p.check("place" + std::to_string(place) + "_talked");
}

void go_to(Plan& p, int place) {
    p.click(kMove[0], kMove[1]);
    require(p.game().form().Panel2.visible, "the move command opens the menu");
    p.click(kLabelX, label_y(place));
}

}  // namespace

void plan_demo(Plan& p) {
    p.wait(300);
    p.check("first_frame");
    p.click_picture();
    p.check("arrival_step");
    // The arrival's last step makes the look command live. (A click that
    // came while it was wiped in and typed would only finish its line.)
    p.click_picture();
    require(progress().CmdVisible, "place 1's arrival has three steps");
    p.check("arrival_done");
    p.click(kLook[0], kLook[1]);
    require(progress().PlayState == TPlayState::psLook, "the look command plays its first step");
    p.check("look_first_step");
    click_while(p, TPlayState::psLook);
    p.check("look_script_done");
    // Back at the commands: the hand over a command, the arrow elsewhere.
    p.move(kTalk[0], kTalk[1]);
    p.check("hand_over_a_command", true);
    p.move(400, 300);
    p.check("arrow_over_the_picture", false);
    for (int i = 0; i < 2; ++i) {
        p.click(kLook[0], kLook[1]);
        click_while(p, TPlayState::psLook);
    }
    for (int i = 0; i < 5 && !place_progress(1).TalkDone; ++i) {
        p.click(kTalk[0], kTalk[1]);
        click_while(p, TPlayState::psTalk);
    }
    p.check("place1_talked");

    // The place menu, and the highlight of the label under the pointer.
    p.click(kMove[0], kMove[1]);
    p.check("place_menu");
    p.move(kLabelX, label_y(2));
    p.check("place_menu_hover", true);
    p.move(kLabelX, label_y(3));
    p.check("place_menu_hover_again", true);
    p.click(kLabelX, label_y(2));
    require(progress().BashoNo == 2, "the menu enters place 2");
    play_place_scripts(p, 2);
    go_to(p, 3);
    require(progress().BashoNo == 3, "the menu enters place 3");
    play_place_scripts(p, 3);

    // The end of the stage: the all-clear event, the quiz panel, the
    // after-quiz event.
    go_to(p, 1);
    require(progress().BashoNo == 5, "place 1 plays the all-clear event once every place is talked out");
    click_while(p, TPlayState::psArrive);
    require(progress().QuizPending, "the all-clear event arms the quiz");
    p.check("all_clear_done");
    p.click_picture();
    require(progress().PlayState == TPlayState::psQuiz, "the next click opens the quiz panel");
    p.check("quiz_panel");
    p.click(kQuizButton[0], kQuizButton[1]);
    require(progress().BashoNo == 6, "the quiz button plays the after-quiz event");
    click_while(p, TPlayState::psArrive);
    p.check("stage_end");

    // Full screen and back; each switch enters the place again 300 ms later.
    p.key(platform::keys::kF4);
    p.wait(300);
    p.check("full_screen");
    p.click_picture();
    p.check("full_screen_click");
    p.key(platform::keys::kF4);
    p.wait(300);
    p.check("windowed_again");
    p.key(platform::keys::kEscape);
    require(p.game().form().closed(), "Esc closes the game");
}

}  // namespace e2e

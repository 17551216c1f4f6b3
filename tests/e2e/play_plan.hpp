#pragma once
// A playthrough planned on the headless game: what the player does, beat by
// beat, and where the window must show a given picture. The same plan becomes
// an events file for quorvale-replay (whose dumps are the pictures expected)
// and pointer and key events for the real window.
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"

namespace e2e {

struct Input {
    enum class Kind { Move, Click, Key };
    Kind kind = Kind::Click;
    int x = 0, y = 0;  // client point
    int key = 0;       // Windows virtual-key code
};

// Inputs sent together, then the picture the window must settle on (the
// replay's dump of that name) and, where given, the cursor it must show.
struct Beat {
    std::vector<Input> inputs;
    int wait_ms = 0;  // virtual time the replay lets pass after the inputs
    std::string check;
    std::optional<bool> hand_cursor;
};

class Plan {
public:
    explicit Plan(const std::string& data_dir) : game_(data_dir) {}
    testing_support::Game& game() { return game_; }

    // Each input is played on the headless game at once, so that the plan
    // can look at the state it leads to.
    void move(int x, int y);
    // The pointer goes there first, as a real one does.
    void click(int x, int y);
    void click_picture() { click(400, 300); }
    void key(int code);
    void wait(int ms);
    // Ends the beat: the window must come to show this picture.
    void check(const std::string& name, std::optional<bool> hand_cursor = std::nullopt);

    const std::vector<Beat>& beats() const { return beats_; }
    // The events file of quorvale-replay for the whole plan.
    std::string events() const;

private:
    Beat& open_beat();

    testing_support::Game game_;
    std::vector<Beat> beats_;
    bool open_ = false;
};

// The demo played from the first frame to the end of the stage, then full
// screen and back, then Esc. Throws when the demo does not play as planned.
void plan_demo(Plan& p);

}  // namespace e2e

#pragma once
// What the comforts show over the picture without taking any input: a short
// notice (saved, loaded) across its top, and a small sign in its corner
// while skipping, auto-forward or speech is on. With nothing to show, the
// picture is the original's, untouched.
#include <cstdint>
#include <string>

#include "game/roles.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/application.hpp"

namespace comfort {

class Signs {
public:
    // How long a notice stays.
    static constexpr int kNoticeMs = 1500;

    Signs(platform::Application& app, game::Game& game);
    ~Signs();
    Signs(const Signs&) = delete;
    Signs& operator=(const Signs&) = delete;

    // A notice of a few words (UTF-8), replacing the one shown.
    void notice(const std::string& utf8);
    bool notice_shown() const { return notice_.visible; }
    // Which of the player's modes are on; the sign names them.
    void set_modes(bool skip, bool auto_forward, bool speech);
    // What the corner sign says now (UTF-8), empty when it is hidden.
    std::string corner_text() const;

private:
    platform::Application& app_;
    game::Game& game_;
    platform::Label notice_{"Notice"};
    platform::Label corner_{"ModeSign"};
    platform::Timer notice_timer_;
};

}  // namespace comfort

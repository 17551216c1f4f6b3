#pragma once
// The real game on the test's X server, played with real pointer and key
// events (xdotool) and looked at through the screen.
#include <string>
#include <vector>

#include "platform/pictures/surface.hpp"
#include "tests/e2e/play_plan.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/x_session.hpp"

namespace e2e {

// Generous: the machine may be busy with builds.
inline constexpr int kSettleMs = 30000;

class RealGame {
public:
    // Starts the game on the data folder; throws when its window does not
    // appear.
    // `options` go before the data folder on the game's command line.
    RealGame(const XServer& server, XClient& x, const std::string& data_dir,
             const std::vector<std::string>& extra_env = {}, const std::vector<std::string>& options = {});

    unsigned long window() const { return window_; }
    Process& process() { return process_; }
    Geometry geometry() { return x_.geometry(window_); }

    // The inputs as one run of xdotool commands: each pointer move lands on
    // the screen point that shows the client point, wherever the picture is.
    void send(const std::vector<Input>& inputs);
    void key(const std::string& keysym);
    // Keys pressed one right after the other, with no pause between them, so
    // that they wait in the game's queue.
    void keys(const std::vector<std::string>& keysyms);
    // The window's name as a desktop shows it (UTF-8).
    std::string caption();
    // Waits until two screenshots in a row show `expected` as the window
    // shows it (scaled and centred on black when the window is larger);
    // returns "" or what differed in the last one.
    std::string wait_for_picture(const platform::Surface& expected, int timeout_ms = kSettleMs);
    bool wait_for_cursor(const CursorImage& cursor, int timeout_ms = kSettleMs);

private:
    std::vector<std::string> screen_point(const Geometry& g, int x, int y) const;

    std::string env_;
    XClient& x_;
    Process process_;
    unsigned long window_ = 0;
};

// The "caption" of a state dump of quorvale-replay.
std::string dump_caption(const std::string& json_path);

}  // namespace e2e

/*
 * Starts the built quorvale program as a child process on a test's X server, feeds it pointer and
 * key events through xdotool and compares screenshots of its window with an expected picture. The
 * constructor polls until the process has a mapped window, and the id it finds there serves the
 * later geometry, caption and screenshot calls. Sending input and checking pictures share one
 * layout rule, picture_in, so a click lands on the same screen pixels that the comparison reads. A
 * failed start or a failed xdotool input run throws, while wait_for_picture and wait_for_cursor
 * report a timeout through their return value.
 */
#include "tests/e2e/real_game.hpp"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/pictures/bmp_write.hpp"
#include "tests/support/game_fixture.hpp"

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<std::string> game_env(const XServer& server, const std::vector<std::string>& extra) {
    // The game's saves and settings go to a folder of the test's own, never
    // the home of whoever runs the tests; extra entries may name others.
    const std::string home = testing_support::make_temp_dir("e2e-home");
    // The names are joined with no separator, so the folder's path must already end in a slash for
    // them to lie inside it.
    std::vector<std::string> env{server.env(), "QUORVALE_NO_MESSAGE_BOX=1", "XDG_DATA_HOME=" + home + "data",
                                 "XDG_CONFIG_HOME=" + home + "config"};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Where the 800x600 picture lies in a window of the given size: the whole
// window at 1:1, else scaled to fit and centred.
struct Placement {
    int left = 0, top = 0, w = 800, h = 600;
};

// A 1600x1300 window gives a 1600x1200 picture at (0, 50); a 1000x600 window gives 800x600 at
// (100, 0).
Placement picture_in(int window_w, int window_h) {
    Placement p;
    // Cross-multiplying compares the two aspect ratios without the rounding that a division would
    // bring.
    if (static_cast<long>(window_w) * 600 <= static_cast<long>(window_h) * 800) {
        p.w = window_w;
        p.h = window_w * 600 / 800;
    } else {
        p.h = window_h;
        p.w = window_h * 800 / 600;
    }
    p.left = (window_w - p.w) / 2;
    p.top = (window_h - p.h) / 2;
    return p;
}

// Codes are Windows virtual keys, names are X keysyms. A key without a case here throws, so a plan
// that uses a new key needs one added.
const char* keysym_of(int virtual_key) {
    switch (virtual_key) {
    case 13:
        return "Return";
    case 27:
        return "Escape";
    case 115:
        return "F4";
    default:
        throw std::runtime_error("no key name for virtual key " + std::to_string(virtual_key));
    }
}

// What differs between the screenshot and the picture as the window should
// show it; "" when nothing does. Exact only where the scale is a whole
// number, which the tests choose.
std::string difference(const Shot& shot, const platform::Surface& expected) {
    // An unreadable window comes as an empty shot. Without this test the loops below would find no
    // pixel to compare and report a match.
    if (shot.w == 0) return "the window could not be read";
    const Placement p = picture_in(shot.w, shot.h);
    // With an 800-pixel picture, a shown width of 1600 gives scale 2, while 1000 leaves a
    // remainder and is refused, as is anything narrower than 800.
    if (p.w % expected.width() != 0) return "the picture is not shown at a whole scale";
    const int scale = p.w / expected.width();
    long count = 0;
    // The bounds start inside out, so the first differing pixel sets all four.
    int left = shot.w, top = shot.h, right = -1, bottom = -1;
    for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
            const bool inside = x >= p.left && x < p.left + p.w && y >= p.top && y < p.top + p.h;
            // At scale 2 the screen columns 10 and 11 of the picture both map to client column 5.
            // Outside the picture the window must be black.
            const std::uint32_t want = inside ? expected.pixel((x - p.left) / scale, (y - p.top) / scale) : 0;
            if (shot.at(x, y) == want) continue;
            ++count;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return {};
    std::ostringstream out;
    out << count << " pixels differ, within (" << left << ", " << top << ")-(" << right + 1 << ", " << bottom + 1
        << ") of the " << shot.w << "x" << shot.h << " window";
    return out.str();
}

// Returns the path of the saved BMP, or "" when there was no picture to save.
std::string keep_for_inspection(const Shot& shot) {
    if (shot.w == 0) return {};
    platform::Surface s(shot.w, shot.h);
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x) s.set_pixel(x, y, shot.at(x, y));
    const std::string path = testing_support::make_temp_dir("e2e-shot") + "window.bmp";
    platform::write_bmp24(path, s);
    return path;
}

}  // namespace

namespace {

std::vector<std::string> game_command(const std::vector<std::string>& options, const std::string& data_dir) {
    std::vector<std::string> argv{std::string(QUORVALE_BINARY_DIR) + "/quorvale"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(data_dir);
    return argv;
}

}  // namespace

// The process is started by the initializer list; the body only waits for its window, looking
// every 20 ms.
RealGame::RealGame(const XServer& server, XClient& x, const std::string& data_dir,
                   const std::vector<std::string>& extra_env, const std::vector<std::string>& options)
    : env_(server.env()), x_(x), process_(game_command(options, data_dir), game_env(server, extra_env)) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kSettleMs);
    while (Clock::now() < deadline) {
        if (const auto w = x_.mapped_window_of(process_.pid())) {
            window_ = *w;
            return;
        }
        // Checked on each round, so a game that dies early fails the test at once and not after
        // the whole settle time.
        if (!process_.running()) throw std::runtime_error("the game ended before its window appeared");
        pause_ms(20);
    }
    throw std::runtime_error("the game's window did not appear");
}

// Doubling keeps the half pixel in whole numbers: 1600 and 1200 are twice the client size. In a
// 1600x1200 window client x 100 gives 201 * 1600 / 1600 = 201, one of the two columns (200 and
// 201) that show it; at 800x600 it gives 100.
std::vector<std::string> RealGame::screen_point(const Geometry& g, int x, int y) const {
    const Placement p = picture_in(g.w, g.h);
    // The middle of the screen pixels that show the client pixel.
    const int sx = g.x + p.left + (2 * x + 1) * p.w / 1600;
    const int sy = g.y + p.top + (2 * y + 1) * p.h / 1200;
    return {"mousemove", std::to_string(sx), std::to_string(sy)};
}

void RealGame::send(const std::vector<Input>& inputs) {
    if (inputs.empty()) return;
    // Read once for the whole batch, so the window must not move or change size while the inputs
    // are played.
    const Geometry g = geometry();
    std::vector<std::string> argv{"xdotool"};
    for (const Input& in : inputs) {
        std::vector<std::string> words;
        switch (in.kind) {
        case Input::Kind::Move:
            words = screen_point(g, in.x, in.y);
            break;
        case Input::Kind::Click:
            // Clicks wherever the pointer stands; the input's own x and y are not used, so a Move
            // has to come first.
            words = {"click", "1"};
            break;
        case Input::Kind::Key:
            words = {"key", keysym_of(in.key)};
            break;
        }
        argv.insert(argv.end(), words.begin(), words.end());
    }
    const RunResult r = run(argv, {env_});
    if (r.status != 0) throw std::runtime_error("xdotool failed: " + r.err);
}

// No window is named, so the key goes to whichever window holds the keyboard focus.
void RealGame::key(const std::string& keysym) {
    const RunResult r = run({"xdotool", "key", keysym}, {env_});
    if (r.status != 0) throw std::runtime_error("xdotool failed: " + r.err);
}

void RealGame::keys(const std::vector<std::string>& keysyms) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "0"};
    argv.insert(argv.end(), keysyms.begin(), keysyms.end());
    const RunResult r = run(argv, {env_});
    if (r.status != 0) throw std::runtime_error("xdotool failed: " + r.err);
}

// The newline that xdotool prints after the name is cut off. Unlike send and key, this does not
// throw on a failing exit status.
std::string RealGame::caption() {
    RunResult r = run({"xdotool", "getwindowname", std::to_string(window_)}, {env_});
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
}

std::string RealGame::wait_for_picture(const platform::Surface& expected, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    int in_a_row = 0;
    Shot last;
    std::string why;
    while (Clock::now() < deadline) {
        last = x_.shot(window_);
        why = difference(last, expected);
        // One mismatch starts the count again, so a picture that only flashes by in a single shot
        // is not accepted.
        in_a_row = why.empty() ? in_a_row + 1 : 0;
        if (in_a_row == 2) return {};
        pause_ms(25);
    }
    // Never empty, even when time runs out after a single matching shot, so the caller still sees
    // a failure.
    return why + "; the window's last picture is kept in " + keep_for_inspection(last);
}

// The cursor must match in size, hot spot and every pixel.
bool RealGame::wait_for_cursor(const CursorImage& cursor, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
        if (x_.cursor() == cursor) return true;
        pause_ms(20);
    }
    return false;
}

// Searches the text for the first such key and does not parse JSON: the dump must write exactly
// one space after the colon.
std::string dump_caption(const std::string& json_path) {
    std::ifstream in(json_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string key = "\"caption\": \"";
    std::size_t i = s.find(key);
    // A file that cannot be opened reads as empty and ends here too.
    if (i == std::string::npos) return "(no caption in " + json_path + ")";
    std::string out;
    for (i += key.size(); i < s.size() && s[i] != '"'; ++i) {
        // The backslash is dropped and the next character taken as it stands, so an escaped quote
        // does not end the caption.
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

}  // namespace e2e

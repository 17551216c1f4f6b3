#pragma once
// A bare X server of the test's own (Xvfb, no window manager) and a client
// connection that looks at the game's window as the player's screen shows it.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/process.hpp"

typedef struct _XDisplay Display;

namespace e2e {

// What the end-to-end tests need and do not find ("" when all is there).
std::string missing_tools();

// Xvfb on a display number no one uses, with one screen of the given size at
// 24 bits.
class XServer {
public:
    XServer(int width, int height);
    const std::string& display() const { return display_; }
    std::string env() const { return "DISPLAY=" + display_; }

private:
    std::unique_ptr<Process> process_;
    std::string display_;
};

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;  // the client area, in root coordinates
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g);

// A picture read back from the screen: 0x00RRGGBB, rows top-down.
struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

struct CursorImage {
    int w = 0, h = 0, xhot = 0, yhot = 0;
    std::vector<std::uint32_t> pixels;  // ARGB
    bool operator==(const CursorImage&) const = default;
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // The top-level window that the process shows (by its _NET_WM_PID), once
    // it is mapped; nothing before.
    std::optional<unsigned long> mapped_window_of(pid_t pid);
    Geometry geometry(unsigned long window);
    // The window's picture; empty when it cannot be read (not mapped).
    Shot shot(unsigned long window);
    // The minimum and maximum size the window asks for (0 when unset).
    struct SizeHints {
        int min_w = 0, min_h = 0, max_w = 0, max_h = 0;
    };
    SizeHints size_hints(unsigned long window);
    // Whether the window asks the window manager for a frame and caption.
    bool asks_for_decorations(unsigned long window);
    unsigned long focus();
    // Makes programs believe a window manager runs (one that gives new
    // windows no keyboard focus): nothing hands the keyboard out any more.
    void pretend_window_manager();
    void give_focus(unsigned long window);
    // Lays a window of one colour over `area` for a moment and takes it
    // away again: what it covered must be drawn again by its owner.
    void cover_for_a_moment(const Geometry& area, std::uint32_t rgb);
    // The cursor the screen shows now.
    CursorImage cursor();
    // The cursor a window of this test shows for a cursor-font shape; the
    // pointer is moved into that window to read it.
    CursorImage font_cursor(unsigned int shape);
    // What a window manager sends when the close button is clicked.
    void ask_to_close(unsigned long window);

private:
    Display* dpy_;
};

}  // namespace e2e

/*
 * Runs a private Xvfb and talks to it through Xlib: it finds the window of a process, reads its
 * picture, hints and cursor back, and plays the window manager's part by giving focus or asking a
 * window to close. XServer comes first, since XClient connects to the display name that it learns
 * from Xvfb. X errors are swallowed, so a window that has gone shows up as an empty or default
 * result. Xlib queues requests, and XSync is used where the server must have handled them before
 * the next step.
 */
#include "tests/e2e/x_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// A request about a window that has just gone away must not end the test;
// the caller sees the failure in the result.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

struct Property {
    std::vector<unsigned long> values;  // format-32 items as Xlib hands them
    bool found = false;
};

// Gives an empty Property when the name is unknown, the window lacks it or its items are not 32
// bits wide.
Property read_property(Display* dpy, Window w, const char* name) {
    Property p;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks only for an existing atom: a name the server has never seen cannot be set on a window,
    // and looking must not create it.
    const Atom atom = XInternAtom(dpy, name, True);
    if (atom == None) return p;
    // The length counts 32-bit units, so at most 64 items are read.
    if (XGetWindowProperty(dpy, w, atom, 0, 64, False, AnyPropertyType, &type, &format, &count, &after, &data) !=
            Success ||
        !data) {
        return p;
    }
    if (format == 32) {
        // Xlib stores format-32 items as C longs, 8 bytes each on 64-bit Linux, so they must not
        // be read as 32-bit integers.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        p.values.assign(items, items + count);
        p.found = true;
    }
    XFree(data);
    return p;
}

}  // namespace

// With neither tool on the path this gives "Xvfb, xdotool".
std::string missing_tools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!on_path(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
    }
    return missing;
}

// Returns once the server accepts connections. The -noreset option keeps atoms and other server
// state when the last client disconnects.
XServer::XServer(int width, int height) {
    int ready[2];
    // Xvfb is told to write to descriptor 3, so Process has to hand ready[1] on under that number.
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd: the server picks a free display number and writes it once
    // it accepts connections.
    process_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, ready[1]);
    // With our copy of the write end closed, a server that dies causes end of file on the read
    // end, and the loop stops without waiting out the 30 seconds.
    close(ready[1]);
    std::string number;
    pollfd fd{ready[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number may arrive in pieces; only the newline shows that it is complete.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // The short poll brings the loop back to its deadline check when nothing arrives.
        if (poll(&fd, 1, 200) <= 0) continue;
        char buf[32];
        const ssize_t n = read(ready[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start");
    // "99" and a newline become ":99".
    display_ = ":" + number.substr(0, number.find('\n'));
}

XClient::XClient(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    if (!dpy_) throw std::runtime_error("cannot connect to the X server " + display);
    // The handler is one per process, so it also covers other Xlib connections here, such as SDL's
    // when the game runs inside the test. Xlib's default handler would end the process.
    XSetErrorHandler(ignore_x_errors);
    // A window manager would have made these names known; SDL asks for a
    // borderless window through them only when they exist.
    XInternAtom(dpy_, "_MOTIF_WM_HINTS", False);
    XSync(dpy_, False);
}

XClient::~XClient() { XCloseDisplay(dpy_); }

// Looks only at direct children of the root, which is where top-level windows stay as long as no
// window manager puts them into frames.
std::optional<unsigned long> XClient::mapped_window_of(pid_t pid) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        const Property owner = read_property(dpy_, children[i], "_NET_WM_PID");
        if (owner.values.empty() || owner.values[0] != static_cast<unsigned long>(pid)) continue;
        XWindowAttributes a{};
        // A window that exists but is not yet mapped is passed over, so callers can poll until it
        // shows.
        if (XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

// The attributes give a position relative to the parent, so the window's own (0, 0) is translated
// to root coordinates. All fields are zero when the window cannot be read.
Geometry XClient::geometry(unsigned long window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy_, window, &a)) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

Shot XClient::shot(unsigned long window) {
    XWindowAttributes a{};
    // XGetImage refuses a window that is not viewable. It may still fail below, when the window
    // goes away in between or lies partly off the screen.
    if (!XGetWindowAttributes(dpy_, window, &a) || a.map_state != IsViewable) return {};
    XImage* image = XGetImage(dpy_, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    Shot s;
    s.w = a.width;
    s.h = a.height;
    s.pixels.resize(static_cast<std::size_t>(s.w) * s.h);
    // True when each pixel is already a 0x00RRGGBB word, which allows copying whole rows; other
    // layouts go through the slower XGetPixel.
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                       image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (int y = 0; y < s.h; ++y) {
        std::uint32_t* out = s.pixels.data() + static_cast<std::size_t>(y) * s.w;
        if (plain) {
            // Rows are stepped by bytes_per_line, as they may be padded.
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image->data + static_cast<long>(y) * image->bytes_per_line);
            // The top byte carries no colour and is cleared, so that shots compare equal by colour
            // alone.
            for (int x = 0; x < s.w; ++x) out[x] = row[x] & 0xFFFFFF;
        } else {
            for (int x = 0; x < s.w; ++x) out[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return s;
}

XClient::SizeHints XClient::size_hints(unsigned long window) {
    XSizeHints hints{};
    long supplied = 0;
    SizeHints out;
    if (!XGetWMNormalHints(dpy_, window, &hints, &supplied)) return out;
    // The sizes mean something only when their flag is set; otherwise the zeros stay.
    if (hints.flags & PMinSize) out.min_w = hints.min_width, out.min_h = hints.min_height;
    if (hints.flags & PMaxSize) out.max_w = hints.max_width, out.max_h = hints.max_height;
    return out;
}

bool XClient::asks_for_decorations(unsigned long window) {
    // Motif hints: flags, functions, decorations, input mode, status.
    const Property motif = read_property(dpy_, window, "_MOTIF_WM_HINTS");
    constexpr unsigned long kDecorationsGiven = 1ul << 1;
    // No hint, or one that leaves decorations open, counts as wanting a frame. Flags 2 with
    // decorations 0 is a request for none.
    if (motif.values.size() < 3 || !(motif.values[0] & kDecorationsGiven)) return true;
    return motif.values[2] != 0;
}

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.w << "x" << g.h << " at (" << g.x << ", " << g.y << ")";
}

// Call it before the program looks for a window manager. The window is never mapped and goes away
// with this connection, so the pretence needs this XClient to stay alive.
void XClient::pretend_window_manager() {
    // The check a program makes: the root names a window that names itself.
    const Window w = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(dpy_, "_NET_SUPPORTING_WM_CHECK", False);
    const Window self = w;
    for (const Window on : {w, DefaultRootWindow(dpy_)}) {
        XChangeProperty(dpy_, on, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&self),
                        1);
    }
    XSync(dpy_, False);
}

// The window must be viewable; otherwise the server refuses and the error is swallowed, leaving
// the focus where it was.
void XClient::give_focus(unsigned long window) {
    XSetInputFocus(dpy_, window, RevertToPointerRoot, CurrentTime);
    XSync(dpy_, False);
}

void XClient::cover_for_a_moment(const Geometry& area, std::uint32_t rgb) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // The server paints the cover with this colour itself, so nothing has to be drawn into it.
    attributes.background_pixel = rgb;
    const Window cover = XCreateWindow(dpy_, DefaultRootWindow(dpy_), area.x, area.y, static_cast<unsigned>(area.w),
                                       static_cast<unsigned>(area.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(dpy_, cover);
    // Sends the map request before the sleep, so the cover is up during those 200 ms and not still
    // waiting in the queue.
    XSync(dpy_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XDestroyWindow(dpy_, cover);
    XSync(dpy_, False);
}

// May also be 0 (no focus) or 1 (the focus follows the pointer), which are not window ids.
unsigned long XClient::focus() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &w, &revert);
    return w;
}

CursorImage XClient::cursor() {
    XSync(dpy_, False);
    XFixesCursorImage* image = XFixesGetCursorImage(dpy_);
    if (!image) return {};
    CursorImage c{image->width, image->height, image->xhot, image->yhot, {}};
    const std::size_t n = static_cast<std::size_t>(image->width) * image->height;
    c.pixels.reserve(n);
    // XFixes hands each 32-bit pixel in an unsigned long, so they are narrowed one by one.
    for (std::size_t i = 0; i < n; ++i) c.pixels.push_back(static_cast<std::uint32_t>(image->pixels[i]));
    XFree(image);
    return c;
}

CursorImage XClient::font_cursor(unsigned int shape) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window w = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 32, 32, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWOverrideRedirect, &attributes);
    const Cursor shape_cursor = XCreateFontCursor(dpy_, shape);
    XDefineCursor(dpy_, w, shape_cursor);
    XMapRaised(dpy_, w);
    XSync(dpy_, False);
    // The screen shows the cursor of the window under the pointer, so the pointer goes to the
    // middle of the 32x32 window. It is not put back afterwards.
    XWarpPointer(dpy_, None, w, 0, 0, 0, 0, 16, 16);
    XSync(dpy_, False);
    // Must be read while the window still stands under the pointer.
    CursorImage c = cursor();
    XDestroyWindow(dpy_, w);
    XFreeCursor(dpy_, shape_cursor);
    XSync(dpy_, False);
    return c;
}

// Only a request: the program decides how to end, and its connection is not cut.
void XClient::ask_to_close(unsigned long window) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window, whatever events it
    // selected.
    XSendEvent(dpy_, window, False, NoEventMask, &ev);
    // Sends the event without waiting for it to be handled, so the caller has to wait for the
    // result itself.
    XFlush(dpy_);
}

}  // namespace e2e

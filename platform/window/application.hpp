#pragma once
// The application: the message loop, the default error report, the clock,
// and a backend that owns the real window (SDL) or stands in for it
// (headless, for tests and the replay tool).
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/display_mode.hpp"
#include "platform/listeners.hpp"
#include "platform/pictures/surface.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/form_host.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/input_event.hpp"

namespace platform {

class Application;
class ErrorDialog;

// The longest side a window may be given where no display tells its size:
// that of the largest screens sold (7680 x 4320, either way up).
inline constexpr int kMaxWindowSide = 7680;

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::uint64_t now_ms() = 0;
    // The window appears (centred, fixed client size, caption set).
    virtual void show_window(const Form& form) = 0;
    virtual void destroy_window() = 0;
    // Puts the client picture on the screen now. `changed` is the part that
    // differs from the last present (a hint); the SDL backend presents in
    // step with the display's refresh.
    virtual void present(const Surface& client, const Rect& changed) = 0;
    // The same for a change made of separate parts (the strips of a wipe),
    // which a backend may put on the screen part by part; by default the
    // rectangle bounding them all is presented.
    virtual void present_parts(const Surface& client, std::span<const Rect> parts);
    // The window's own pixels, where a client area of width x height is
    // shown from them 1:1 and they keep what was last shown: the first
    // row's first pixel (0x00RRGGBB) and the distance between rows in
    // pixels. Null elsewhere, and where they do not hold a whole picture yet
    // unless the caller writes `whole` of them. What is written there shows
    // at the next present_shown; the window then needs no picture of its
    // own beside them.
    struct ShownPixels {
        std::uint32_t* first = nullptr;
        std::ptrdiff_t pitch = 0;
    };
    virtual ShownPixels shown_pixels(int width, int height, bool whole) {
        (void)width;
        (void)height;
        (void)whole;
        return {};
    }
    // Shows `changed` of what was written into shown_pixels().
    virtual void present_shown(const Rect& changed) { (void)changed; }
    virtual void set_caption(const std::string& utf8) = 0;
    // Switches between the window with its dialog border and full screen at
    // 800x600; throws platform::Error when the display cannot be set up, and
    // then stays in the mode it had.
    virtual void set_full_screen(bool on) = 0;
    virtual void set_cursor(CursorKind cursor) = 0;
    virtual void show_error(const std::string& title, const std::string& message) = 0;
    // Whether the application reports errors with a dialog drawn in the
    // window, waiting for input from pump_events until it is closed;
    // otherwise show_error reports them.
    virtual bool draws_error_dialogs() const { return false; }
    // Told of each error that is drawn in the window, for what watches the
    // window from outside (the browser's page).
    virtual void error_drawn(const std::string& message) { (void)message; }
    // The full screen the player asks for around the game: the window covers
    // the desktop and the picture is scaled onto it, without a change of
    // display mode (unlike set_full_screen).
    virtual void set_kept_full_screen(bool on) { (void)on; }
    virtual bool kept_full_screen() const { return false; }
    // The window's size while it is a window; false where there is none.
    virtual bool window_size(int& w, int& h) const {
        (void)w;
        (void)h;
        return false;
    }
    // Sets the window's size, at most that of the largest display (or
    // kMaxWindowSide on each side where none is known).
    virtual void set_window_size(int w, int h) {
        (void)w;
        (void)h;
    }
    // Replaces the text of the system's clipboard (UTF-8); nothing where
    // there is no clipboard.
    virtual void set_clipboard_text(const std::string& utf8) { (void)utf8; }
    // Whether a Ctrl key is held down now.
    virtual bool control_held() const { return false; }
    // The size of the largest display; false (nothing set) where none is
    // known.
    virtual bool largest_display(int& w, int& h) const {
        (void)w;
        (void)h;
        return false;
    }
    // Waits at most timeout_ms (0: do not wait) for input and hands every
    // pending event to the application (mouse_pressed, mouse_released,
    // mouse_buttons_lost, mouse_wheel, mouse_move, key_down, set_active,
    // close_requested). A backend reports the buttons as they go down and
    // up; the application alone makes clicks of them.
    virtual void pump_events(Application& app, int timeout_ms) = 0;
    // Whether input not yet handled asks to quit: the close button, a
    // termination signal, or Esc when `escape_counts`. Looked at without
    // taking anything from the queue. Without a queue of its own: never.
    virtual bool quit_waiting(bool /*escape_counts*/) { return false; }
};

// Thrown out of a handler when the player asks to quit while it runs (a long
// wipe or message); the message loop ends the game. Not a std::exception, so
// that the default error report lets it pass.
//
// The rule that comes with it: answer_quit() runs at every present, so
// anything that draws (repaint(), a wipe, typing a message, a control's
// refresh) may throw it. Code that catches around drawing catches
// std::exception or platform::Error, never `...`; a `catch (...)` that must
// stay rethrows. Swallowing it leaves the game running after the player quit.
struct QuitRequest {};

class Application : public FormHost {
public:
    explicit Application(std::unique_ptr<Backend> backend);
    ~Application() override;

    Backend& backend() { return *backend_; }
    std::string title = "Quorvale";

    // The form is shown by run() (or show_main_form()); closing it ends run().
    void set_main_form(Form& form);
    Form* main_form() { return main_form_; }
    // Shows the main form: the backend's window appears, the form's on_show
    // runs (guarded), and the window is painted.
    void show_main_form();
    // The message loop: until the main form closes, events are handled and
    // timers tick from idle processing; it sleeps while nothing is due.
    void run();

    // The default report of an error that leaves a handler: the message is
    // kept in errors() and shown by the backend; play goes on.
    void report_error(const std::string& message);
    // The data folder whose files' names (Shift-JIS) the reported messages
    // give after it, to be shown in UTF-8; empty: none.
    std::string names_folder;
    // The first kKeptErrors messages, oldest first; the count of those left
    // out after them, so that a long session's memory stays bounded.
    const std::vector<std::string>& errors() const { return errors_; }
    // Told of each report (UTF-8) before it is shown: what reads the window
    // aloud says it while the dialog waits.
    Event<const std::string&> error_reported;
    std::size_t errors_left_out() const { return errors_left_out_; }
    // A report made before the window showed waits for it; one that a ring
    // can say better (the writer's tools name a scenario's cause line) is
    // reworded before it is shown. `raw` is the report as it was made; false
    // when no such report waits.
    bool reword_waiting_error(const std::string& raw, const std::string& message);
    static constexpr std::size_t kKeptErrors = 1000;
    // Runs f; an exception that leaves it goes to report_error.
    template <class F>
    void guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            report_error(e.what());
        }
    }

    // The mouse's buttons as the window reports them, in client
    // coordinates. A click is a press and then a release in the window,
    // made here for every button alike and delivered on the release, where
    // the pointer is then; a release without its press (a drag that began
    // outside, a button held while the window lost the focus) is none.
    void mouse_pressed(MouseButton button);
    void mouse_released(MouseButton button, int x, int y);
    // The buttons held went up where the window did not see them (outside
    // it, or while it had lost the focus): their releases make no click.
    void mouse_buttons_lost();
    // A whole click at one point, as injected input makes it (the replay
    // tool, tests): a press and a release. Each runs the handler of the
    // topmost visible control under the point (guarded).
    void mouse_click(int x, int y) { click(MouseButton::Left, x, y); }
    void right_click(int x, int y) { click(MouseButton::Right, x, y); }
    void middle_click(int x, int y) { click(MouseButton::Middle, x, y); }
    // Notches of the wheel: positive away from the player, negative toward.
    void mouse_wheel(int notches);
    void mouse_move(int x, int y);
    void key_down(int virtual_key, bool alt = false);
    void set_active(bool active);
    bool active() const { return active_; }
    void close_requested();
    // Esc quits, as it always did; what covers the game and takes Esc for
    // itself turns this off while it is shown. While it is on, an Esc waiting
    // anywhere in the queue ends a handler that runs at its next present.
    bool escape_quits = true;
    // Run once when the game ends, however it was asked to (Esc, the close
    // button, a signal, in the middle of a step or not), before the window
    // goes: the one place to save the game before quitting.
    Event<> before_quit;
    // Asked before and after each wait for input: whether whoever holds the
    // game (the browser's page, to play another story) wants it to end now,
    // as the window's close button ends it.
    Question<> close_wanted;
    // Throws QuitRequest when the player has asked to quit meanwhile; called
    // at every present, so that a quit is answered within a frame (see
    // QuitRequest for what that asks of every catch around drawing).
    void answer_quit();

    // Sees every piece of input before the form does, its listeners in the
    // order they came; one that answers true has taken it (the rest and the
    // form then never see it).
    Question<const InputEvent&> input_filter;
    // Sees the input while a dialog of the application is open, before the
    // dialog does; true: taken.
    Question<const InputEvent&> over_dialogs;
    // Told once the handlers of a piece of input, or of the timers that
    // ticked, have run to their end.
    Event<> after_handlers;
    // For a handler that runs long (a line being typed): the input that came
    // meanwhile is fetched without waiting and held, to be handled in order
    // once the handler is over, as the window would have queued it. The
    // first held event that `wanted` accepts is taken out instead, and true
    // returned.
    bool take_held_input(const std::function<bool(const InputEvent&)>& wanted);
    // Whether the input being handled came while a handler ran (a key
    // pressed while a line was typed), held until it was over.
    bool handling_held_input() const { return handling_held_; }
    // Whether a dialog of the application holds the input now.
    bool dialog_open() const { return dialog_ != nullptr; }

    std::uint64_t now_ms() { return backend_->now_ms(); }
    void add_timer(Timer& timer) { timers_.push_back(&timer); }
    void remove_timer(Timer& timer) { std::erase(timers_, &timer); }
    // Ticks every timer that is due now; returns how many ticked.
    int run_due_timers();
    // Milliseconds until the next timer is due (-1: none).
    int next_timer_delay();

    // The client area as the player sees it: every visible control painted
    // in stacking order.
    const Surface& window_picture();
    // Repaints the client area and presents it now; `changed` bounds what
    // differs (in client coordinates).
    void repaint(const Rect& changed = Rect{0, 0, kModeWidth, kModeHeight}) override;
    // The same for a change made of separate parts, presented as one.
    void repaint_parts(std::span<const Rect> parts) override;

    // The form's view of the window (FormHost).
    void show_caption(const std::string& utf8) override { backend_->set_caption(utf8); }
    void show_full_screen(bool on) override { backend_->set_full_screen(on); }
    void run_guarded(const std::function<void()>& f) override { guarded(f); }

private:
    std::unique_ptr<Backend> backend_;
    Form* main_form_ = nullptr;
    std::vector<Timer*> timers_;
    std::vector<std::string> errors_;
    std::size_t errors_left_out_ = 0;
    void run_loop();
    // Paints the whole tree into window_ and returns the part that changed.
    Rect bring_window_up_to_date();
    // Paints `clip` of the tree into the window's own memory a band of rows
    // at a time, with `only_changes` writing only what differs; returns what
    // was written.
    Rect paint_shown(const Backend::ShownPixels& shown, const Rect& clip, bool only_changes);
    // Brings the window up to date after handlers ran and presents what
    // changed.
    void present_window_changes();
    void click(MouseButton button, int x, int y);
    // Waits for input as the backend does, unless whoever holds the game
    // wants it closed (close_wanted).
    void pump(int timeout_ms);
    void dispatch(const InputEvent& e);
    void handle_one(const InputEvent& e);
    // What the window does with input the filter did not take.
    void deliver(const InputEvent& e);
    void dialog_input(const InputEvent& e);
    void show_error_dialog(const std::string& message);

    std::deque<InputEvent> held_;
    bool holding_ = false;
    bool handling_held_ = false;
    int depth_ = 0;          // handlers of input running, one inside the other
    int game_handlers_ = 0;  // the game's own handlers running (a step, a key, a tick)
    ErrorDialog* dialog_ = nullptr;
    bool shown_ = false;
    std::vector<std::string> unshown_errors_;  // reported before the window showed

    Surface window_;
    Surface band_;  // a few rows of the window, painted to be compared
    // Where the screen was last given the sole window picture itself rather
    // than window_ (see repaint): window_ may lag behind there.
    Rect shown_directly_;
    std::vector<Rect> parts_;  // repaint_parts' clipped parts, kept for reuse
    bool active_ = true;
    // The buttons pressed in the window and not yet released (MouseButton).
    bool buttons_held_[3] = {};
    CursorKind cursor_ = CursorKind::Arrow;
    // A handler ran since the loop last brought the window up to date.
    bool handlers_ran_ = false;
};

}  // namespace platform

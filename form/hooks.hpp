#pragma once
// The points at which the game tells what surrounds it what it is doing:
// the player's comforts, the writer's tools, and what comes after them. The
// form calls each hook at one documented point of its own handlers; a ring
// listens there instead of wrapping the form's callbacks, so that any number
// of rings can listen and none needs the form to know it.
//
// Text handed to a hook is the game's own: Shift-JIS bytes, as the scenario
// holds them.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/sjis_text.hpp"

namespace game {

// While a ring holds it, its listener stays; dropping it (or the ring that
// holds it) removes the listener. The form outlives its rings.
class Listening {
public:
    Listening() = default;
    explicit Listening(std::function<void()> stop) : stop_(std::move(stop)) {}
    Listening(Listening&& other) noexcept : stop_(std::exchange(other.stop_, nullptr)) {}
    Listening& operator=(Listening&& other) noexcept {
        if (this != &other) {
            reset();
            stop_ = std::exchange(other.stop_, nullptr);
        }
        return *this;
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() { reset(); }
    void reset() {
        if (stop_) std::exchange(stop_, nullptr)();
    }

private:
    std::function<void()> stop_;
};

// Listeners called in the order they were added. R = bool makes a question:
// the listeners are asked in turn until one answers true, and the answer is
// whether one did.
template <class R, class... Args>
class Hook {
public:
    using Listener = std::function<R(Args...)>;

    [[nodiscard]] Listening listen(Listener listener) {
        const std::size_t id = ++last_id_;
        listeners_->push_back({id, std::move(listener)});
        return Listening([list = std::weak_ptr(listeners_), id] {
            if (auto l = list.lock()) std::erase_if(*l, [id](const Entry& e) { return e.id == id; });
        });
    }

    R operator()(Args... args) const {
        // A copy: a listener may stop listening while it runs.
        const std::vector<Entry> now = *listeners_;
        if constexpr (std::is_same_v<R, bool>) {
            for (const Entry& e : now)
                if (e.listener(args...)) return true;
            return false;
        } else {
            for (const Entry& e : now) e.listener(args...);
        }
    }

private:
    struct Entry {
        std::size_t id;
        Listener listener;
    };
    std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
    std::size_t last_id_ = 0;
};

template <class... Args>
using Event = Hook<void, Args...>;
template <class... Args>
using Question = Hook<bool, Args...>;

// What a step about to be played is: the handler that plays it.
enum class StepKind { Arrive, Look, Talk, Enter };

struct GameHooks {
    // ---- what the rings of today listen to ----
    // A step's line is put up, before it is typed: every line
    // the player is shown passes here once.
    Event<platform::SjisView> line_shown;
    // Asked before each character of a typed line and once the line is up:
    // true when the player asked for the rest of it now (the input is used up).
    Question<> finish_typing;
    // The window is shown and the display set up.
    Event<> shown;
    // The window is closing; the display is still set up.
    Event<> closing;
    // The start-up tick is about to enter place 1: true when a listener
    // entered the game itself instead.
    Question<> starting;
    // The start-up tick has run to its end: play has begun.
    Event<> started;
    // The move command is about to open the place menu; the screen is
    // still the one it covers.
    Event<> place_menu_opening;
    // A key before the original's own keys: true when a listener took it.
    Question<int> key;

    // ---- points the game tells of for what reads it out or keeps it ----
    // A place (1..6, 5 and 6 the stage's events) is entered: its first
    // step is shown next (its line passes line_shown after this).
    Event<int> place_entered;
    // The command bar's click areas are live.
    Event<> commands_live;
    // The place menu's highlight moved to the label at `index` (0..3),
    // with its caption.
    Event<int, platform::SjisView> menu_highlight_moved;
    // The quiz panel is shown.
    Event<> quiz_shown;
    // A step is about to be played by its handler (the entry of place n
    // for Enter; else the current place): nothing of it is on the screen
    // yet, so what the game holds now is what playing it again needs.
    Event<StepKind, int> step_playing;
};

}  // namespace game

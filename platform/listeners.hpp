#pragma once
// Listeners, the one mechanism by which a part tells whoever listens what it
// is doing: the game its rings, the application the game and its rings. Any
// number may listen; none needs the teller to know it.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// While its owner holds it, its listener stays; dropping it removes the
// listener. What is listened to outlives what listens.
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

    [[nodiscard]] Listening listen(Listener listener) { return add(std::move(listener), false); }
    // Before every listener added so far: for one that must see what the
    // others would take (a panel's own wheel over what scrolls the game).
    [[nodiscard]] Listening listen_first(Listener listener) { return add(std::move(listener), true); }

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

    Listening add(Listener listener, bool first) {
        const std::size_t id = ++last_id_;
        if (first)
            listeners_->insert(listeners_->begin(), Entry{id, std::move(listener)});
        else
            listeners_->push_back(Entry{id, std::move(listener)});
        return Listening([list = std::weak_ptr(listeners_), id] {
            if (auto l = list.lock()) std::erase_if(*l, [id](const Entry& e) { return e.id == id; });
        });
    }

    std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
    std::size_t last_id_ = 0;
};

template <class... Args>
using Event = Hook<void, Args...>;
template <class... Args>
using Question = Hook<bool, Args...>;

}  // namespace platform

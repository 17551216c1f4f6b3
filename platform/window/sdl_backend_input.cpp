// SDL events turned into the application's input, in the order they came.
#include "platform/window/keys.hpp"
#include "platform/window/sdl_backend_internal.hpp"

namespace platform::sdl {

int virtual_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return keys::kLetterA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return keys::kDigit0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return keys::kF1 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return keys::kNumpad0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_ESCAPE:
        return keys::kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keys::kEnter;
    case SDLK_SPACE:
        return keys::kSpace;
    case SDLK_BACKSPACE:
        return keys::kBackspace;
    case SDLK_TAB:
        return keys::kTab;
    case SDLK_LEFT:
        return keys::kLeft;
    case SDLK_UP:
        return keys::kUp;
    case SDLK_RIGHT:
        return keys::kRight;
    case SDLK_DOWN:
        return keys::kDown;
    case SDLK_PAGEUP:
        return keys::kPageUp;
    case SDLK_PAGEDOWN:
        return keys::kPageDown;
    case SDLK_END:
        return keys::kEnd;
    case SDLK_HOME:
        return keys::kHome;
    case SDLK_INSERT:
        return keys::kInsert;
    case SDLK_DELETE:
        return keys::kDelete;
    case SDLK_KP_0:
        return keys::kNumpad0;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return keys::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return keys::kControl;
    case SDLK_LALT:
    case SDLK_RALT:
        return keys::kAlt;
    default:
        return 0;
    }
}

void SdlBackend::flush_motion(Application& app) {
    if (!motion_pending_) return;
    motion_pending_ = false;
    app.mouse_move(motion_x_, motion_y_);
}

// Every event is handled to its end before the next is looked at: a click
// that starts a step returns only when the frame is wiped in and its message
// typed, and the clicks and keys that came meanwhile are handled after it,
// against the state it left.
void SdlBackend::handle(Application& app, const SDL_Event& ev) {
    // Motion is folded: only the last position of a run of moves counts, as
    // with the window messages the game was written for.
    if (ev.type == SDL_MOUSEMOTION) {
        motion_pending_ = true;
        motion_x_ = ev.motion.x;
        motion_y_ = ev.motion.y;
        return;
    }
    flush_motion(app);
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The application makes the clicks of them.
        MouseButton button = MouseButton::Left;
        if (ev.button.button == SDL_BUTTON_RIGHT)
            button = MouseButton::Right;
        else if (ev.button.button == SDL_BUTTON_MIDDLE)
            button = MouseButton::Middle;
        else if (ev.button.button != SDL_BUTTON_LEFT)
            break;
        if (ev.type == SDL_MOUSEBUTTONDOWN)
            app.mouse_pressed(button);
        else
            app.mouse_released(button, ev.button.x, ev.button.y);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Away from the player is up, whatever the desktop's scrolling
        // direction says.
        const int notches = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        app.mouse_wheel(notches);
        break;
    }
    case SDL_KEYDOWN:
        if (const int vk = virtual_key(ev.key.keysym.sym)) app.key_down(vk, (ev.key.keysym.mod & KMOD_ALT) != 0);
        break;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.set_active(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            app.set_active(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            choose_scale_mode();
            app.repaint();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            app.repaint();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            app.close_requested();
            break;
        default:
            break;
        }
        break;
    case SDL_QUIT:
        app.close_requested();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture's content is lost: make it anew and upload everything.
        app.guarded([&] {
            if (renderer_) make_texture(texture_w_, texture_h_);
            app.repaint();
        });
        break;
    default:
        break;
    }
}

void SdlBackend::pump_events(Application& app, int timeout_ms) {
    SDL_Event ev;
    int got = 0;
    if (timeout_ms < 0) {
        got = SDL_WaitEvent(&ev);
        // Waiting failed: do not turn the loop into a busy one.
        if (!got) SDL_Delay(10);
    } else if (timeout_ms == 0) {
        got = SDL_PollEvent(&ev);
    } else {
        got = SDL_WaitEventTimeout(&ev, timeout_ms);
    }
    if (!got) return;
    do {
        handle(app, ev);
    } while (SDL_PollEvent(&ev));
    flush_motion(app);
}

// Whether an event of `type` waiting in SDL's queue matches; the whole
// queue is looked at, however long a storm of input has made it.
bool SdlBackend::queued(Uint32 type, bool (*matches)(const SDL_Event&)) {
    const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type);
    if (count <= 0) return false;
    peeked_.resize(static_cast<std::size_t>(count));
    const int got = SDL_PeepEvents(peeked_.data(), count, SDL_PEEKEVENT, type, type);
    for (int i = 0; i < got; ++i)
        if (matches(peeked_[static_cast<std::size_t>(i)])) return true;
    return false;
}

// The queue is only looked into: the clicks and keys before a quit stay
// where they are, and the loop, told to quit, never gets to them.
bool SdlBackend::quit_waiting(bool escape_counts) {
    // The signal handlers SDL installs (SIGINT, SIGTERM) turn a signal into
    // a quit event here.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    if (queued(SDL_WINDOWEVENT, [](const SDL_Event& e) { return e.window.event == SDL_WINDOWEVENT_CLOSE; }))
        return true;
    return escape_counts && queued(SDL_KEYDOWN, [](const SDL_Event& e) { return e.key.keysym.sym == SDLK_ESCAPE; });
}

}  // namespace platform::sdl

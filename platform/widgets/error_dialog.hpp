#pragma once
// The error report drawn in the game's own window: a title bar, the error
// sign, the message and an OK button, over the picture. It is modal: the
// application hands it all input until it is closed (Enter, Space, Esc or a
// click on OK). Drawn by the game rather
// than asked of the system, so that it shows the same in the window and in
// full screen, and on displays where no system box appears.
#include <string>
#include <vector>

#include "platform/widgets/controls.hpp"

namespace platform {

class ErrorDialog : public Control {
public:
    // The title and the message in UTF-8, as every error message is (a file
    // name from the scenario was turned into UTF-8 where the message was
    // made); the dialog lies centred in a client area of the given size.
    ErrorDialog(const std::string& title, const std::string& message, int client_width, int client_height);

    void close() { done_ = true; }
    bool done() const { return done_; }
    // The OK button drawn as the one the pointer is over.
    void set_ok_hovered(bool hovered) { ok_hovered_ = hovered; }

    // The message as it was given.
    const std::string& message() const { return message_; }
    // The message's lines as they are drawn.
    const std::vector<Sjis>& lines() const { return lines_; }
    Rect box() const { return box_; }
    Rect ok_button() const { return ok_; }
    void paint(Surface& target, int x, int y, const Rect& clip) const override;

private:
    Sjis title_;
    std::string message_;
    std::vector<Sjis> lines_;
    Font text_font_;
    Font title_font_;
    Rect box_;
    Rect ok_;
    bool done_ = false;
    bool ok_hovered_ = false;
};

}  // namespace platform

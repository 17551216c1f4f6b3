#pragma once
// Speech by the clipboard: each utterance replaces the clipboard's text, for
// the screen readers and braille displays that follow the clipboard.
#include "platform/speech/speaker.hpp"
#include "platform/window/application.hpp"

namespace platform {

class ClipboardSpeaker : public Speaker {
public:
    explicit ClipboardSpeaker(Backend& backend) : backend_(backend) {}
    void say(const std::string& utf8) override { backend_.set_clipboard_text(utf8); }
    // What is on the clipboard stays there; there is nothing to silence.
    void cancel() override {}
    bool speaking() const override { return false; }

private:
    Backend& backend_;
};

}  // namespace platform

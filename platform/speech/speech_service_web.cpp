// The browser has no speech-dispatcher: the game hands each utterance to the
// page (Module.quorvale, web/page/quorvale-game.js), which puts it in a live
// region for the player's screen reader and, when the player asks, speaks it
// with the browser's own voice.
#include <emscripten.h>

#include "platform/speech/speech_service.hpp"

// clang-format off
EM_JS(void, web_speak, (const char* text), {
    Module.quorvale.speak(UTF8ToString(text));
});
EM_JS(void, web_cancel_speech, (), {
    Module.quorvale.cancelSpeech();
});
// clang-format on

namespace platform {
namespace {

class PageSpeaker : public Speaker {
public:
    void say(const std::string& utf8) override {
        web_speak(utf8.c_str());
        said_ = true;
    }
    void cancel() override {
        web_cancel_speech();
        said_ = false;
    }
    // The page is not asked (it answers only after the game has gone on):
    // anything said since the last cancel counts, as with the desktop's
    // service.
    bool speaking() const override { return said_; }

private:
    bool said_ = false;
};

}  // namespace

// The page reads in the story's language whatever is asked; the language is
// its business (it picks a Japanese voice where it has one).
std::unique_ptr<Speaker> open_speech_service(const std::string&, const std::string&) {
    return std::make_unique<PageSpeaker>();
}

// The page never blocks the game: nothing to hand over to a thread.
std::unique_ptr<Speaker> start_speech_service(const std::string& client_name, const std::string& language) {
    return open_speech_service(client_name, language);
}

}  // namespace platform

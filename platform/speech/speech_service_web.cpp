// The browser has no speech-dispatcher: the page speaks instead, from what
// the game posts to it.
#include "platform/error.hpp"
#include "platform/speech/speech_service.hpp"

namespace platform {

std::unique_ptr<Speaker> open_speech_service(const std::string&, const std::string&) {
    throw Error("speech-dispatcher: there is no speech service in the browser; the page reads the game instead");
}

}  // namespace platform

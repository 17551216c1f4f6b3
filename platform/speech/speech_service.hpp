#pragma once
// The system's speech service: speech-dispatcher, the service Linux screen
// readers use, with the voices the player has chosen there. Its client
// library is loaded only when speech is first turned on, so that the game
// starts and plays the same on a system without it.
#include <memory>
#include <string>

#include "platform/speech/speaker.hpp"

namespace platform {

// Connects to the service, which then speaks `language` (as "ja"). Throws
// platform::Error saying what is missing when there is no service.
std::unique_ptr<Speaker> open_speech_service(const std::string& client_name, const std::string& language);
// The same, connected and spoken to from a thread of its own (where there
// are threads): it returns at once, and a service that is missing, goes
// away or does not answer is told by the speaker's trouble().
std::unique_ptr<Speaker> start_speech_service(const std::string& client_name, const std::string& language);

}  // namespace platform

// The recorder of utterances and its estimate of how long each is said.
#include <algorithm>

#include "platform/speech/speaker.hpp"

namespace platform {

std::size_t utf8_length(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void RecordingSpeaker::say(const std::string& utf8) {
    heard_.push_back(utf8);
    // Said after what is still being said.
    const std::uint64_t start = std::max(clock_(), quiet_from_ms_);
    quiet_from_ms_ = start + kStartMs + kPerCharacterMs * utf8_length(utf8);
}

void RecordingSpeaker::cancel() {
    heard_.push_back(kCancel);
    quiet_from_ms_ = 0;
}

bool RecordingSpeaker::speaking() const { return clock_() < quiet_from_ms_; }

std::vector<std::string> RecordingSpeaker::take() {
    std::vector<std::string> out;
    out.swap(heard_);
    return out;
}

}  // namespace platform

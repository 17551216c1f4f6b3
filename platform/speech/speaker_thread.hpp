#pragma once
// A speaker that does its speaking on a thread of its own, so that a speech
// service that is slow, or never answers, cannot hold up the game: opening
// it, saying and cancelling are handed over and return at once.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/speech/speaker.hpp"

namespace platform {

class SpeakerThread : public Speaker {
public:
    using Opener = std::function<std::unique_ptr<Speaker>()>;
    // How long a call may take before the service counts as not answering.
    static constexpr std::chrono::milliseconds kPatience{1000};
    // Lines waiting behind the one being said; older ones are dropped, since
    // the player has gone past them.
    static constexpr std::size_t kMostWaiting = 4;

    // `open` runs on the thread, first; what it throws is the trouble.
    explicit SpeakerThread(Opener open, std::chrono::milliseconds patience = kPatience);
    // Never waits: a thread stuck in the service is left to end on its own.
    ~SpeakerThread() override;
    SpeakerThread(const SpeakerThread&) = delete;
    SpeakerThread& operator=(const SpeakerThread&) = delete;

    void say(const std::string& utf8) override;
    void cancel() override;
    bool speaking() const override { return said_; }
    std::string trouble() override;
    bool busy() const override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    bool said_ = false;
};

}  // namespace platform

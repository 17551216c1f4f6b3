#include "platform/speech/speaker_thread.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

using Clock = std::chrono::steady_clock;

// What the game's thread and the speaking thread share; the thread keeps it
// alive for as long as it runs, which may be after the speaker is gone.
struct SpeakerThread::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    // A cancel is an empty optional.
    std::deque<std::optional<std::string>> waiting;
    bool ending = false;
    std::string failed;
    std::chrono::milliseconds patience{0};
    // When the call under way began; none while the thread waits for work.
    std::optional<Clock::time_point> calling_since;
};

namespace {

void speak_from_thread(std::shared_ptr<SpeakerThread::Shared> shared, SpeakerThread::Opener open) {
    std::unique_ptr<Speaker> speaker;
    try {
        speaker = open();
    } catch (const std::exception& e) {
        std::lock_guard lock(shared->mutex);
        shared->failed = e.what();
    }
    std::unique_lock lock(shared->mutex);
    shared->calling_since.reset();
    while (speaker && shared->failed.empty()) {
        shared->wake.wait(lock, [&] { return shared->ending || !shared->waiting.empty(); });
        if (shared->ending) break;
        std::optional<std::string> next = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        shared->calling_since = Clock::now();
        lock.unlock();
        std::string why;
        try {
            if (next)
                speaker->say(*next);
            else
                speaker->cancel();
        } catch (const std::exception& e) {
            why = e.what();
        }
        lock.lock();
        shared->calling_since.reset();
        if (!why.empty() && shared->failed.empty()) shared->failed = why;
    }
    lock.unlock();
    // Closing may wait on the service too; nobody waits for it.
    speaker.reset();
}

}  // namespace

SpeakerThread::SpeakerThread(Opener open, std::chrono::milliseconds patience) : shared_(std::make_shared<Shared>()) {
    shared_->patience = patience;
    shared_->calling_since = Clock::now();
    std::thread(speak_from_thread, shared_, std::move(open)).detach();
}

SpeakerThread::~SpeakerThread() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ending = true;
        shared_->waiting.clear();
    }
    shared_->wake.notify_all();
}

void SpeakerThread::say(const std::string& utf8) {
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->failed.empty()) return;
        std::size_t lines = 0;
        for (const auto& w : shared_->waiting) lines += w ? 1 : 0;
        // The oldest line waiting is the stalest: it goes.
        if (lines >= kMostWaiting)
            for (auto it = shared_->waiting.begin(); it != shared_->waiting.end(); ++it)
                if (*it) {
                    shared_->waiting.erase(it);
                    break;
                }
        shared_->waiting.emplace_back(utf8);
    }
    said_ = true;
    shared_->wake.notify_one();
}

void SpeakerThread::cancel() {
    said_ = false;
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->failed.empty()) return;
        // Nothing waiting is said any more: one cancel for what is being said.
        shared_->waiting.clear();
        shared_->waiting.emplace_back(std::nullopt);
    }
    shared_->wake.notify_one();
}

std::string SpeakerThread::trouble() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->failed.empty() && shared_->calling_since &&
        Clock::now() - *shared_->calling_since >= shared_->patience) {
        shared_->failed = "speech-dispatcher: the speech service does not answer (nothing within " +
                          std::to_string(shared_->patience.count()) + " ms); speech is off until the game starts again";
        shared_->waiting.clear();
    }
    return shared_->failed;
}

bool SpeakerThread::busy() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->failed.empty() && (shared_->calling_since || !shared_->waiting.empty());
}

}  // namespace platform

#pragma once
// What reads the game's words to the player: a speech service, the
// clipboard a screen reader follows, or a recorder for tests and the replay
// tool. Utterances are UTF-8; the game's Shift-JIS is converted before.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Hands one utterance over, to be said after what is being said.
    virtual void say(const std::string& utf8) = 0;
    // Silences what is being said and drops what waits.
    virtual void cancel() = 0;
    // Whether something handed over may still be being said, so that going
    // on has something to cut short.
    virtual bool speaking() const = 0;
    // Why the speaker has given up (a service that went away or does not
    // answer), told once it has; empty while it works. A speaker that says
    // everything at once never gives up this way: it throws from say().
    virtual std::string trouble() { return {}; }
    // Whether work handed over is still under way, so that the caller looks
    // at trouble() again a little later.
    virtual bool busy() const { return false; }
};

// Writes down what would be said, with "[cancel]" for a cancel. It cannot
// hear itself, so a line counts as being said for as long as a voice takes
// to say it at a steady pace (by the clock it is given): going on sooner
// cuts it short.
class RecordingSpeaker : public Speaker {
public:
    static constexpr const char* kCancel = "[cancel]";
    // A voice's pace for Japanese: about seven characters a second, and a
    // moment to start.
    static constexpr std::uint64_t kStartMs = 300;
    static constexpr std::uint64_t kPerCharacterMs = 140;

    explicit RecordingSpeaker(std::function<std::uint64_t()> clock) : clock_(std::move(clock)) {}
    void say(const std::string& utf8) override;
    void cancel() override;
    bool speaking() const override;

    // What was said since the last take, oldest first.
    std::vector<std::string> take();
    const std::vector<std::string>& heard() const { return heard_; }

private:
    std::function<std::uint64_t()> clock_;
    std::vector<std::string> heard_;
    std::uint64_t quiet_from_ms_ = 0;  // when the last utterance is over
};

// Characters (code points) of a UTF-8 text.
std::size_t utf8_length(const std::string& utf8);

}  // namespace platform

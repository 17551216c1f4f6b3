#pragma once
// The writer's tools around the game: story.ini's texts in place of the
// original's, `--jump` (the game starts at a step), and `--dev` (the data
// folder watched and read again as the writer saves it). Built around the
// game, reaching it only through its port and its hooks.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/port.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/application.hpp"
#include "platform/window/folder_watch.hpp"
#include "writer/jump.hpp"

namespace writer {

struct WriterOptions {
    std::optional<JumpTarget> jump;  // the start-up tick plays this step instead of entering place 1
    bool dev = false;                // --dev
};

class Writer {
public:
    // Applies story.ini at once (a fault is reported, the game goes on).
    // Made before the window is shown.
    Writer(platform::Application& app, game::GamePort& game, WriterOptions options);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The texts of story.ini on the menu, the quiz button and the caption;
    // a key taken out of the file gives the original's text back.
    void apply_story();
    // Plays `target` as if the player had reached it.
    void jump_to(const JumpTarget& target);

    bool dev_mode() const { return watch_ != nullptr; }
    // Reads the scenario, story.ini and the fixed pictures again and plays
    // the step on screen anew, keeping the progress; when the scenario does
    // not read, says why beside the picture and plays on with the last good
    // one. F5 in --dev, and every save the watch sees.
    void reload();
    // What the last reload had to say (empty: it went well).
    const std::string& dev_error() const { return dev_error_; }
    // A line of the labelled inspector (0: where the step sits, then its
    // fields by name).
    const std::string& inspector_line(int index) const;
    static constexpr int kInspectorLines = 8;

private:
    void enable_dev();
    void replay_shown_step();
    void show_dev_error(const std::string& message);
    void build_inspector();
    void show_inspector();
    // Where the step on screen sits in the stage, if one is shown.
    std::optional<JumpTarget> shown_target() const;

    platform::Application& app_;
    game::GamePort& game_;
    std::optional<JumpTarget> start_jump_;
    // The original's texts, which story.ini's keys replace.
    std::optional<game::GameTexts> built_in_texts_;
    platform::Timer dev_timer_;
    std::unique_ptr<platform::FolderWatch> watch_;
    std::vector<std::unique_ptr<platform::Label>> dev_notes_;
    std::vector<std::unique_ptr<platform::Label>> inspector_;
    std::string dev_error_;
    std::vector<game::Listening> listening_;
};

}  // namespace writer

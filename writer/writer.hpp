#pragma once
// The writer's tools around the game: story.ini's texts in place of the
// original's, `--jump` (the game starts at a step), and `--dev` (the data
// folder watched and read again as the writer saves it). Built around the
// game, reaching it only through its port and its hooks.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/roles.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/application.hpp"
#include "platform/window/folder_watch.hpp"
#include "writer/jump.hpp"

namespace writer {

// One finding of the story's diagnosis, as --dev lists it.
struct Finding {
    std::string text;  // as quorvale-check heads it: `file:line:column: error: ...` (UTF-8)
    bool error = true;
    int scenario_line = 0;  // the 1-based line of the scenario file it is about; 0: another file, or none
};
// The diagnosis of the data folder, run on every reload of --dev.
using Diagnose = std::function<std::vector<Finding>(const std::string& data_dir)>;
// quorvale-check's diagnosis; given by the program that wants it, so that a
// build without --dev carries none of it.
std::vector<Finding> diagnose_story(const std::string& data_dir);

struct WriterOptions {
    std::optional<game::StepPlace> jump;  // the start-up tick plays this step instead of entering place 1
    bool dev = false;                     // --dev
    Diagnose diagnose;                    // --dev lists its findings beside the picture (none: no list)
};

class Writer {
public:
    // Applies story.ini at once (a fault is reported, the game goes on).
    // Made before the window is shown.
    Writer(platform::Application& app, game::Game& game, WriterOptions options);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The texts of story.ini on the menu, the quiz button and the caption;
    // a key taken out of the file gives the original's text back.
    void apply_story();
    // Plays `target` as if the player had reached it.
    void jump_to(const game::StepPlace& target);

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
    // The findings of the last diagnosis, in the order listed: those new
    // since the one before first, then the rest in file order.
    const std::vector<Finding>& findings() const { return findings_; }
    // A line of the findings' list (0: the count of errors and warnings).
    const std::string& findings_line(int index) const;
    static constexpr int kFindingLines = 21;
    // Plays the step of the scenario line that a finding names (its list
    // line's click; F6 for the first one listed).
    void jump_to_finding(std::size_t index);

private:
    void enable_dev();
    void show_dev_error(const std::string& message);
    void build_findings();
    // Runs the diagnosis and lists what it finds.
    void diagnose();
    void show_findings();
    // The step whose five lines hold the 1-based line of the scenario file.
    std::optional<game::StepPlace> step_at_line(int line) const;
    // The diagnosis's word on a scenario that does not read, in place of
    // the reader's bare "ends too early": the cause, at its line, after
    // what play does now.
    std::string load_failure(const std::string& reader_message, const std::string& what_now) const;
    void build_inspector();
    void show_inspector(const game::StepPlace& shown);

    platform::Application& app_;
    game::Game& game_;
    std::optional<game::StepPlace> start_jump_;
    // The original's texts, which story.ini's keys replace.
    std::optional<game::GameTexts> built_in_texts_;
    platform::Timer dev_timer_;
    std::unique_ptr<platform::FolderWatch> watch_;
    std::vector<std::unique_ptr<platform::Label>> dev_notes_;
    std::vector<std::unique_ptr<platform::Label>> inspector_;
    std::string dev_error_;
    Diagnose diagnose_;
    std::vector<Finding> findings_;
    std::set<std::string> seen_findings_;
    std::vector<std::unique_ptr<platform::Label>> finding_lines_;
    // The first wrapped line shown, when the findings are more than the
    // column holds: the wheel over the column scrolls them.
    std::size_t findings_scroll_ = 0;
    platform::Point pointer_{-1, -1};
    // After a reload has replayed the step, so that the step shows first.
    platform::Timer diagnosis_timer_;
    std::vector<game::Listening> listening_;
};

}  // namespace writer

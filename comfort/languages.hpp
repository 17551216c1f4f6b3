#pragma once
// The story read in another language than its own: its translation
// (lang/TAG.txt beside the scenario) shown in the message panel in place of
// each translated line, the place menu, the quiz button and the title in that
// language too. A step the translation leaves out shows its own line. Saves,
// slots and rollback know nothing of it: the language is only what is shown.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/roles.hpp"
#include "platform/window/application.hpp"
#include "scenario/translation.hpp"

namespace comfort {

class Languages {
public:
    Languages(platform::Application& app, game::Game& game);
    ~Languages();
    Languages(const Languages&) = delete;
    Languages& operator=(const Languages&) = delete;

    // The story's languages, its own (none) first.
    std::vector<std::string> available() const;
    // Shows the story in `tag` (none: its own). A translation that cannot be
    // read is reported, naming the file and where, and what of it could be
    // read is shown. Returns false when the story has no such language (the
    // language stays).
    bool choose(const std::optional<std::string>& tag);
    const std::optional<std::string>& shown() const { return tag_; }
    // Shows the step on screen again once the language changed (the
    // comforts' play of it again).
    std::function<void()> show_again;
    // The language was chosen for this run (the command line): the one kept
    // in the settings does not replace it.
    bool fixed = false;
    // The line of the step on screen as the player sees it (UTF-8).
    std::string shown_text() const;
    // A line of the story as it is shown in the language chosen: its
    // translation, when it is the line on screen and translated.
    std::string as_shown(platform::SjisView line) const;
    // The translated line of a step, when the language shown has one.
    std::optional<std::string> translated(const game::StepPlace& at) const;

private:
    void apply_texts();

    platform::Application& app_;
    game::Game& game_;
    std::optional<std::string> tag_;
    scenario::TranslationContents translation_;
    // The texts as the story shows them in its own language.
    std::optional<game::GameTexts> own_texts_;
    bool own_title_kept_ = false;
};

}  // namespace comfort

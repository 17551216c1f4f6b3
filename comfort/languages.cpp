/*
 * Shows the story in a chosen language by two routes. Step lines are looked up on demand, through
 * a translator callback that choose installs on the game; place labels, the quiz text and the
 * title are pushed into the game by apply_texts. Both routes read tag_ and translation_, which
 * choose replaces once the new translation has been read.
 */
#include "comfort/languages.hpp"

#include "platform/text/text.hpp"

namespace comfort {

Languages::Languages(platform::Application& app, game::Game& game) : app_(app), game_(game) {}

// The installed callback captures this, so it is taken out before the object goes; the game must
// outlive this object.
Languages::~Languages() { game_.set_translator(nullptr); }

std::vector<std::string> Languages::available() const { return scenario::story_languages(game_.data_folder()); }

bool Languages::choose(const std::optional<std::string>& tag) {
    scenario::TranslationContents read;
    if (tag) {
        std::optional<scenario::Translation> t;
        std::string problem;
        try {
            t = scenario::read_translation(game_.data_folder(), *tag);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        // Leaving here, before any member is touched, keeps the former language whole.
        if (!problem.empty() || !t) {
            app_.report_error(problem.empty() ? game_.data_folder().path(scenario::translation_file(*tag)) +
                                                    ": the story has no translation into \"" + *tag + "\""
                                              : problem);
            return false;
        }
        read = std::move(t->value);
        // What could be read is shown; the first fault is told.
        const std::string error = t->error_text(game_.data_folder().path(scenario::translation_file(*tag)));
        if (!error.empty()) app_.report_error(error);
    }
    // Set before show_again runs, since the step played again asks translated for its line.
    tag_ = tag;
    translation_ = std::move(read);
    if (tag_)
        game_.set_translator([this](const game::StepPlace& at) { return translated(at); });
    else
        game_.set_translator(nullptr);
    // The step played again brings back the title it had; the language's
    // texts come after it.
    if (show_again) show_again();
    apply_texts();
    return true;
}

std::optional<std::string> Languages::translated(const game::StepPlace& at) const {
    if (!tag_) return std::nullopt;
    const scenario::TranslationEntry* e = translation_.find(at);
    // An entry with empty text counts as untranslated, so callers fall back to the step's own
    // line.
    if (!e || e->text.empty()) return std::nullopt;
    return e->text;
}

void Languages::apply_texts() {
    // Copied once, before the first set_texts below. Each later switch starts from this copy, so a
    // label the new language lacks shows the story's own and not the previous language's.
    if (!own_texts_) {
        own_texts_ = game_.texts();
        own_title_kept_ = game_.title_kept();
    }
    game::GameTexts shown = *own_texts_;
    const scenario::TranslatedTexts& t = translation_.story;
    if (tag_) {
        for (std::size_t i = 0; i < t.places.size(); ++i)
            // One blank before the name, as the story's own labels have.
            if (!t.places[i].empty()) shown.places[i] = platform::ascii_sjis(" ") + platform::to_sjis(t.places[i]);
        if (!t.quiz.empty()) shown.quiz = platform::to_sjis(t.quiz);
    }
    game_.set_texts(shown.places, shown.quiz);
    if (tag_ && !t.title.empty())
        game_.keep_title(platform::to_sjis(t.title));
    else if (own_title_kept_)
        game_.keep_title(own_texts_->caption);
    else if (game_.title_kept())
        game_.drop_title(own_texts_->caption);
}

std::string Languages::shown_text() const {
    const TStep* step = game_.shown_step();
    if (!step) return {};
    if (const auto t = translated(game_.shown_step_place())) return *t;
    return platform::to_utf8(step->Msg);
}

std::string Languages::as_shown(platform::SjisView line) const {
    const TStep* step = game_.shown_step();
    // Matched by text against the step on screen; another line comes back untranslated.
    if (step && step->Msg == line)
        if (const auto t = translated(game_.shown_step_place())) return *t;
    return platform::to_utf8(line);
}

}  // namespace comfort

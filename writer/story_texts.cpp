// story.ini's texts in place of the ones the original built in, and the
// writer's ring put together.
#include "scenario/story.hpp"
#include "writer/writer.hpp"

namespace writer {

Writer::Writer(platform::Application& app, game::GamePort& game, WriterOptions options)
    : app_(app), game_(game), start_jump_(options.jump), diagnose_(std::move(options.diagnose)) {
    app_.guarded([this] { apply_story(); });
    listening_.push_back(game_.hooks().starting.listen([this] {
        if (!start_jump_) return false;
        const JumpTarget target = *start_jump_;
        start_jump_.reset();
        // A step past the script's end would play an empty step without a
        // word: the writer is told, and the game starts as usual.
        if (const std::string problem = past_script_end(game_.stage(), target); !problem.empty()) {
            app_.report_error(problem);
            return false;
        }
        jump_to(target);
        return true;
    }));
    if (options.dev) enable_dev();
}

Writer::~Writer() {
    if (filtering_) app_.input_filter = next_filter_;
    app_.remove_timer(dev_timer_);
    app_.remove_timer(diagnosis_timer_);
    for (auto& note : dev_notes_) game_.remove(*note);
    for (auto& line : finding_lines_) game_.remove(*line);
    for (auto& line : inspector_) game_.remove(*line);
}

void Writer::apply_story() {
    const scenario::Story story = scenario::read_story(game_.data_folder());
    const scenario::StoryTexts& t = story.value.texts;
    game::GameTexts shown;
    if (!built_in_texts_) {
        built_in_texts_ = game_.texts();
        shown = *built_in_texts_;
    } else {
        // A key taken out of the file on a reload gives the original's text back.
        shown = *built_in_texts_;
        game_.set_texts(shown.places, shown.quiz);
        if (game_.title_kept()) game_.drop_title(built_in_texts_->caption);
    }
    for (std::size_t i = 0; i < t.places.size(); ++i)
        // One blank before the name, as the original's labels have.
        if (t.places[i]) shown.places[i] = platform::ascii_sjis(" ") + *t.places[i];
    if (t.quiz) shown.quiz = *t.quiz;
    game_.set_texts(shown.places, shown.quiz);
    if (t.title) game_.keep_title(*t.title);
    const std::string error = story.error_text(game_.data_folder().path(scenario::kStoryFileName));
    if (!error.empty()) throw platform::Error(error);
}

}  // namespace writer

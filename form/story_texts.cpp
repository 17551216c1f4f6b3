// story.ini's texts in place of the ones the original built in.
#include "form/form.hpp"
#include "scenario/story.hpp"

void TForm1::Apply_Story() {
    const scenario::Story story = scenario::read_story(DataDir);
    const scenario::StoryTexts& t = story.texts;
    platform::Label* labels[] = {&Basho1, &Basho2, &Basho3, &Basho4};
    // A key taken out of the file on a reload gives the original's text back.
    if (!built_in_texts_) {
        built_in_texts_.emplace();
        for (int i = 0; i < 4; ++i) built_in_texts_->places[i] = labels[i]->caption;
        built_in_texts_->quiz = Button1.caption;
        built_in_texts_->caption = caption;
    } else {
        for (int i = 0; i < 4; ++i) labels[i]->caption = built_in_texts_->places[i];
        Button1.caption = built_in_texts_->quiz;
        if (keeps_title) set_caption(built_in_texts_->caption);
        keeps_title = false;
    }
    for (std::size_t i = 0; i < t.places.size(); ++i)
        // One blank before the name, as the original's labels have.
        if (t.places[i]) labels[i]->caption = " " + *t.places[i];
    if (t.quiz) Button1.caption = *t.quiz;
    if (t.title) {
        set_caption(*t.title);
        keeps_title = true;
    }
    const std::string error = story.first_error(DataDir + scenario::kStoryFileName);
    if (!error.empty()) throw platform::Error(error);
}

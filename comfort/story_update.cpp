// A story updated after its players saved: a save made with an earlier
// scene1.txt of a story that names itself (an id in story.ini) goes on at
// the same place, script and step where that step still exists, else at the
// nearest step before it in its script, else at the place's entry; the
// marks of the lines read follow the lines whose text is unchanged.
#include <algorithm>
#include <deque>
#include <set>

#include "comfort/comfort.hpp"
#include "scenario/names.hpp"

namespace comfort {

namespace {

// The script a step on the screen belongs to; the events play their
// arrival scripts.
const TScript* script_at(const TStage& stage, int place, game::Script kind) {
    if (place < 1 || place > kPlacesPerStage) return nullptr;
    const TBasho& basho = stage.Basho[place];
    switch (kind) {
    case game::Script::Look:
        return &basho.Look;
    case game::Script::Talk:
        return &basho.Talk;
    default:
        return &basho.Arrive;
    }
}

// How many steps a script plays: up to its "end", else all of them.
int steps_in(const TScript& script) {
    for (int i = 1; i <= kStepsPerScript; ++i)
        if (scenario::is_end(script[i].Flow)) return i;
    return kStepsPerScript;
}

}  // namespace

bool Comfort::marked_read(const game::StepPlace& at) const {
    return read_.count(at.place * 10000 + static_cast<int>(at.script) * 100 + at.step) > 0;
}

bool Comfort::other_version(const SaveData& save) const { return !save.scene.empty() && save.scene != scene_; }

const TStep* Comfort::step_of_mark(int mark) const {
    const int place = mark / 10000, kind = mark / 100 % 100, step = mark % 100;
    const TScript* script = script_at(game_.stage(), place, static_cast<game::Script>(kind));
    if (!script || step < 1 || step > kStepsPerScript) return nullptr;
    return &(*script)[step];
}

void Comfort::play_other_version(const SaveData& save) {
    backlog_.set_lines(std::deque<platform::Sjis>(save.backlog.begin(), save.backlog.end()));
    TProgress progress = save.moment ? save.moment->progress : save.progress;
    const game::StepPlace at = save.shown;
    const TScript* script = script_at(game_.stage(), at.place, at.script);
    const char* told = "以前の版のセーブです。同じ場面から続けます";
    if (!script || at.step < 1) {
        told = "以前の版のセーブです。場所の始めから続けます";
        backlog_.clear();
        game_.restore(save.progress);
    } else {
        const int step = std::min(at.step, steps_in(*script));
        if (step != at.step) told = "以前の版のセーブです。その場面はもうないので、一つ前の場面から続けます";
        // The steps before it are loaded unseen, for the pictures a step
        // keeps from them (a background named once); what their loading
        // told of their lines is taken back before the step is played.
        const std::set<int> read = read_;
        const auto unseen = [&] {
            read_ = read;
            backlog_.set_lines(std::deque<platform::Sjis>(save.backlog.begin(), save.backlog.end()));
            reading_->hush();
        };
        game_.resume_at(progress, game::StepPlace{at.place, at.script, step}, unseen);
    }
    signs_->notice(told);
    reading_->say(told);
}

}  // namespace comfort

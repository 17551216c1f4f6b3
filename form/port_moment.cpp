// The port's side of going back to a step: the state a step starts from,
// taken before it is played, and the step played again from it.
#include <initializer_list>

#include "form/form.hpp"
#include "form/game_port.hpp"
#include "render/layout.hpp"

namespace game {

namespace {

std::array<platform::Label*, 7> inspector_labels(TForm1& form) {
    return {&form.Label1, &form.Label2, &form.Label3, &form.Label4, &form.Label5, &form.Label6, &form.Label7};
}

// While a step is played again: at once, whatever the player's settings.
class AtOnce {
public:
    explicit AtOnce(TForm1& form) : form_(form), instant_(form.type_instantly), wipe_(form.reading_look.wipe) {
        form.type_instantly = true;
        form.reading_look.wipe = false;
    }
    ~AtOnce() {
        form_.type_instantly = instant_;
        form_.reading_look.wipe = wipe_;
    }
    AtOnce(const AtOnce&) = delete;
    AtOnce& operator=(const AtOnce&) = delete;

private:
    TForm1& form_;
    bool instant_;
    bool wipe_;
};

}  // namespace

Moment GamePort::moment(StepKind kind, int place) const {
    Moment m;
    m.kind = kind;
    m.place = place;
    m.progress = form_.progress;
    m.frame = form_.frame;
    const auto labels = inspector_labels(form_);
    for (std::size_t i = 0; i < labels.size(); ++i) m.labels[i] = labels[i]->caption;
    m.caption = form_.caption;
    m.debug_pos = form_.DebugPos;
    return m;
}

void GamePort::play_again(const Moment& m) {
    form_.progress = m.progress;
    form_.frame = m.frame;
    const auto labels = inspector_labels(form_);
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->set_caption(m.labels[i]);
    form_.set_caption(m.caption);
    form_.DebugPos = m.debug_pos;
    // Nothing of what covered the picture stays over the step.
    form_.set_shown(form_.Panel2, false);
    form_.set_shown(form_.PanelQuiz, false);
    const platform::Rect quiz = render::layout::kQuizPanel;
    form_.PanelQuiz.set_bounds(quiz.left, quiz.top, quiz.width(), quiz.height());
    for (platform::Image* area : {&form_.BtnLook, &form_.BtnTalk, &form_.BtnMove})
        area->visible = m.progress.CmdVisible;
    // The pictures a step may keep from the steps before it.
    if (form_.DXDraw1.initialized()) {
        auto reload = [&](auto&& load) {
            try {
                load();
                return true;
            } catch (const platform::Error&) {
                // Told when the step that needs it draws without it.
                return false;
            }
        };
        std::unique_ptr<platform::Bitmap>* characters[2][2] = {{&form_.Chara1Bitmap, &form_.Chara1Mask},
                                                               {&form_.Chara2Bitmap, &form_.Chara2Mask}};
        for (std::size_t i = 0; i < 2; ++i) {
            FrameCharacter& c = form_.frame.Chara[i];
            if (!c.Show || c.Path.empty()) continue;
            c.Show = reload([&] {
                form_.picture(*characters[i][0]).load_from_file(form_.data_folder_, c.Path);
                platform::load_character_mask(form_.picture(*characters[i][1]), form_.data_folder_, c.MaskPath,
                                              **characters[i][0]);
            });
        }
        std::unique_ptr<platform::Surface>* windows[2] = {&form_.Win1Surface, &form_.Win2Surface};
        for (std::size_t i = 0; i < 2; ++i) {
            FrameWindow& w = form_.frame.Win[i];
            if (!w.Show || w.Path.empty()) continue;
            w.Show = reload([&] { form_.picture(*windows[i]).load_file(form_.data_folder_, w.Path); });
        }
    }
    AtOnce at_once(form_);
    switch (m.kind) {
    case StepKind::Arrive:
        form_.Arrive_Step();
        break;
    case StepKind::Look:
        form_.BtnLookClick();
        break;
    case StepKind::Talk:
        form_.BtnTalkClick();
        break;
    case StepKind::Enter:
        form_.Show_DefBackBMP(m.place);
        break;
    }
}

platform::Surface GamePort::picture_alone() {
    if (!form_.DXDraw1.initialized()) return form_.PrimaryImage.picture;
    // Drawn on the back surface, which the next step draws whole again.
    form_.Draw_Top();
    form_.Draw_Back();
    if (form_.frame.Win[0].Show) form_.Draw_Window(form_.frame.Win[0], 1);
    if (form_.frame.Win[1].Show) form_.Draw_Window(form_.frame.Win[1], 2);
    return form_.DXDraw1.surface();
}

void GamePort::set_typing_pace(int characters) { form_.typing_pace = characters < 1 ? 1 : characters; }

StepPlace GamePort::shown_step_place() const {
    return place_of(form_.Stages[form_.progress.StageNo], form_.shown_step);
}

}  // namespace game

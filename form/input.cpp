// What a click means: the input states, the move command, the place menu and
// the quiz panel.
#include "form/form.hpp"
#include "render/layout.hpp"
#include "scenario/names.hpp"

void TForm1::DXDraw1Click() {
    switch (progress.PlayState) {
    case TPlayState::psLook:
        BtnLookClick();
        break;
    case TPlayState::psTalk:
        BtnTalkClick();
        break;
    case TPlayState::psArrive:
        if (progress.QuizPending) {
            progress.PlayState = TPlayState::psQuiz;
            const platform::Rect open = render::layout::kQuizPanelOpen;
            PanelQuiz.set_bounds(open.left, open.top, open.width(), open.height());
            set_shown(PanelQuiz, true);
            hooks.quiz_shown();
        } else {
            Arrive_Step();
        }
        break;
    default:
        break;  // psQuiz, psCommand: a click on the picture means nothing
    }
}

void TForm1::BtnMoveClick() {
    hooks.place_menu_opening();
    set_shown(Panel2, true);
    Panel1_Visible(false);
    Draw_All(frame, scenario::kFullWidthSpace);
}

void TForm1::Button1Click() {
    set_shown(PanelQuiz, false);
    progress.BashoNo = kAfterQuizPlace;
    progress.QuizPending = false;
    Show_DefBackBMP(kAfterQuizPlace);
}

void TForm1::highlight_place_label(platform::Label& hovered) {
    platform::Label* labels[] = {&Basho1, &Basho2, &Basho3, &Basho4};
    for (int i = 0; i < 4; ++i) {
        if (labels[i] != &hovered || highlighted_place_ == i) continue;
        highlighted_place_ = i;
        hooks.menu_highlight_moved(i, hovered.caption);
    }
    for (platform::Label* label : labels) {
        const std::uint32_t wanted = label == &hovered ? render::layout::kHighlightColor : 0x000000u;
        if (label->parent_color || label->color != wanted) {
            label->parent_color = false;
            label->color = wanted;
            if (label->showing()) {
                const platform::Point at = label->client_origin();
                app_.repaint(platform::Rect::of_size(at.x, at.y, label->width, label->height));
            }
        }
    }
}

void TForm1::Basho1MouseMove() { highlight_place_label(Basho1); }
void TForm1::Basho2MouseMove() { highlight_place_label(Basho2); }
void TForm1::Basho3MouseMove() { highlight_place_label(Basho3); }
void TForm1::Basho4MouseMove() { highlight_place_label(Basho4); }
// The click areas draw nothing of their own; what the player sees of the bar
// is composed into the next frame, so switching them repaints nothing.
void TForm1::Panel1_Visible(bool shown) {
    BtnLook.visible = shown;
    BtnMove.visible = shown;
    BtnTalk.visible = shown;
    progress.CmdVisible = shown;
    if (shown) hooks.commands_live();
}

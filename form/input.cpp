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
        } else {
            Arrive_Step();
        }
        break;
    default:
        break;  // psQuiz, psCommand: a click on the picture means nothing
    }
}

void TForm1::BtnMoveClick() {
    set_shown(Panel2, true);
    Panel1_Visible(false);
    Draw_All(frame, scenario::kFullWidthSpace);
}

void TForm1::Button1Click() {
    set_shown(PanelQuiz, false);
    progress.BashoNo = 6;
    progress.QuizPending = false;
    Show_DefBackBMP(6);
}

void TForm1::highlight_place_label(platform::Label& hovered) {
    for (platform::Label* label : {&Basho1, &Basho2, &Basho3, &Basho4}) {
        const std::uint32_t wanted = label == &hovered ? 0xFF0000u : 0x000000u;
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
}

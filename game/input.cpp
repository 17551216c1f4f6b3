// What a click means: the input states, the move command, the place menu and
// the quiz panel.
#include "app/form.hpp"
#include "game/names.hpp"

// The state alone picks the handler, and that handler advances the cursor and may set the state
// the next click meets. In psArrive a pending quiz takes the click ahead of any further step.
void TForm1::DXDraw1Click() {
    switch (PlayState) {
    case psLook:
        BtnLookClick();
        break;
    case psTalk:
        BtnTalkClick();
        break;
    case psArrive:
        if (QuizPending) {
            PlayState = psQuiz;
            PanelQuiz.set_bounds(0, 0, 800, 600);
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
    // Before Draw_All, since the bar is composed into the frame drawn next.
    Panel1_Visible(false);
    Draw_All(game::kFullWidthSpace);
}

void TForm1::Button1Click() {
    set_shown(PanelQuiz, false);
    // Set before the call: with all talks done, Show_DefBackBMP picks the after-quiz event by
    // BashoNo being 6; any other value would become 5.
    BashoNo = 6;
    QuizPending = false;
    Show_DefBackBMP(6);
}

void TForm1::highlight_place_label(platform::Label& hovered) {
    for (platform::Label* label : {&Basho1, &Basho2, &Basho3, &Basho4}) {
        const std::uint32_t wanted = label == &hovered ? 0xFF0000u : 0x000000u;
        // Repeated moves over one label repaint nothing; going from Basho1 to Basho2 repaints just
        // those two. A label still on its parent's colour is set even if its own colour already
        // matches.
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

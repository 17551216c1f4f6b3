#include "app/form.hpp"

// The click areas draw nothing of their own; what the player sees of the bar
// is composed into the next frame, so switching them repaints nothing.
void TForm1::Panel1_Visible(bool shown) {
    BtnLook.visible = shown;
    BtnMove.visible = shown;
    BtnTalk.visible = shown;
    CmdVisible = shown;
}

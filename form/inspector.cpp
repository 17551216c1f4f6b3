// The step inspector's stepping button: walks the after-quiz script one step
// per press, whatever the game is doing.
#include "form/form.hpp"

void TForm1::Button2Click() {
    // Past the last step the stepper stays on step 33 instead of reading
    // beyond the script.
    if (DebugPos < kStepsPerScript) DebugPos += 1;
    const TStep& s = Stages[1].Basho[kAfterQuizPlace].Arrive[DebugPos];
    Label1.set_caption(platform::Sjis(s.BackBMP));
    Label2.set_caption(platform::Sjis(s.Chara1BMP));
    Label3.set_caption(platform::Sjis(s.Win1BMP));
    Label6.set_caption(platform::Sjis(s.Chara2BMP));
    Label7.set_caption(platform::Sjis(s.Win2BMP));
    Label4.set_caption(s.Msg);
    Label5.set_caption(platform::Sjis(s.Flow));
}

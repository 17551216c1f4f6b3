// Place entry and the stage's completion: the ordinary entry, the all-clear
// event and the after-quiz event.
#include "form/form.hpp"
#include "render/layout.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/names.hpp"

using scenario::is_end;

// Looks only at the current stage's places 1 to kCommandPlaces; one of them without TalkDone is
// enough for false, and the event places have no say.
bool TForm1::Check_All_Flag() {
    for (int b = 1; b <= kCommandPlaces; ++b)
        if (!progress.Stages[progress.StageNo].Basho[b].TalkDone) return false;
    return true;
}

// Chooses between the two events and the ordinary entry. The caller sets BashoNo first where it
// matters: Button1Click sets it to kAfterQuizPlace, and that, not n, selects the after-quiz event
// here.
void TForm1::Show_DefBackBMP(int n) {
    // Must come before anything below changes progress or the frame, since the moment holds the
    // state from which this same entry can be played again.
    hooks.step_playing(port_.moment(game::StepKind::Enter, n));
    progress.PlayState = TPlayState::psArrive;
    Panel1_Visible(false);
    if (Check_All_Flag()) {
        progress.Stages[progress.StageNo].AllClear = true;
        if (progress.BashoNo == kAfterQuizPlace) {
            hooks.place_entered(kAfterQuizPlace);
            enter_after_quiz_event();
            return;
        }
        // With all talks done, choosing place 1 starts the all-clear event and this value stays.
        // Choosing place 3 falls through to enter_place, which sets BashoNo back to 3.
        progress.BashoNo = kAllClearPlace;
        if (n == 1) {
            hooks.place_entered(kAllClearPlace);
            enter_all_clear_event();
            return;
        }
    }
    hooks.place_entered(n);
    enter_place(n);
}

void TForm1::enter_after_quiz_event() {
    const TStep& s = Stages[progress.StageNo].Basho[kAfterQuizPlace].Arrive[1];
    // Set before the line is drawn: a translation is used only when the text equals shown_step's
    // Msg.
    shown_step = &s;
    progress.Stages[progress.StageNo].Basho[kAfterQuizPlace].ArriveNo = 1;
    frame.LastBackPath = DataDir + s.BackBMP;
    set_shown(Panel2, false);
    std::string problems;
    load_background(DataDir + s.BackBMP, problems);
    const std::string mask_path = DataDir + std::string(scenario::kMaskPrefix) + s.Chara1BMP;
    const bool with_character =
        !s.Chara1BMP.empty() &&
        load_or_note(
            [&] {
                picture(Chara1Bitmap).load_from_file(data_folder_, DataDir + s.Chara1BMP);
                platform::load_character_mask(picture(Chara1Mask), data_folder_, mask_path, *Chara1Bitmap);
            },
            problems);
    report_step_problems(problems);
    Clear_Back();
    Draw_Top();
    if (with_character) Mask_Blend(*BackBitmap, {s.Chara1X, 0}, *Chara1Bitmap, *Chara1Mask, mask_path);
    Draw_Back();
    Draw_Panel(true);
    present_event_frame(s);
    // Out of psArrive, a click on the picture no longer asks for another arrival step.
    if (is_end(s.Flow)) progress.PlayState = TPlayState::psCommand;
}

// Relies on the caller for BashoNo and psArrive. With psArrive kept and the quiz armed, the next
// click on the picture opens the quiz panel.
void TForm1::enter_all_clear_event() {
    const TStep& s = Stages[progress.StageNo].Basho[kAllClearPlace].Arrive[1];
    shown_step = &s;
    progress.Stages[progress.StageNo].Basho[kAllClearPlace].ArriveNo = 1;
    frame.LastBackPath = DataDir + s.BackBMP;
    set_shown(Panel2, false);
    Clear_Back();
    Draw_Top();
    std::string problems;
    load_background(DataDir + s.BackBMP, problems);
    report_step_problems(problems);
    Draw_Back();
    Draw_Panel(true);
    present_event_frame(s);
    // An all-clear event of one step ends as a longer one does at its "end":
    // the quiz is armed, so that the stage can still be completed.
    if (is_end(s.Flow)) progress.QuizPending = true;
}

void TForm1::present_event_frame(const TStep& first) {
    Label4.set_caption(first.Msg);
    tell_line_shown(first.Msg);
    Save_OldScreen();
    // The message is about to be drawn on the back surface. If the old screen is still only
    // standing for that surface, it needs its own copy now, or the next wipe would start from a
    // frame with text on it.
    keep_old_screen();
    platform::Canvas& back = DXDraw1.surface().canvas();
    // Goes before the prompt, because it sets the font and, for a translated line, the prompt's
    // position.
    Draw_Msg(back, first.Msg);
    Draw_Prompt(back);
    Present_Now();
    Label5.set_caption(platform::Sjis(first.Flow));
}

void TForm1::enter_place(int n) {
    const TStep& s = Stages[progress.StageNo].Basho[n].Arrive[1];
    shown_step = &s;
    TPlaceProgress& place = progress.Stages[progress.StageNo].Basho[n];
    frame.LastBackPath = DataDir + s.BackBMP;
    progress.BashoNo = n;
    set_shown(Panel2, false);
    // A place entered again starts its three scripts over; TalkDone is left as it was.
    place.ArriveNo = place.LookNo = place.TalkNo = 1;
    std::string problems;
    // A first step without a background keeps the picture already loaded.
    if (!s.BackBMP.empty()) load_background(DataDir + s.BackBMP, problems);
    report_step_problems(problems);
    Clear_Back();
    Draw_Top();
    Draw_Back();
    Draw_Panel(true);
    Blind_Wipe();
    Label4.set_caption(s.Msg);
    tell_line_shown(s.Msg);
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    // Drawn whole on the screen picture after the wipe, not typed; the refresh at the end brings
    // it up together with the prompt or the command pictures.
    Draw_Msg(screen, s.Msg);
    Label5.set_caption(platform::Sjis(s.Flow));
    if (!is_end(s.Flow)) {
        Set_MsgFont(screen);
        Draw_Prompt(screen);
    } else {
        // The command areas are live: show their pictures too, as the end of
        // a longer arrival script does, so the player sees what to click.
        Panel1_Visible(true);
        progress.PlayState = TPlayState::psCommand;
        paint_command_pictures();
    }
    PrimaryImage.refresh();
}

void TForm1::Basho1Click() { Show_DefBackBMP(1); }
void TForm1::Basho2Click() { Show_DefBackBMP(2); }
void TForm1::Basho3Click() { Show_DefBackBMP(3); }
void TForm1::Basho4Click() { Show_DefBackBMP(4); }

// Place entry and the stage's completion: the ordinary entry, the all-clear
// event and the after-quiz event.
#include "app/form.hpp"
#include "game/names.hpp"

bool TForm1::Check_All_Flag() {
    for (int b = 1; b <= 3; ++b)
        if (!Stages[StageNo].Basho[b].TalkDone) return false;
    return true;
}

void TForm1::Show_DefBackBMP(int n) {
    PlayState = psArrive;
    Panel1_Visible(false);
    if (Check_All_Flag()) {
        Stages[StageNo].AllClear = true;
        if (BashoNo == 6) {
            enter_after_quiz_event();
            return;
        }
        BashoNo = 5;
        if (n == 1) {
            enter_all_clear_event();
            return;
        }
    }
    enter_place(n);
}

void TForm1::enter_after_quiz_event() {
    TBasho& place = Stages[StageNo].Basho[6];
    const TStep& s = place.Arrive[1];
    place.ArriveNo = 1;
    LastBackPath = DataDir + s.BackBMP;
    set_shown(Panel2, false);
    picture(BackBitmap).load_from_file(DataDir + s.BackBMP);
    const bool with_character = !s.Chara1BMP.empty();
    if (with_character) {
        picture(Chara1Bitmap).load_from_file(DataDir + s.Chara1BMP);
        picture(Chara1Mask).load_from_file(DataDir + "m_" + s.Chara1BMP);
    }
    Clear_Back();
    Draw_Top();
    if (with_character) Mask_Blend(*BackBitmap, {s.Chara1X, 0}, *Chara1Bitmap, *Chara1Mask);
    Draw_Back();
    Draw_Panel(true);
    present_event_frame(s);
    if (game::is_end(s.Flow)) PlayState = psCommand;
}

void TForm1::enter_all_clear_event() {
    TBasho& place = Stages[StageNo].Basho[5];
    const TStep& s = place.Arrive[1];
    place.ArriveNo = 1;
    LastBackPath = DataDir + s.BackBMP;
    set_shown(Panel2, false);
    Clear_Back();
    Draw_Top();
    picture(BackBitmap).load_from_file(DataDir + s.BackBMP);
    Draw_Back();
    Draw_Panel(true);
    present_event_frame(s);
    // An all-clear event of one step ends as a longer one does at its "end":
    // the quiz is armed, so that the stage can still be completed.
    if (game::is_end(s.Flow)) QuizPending = true;
}

void TForm1::present_event_frame(const TStep& first) {
    Label4.set_caption(first.Msg);
    if (on_line_shown) on_line_shown(first.Msg);
    Save_OldScreen();
    platform::Canvas& back = DXDraw1.surface().canvas();
    Draw_Msg(back, first.Msg);
    Draw_Prompt(back);
    Present_Now();
    Label5.set_caption(first.Flow);
}

void TForm1::enter_place(int n) {
    TBasho& place = Stages[StageNo].Basho[n];
    const TStep& s = place.Arrive[1];
    LastBackPath = DataDir + s.BackBMP;
    BashoNo = n;
    set_shown(Panel2, false);
    place.ArriveNo = place.LookNo = place.TalkNo = 1;
    if (!s.BackBMP.empty()) picture(BackBitmap).load_from_file(DataDir + s.BackBMP);
    Clear_Back();
    Draw_Top();
    Draw_Back();
    Draw_Panel(true);
    Blind_Wipe();
    Label4.set_caption(s.Msg);
    if (on_line_shown) on_line_shown(s.Msg);
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    Draw_Msg(screen, s.Msg);
    Label5.set_caption(s.Flow);
    if (!game::is_end(s.Flow)) {
        Set_MsgFont(screen);
        Draw_Prompt(screen);
    } else {
        // The command areas are live: show their pictures too, as the end of
        // a longer arrival script does, so the player sees what to click.
        Panel1_Visible(true);
        PlayState = psCommand;
        paint_command_pictures();
    }
    PrimaryImage.refresh();
}

void TForm1::Basho1Click() { Show_DefBackBMP(1); }
void TForm1::Basho2Click() { Show_DefBackBMP(2); }
void TForm1::Basho3Click() { Show_DefBackBMP(3); }
void TForm1::Basho4Click() { Show_DefBackBMP(4); }

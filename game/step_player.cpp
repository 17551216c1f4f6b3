// The step player: the look, talk and arrival steps.
#include "app/form.hpp"
#include "game/names.hpp"

namespace {

std::string with_position(const std::string& name, int x) { return name + ":" + std::to_string(x); }
std::string with_position(const std::string& name, int x, int y) {
    return with_position(name, x) + ":" + std::to_string(y);
}

}  // namespace

TForm1::StepText TForm1::Load_Step(const TStep& step) {
    // Copied first: the cursors move after loading, and nothing may change
    // what this step says.
    StepText text{step.Msg, step.Flow};

    CurBack = step.BackBMP;
    if (CurBack.empty()) {
        // A fresh copy of the last background, without the characters that
        // the frames since have blended into it.
        picture(BackBitmap).load_from_file(LastBackPath);
    } else if (game::names_picture(CurBack)) {
        CurBack = DataDir + CurBack;
        LastBackPath = CurBack;
        picture(BackBitmap).load_from_file(CurBack);
        Label1.set_caption(CurBack);
    }

    struct CharacterSlot {
        const std::string& name;
        int x;
        std::string& cur;
        std::string& cur_mask;
        int& cur_x;
        std::unique_ptr<platform::Bitmap>& bitmap;
        std::unique_ptr<platform::Bitmap>& mask;
        bool& show;
        platform::Label& label;
    };
    for (CharacterSlot c : {CharacterSlot{step.Chara1BMP, step.Chara1X, CurChara1, CurChara1Mask, CurChara1X,
                                          Chara1Bitmap, Chara1Mask, ShowChara1, Label2},
                            CharacterSlot{step.Chara2BMP, step.Chara2X, CurChara2, CurChara2Mask, CurChara2X,
                                          Chara2Bitmap, Chara2Mask, ShowChara2, Label3}}) {
        c.cur = c.name;
        c.cur_x = c.x;
        c.label.set_caption(with_position(c.cur, c.cur_x));
        if (c.cur.empty()) {
            c.show = false;
        } else if (game::names_picture(c.cur)) {
            c.cur_mask = DataDir + "m_" + c.cur;
            c.cur = DataDir + c.cur;
            picture(c.bitmap).load_from_file(c.cur);
            picture(c.mask).load_from_file(c.cur_mask);
            c.show = true;
        }
    }

    struct WindowSlot {
        const std::string& name;
        int x;
        int y;
        std::string& cur;
        int& cur_x;
        int& cur_y;
        std::unique_ptr<platform::Surface>& surface;
        bool& show;
        platform::Label& label;
    };
    for (WindowSlot w :
         {WindowSlot{step.Win1BMP, step.Win1X, step.Win1Y, CurWin1, CurWin1X, CurWin1Y, Win1Surface, ShowWin1, Label6},
          WindowSlot{step.Win2BMP, step.Win2X, step.Win2Y, CurWin2, CurWin2X, CurWin2Y, Win2Surface, ShowWin2,
                     Label7}}) {
        w.cur = w.name;
        w.cur_x = w.x;
        w.cur_y = w.y;
        w.label.set_caption(with_position(w.cur, w.cur_x, w.cur_y));
        if (w.cur.empty()) {
            w.show = false;
        } else if (game::names_picture(w.cur)) {
            w.cur = DataDir + w.cur;
            picture(w.surface).load_file(w.cur);
            w.show = true;
        }
    }

    Label4.set_caption(text.message);
    Label5.set_caption(text.flow);
    if (on_line_shown) on_line_shown(text.message);
    return text;
}

namespace {

// The look and talk steps differ only in their script, cursor and state.
struct CommandScript {
    TScript& script;
    int& cursor;
    int state;
    bool* talk_done;  // the talk script only
};

}  // namespace

static void play_command_step(TForm1& form, CommandScript s) {
    const TForm1::StepText text = form.Load_Step(s.script[s.cursor]);
    if (game::is_end(text.flow)) {
        s.cursor = 0;
        if (s.talk_done) *s.talk_done = true;
    }
    s.cursor += 1;
    if (s.cursor == kStepsPerScript) {
        // Step 33 is loaded but never played: the script wraps after 32.
        s.cursor = 1;
        if (s.talk_done) *s.talk_done = true;
    }
    if (game::is_next(text.flow)) {
        form.Panel1_Visible(false);
        PlayState = s.state;
        form.Draw_All(text.message);
        form.Draw_Prompt(form.PrimaryImage.picture.canvas());
        form.PrimaryImage.refresh();
    } else {
        form.Panel1_Visible(true);
        form.Draw_All(text.message);
        PlayState = psCommand;
    }
}

void TForm1::BtnLookClick() {
    TBasho& place = current_place();
    play_command_step(*this, {place.Look, place.LookNo, psLook, nullptr});
}

void TForm1::BtnTalkClick() {
    TBasho& place = current_place();
    play_command_step(*this, {place.Talk, place.TalkNo, psTalk, &place.TalkDone});
}

void TForm1::Arrive_Step() {
    TBasho& place = current_place();
    if (place.ArriveNo >= kStepsPerScript) {
        // An arrival script without "end" in its 33 steps: a further click
        // ends it as "end" would, instead of reading past the script.
        place.ArriveNo = kStepsPerScript;
        end_arrival_script();
        return;
    }
    place.ArriveNo += 1;
    const StepText text = Load_Step(place.Arrive[place.ArriveNo]);
    Draw_All(text.message);
    if (game::is_end(text.flow)) {
        end_arrival_script();
    } else {
        Draw_Prompt(PrimaryImage.picture.canvas());
        PrimaryImage.refresh();
    }
}

void TForm1::end_arrival_script() {
    if (Stages[StageNo].AllClear && BashoNo == 5) {
        // The end of the all-clear event: the next click opens the quiz.
        QuizPending = true;
        Draw_Prompt(PrimaryImage.picture.canvas());
        PrimaryImage.refresh();
    } else if (BashoNo == 6) {
        // The end of the after-quiz event: the stage is over.
        PlayState = psCommand;
    } else {
        Panel1_Visible(true);
        paint_command_pictures();
        PlayState = psCommand;
    }
}

void TForm1::paint_command_pictures() {
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    screen.draw(88, 512, Image1.picture);
    screen.draw(336, 512, Image2.picture);
    screen.draw(576, 512, Image3.picture);
    PrimaryImage.refresh_rect({88, 512, 726, 572});
}

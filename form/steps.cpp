// The step player: the look, talk and arrival steps.
#include "form/form.hpp"
#include "render/layout.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/names.hpp"

using scenario::is_end;
using scenario::is_next;
using scenario::names_picture;

namespace {

// The inspector's line of a picture: its name (Shift-JIS, as the scenario
// spells it) and position.
platform::Sjis with_position(const std::string& name, int x) { return platform::Sjis(name + ":" + std::to_string(x)); }
platform::Sjis with_position(const std::string& name, int x, int y) {
    return platform::Sjis(with_position(name, x).bytes() + ":" + std::to_string(y));
}

}  // namespace

// A picture that cannot be read is left out of the frame instead of stopping
// the step: the script's cursor must move on, or every click would fail on
// the same step again and the story could never be finished.
bool TForm1::load_or_note(const std::function<void()>& load, std::string& problems) {
    try {
        load();
        return true;
    } catch (const platform::Error& e) {
        if (!problems.empty()) problems += '\n';
        problems += e.what();
        return false;
    }
}

void TForm1::load_background(const std::string& path, std::string& problems) {
    // Without its background the picture area is black, rather than the
    // last place's picture passing for this one.
    if (!load_or_note([&] { picture(BackBitmap).load_from_file(data_folder_, path); }, problems) && BackBitmap)
        *BackBitmap =
            platform::Bitmap(render::layout::kFrameWidth, render::layout::kFrameHeight - render::layout::kBackground.y,
                             platform::PixelFormat::Xrgb32);
}

void TForm1::report_step_problems(const std::string& problems) {
    if (!problems.empty()) app_.report_error(problems);
}

const Frame& TForm1::Load_Step(const TStep& step) {
    // The message and flow word first: nothing that follows may change what
    // this step says.
    frame.Msg = step.Msg;
    frame.Flow = step.Flow;
    shown_step = &step;
    // What could not be read, told once for the whole step.
    std::string problems;

    const std::string& back = step.BackBMP;
    if (back.empty()) {
        // A fresh copy of the last background, without the characters that
        // the frames since have blended into it.
        load_background(frame.LastBackPath, problems);
    } else if (names_picture(back)) {
        frame.LastBackPath = DataDir + back;
        load_background(frame.LastBackPath, problems);
        Label1.set_caption(platform::Sjis(frame.LastBackPath));
    }

    struct CharacterSlot {
        const std::string& name;
        int x;
        FrameCharacter& shown;
        std::unique_ptr<platform::Bitmap>& bitmap;
        std::unique_ptr<platform::Bitmap>& mask;
        platform::Label& label;
    };
    for (CharacterSlot c :
         {CharacterSlot{step.Chara1BMP, step.Chara1X, frame.Chara[0], Chara1Bitmap, Chara1Mask, Label2},
          CharacterSlot{step.Chara2BMP, step.Chara2X, frame.Chara[1], Chara2Bitmap, Chara2Mask, Label3}}) {
        c.shown.X = c.x;
        c.label.set_caption(with_position(c.name, c.x));
        if (c.name.empty()) {
            c.shown.Show = false;
        } else if (names_picture(c.name)) {
            c.shown.Path = DataDir + c.name;
            c.shown.MaskPath = DataDir + std::string(scenario::kMaskPrefix) + c.name;
            c.shown.Show = load_or_note(
                [&] {
                    picture(c.bitmap).load_from_file(data_folder_, DataDir + c.name);
                    platform::load_character_mask(picture(c.mask), data_folder_, c.shown.MaskPath, *c.bitmap);
                },
                problems);
        }
    }

    struct WindowSlot {
        const std::string& name;
        int x;
        int y;
        FrameWindow& shown;
        std::unique_ptr<platform::Surface>& surface;
        platform::Label& label;
    };
    for (WindowSlot w : {WindowSlot{step.Win1BMP, step.Win1X, step.Win1Y, frame.Win[0], Win1Surface, Label6},
                         WindowSlot{step.Win2BMP, step.Win2X, step.Win2Y, frame.Win[1], Win2Surface, Label7}}) {
        w.shown.X = w.x;
        w.shown.Y = w.y;
        w.label.set_caption(with_position(w.name, w.x, w.y));
        if (w.name.empty()) {
            w.shown.Show = false;
        } else if (names_picture(w.name)) {
            w.shown.Path = DataDir + w.name;
            w.shown.Show =
                load_or_note([&] { picture(w.surface).load_file(data_folder_, DataDir + w.name); }, problems);
        }
    }

    Label4.set_caption(frame.Msg);
    Label5.set_caption(platform::Sjis(frame.Flow));
    tell_line_shown(frame.Msg);
    report_step_problems(problems);
    return frame;
}

namespace {

// The look and talk steps differ only in their script, cursor and state.
struct CommandScript {
    const TScript& script;
    int& cursor;
    TPlayState state;
    bool* talk_done;  // the talk script only
};

}  // namespace

static void play_command_step(TForm1& form, CommandScript s) {
    // A copy: the frame of the next step must not change what this one drew.
    const Frame shown = form.Load_Step(s.script[s.cursor]);
    if (is_end(shown.Flow)) {
        s.cursor = 0;
        if (s.talk_done) *s.talk_done = true;
    }
    s.cursor += 1;
    if (s.cursor == kStepsPerScript) {
        // Step 33 is loaded but never played: the script wraps after 32.
        s.cursor = 1;
        if (s.talk_done) *s.talk_done = true;
    }
    if (is_next(shown.Flow)) {
        form.Panel1_Visible(false);
        form.progress.PlayState = s.state;
        form.Draw_All(shown, shown.Msg);
        form.Draw_Prompt(form.PrimaryImage.picture.canvas());
        form.PrimaryImage.refresh();
    } else {
        form.Panel1_Visible(true);
        form.Draw_All(shown, shown.Msg);
        form.progress.PlayState = TPlayState::psCommand;
    }
}

void TForm1::BtnLookClick() {
    hooks.step_playing(port_.moment(game::StepKind::Look, progress.BashoNo));
    TPlaceProgress& place = progress.place();
    play_command_step(*this, {current_place().Look, place.LookNo, TPlayState::psLook, nullptr});
}

void TForm1::BtnTalkClick() {
    hooks.step_playing(port_.moment(game::StepKind::Talk, progress.BashoNo));
    TPlaceProgress& place = progress.place();
    play_command_step(*this, {current_place().Talk, place.TalkNo, TPlayState::psTalk, &place.TalkDone});
}

void TForm1::Arrive_Step() {
    // Every step would name the data folder itself as its picture, at every
    // click; the scenario's own fault was told once, at start.
    if (nothing_to_play_) return;
    hooks.step_playing(port_.moment(game::StepKind::Arrive, progress.BashoNo));
    TPlaceProgress& place = progress.place();
    if (place.ArriveNo >= kStepsPerScript) {
        // An arrival script without "end" in its 33 steps: a further click
        // ends it as "end" would, instead of reading past the script.
        place.ArriveNo = kStepsPerScript;
        end_arrival_script();
        return;
    }
    place.ArriveNo += 1;
    const Frame shown = Load_Step(current_place().Arrive[place.ArriveNo]);
    Draw_All(shown, shown.Msg);
    if (is_end(shown.Flow)) {
        end_arrival_script();
    } else {
        Draw_Prompt(PrimaryImage.picture.canvas());
        PrimaryImage.refresh();
    }
}

void TForm1::end_arrival_script() {
    if (progress.Stages[progress.StageNo].AllClear && progress.BashoNo == kAllClearPlace) {
        // The end of the all-clear event: the next click opens the quiz.
        progress.QuizPending = true;
        Draw_Prompt(PrimaryImage.picture.canvas());
        PrimaryImage.refresh();
    } else if (progress.BashoNo == kAfterQuizPlace) {
        // The end of the after-quiz event: the stage is over.
        progress.PlayState = TPlayState::psCommand;
    } else {
        Panel1_Visible(true);
        paint_command_pictures();
        progress.PlayState = TPlayState::psCommand;
    }
}

void TForm1::paint_command_pictures() {
    namespace layout = render::layout;
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    for (int i = 0; i < 3; ++i) {
        platform::Image& picture = i == 0 ? Image1 : i == 1 ? Image2 : Image3;
        screen.draw(layout::kCommandButtons[i].x, layout::kCommandButtons[i].y, picture.picture);
    }
    PrimaryImage.refresh_rect(layout::kCommandBar);
}

void TForm1::tell_line_shown(platform::SjisView line) {
    hooks.line_shown(game::place_of(Stages[progress.StageNo], shown_step), line);
}

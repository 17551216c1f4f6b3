#pragma once
// TForm1, the game's one window. Every behaviour of the game is one of its
// methods; this declaration is the map. The bodies live beside it, one file
// per concern: description.cpp (the controls and their events), startup.cpp
// (start-up, the display's events, keys), steps.cpp (look, talk and arrival
// steps), places.cpp (place entry and the stage's events), input.cpp (what a
// click means, the place menu, the quiz), compose.cpp (a step's frame),
// message.cpp (the message line and its typing), inspector.cpp. What is
// built around the game (comfort/, writer/) reaches it only through its roles
// (game/roles.hpp, played by game_port.hpp) and the hooks it calls
// (game/hooks.hpp).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/game_port.hpp"
#include "game/frame.hpp"
#include "game/hooks.hpp"
#include "game/progress.hpp"
#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/surface.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/display.hpp"
#include "platform/widgets/image_list.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/application.hpp"
#include "render/reading_look.hpp"
#include "scenario/model.hpp"

class TForm1 : public platform::Form {
public:
    // Builds every control of the form description, then runs FormCreate
    // (guarded: a failure is reported and the form is still created).
    // `data_dir` stands for the folder beside the executable followed by
    // "data/"; it ends in a path separator.
    TForm1(platform::Application& app, std::string data_dir);
    ~TForm1() override;

    // ---- the form's controls, in the order of declaration ----
    platform::Label Label1{"Label1"};
    platform::Label Label2{"Label2"};
    platform::Label Label3{"Label3"};
    platform::Label Label4{"Label4"};
    platform::Label Label5{"Label5"};
    platform::Display DXDraw1{"DXDraw1"};
    platform::Timer DXTimer1;
    platform::Button Button2{"Button2"};
    platform::ImageList DXImageList1;
    platform::Label Label6{"Label6"};
    platform::Label Label7{"Label7"};
    platform::Panel PanelQuiz{"PanelQuiz"};
    platform::Button Button1{"Button1"};
    platform::Panel Panel1{"Panel1"};
    platform::Panel Panel2{"Panel2"};
    platform::Label Basho1{"Basho1"};
    platform::Label Basho2{"Basho2"};
    platform::Label Basho3{"Basho3"};
    platform::Label Basho4{"Basho4"};
    platform::Image PrimaryImage{"PrimaryImage"};
    platform::Image BtnLook{"BtnLook"};
    platform::Image BtnTalk{"BtnTalk"};
    platform::Image BtnMove{"BtnMove"};
    platform::Image Image1{"Image1"};
    platform::Image Image2{"Image2"};
    platform::Image Image3{"Image3"};

    // ---- the ten picture objects; they exist only while DXDraw1 is
    // initialized (null otherwise) ----
    std::unique_ptr<platform::Surface> OldScreen;
    std::unique_ptr<platform::Surface> Win1Surface;
    std::unique_ptr<platform::Surface> Win2Surface;
    std::unique_ptr<platform::Surface> PanelSurface;
    std::unique_ptr<platform::Surface> ShadowSurface;
    std::unique_ptr<platform::Bitmap> BackBitmap;
    std::unique_ptr<platform::Bitmap> Chara1Bitmap;
    std::unique_ptr<platform::Bitmap> Chara2Bitmap;
    std::unique_ptr<platform::Bitmap> Chara1Mask;
    std::unique_ptr<platform::Bitmap> Chara2Mask;

    // ---- the game's state ----
    TStages Stages;           // the scenario as read from the data folder
    TProgress progress;       // how far the player has got
    Frame frame;              // what the steps so far put on the screen
    std::string DataDir;      // the data folder, ending in a path separator
    bool FullScreen = false;  // the display's mode (F4)
    int DebugPos = 0;         // the step inspector's step

    // Every file of the data folder is read through this, by its rules.
    const platform::DataFolder& data_folder() const { return data_folder_; }

    // The control by its name (for the replay tool's `press`), or nullptr.
    platform::Control* find_control(const std::string& name);

    // ---- startup.cpp: start-up, the display's events, keys ----
    void FormCreate();
    void FormClick();
    void FormKeyDown(int key);
    void DXDraw1Initialize();
    void DXDraw1InitializeSurface();
    void DXDraw1Finalize();
    void DXTimer1Timer();

    void Load_Sinario();

    // ---- compose.cpp, message.cpp: a step's frame and its message ----
    void Draw_All(const Frame& shown, platform::SjisView message);
    void Clear_Back();
    void Draw_Top();
    void Draw_Back();
    void Draw_Window(const FrameWindow& window, int n);
    void Draw_Panel(bool transparent);
    void Draw_CmdBar();
    void Save_OldScreen();
    void Present_Now();
    void Set_MsgFont(platform::Canvas& canvas);
    void Draw_Msg(platform::Canvas& canvas, platform::SjisView text);
    void Draw_Prompt(platform::Canvas& canvas);
    void Type_Msg(platform::SjisView message);
    // Type_Msg under a reading look that changes the message; `last` is the
    // longest prefix typed.
    void type_in_look(platform::SjisView message, std::size_t last);
    std::size_t next_prefix(std::size_t i, std::size_t last) const;
    // The line on the screen in the language the player reads, when that is
    // not the story's own: drawn (whole, or typed) in place of `text`, and
    // true; false leaves the story's own line to the original's drawing.
    bool draw_translated_line(platform::Surface& target, platform::SjisView text);
    bool type_translated_line(platform::SjisView message);
    // `mask_path` names the mask's file when the blend fails.
    void Mask_Blend(platform::Bitmap& dest, platform::Point position, platform::Bitmap& source,
                    const platform::Bitmap& mask, const std::string& mask_path);
    void Blind_Wipe();
    // The old screen as the next wipe would start from it (the back surface
    // while that is still what it was), or null without a display.
    const platform::Surface* old_screen() const;

    // ---- steps.cpp, places.cpp, input.cpp: steps, place entry, input ----
    // Loads the step's pictures and updates `frame` from it, slot by slot (a
    // failing picture leaves the slots before it updated); returns `frame`.
    const Frame& Load_Step(const TStep& step);
    void BtnLookClick();
    void BtnTalkClick();
    void Arrive_Step();
    void Show_DefBackBMP(int n);
    bool Check_All_Flag();
    void Basho1Click();
    void Basho2Click();
    void Basho3Click();
    void Basho4Click();
    void DXDraw1Click();
    void BtnMoveClick();
    void Button1Click();
    void Basho1MouseMove();
    void Basho2MouseMove();
    void Basho3MouseMove();
    void Basho4MouseMove();
    void Panel1_Visible(bool visible);

    // ---- inspector.cpp: the step inspector ----
    void Button2Click();

    // The current place's scripts, Stages[StageNo].Basho[BashoNo].
    TBasho& current_place();

    // ---- around the original ----
    // Where the rings listen (hooks.hpp) and the door they come in by.
    game::GameHooks hooks;
    game::GamePort& port() { return port_; }
    // The whole line at once instead of two bytes a refresh.
    bool type_instantly = false;
    // Characters typed at each refresh: 1 is the display's pace.
    int typing_pace = 1;
    // The player's reading look: the panel, the message's size, the wipe.
    render::ReadingLook reading_look;
    // A title from story.ini stays the caption, instead of the length of
    // the last message.
    bool keeps_title = false;
    // The step on screen: set when a step is loaded or a place entered.
    const TStep* shown_step = nullptr;
    // The translated line (UTF-8) of the step on screen, or none: the story's
    // own line is shown. Asked each time the line is drawn.
    std::function<std::optional<std::string>()> translation;
    // Where the continue mark goes after a translated line (none: where the
    // story's own line has it).
    std::optional<platform::Point> translated_prompt;
    // Shows or hides a control and repaints the part of the window it covers.
    void set_shown(platform::Control& control, bool shown);
    // Tells the hooks the line of the step on screen is put up, with where
    // that step lies.
    void tell_line_shown(platform::SjisView line);

private:
    void build_form_description();
    void highlight_place_label(platform::Label& hovered);
    // The three command pictures of Image1..Image3 painted onto the screen
    // picture where the command click areas lie.
    void paint_command_pictures();
    // A picture object that must exist because the display is set up.
    template <class T>
    T& picture(const std::unique_ptr<T>& object);
    void enter_after_quiz_event();
    void enter_all_clear_event();
    void enter_place(int n);
    void present_event_frame(const TStep& first);
    void end_arrival_script();
    // Runs a picture's load; one that fails is noted in `problems` (false).
    bool load_or_note(const std::function<void()>& load, std::string& problems);
    // BackBitmap from the file, or black where it cannot be read (noted).
    void load_background(const std::string& path, std::string& problems);
    // What a step or an arrival frame could not read, in one report.
    void report_step_problems(const std::string& problems);

    // ---- old_screen.cpp: the old screen kept only while it differs from
    // the back surface ----
    // Called before anything draws on the back surface.
    void keep_old_screen();
    // The start of a wipe done before the frame is composed: the screen
    // picture becomes the old screen; what it showed over it is kept aside.
    bool restore_screen_early();
    // Puts back what restore_screen_early took, when the frame cannot be
    // composed.
    void undo_early_restore();
    // The end of a wipe: the old screen becomes the back surface.
    void old_screen_becomes_back();
    // OldScreen holds no pixels: it is the back surface, untouched since.
    bool old_is_back_ = false;
    // restore_screen_early has run and the wipe has not yet begun.
    bool screen_holds_old_ = false;
    platform::Surface set_aside_;  // the part of the screen it covered
    platform::Point set_aside_at_;
    friend class game::GamePort;
    platform::Application& app_;
    platform::DataFolder data_folder_;
    game::GamePort port_{*this};
    // The place label the pointer last highlighted (0..3), or -1.
    int highlighted_place_ = -1;
    // black.bmp could not be loaded at start (and the player was told).
    bool black_missing_ = false;
    // scene1.txt gave no step at all (and the player was told at start): a
    // click has nothing to play, and says nothing more.
    bool nothing_to_play_ = false;
};

template <class T>
T& TForm1::picture(const std::unique_ptr<T>& object) {
    if (!object) throw platform::Error("the display is not set up, so there is no picture to draw with");
    return *object;
}

#pragma once
// TForm1, the game's one window. Every behaviour of the game is one of its
// methods; this declaration is the map. The bodies live with their
// subsystem: app/ (start-up, keys, shutdown), scenario/ (Load_Sinario),
// render/ (the composer, the blend, the wipe), game/ (steps, place entry,
// input, the command bar), debug/ (the step inspector).
#include <memory>
#include <string>

#include "platform/application.hpp"
#include "platform/bitmap.hpp"
#include "platform/controls.hpp"
#include "platform/display.hpp"
#include "platform/error.hpp"
#include "platform/image_list.hpp"
#include "platform/surface.hpp"
#include "platform/timer.hpp"
#include "scenario/model.hpp"

// Windows virtual-key codes the game reacts to.
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_F4 = 115;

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

    // The control by its name (for the replay tool's `press`), or nullptr.
    platform::Control* find_control(const std::string& name);
    platform::Application& application_ref() { return app_; }

    // ---- app/: start-up, keys, shutdown ----
    void FormCreate();
    void FormClick();
    void FormKeyDown(int key);
    void DXDraw1Initialize();
    void DXDraw1InitializeSurface();
    void DXDraw1Finalize();
    void DXTimer1Timer();

    // ---- scenario/ ----
    void Load_Sinario();

    // ---- render/: the composer and its operations ----
    void Draw_All(std::string message);
    void Clear_Back();
    void Draw_Top();
    void Draw_Back();
    void Draw_Window(int n);
    void Draw_Panel(bool transparent);
    void Draw_CmdBar();
    void Save_OldScreen();
    void Present_Now();
    void Set_MsgFont(platform::Canvas& canvas);
    void Draw_Msg(platform::Canvas& canvas, const std::string& text);
    void Draw_Prompt(platform::Canvas& canvas);
    void Type_Msg(const std::string& message);
    void Mask_Blend(platform::Bitmap& dest, platform::Point position, platform::Bitmap& source,
                    const platform::Bitmap& mask);
    void Blind_Wipe();

    // ---- game/: steps, place entry, input, command bar ----
    struct StepText {
        std::string message;
        std::string flow;
    };
    StepText Load_Step(const TStep& step);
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

    // ---- debug/: the step inspector ----
    void Button2Click();

    // Where a step reads: the current place, Stages[StageNo].Basho[BashoNo].
    TBasho& current_place();

private:
    void build_form_description();
    void highlight_place_label(platform::Label& hovered);
    // Shows or hides a control and repaints the part of the window it covers.
    void set_shown(platform::Control& control, bool shown);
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
    platform::Application& app_;
    std::string data_dir_;
    // black.bmp could not be loaded at start (and the player was told).
    bool black_missing_ = false;
};

template <class T>
T& TForm1::picture(const std::unique_ptr<T>& object) {
    if (!object) throw platform::Error("the display is not set up, so there is no picture to draw with");
    return *object;
}

// The main form of the running program (null before it is created).
extern TForm1* Form1;

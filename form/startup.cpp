// Start-up, the display's events, the start-up timer, the keys and shutdown.
#include "form/form.hpp"

#include <exception>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/window/keys.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"

namespace {

std::string in_folder(const std::string& dir, std::string_view name) { return dir + std::string(name); }

bool no_step_read(const TStage& stage) {
    for (const TBasho& place : stage.Basho)
        for (const TScript* script : {&place.Arrive, &place.Look, &place.Talk})
            for (const TStep& s : *script)
                if (!s.BackBMP.empty() || !s.Chara1BMP.empty() || !s.Chara2BMP.empty() || !s.Win1BMP.empty() ||
                    !s.Win2BMP.empty() || !s.Msg.empty() || !s.Flow.empty())
                    return false;
    return true;
}

}  // namespace

void TForm1::FormCreate() {
    DataDir = data_folder_.root();
    app_.names_folder = DataDir;
    // A failure in the first steps (the black picture, the scenario) is
    // reported, and start-up goes on with what was loaded: the start values are
    // always set, so the game never enters a place with stage 0, which lies
    // outside Stages, and the fixed pictures are still loaded. Each is told
    // once, here; a black picture that cannot be loaded is stood in for by
    // the black screen it shows, so that the game still plays.
    app_.guarded([this] {
        try {
            PrimaryImage.picture.load_file(data_folder_, in_folder(DataDir, scenario::kBlack.name));
        } catch (const std::exception&) {
            black_missing_ = true;
            PrimaryImage.picture.set_size(scenario::kBlack.width, scenario::kBlack.height);
            throw;
        }
    });
    app_.guarded([this] {
        try {
            Load_Sinario();
        } catch (const std::exception&) {
            nothing_to_play_ = no_step_read(Stages[1]);
            throw;
        }
    });
    progress = starting_progress();
    Panel1_Visible(false);
    DXImageList1[0].load_picture(data_folder_, in_folder(DataDir, scenario::kTop.name));
    DXImageList1[2].load_picture(data_folder_, in_folder(DataDir, scenario::kLook.name));
    DXImageList1[3].load_picture(data_folder_, in_folder(DataDir, scenario::kTalk.name));
    DXImageList1[4].load_picture(data_folder_, in_folder(DataDir, scenario::kMove.name));
    Image1.picture.load_file(data_folder_, in_folder(DataDir, scenario::kLook.name));
    Image2.picture.load_file(data_folder_, in_folder(DataDir, scenario::kTalk.name));
    Image3.picture.load_file(data_folder_, in_folder(DataDir, scenario::kMove.name));
}

void TForm1::DXDraw1Initialize() {
    BackBitmap = std::make_unique<platform::Bitmap>();
    Chara1Bitmap = std::make_unique<platform::Bitmap>();
    Chara2Bitmap = std::make_unique<platform::Bitmap>();
    Chara1Mask = std::make_unique<platform::Bitmap>();
    Chara2Mask = std::make_unique<platform::Bitmap>();
    Win1Surface = std::make_unique<platform::Surface>();
    Win2Surface = std::make_unique<platform::Surface>();
    PanelSurface = std::make_unique<platform::Surface>();
    ShadowSurface = std::make_unique<platform::Surface>();
    OldScreen = std::make_unique<platform::Surface>();
    old_is_back_ = false;
    screen_holds_old_ = false;
    set_aside_ = platform::Surface();
    if (black_missing_) {
        OldScreen->set_size(scenario::kBlack.width, scenario::kBlack.height);
        return;
    }
    OldScreen->load_file(data_folder_, in_folder(DataDir, scenario::kBlack.name));
}

void TForm1::DXDraw1InitializeSurface() {
    DXTimer1.set_enabled(true, app_.now_ms());
    PanelSurface->load_file(data_folder_, in_folder(DataDir, scenario::kPanel.name));
    ShadowSurface->load_file(data_folder_, in_folder(DataDir, scenario::kShadow.name));
}

void TForm1::DXDraw1Finalize() {
    BackBitmap.reset();
    Chara1Bitmap.reset();
    Chara2Bitmap.reset();
    OldScreen.reset();
    old_is_back_ = false;
    screen_holds_old_ = false;
    set_aside_ = platform::Surface();
    Chara1Mask.reset();
    Chara2Mask.reset();
    Win1Surface.reset();
    Win2Surface.reset();
    PanelSurface.reset();
    ShadowSurface.reset();
}

void TForm1::DXTimer1Timer() {
    DXTimer1.set_enabled(false, app_.now_ms());
    if (hooks.starting()) return;
    Show_DefBackBMP(1);
}

void TForm1::Load_Sinario() {
    int line_no = scenario::kFirstScriptLine;
    // Without it the game has nothing to play; the player hears it once, at
    // start, rather than a missing picture at every click.
    if (!scenario::load_scenario_file(data_folder_, Stages[1], line_no))
        throw platform::Error(data_folder_.path(scenario::kScenarioFile) +
                              ": the scenario file is not in the data folder, so the game has no step to play");
}

void TForm1::FormClick() { close(); }

void TForm1::FormKeyDown(int key) {
    if (key == platform::keys::kEscape) close();
    if (key != platform::keys::kF4) return;

    auto take_mode = [this](bool full) {
        DXDraw1.full_screen = full;
        set_border_style(full ? platform::BorderStyle::None : platform::BorderStyle::Dialog);
    };
    FullScreen = !FullScreen;
    DXDraw1.finalize();
    take_mode(FullScreen);
    try {
        DXDraw1.initialize();
    } catch (...) {
        // The display could not be set up in the new mode: go back to the
        // mode it had, so that the game keeps its picture objects, then let
        // the error be reported.
        if (!DXDraw1.initialized()) {
            FullScreen = !FullScreen;
            take_mode(FullScreen);
            app_.guarded([this] { DXDraw1.initialize(); });
        }
        throw;
    }
}

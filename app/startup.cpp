// Start-up, the display's events, the start-up timer, the keys and shutdown.
#include "app/form.hpp"

#include <exception>

#include "platform/data_folder.hpp"
#include "render/frame_geometry.hpp"

namespace {

// The black start picture is the whole screen.
constexpr platform::Rect kBlackPicture = render::frame::kWhole;

}  // namespace

void TForm1::FormCreate() {
    DataDir = data_dir_;
    platform::set_data_folder(DataDir);
    // A failure in the first steps (the black picture, the scenario) is
    // reported, and start-up goes on with what was loaded: the start values are
    // always set, so the game never enters a place with stage 0, which lies
    // outside Stages, and the fixed pictures are still loaded. Each is told
    // once, here; a black picture that cannot be loaded is stood in for by
    // the black screen it shows, so that the game still plays.
    app_.guarded([this] {
        try {
            PrimaryImage.picture.load_file(DataDir + "black.bmp");
        } catch (const std::exception&) {
            black_missing_ = true;
            PrimaryImage.picture.set_size(kBlackPicture.width(), kBlackPicture.height());
            throw;
        }
    });
    app_.guarded([this] { Load_Sinario(); });
    StageNo = 1;
    BashoNo = 1;
    for (int b = 1; b <= 3; ++b) {
        TBasho& place = Stages[1].Basho[b];
        place.ArriveNo = place.LookNo = place.TalkNo = 1;
    }
    PlayState = psArrive;
    Panel1_Visible(false);
    DXImageList1[0].load_picture(DataDir + "top.bmp");
    DXImageList1[2].load_picture(DataDir + "look.bmp");
    DXImageList1[3].load_picture(DataDir + "talk.bmp");
    DXImageList1[4].load_picture(DataDir + "move.bmp");
    Image1.picture.load_file(DataDir + "look.bmp");
    Image2.picture.load_file(DataDir + "talk.bmp");
    Image3.picture.load_file(DataDir + "move.bmp");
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
    if (black_missing_) {
        OldScreen->set_size(kBlackPicture.width(), kBlackPicture.height());
        return;
    }
    OldScreen->load_file(DataDir + "black.bmp");
}

void TForm1::DXDraw1InitializeSurface() {
    DXTimer1.set_enabled(true, app_.now_ms());
    PanelSurface->load_file(DataDir + "serfpanel.bmp");
    ShadowSurface->load_file(DataDir + "winshadow.bmp");
}

void TForm1::DXDraw1Finalize() {
    BackBitmap.reset();
    Chara1Bitmap.reset();
    Chara2Bitmap.reset();
    OldScreen.reset();
    Chara1Mask.reset();
    Chara2Mask.reset();
    Win1Surface.reset();
    Win2Surface.reset();
    PanelSurface.reset();
    ShadowSurface.reset();
}

void TForm1::DXTimer1Timer() {
    DXTimer1.set_enabled(false, app_.now_ms());
    Show_DefBackBMP(1);
}

void TForm1::FormClick() { close(); }

void TForm1::FormKeyDown(int key) {
    if (key == VK_ESCAPE) close();
    if (key != VK_F4) return;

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

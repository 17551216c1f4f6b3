// Presenting a frame on the headless backend: the wipe alone, and a whole
// step's Draw_All. Presenting is instant there, so what is measured is the
// game's own work: composing, the strip copies and the window repaints.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "form/form.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "platform/window/headless_backend.hpp"
#include "scenario/data_folder.hpp"

namespace {

void write_picture(const std::string& path, int w, int h, std::uint32_t colour) {
    platform::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, colour ^ static_cast<std::uint32_t>((x * 7 + y * 13) & 0x3F));
    platform::write_bmp24(path, s);
}

void write_mask(const std::string& path, int w, int h) {
    platform::Bitmap mask(w, h, platform::PixelFormat::Indexed8);
    for (int i = 0; i < 256; ++i)
        mask.palette()[static_cast<std::size_t>(i)] = 0x010101u * static_cast<std::uint32_t>(i);
    // A character's outline: clear around it, solid inside, soft between.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            mask.scanline(y)[x] = static_cast<std::uint8_t>(edge < 20 ? 0 : edge < 36 ? (edge - 20) * 16 : 255);
        }
    platform::write_bmp(path, mask);
}

// The data folder of one step: the fixed pictures, a background, two
// characters with masks, two window pictures.
std::string write_data_folder() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorvale-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string d = dir.string() + "/";
    const std::uint32_t colors[] = {0x000000, 0x203040, 0x10A010, 0x1010A0, 0xA01010, 0x6080A0, 0x404040};
    for (std::size_t i = 0; i < std::size(colors); ++i) {
        const scenario::FixedPicture& p = scenario::kFixedPictures[i];
        write_picture(d + std::string(p.name), p.width, p.height, colors[i]);
    }
    write_picture(d + "back1.bmp", 800, 540, 0x806040);
    write_picture(d + "chr01.bmp", 300, 480, 0xE0C080);
    write_mask(d + "m_chr01.bmp", 300, 480);
    write_picture(d + "chr02.bmp", 300, 480, 0x80C0E0);
    write_mask(d + "m_chr02.bmp", 300, 480);
    write_picture(d + "win01.bmp", 150, 170, 0xF0F0F0);
    write_picture(d + "win02.bmp", 150, 170, 0x909090);
    return d;
}

struct HeadlessGame {
    std::string dir = write_data_folder();
    platform::Application app{std::make_unique<platform::HeadlessBackend>()};
    std::unique_ptr<TForm1> form;

    HeadlessGame() {
        form = std::make_unique<TForm1>(app, dir);
        app.set_main_form(*form);
        app.show_main_form();
    }
    ~HeadlessGame() {
        form.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_BlindWipe_Headless(benchmark::State& state) {
    HeadlessGame game;
    TForm1& form = *game.form;
    platform::Surface& back = form.DXDraw1.surface();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) back.set_pixel(x, y, static_cast<std::uint32_t>(x * 0x0101 + y));
    for (auto _ : state) {
        form.Blind_Wipe();
        benchmark::DoNotOptimize(form.PrimaryImage.picture.scanline(0));
    }
}
BENCHMARK(BM_BlindWipe_Headless)->Unit(benchmark::kMicrosecond);

// One step as the step player leaves it: pictures freshly loaded (24-bit, as
// read from the files), two characters, two windows, a 40-byte message.
void BM_DrawAll_TwoCharactersTwoWindows40Bytes_Headless(benchmark::State& state) {
    HeadlessGame game;
    TForm1& form = *game.form;
    const platform::Bitmap back = platform::Bitmap::load_file(game.dir + "back1.bmp");
    const platform::Bitmap chara1 = platform::Bitmap::load_file(game.dir + "chr01.bmp");
    const platform::Bitmap chara2 = platform::Bitmap::load_file(game.dir + "chr02.bmp");
    form.Chara1Mask->load_from_file(game.dir + "m_chr01.bmp");
    form.Chara2Mask->load_from_file(game.dir + "m_chr02.bmp");
    form.Win1Surface->load_file(game.dir + "win01.bmp");
    form.Win2Surface->load_file(game.dir + "win02.bmp");
    form.frame.Chara[0].Show = form.frame.Chara[1].Show = form.frame.Win[0].Show = form.frame.Win[1].Show = true;
    form.frame.Chara[0].X = 60;
    form.frame.Chara[1].X = 420;
    form.frame.Win[0].X = 80, form.frame.Win[0].Y = 120;
    form.frame.Win[1].X = 520, form.frame.Win[1].Y = 160;
    form.progress.PlayState = TPlayState::psLook;
    // Twenty double-byte characters.
    platform::Sjis message;
    for (int i = 0; i < 20; ++i) message.bytes() += "\x82\xa0";

    for (auto _ : state) {
        state.PauseTiming();
        *form.BackBitmap = back;
        *form.Chara1Bitmap = chara1;
        *form.Chara2Bitmap = chara2;
        state.ResumeTiming();
        form.Draw_All(form.frame, message);
        benchmark::DoNotOptimize(form.PrimaryImage.picture.scanline(0));
    }
}
BENCHMARK(BM_DrawAll_TwoCharactersTwoWindows40Bytes_Headless)->Unit(benchmark::kMicrosecond);

}  // namespace

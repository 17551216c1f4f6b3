// A whole step as a click plays it, headless: the step player loads a new
// background, two characters with their masks and two window pictures from
// the files, and Draw_All composes, wipes and types a 40-byte message. The
// data folder is the one scripts/bench.sh plays, so this is the inner loop of
// its headless figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/tools/step_data.hpp"
#include "form/form.hpp"
#include "platform/window/headless_backend.hpp"

namespace {

void BM_Step_FullKind_Headless(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorvale-step-bench-" + std::to_string(::getpid()));
    bench_data::write_step_data(dir.string());
    {
        auto owned = std::make_unique<platform::HeadlessBackend>();
        platform::HeadlessBackend& backend = *owned;
        platform::Application app(std::move(owned));
        TForm1 form(app, dir.string() + "/");
        app.set_main_form(form);
        app.show_main_form();
        platform::advance_clock(app, backend, 300);  // place 1: its arrival ends, the commands come
        app.mouse_click(100, 530);                   // look: the first step of the script
        for (auto _ : state) {
            app.mouse_click(400, 300);  // the next step
            benchmark::DoNotOptimize(form.PrimaryImage.picture.scanline(0));
        }
        if (!app.errors().empty()) state.SkipWithError(app.errors().front().c_str());
        if (form.progress.PlayState != TPlayState::psLook) state.SkipWithError("the steps did not play");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_Step_FullKind_Headless)->Unit(benchmark::kMicrosecond);

}  // namespace

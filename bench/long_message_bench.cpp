// A whole step of the heaviest kind with a very long message, headless: the
// typing draws only what each two bytes add, so the step costs time linear
// in the message's length (a 3 KB line once took 25 seconds, 100 KB 75).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/tools/step_data.hpp"
#include "form/form.hpp"
#include "platform/text/text.hpp"
#include "platform/window/headless_backend.hpp"

namespace {

namespace fs = std::filesystem;

// The step data with every message line of the measuring message made
// `bytes` bytes long (full-width characters).
void lengthen_messages(const std::string& scene, std::size_t bytes) {
    std::ifstream in(scene, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string message = platform::utf8_to_sjis("観測所の夜はまだ明けない。灯りが揺れる。");
    std::string long_message;
    while (long_message.size() < bytes) long_message += "\x82\xA0";
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(message, at);
        out += text.substr(at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos) break;
        out += long_message;
        at = found + message.size();
    }
    std::ofstream(scene, std::ios::binary) << out;
}

void BM_Step_LongMessage_Headless(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("quorvale-long-message-" + std::to_string(::getpid()));
    bench_data::write_step_data(dir.string());
    lengthen_messages((dir / "scene1.txt").string(), static_cast<std::size_t>(state.range(0)));
    {
        auto owned = std::make_unique<platform::HeadlessBackend>();
        platform::HeadlessBackend& backend = *owned;
        platform::Application app(std::move(owned));
        TForm1 form(app, dir.string() + "/");
        app.set_main_form(form);
        app.show_main_form();
        platform::advance_clock(app, backend, 300);
        app.mouse_click(100, 530);
        for (auto _ : state) {
            app.mouse_click(400, 300);
            benchmark::DoNotOptimize(form.PrimaryImage.picture.scanline(0));
        }
        if (!app.errors().empty()) state.SkipWithError(app.errors().front().c_str());
        if (form.progress.PlayState != TPlayState::psLook) state.SkipWithError("the steps did not play");
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_Step_LongMessage_Headless)->Arg(40)->Arg(3 * 1024)->Arg(100 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

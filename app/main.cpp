// quorvale [--new] [--dev] [--jump PLACE:SCRIPT:STEP] [DATA_DIR]: the game. The data
// folder is the one beside the executable ("data/") unless another is given.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "comfort/comfort.hpp"
#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/user_folders.hpp"
#include "platform/window/sdl_backend.hpp"
#include "writer/writer.hpp"

namespace {

std::string with_separator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    app::GameOptions options;
    const std::string problem = app::parse_game_options(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty() || options.help) {
        if (!problem.empty()) std::fprintf(stderr, "quorvale: %s\n", problem.c_str());
        std::fputs(app::kGameUsage, stderr);
        return problem.empty() ? 0 : 2;
    }
    const std::string data_dir =
        with_separator(!options.data_dir.empty() ? options.data_dir : platform::data_folder_beside_program(argv[0]));
    if (!std::filesystem::is_directory(data_dir)) {
        std::fprintf(
            stderr,
            "quorvale: the data folder %s does not exist; copy your data folder there or name it: quorvale DATA_DIR\n",
            data_dir.c_str());
        return 1;
    }

    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::make_sdl_backend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvale: %s\n", e.what());
        return 1;
    }
    platform::Application app(std::move(backend));
    app.title = "Quorvale";
    TForm1 form(app, data_dir);
    // The rings around the game, in the order they see it: the player's
    // comforts, then the writer's tools (which widen the window in --dev).
    comfort::ComfortOptions comfort_options;
    comfort_options.folders = platform::desktop_user_folders();
    comfort_options.new_game = options.new_game;
    if (!comfort_options.folders)
        std::fprintf(stderr, "quorvale: neither XDG_DATA_HOME nor HOME is set: the game will not be saved\n");
    comfort::Comfort comfort(app, form.port(), std::move(comfort_options));
    writer::Writer writer(app, form.port(), {options.jump, options.dev});
    app.set_main_form(form);
    app.run();
    return 0;
}

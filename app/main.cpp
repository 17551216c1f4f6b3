// quorvale [--new] [--dev] [--jump PLACE:SCRIPT:STEP] [DATA_DIR]: the game. The data
// folder is the one beside the executable ("data/") unless another is given.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "form/comfort.hpp"
#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/printable_text.hpp"
#include "platform/user_folders.hpp"
#include "platform/window/sdl_backend.hpp"

namespace {

std::string with_separator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    app::GameOptions options;
    const std::string problem = app::parse_game_options(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvale: %s\n", platform::printable_text(problem).c_str());
        std::fputs(app::kGameUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(app::kGameUsage, stdout);
        return 0;
    }
    const std::string data_dir =
        with_separator(!options.data_dir.empty() ? options.data_dir : platform::data_folder_beside_program(argv[0]));
    if (!std::filesystem::is_directory(data_dir)) {
        std::fprintf(
            stderr,
            "quorvale: the data folder %s does not exist; copy your data folder there or name it: quorvale DATA_DIR\n",
            platform::printable_text(data_dir).c_str());
        return 1;
    }

    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::make_sdl_backend();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvale: %s\n", platform::printable_text(e.what()).c_str());
        return 1;
    }
    platform::Application app(std::move(backend));
    app.title = "Quorvale";
    TForm1 form(app, data_dir);
    game::ComfortOptions comfort_options;
    // A writer's jump into the story is no play of the player's: the save
    // and the settings stay as they are.
    if (!options.jump) comfort_options.folders = platform::desktop_user_folders();
    comfort_options.new_game = options.new_game;
    if (!comfort_options.folders && !options.jump)
        std::fprintf(stderr, "quorvale: neither XDG_DATA_HOME nor HOME is set: the game will not be saved\n");
    game::Comfort comfort(app, form, std::move(comfort_options));
    form.start_jump = options.jump;
    if (options.dev) form.Enable_Dev();
    app.set_main_form(form);
    app.run();
    return 0;
}

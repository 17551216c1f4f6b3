// quorvale [--new] [DATA_DIR]: the game. The data folder is the one beside
// the executable ("data/") unless another is given.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "form/comfort.hpp"
#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/user_folders.hpp"
#include "platform/window/sdl_backend.hpp"

namespace {

std::string with_separator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool new_game = false;
    std::vector<std::string> folders;
    bool help = false;
    for (const std::string& a : args) {
        if (a == "--new")
            new_game = true;
        else if (a == "--help" || a == "-h")
            help = true;
        else
            folders.push_back(a);
    }
    if (help || folders.size() > 1) {
        std::fprintf(stderr, "usage: quorvale [--new] [DATA_DIR]\n"
                             "  plays the game on DATA_DIR (default: the data folder beside the program)\n"
                             "  --new  starts a new game even where a saved one could go on\n");
        return help ? 0 : 2;
    }
    const std::string data_dir =
        with_separator(!folders.empty() ? folders[0] : platform::data_folder_beside_program(argv[0]));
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
    game::ComfortOptions comfort_options;
    comfort_options.folders = platform::desktop_user_folders();
    comfort_options.new_game = new_game;
    if (!comfort_options.folders)
        std::fprintf(stderr, "quorvale: neither XDG_DATA_HOME nor HOME is set: the game will not be saved\n");
    game::Comfort comfort(app, form, std::move(comfort_options));
    app.set_main_form(form);
    app.run();
    return 0;
}

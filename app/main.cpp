// quorvale [DATA_DIR]: the game. The data folder is the one beside the
// executable ("data/") unless another is given.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/window/sdl_backend.hpp"

namespace {

std::string with_separator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(
            stderr,
            "usage: quorvale [DATA_DIR]\n  plays the game on DATA_DIR (default: the data folder beside the program)\n");
        return argc > 2 ? 2 : 0;
    }
    const std::string data_dir =
        with_separator(argc == 2 ? std::string(argv[1]) : platform::data_folder_beside_program(argv[0]));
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
    app.set_main_form(form);
    app.run();
    return 0;
}

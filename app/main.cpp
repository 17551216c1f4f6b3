// quorvale [--new] [--dev] [--jump PLACE:SCRIPT:STEP] [DATA_DIR | STORY.zip]: the game.
// The data folder is the one beside the executable ("data/") unless another
// folder or a packed story is given. --export-saves and --import-saves move
// the player's saves and settings, and play nothing.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "comfort/comfort.hpp"
#include "comfort/saves_transfer.hpp"
#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/printable_text.hpp"
#include "platform/story_archive.hpp"
#include "platform/user_folders.hpp"
#include "platform/version.hpp"
#include "platform/window/sdl_backend.hpp"
#include "writer/writer.hpp"

namespace {

std::string with_separator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::Parsed<app::GameOptions> parsed =
        app::parse_game_options(std::vector<std::string>(argv + 1, argv + argc));
    if (const platform::Problem* problem = parsed.error()) {
        std::fprintf(stderr, "quorvale: %s\n", platform::printable_text(problem->message).c_str());
        std::fputs(app::kGameUsage, stderr);
        return 2;
    }
    const app::GameOptions& options = parsed.value;
    if (options.help) {
        std::fputs(app::kGameUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quorvale %s\n", platform::version());
        return 0;
    }
    if (!options.export_saves.empty() || !options.import_saves.empty()) {
        const auto folders = platform::desktop_user_folders();
        if (!folders) {
            std::fprintf(stderr, "quorvale: neither XDG_DATA_HOME nor HOME is set: there are no saves\n");
            return 1;
        }
        try {
            const std::string done = !options.export_saves.empty()
                                         ? comfort::export_saves(*folders, options.export_saves)
                                         : comfort::import_saves(*folders, options.import_saves);
            std::printf("quorvale: %s\n", done.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quorvale: %s\n", platform::printable_text(e.what()).c_str());
            return 1;
        }
        return 0;
    }
    const std::string data_dir =
        with_separator(!options.data_dir.empty() ? options.data_dir : platform::data_folder_beside_program(argv[0]));
    if (platform::is_story_archive_path(data_dir)) {
        if (options.dev) {
            std::fprintf(stderr, "quorvale: --dev plays a data folder, not a packed story: unpack it first\n");
            return 2;
        }
        // A file that is no story is told here, once, rather than by every
        // picture the game then fails to load.
        try {
            platform::StoryArchive check(data_dir.substr(0, data_dir.size() - 1));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quorvale: %s\n", platform::printable_text(e.what()).c_str());
            return 1;
        }
    } else if (!std::filesystem::is_directory(data_dir)) {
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
    // The rings around the game, in the order they see it: the player's
    // comforts, then the writer's tools (which widen the window in --dev).
    comfort::ComfortOptions comfort_options;
    // A writer's jump into the story is no play of the player's: the save
    // and the settings stay as they are.
    if (!options.jump) comfort_options.folders = platform::desktop_user_folders();
    comfort_options.new_game = options.new_game;
    // speech-dispatcher (loaded when speech is first turned on) or the clipboard.
    comfort_options.speakers = comfort::Reading::system_speakers(app);
    if (!comfort_options.folders && !options.jump)
        std::fprintf(stderr, "quorvale: neither XDG_DATA_HOME nor HOME is set: the game will not be saved\n");
    comfort::Comfort comfort(app, form.port(), std::move(comfort_options));
    writer::Writer writer(app, form.port(), {options.jump, options.dev, writer::diagnose_story});
    // After the story's own texts, which a language replaces.
    comfort::Languages languages(app, form.port());
    comfort.use_languages(&languages);
    languages.show_again = [&comfort] { comfort.language_changed(); };
    if (options.lang) {
        languages.choose(options.lang);
        languages.fixed = true;
    }
    app.set_main_form(form);
    app.run();
    return 0;
}

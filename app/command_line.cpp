/*
 * Turns the program's arguments into a GameOptions value in one pass from left to right, and holds
 * the usage text that main prints for --help and after a refused command line. The first argument
 * that doesn't fit ends the pass with a message; nothing is opened or played here, so main acts on
 * the options only once the whole line has been accepted.
 */
#include "app/command_line.hpp"

#include "scenario/translation.hpp"

namespace app {

const char* const kGameUsage =
    "Usage: quorvale [--new] [--dev] [--jump PLACE:SCRIPT:STEP] [--lang TAG] [--] [DATA_DIR | STORY.zip]\n"
    "  or:  quorvale --export-saves FILE | --import-saves FILE\n"
    "  or:  quorvale --help | --version\n"
    "Plays the game on DATA_DIR (a scene1.txt and its pictures), or on a story packed as\n"
    "one zip file (quorvale-pack); by default on the data folder beside the program, else\n"
    "on the demo installed with it.\n"
    "\n"
    "  --new          start a new game even where a saved one could go on\n"
    "  --dev          for writing a story: the step inspector beside the picture, and every\n"
    "                 saved change to the data folder (or F5) played at once\n"
    "  --jump P:S:N   start at step N (1-33) of script S (arrive, look or talk) of place P (1-7)\n"
    "  --lang TAG     read the story in its translation lang/TAG.txt (en, pt-BR ...)\n"
    "  --export-saves FILE  write every save and setting to FILE (a text the browser's page reads too)\n"
    "  --import-saves FILE  put back the saves and settings of such a FILE\n"
    "  --             what follows is DATA_DIR or STORY.zip, even when it starts with -\n"
    "  --help         show this help and stop\n"
    "  --version      show the version and stop\n"
    "\n"
    "Keys: a click, Enter or Space go on; 1, 2, 3 look, talk, move; a right click or M the\n"
    "game menu; Page Up the backlog; F1 every key; F11 full screen; Esc saves and quits.\n"
    "\n"
    "Saves are kept in $XDG_DATA_HOME/quorvale/ (~/.local/share/quorvale/), settings in\n"
    "$XDG_CONFIG_HOME/quorvale/settings.ini (~/.config/quorvale/).\n";

// Main looks at the error before the help and version flags, so "--help --bogus" is refused rather
// than answered with the help. An option given twice is no error: the later value replaces the
// earlier one.
platform::Parsed<GameOptions> parse_game_options(const std::vector<std::string>& args) {
    platform::Parsed<GameOptions> parsed;
    GameOptions& options = parsed.value;
    // Kept apart from data_dir because an empty argument also counts as the one folder, which an
    // empty data_dir could not show.
    bool have_dir = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--") {
            // What follows is a folder or a story, whatever its name: the
            // desktop's menu opens a file this way.
            for (++i; i < args.size(); ++i) {
                if (have_dir) return parsed.refuse("one data folder at most");
                options.data_dir = args[i];
                have_dir = true;
            }
        } else if (a == "--new") {
            options.new_game = true;
        } else if (a == "--dev") {
            options.dev = true;
        } else if (a == "--jump") {
            if (i + 1 >= args.size()) return parsed.refuse("--jump needs PLACE:SCRIPT:STEP");
            const platform::Parsed<game::StepPlace> jump = writer::parse_jump(args[++i]);
            if (!jump.ok()) return parsed.refuse(jump.error()->message);
            options.jump = jump.value;
        } else if (a == "--lang") {
            // The bounds test comes first, so args[i + 1] is read only when it exists.
            if (i + 1 >= args.size() || !scenario::valid_language_tag(args[i + 1]))
                return parsed.refuse("--lang needs a language tag, such as en or pt-BR");
            // Stepping i past the tag keeps the loop from taking it for the data folder.
            options.lang = args[++i];
        } else if (a == "--export-saves" || a == "--import-saves") {
            if (i + 1 >= args.size()) return parsed.refuse(a + " needs a FILE");
            (a == "--export-saves" ? options.export_saves : options.import_saves) = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return parsed.refuse("unknown option " + a);
        } else if (have_dir) {
            return parsed.refuse("one data folder at most");
        } else {
            options.data_dir = a;
            have_dir = true;
        }
    }
    // Tested after the loop so that the order of the two options doesn't matter.
    if (!options.export_saves.empty() && !options.import_saves.empty())
        return parsed.refuse("--export-saves and --import-saves one at a time");
    return parsed;
}

}  // namespace app

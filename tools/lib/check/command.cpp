/*
 * Runs the quorvale-check command: reads the arguments, then takes exactly one path, which is
 * writing a new story, working on a translation, printing the scenario or checking the story. The
 * arguments are read to the end before any of these starts, so a bad command line touches no file.
 * A packed story is unpacked first and then treated like a folder. The check gathers the findings
 * of several sources into one Report, whose error count decides the exit status.
 */
#include <filesystem>
#include <memory>
#include <ostream>

#include "diagnosis/translation_checks.hpp"
#include "platform/story_archive.hpp"
#include "platform/version.hpp"
#include "scenario/story.hpp"
#include "scenario/translation.hpp"
#include "tools/lib/check/check.hpp"
#include "tools/lib/check/packed.hpp"
#include "tools/lib/check/translate.hpp"

namespace check {

namespace {

// Goes to out when asked for with --help, and to err after a mistake in the arguments. A missing
// data folder gets only its own message.
const char* const kUsage = "Usage: quorvale-check [--print] [--verbose] [DATA_DIR | STORY.zip]\n"
                           "  or:  quorvale-check --new DIR\n"
                           "  or:  quorvale-check --translate TAG [DATA_DIR]\n"
                           "  or:  quorvale-check --export-po TAG [DATA_DIR] [-o FILE]\n"
                           "  or:  quorvale-check --import-po TAG FILE [DATA_DIR]\n"
                           "  or:  quorvale-check --help | --version\n"
                           "Checks a story (a data folder: scene1.txt, story.ini and the pictures; or a story\n"
                           "packed as one zip file) the way the game will read it, and names each problem at\n"
                           "its line and column. DATA_DIR: by default the data folder beside quorvale-check,\n"
                           "else the demo installed with it.\n"
                           "\n"
                           "  --print    show the scenario as the game reads it, one table per script\n"
                           "  --new DIR  write a small complete story to start from into DIR (a new folder)\n"
                           "  --verbose  list each step a translation (lang/TAG.txt) leaves untranslated\n"
                           "  --translate TAG  write or update lang/TAG.txt (TAG: en, pt-BR ...): new steps\n"
                           "             untranslated, changed ones marked fuzzy, nothing translated lost\n"
                           "  --export-po TAG  the translation as a gettext PO file (standard output or -o FILE)\n"
                           "  --import-po TAG FILE  lang/TAG.txt from a PO file\n"
                           "  --help     show this help and stop\n"
                           "  --version  show the version and stop\n"
                           "\n"
                           "Exit status: 0 with no error (warnings only), 1 with errors, 2 for a bad command line.\n";

}  // namespace

int run(const std::vector<std::string>& args, const std::string& default_data_dir, std::ostream& out,
        std::ostream& err) {
    bool print = false;
    bool fresh = false;
    bool verbose = false;
    std::string data_dir;
    bool have_dir = false;
    std::string language_action;  // --translate, --export-po, --import-po
    std::string tag;
    std::string po_file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help and version answer as soon as they are met: a mistake before them still wins, and
        // whatever follows is not looked at.
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--version") {
            out << "quorvale-check " << platform::version() << '\n';
            return 0;
        }
        if (arg == "--translate" || arg == "--export-po" || arg == "--import-po") {
            // A second language action, a missing tag and a malformed tag all end here. The size
            // test must come before args[i + 1] is read.
            if (!language_action.empty() || i + 1 >= args.size() || !scenario::valid_language_tag(args[i + 1])) {
                err << "quorvale-check: " << arg << " needs a language tag (en, pt-BR ...)\n" << kUsage;
                return 2;
            }
            language_action = arg;
            // Stepping i past the tag keeps the loop from taking it for the data folder.
            tag = args[++i];
            if (arg == "--import-po") {
                if (i + 1 >= args.size()) {
                    err << "quorvale-check: --import-po needs the PO file\n" << kUsage;
                    return 2;
                }
                po_file = args[++i];
            }
        } else if (arg == "-o") {
            if (i + 1 >= args.size()) {
                err << "quorvale-check: -o needs a file\n" << kUsage;
                return 2;
            }
            // Shares its variable with the file of --import-po, so the later of the two wins.
            // Without -o, export_po receives an empty name.
            po_file = args[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--print") {
            print = true;
        } else if (arg == "--new") {
            // A lone "-" and an empty argument are not options; they fall through and count as the
            // data folder.
            fresh = true;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            err << "quorvale-check: unknown option " << arg << '\n' << kUsage;
            return 2;
        } else if (have_dir) {
            err << "quorvale-check: one data folder at most\n" << kUsage;
            return 2;
        } else {
            data_dir = arg;
            have_dir = true;
        }
    }
    if (fresh) {
        // The folder must be named: the default data folder is filled in only further down, so a
        // new story is not aimed at it by accident.
        if (!have_dir || print) {
            err << "quorvale-check: --new needs the folder to write, and nothing else\n" << kUsage;
            return 2;
        }
        return write_new_story(data_dir, out, err);
    }
    if (!have_dir) data_dir = default_data_dir;
    if (!language_action.empty()) {
        std::error_code dir_ec;
        // Language actions need a real folder, because they come before the unpacking: a zip file
        // is not a directory and ends here with status 2.
        if (!std::filesystem::is_directory(data_dir, dir_ec)) {
            err << "quorvale-check: " << data_dir << ": no such folder\n";
            return 2;
        }
        if (language_action == "--translate") return translate(data_dir, tag, out, err);
        if (language_action == "--export-po") return export_po(data_dir, tag, po_file, out, err);
        return import_po(data_dir, tag, po_file, out, err);
    }
    // Declared outside the branch so that it lives until run returns: data_dir names its folder
    // from here on, and its refused items are read after the checks.
    std::unique_ptr<UnpackedStory> unpacked;
    if (platform::is_story_archive_path(data_dir)) {
        try {
            unpacked = std::make_unique<UnpackedStory>(data_dir);
        } catch (const std::exception& e) {
            err << "quorvale-check: " << e.what() << '\n';
            // An archive that cannot be opened is an error in the story, status 1, not in the
            // command line.
            return 1;
        }
        data_dir = unpacked->folder();
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(data_dir, ec)) {
        err << "quorvale-check: " << data_dir << ": no such folder\n";
        return 2;
    }
    // Printing replaces the check: no report is written, and the status is that of print_scenario.
    if (print) return print_scenario(data_dir, out);
    Report report = check_folder(data_dir);
    const Report languages = check_translations(data_dir, verbose);
    report.items.insert(report.items.end(), languages.items.begin(), languages.items.end());
    if (unpacked) {
        const auto& refused = unpacked->refused().items;
        // What the archive refused goes to the front, ahead of the findings about the folder and
        // then the translations.
        report.items.insert(report.items.begin(), refused.begin(), refused.end());
    }
    write_report(report, out);
    // The advice is written after the report and is not one of its items, so it cannot change the
    // exit status.
    if (const std::string advice = story_id_advice(data_dir); !advice.empty())
        out << scenario::kStoryFileName << ": note: " << advice << '\n';
    return report.errors() > 0 ? 1 : 0;
}

}  // namespace check

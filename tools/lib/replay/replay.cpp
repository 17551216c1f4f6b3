// The command line and the event language of quorvale-replay.
#include "tools/lib/replay/replay.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "comfort/comfort.hpp"
#include "comfort/languages.hpp"
#include "form/form.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "platform/speech/speaker.hpp"
#include "platform/version.hpp"
#include "platform/window/headless_backend.hpp"
#include "scenario/translation.hpp"
#include "tools/lib/replay/help.hpp"
#include "tools/lib/replay/key_names.hpp"
#include "writer/writer.hpp"

namespace replay {
namespace {

const char* kUsage = "Usage: quorvale-replay --data DIR [--out DIR] [--jump PLACE:SCRIPT:STEP] [--save-dir DIR] "
                     "[--new] [--speech] [--lang TAG] [EVENTS]\n"
                     "  or:  quorvale-replay --data DIR --dump-scenario\n"
                     "  or:  quorvale-replay --help | --version\n";

// What the command line asked for, with the defaults for what it left out. Events "-" stands for
// the input stream given to run; an empty jump or lang means the option was not used.
struct Options {
    std::string data_dir;
    std::string out_dir = ".";
    std::string events = "-";
    bool dump_scenario = false;
    std::optional<game::StepPlace> jump;
    std::string save_dir;  // empty: no save and no setting read or written
    bool new_game = false;
    bool speech = false;
    std::optional<std::string> lang;
};

// The command line; a problem refuses it.
platform::Parsed<Options> parse(const std::vector<std::string>& args) {
    // Options may come in any order and the first problem ends the reading. An option with a value
    // takes the next argument as it stands, even one that begins with a dash.
    platform::Parsed<Options> parsed;
    Options& o = parsed.value;
    bool have_data = false;
    bool have_events = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data" || a == "--out" || a == "--save-dir") {
            if (i + 1 >= args.size()) return parsed.refuse(a + " needs a folder");
            (a == "--data" ? o.data_dir : a == "--out" ? o.out_dir : o.save_dir) = args[++i];
            have_data |= a == "--data";
            // An empty folder is refused because an empty save_dir already means that no saves are
            // used.
            if (a == "--save-dir" && o.save_dir.empty()) return parsed.refuse("--save-dir needs a folder");
        } else if (a == "--new") {
            o.new_game = true;
        } else if (a == "--speech") {
            o.speech = true;
        } else if (a == "--lang") {
            if (i + 1 >= args.size() || !scenario::valid_language_tag(args[i + 1]))
                return parsed.refuse("--lang needs a language tag, such as en or pt-BR");
            o.lang = args[++i];
        } else if (a == "--jump") {
            if (i + 1 >= args.size()) return parsed.refuse("--jump needs PLACE:SCRIPT:STEP");
            const platform::Parsed<game::StepPlace> jump = writer::parse_jump(args[++i]);
            if (!jump.ok()) return parsed.refuse(jump.error()->message);
            o.jump = jump.value;
        } else if (a == "--dump-scenario") {
            o.dump_scenario = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            // A lone "-" is not an option: it falls through to the next branch and names the input
            // stream as the events source.
            return parsed.refuse("unknown option " + a);
        } else if (!have_events) {
            o.events = a;
            have_events = true;
        } else {
            return parsed.refuse("more than one events file given");
        }
    }
    if (!have_data) return parsed.refuse("--data DIR is required");
    // Adds the slash only when it is missing: "story" and "story/" both become "story/". The form
    // and the scenario dump are given this form of the path.
    if (o.data_dir.empty() || o.data_dir.back() != '/') o.data_dir += '/';
    return parsed;
}

// The whole word has to be a number: for "12px" stoll stops after 2 of 4 characters, so the result
// is false. stoll throws when there are no digits or the value does not fit, and that is false
// too. Signs are accepted, so callers check the range themselves.
bool read_int(std::istringstream& words, long long& value) {
    std::string w;
    if (!(words >> w)) return false;
    std::size_t used = 0;
    try {
        value = std::stoll(w, &used, 10);
    } catch (...) {
        return false;
    }
    return used == w.size();
}

// One game, played event by event.
class Session {
public:
    // The order matters. The form comes first because the comfort, the writer and the languages
    // all take its port, and the main form is shown only when everything is attached and a
    // language from the command line has been chosen.
    explicit Session(const Options& o)
        : options_(o), backend_(new platform::HeadlessBackend), app_(std::unique_ptr<platform::Backend>(backend_)) {
        form_ = std::make_unique<TForm1>(app_, o.data_dir);
        comfort::ComfortOptions comfort;
        // As in the game: a jump into the story leaves the save and the
        // settings alone.
        if (!o.save_dir.empty() && !o.jump) comfort.folders = platform::user_folders_in(o.save_dir);
        comfort.new_game = o.new_game;
        comfort.speech = o.speech;
        // Saves are dated by the tool's own clock, from a fixed day, so that
        // the same events give the same dumps.
        comfort.clock = [this] {
            // The time of day comes from the simulated milliseconds: 3725000 ms is 3725 s, so
            // 01:02:05. Hours wrap at 24 and the date stays the same.
            const std::uint64_t s = backend_->clock_ms / 1000;
            char at[32];
            std::snprintf(at, sizeof at, "2000-01-01T%02u:%02u:%02uZ", static_cast<unsigned>(s / 3600 % 24),
                          static_cast<unsigned>(s / 60 % 60), static_cast<unsigned>(s % 60));
            return std::string(at);
        };
        // Whatever the mode, the tool records what would be said.
        comfort.speakers = [this](comfort::SpeechMode) -> std::unique_ptr<platform::Speaker> {
            auto recorder = std::make_unique<platform::RecordingSpeaker>([this] { return backend_->clock_ms; });
            // Ownership goes to the caller, and the plain pointer kept here is how dump later
            // collects what was said.
            recorders_.push_back(recorder.get());
            return recorder;
        };
        comfort_ = std::make_unique<comfort::Comfort>(app_, form_->port(), std::move(comfort));
        writer_ = std::make_unique<writer::Writer>(app_, form_->port(), writer::WriterOptions{o.jump, false});
        // After the story's own texts, which a language replaces.
        languages_ = std::make_unique<comfort::Languages>(app_, form_->port());
        // The comfort is built before the languages exist, so it receives them here; the callback
        // below ties them together the other way round.
        comfort_->use_languages(languages_.get());
        languages_->show_again = [this] { comfort_->language_changed(); };
        if (o.lang) {
            languages_->choose(o.lang);
            languages_->fixed = true;
        }
        app_.set_main_form(*form_);
        app_.set_active(true);
        app_.show_main_form();
    }

    // Carries out one event line; returns an empty string or the problem.
    std::string play(const std::string& line) {
        // Words are split at white space, so a name cannot contain any. Each verb checks its words
        // first and acts only if the game is still open, so a malformed event is reported even
        // after the game has closed.
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        long long a = 0, b = 0;
        std::string name;
        std::string problem;
        const bool closed = form_->closed();
        if (verb == "wait") {
            if (!read_int(words, a) || a < 0) return "wait needs a number of milliseconds";
            // Time passes only through this event's call: the clock is simulated and a wait does
            // not depend on real time.
            if (!closed) platform::advance_clock(app_, *backend_, static_cast<std::uint64_t>(a));
        } else if (verb == "click" || verb == "move") {
            if (!read_int(words, a) || !read_int(words, b)) return verb + " needs X and Y";
            if (!closed) {
                if (verb == "click")
                    app_.mouse_click(int(a), int(b));
                else
                    app_.mouse_move(int(a), int(b));
            }
        } else if (verb == "key") {
            std::optional<KeyPress> key;
            if (!(words >> name) || !(key = parse_key(name)))
                return std::string("key needs a key name (") + kKeyNames + ") or a virtual-key code";
            if (!closed) app_.key_down(key->code, key->alt);
        } else if (verb == "press") {
            if (!(words >> name)) return "press needs a control name";
            // The control is looked up even when the game has closed, so a misspelt name is still
            // a problem. A control without a click handler is accepted and does nothing.
            platform::Control* c = form_->find_control(name);
            if (!c) return "there is no control named " + name;
            if (!closed && c->on_click) {
                // Calls the handler directly, without a mouse position. after_handlers then runs
                // as a step of its own, unless the click closed the form, which is why closed() is
                // asked again instead of using the earlier value.
                app_.guarded(c->on_click);
                if (!form_->closed()) app_.guarded([this] { app_.after_handlers(); });
            }
        } else if (verb == "wheel") {
            if (!(words >> name) || (name != "up" && name != "down")) return "wheel needs up or down";
            if (!closed) app_.mouse_wheel(name == "up" ? 1 : -1);
        } else if (verb == "rclick") {
            if (!read_int(words, a) || !read_int(words, b)) return "rclick needs X and Y";
            if (!closed) app_.right_click(int(a), int(b));
        } else if (verb == "close") {
            if (!closed) app_.close_requested();
        } else if (verb == "active") {
            if (!read_int(words, a) || (a != 0 && a != 1)) return "active needs 0 or 1";
            if (!closed) app_.set_active(a == 1);
        } else if (verb == "lang") {
            if (!(words >> name)) return "lang needs a language tag, or \"none\" for the story's own";
            if (name != "none" && !scenario::valid_language_tag(name)) return "\"" + name + "\" is no language tag";
            if (!closed)
                comfort_action(
                    [&] { languages_->choose(name == "none" ? std::nullopt : std::optional<std::string>(name)); });
        } else if (verb == "menu" || verb == "rollback" || verb == "rollforward" || verb == "hide") {
            if (!closed)
                comfort_action([&] {
                    if (verb == "menu") comfort_->open_menu();
                    if (verb == "rollback") comfort_->roll_back();
                    if (verb == "rollforward") comfort_->roll_forward();
                    if (verb == "hide") comfort_->hide_panel();
                });
        } else if (verb == "save" || verb == "load") {
            // A missing word gives slot 0, which both tests below refuse. Saving stops at the
            // quick slot, while loading also takes the slots above it.
            const int slot = (words >> name) ? comfort::slot_of_word(name) : 0;
            const bool allowed = verb == "save" ? slot >= 1 && slot <= comfort::kQuickSlot : slot >= 1;
            if (!allowed)
                return verb + " needs a slot: 1 to 12, quick" + (verb == "load" ? std::string(" or auto") : "");
            if (!closed)
                comfort_action([&] {
                    if (verb == "save")
                        comfort_->save_slot(slot);
                    else
                        comfort_->load_slot(slot);
                });
        } else if (verb == "skip" || verb == "auto") {
            if (!(words >> name) || (name != "on" && name != "off")) return verb + " needs on or off";
            if (!closed)
                comfort_action([&] {
                    if (verb == "skip")
                        comfort_->set_skip(name == "on");
                    else
                        comfort_->set_auto(name == "on");
                });
        } else if (verb == "dump" || verb == "surfaces") {
            if (!(words >> name)) return verb + " needs a name";
            // Neither is held back by a closed game: dump still writes its files and records the
            // closed state, and surfaces makes its own test.
            problem = verb == "dump" ? dump(name) : surfaces(name);
        } else {
            return "unknown event '" + verb + "'";
        }
        // Looked at after the event has been carried out: "wait 100 200" advances the clock by 100
        // ms and then reports the 200.
        std::string rest;
        if (problem.empty() && (words >> rest)) return "unexpected '" + rest + "' after the event";
        return problem;
    }

private:
    // A comfort's action, as its key or screen carries it out: guarded, and
    // followed by what follows every input.
    template <class F>
    void comfort_action(F&& action) {
        app_.guarded(action);
        if (!form_->closed()) app_.guarded([this] { app_.after_handlers(); });
    }

    // Joining as paths makes the closing slash optional: "out" and "out/" both lead to out/a.json.
    std::string out_path(const std::string& file) const {
        return (std::filesystem::path(options_.out_dir) / file).string();
    }

    // Writes NAME.json with the state and NAME.bmp with the window's picture. An empty result
    // means success; otherwise it is the problem that play passes on.
    std::string dump(const std::string& name) {
        // Binary mode keeps line ends untranslated, so the same state gives the same bytes on
        // every platform.
        std::ofstream json(out_path(name + ".json"), std::ios::binary);
        if (!json) return "cannot write " + out_path(name + ".json");
        std::vector<std::string> spoken;
        // Spoken lines are listed recorder by recorder, in the order the recorders were made, not
        // merged by time.
        for (platform::RecordingSpeaker* r : recorders_)
            for (std::string& said : r->take()) spoken.push_back(std::move(said));
        json << state_json(*form_, app_, form_->closed(), comfort_.get(), &spoken, languages_.get());
        try {
            platform::write_bmp24(out_path(name + ".bmp"), app_.window_picture());
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    // Writes the back surface and the old screen as two pictures. After the game has closed it
    // writes nothing and reports no problem.
    std::string surfaces(const std::string& name) {
        if (form_->closed()) return {};
        try {
            // Stands in for a back surface not yet initialized or an old screen that does not
            // exist, so both files are written either way.
            platform::Surface blank(800, 600);
            const platform::Surface& back = form_->DXDraw1.initialized() ? form_->DXDraw1.surface() : blank;
            platform::write_bmp24(out_path(name + ".back.bmp"), back);
            platform::write_bmp24(out_path(name + ".old.bmp"), form_->old_screen() ? *form_->old_screen() : blank);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    // Only a reference, so the options must outlive the session; run keeps the parsed command line
    // until it returns.
    const Options& options_;
    // Owned by app_, and kept here to drive and read the clock. It is declared before app_ because
    // members are initialized in this order and app_ takes the pointer from it.
    platform::HeadlessBackend* backend_;
    // Declared before the form, the comfort, the writer and the languages, which all were given a
    // reference to it: members are destroyed in reverse, so it outlives them.
    platform::Application app_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<comfort::Comfort> comfort_;
    std::unique_ptr<writer::Writer> writer_;
    std::unique_ptr<comfort::Languages> languages_;
    // The speakers of the modes, which live as long as the comforts.
    std::vector<platform::RecordingSpeaker*> recorders_;
};

}  // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // Looked for among all arguments before parsing, so help and version work even beside a bad
    // option.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out << kHelp;
            return 0;
        } else if (a == "--version") {
            out << "quorvale-replay " << platform::version() << '\n';
            return 0;
        }
    const platform::Parsed<Options> parsed = parse(args);
    if (const platform::Problem* problem = parsed.error()) {
        err << "quorvale-replay: " << problem->message << "\n" << kUsage;
        return 2;
    }
    const Options& o = parsed.value;
    // Ends here, before an events file is opened or an output folder made.
    if (o.dump_scenario) {
        out << scenario_json(o.data_dir);
        return 0;
    }
    std::ifstream file;
    std::istream* events = &in;
    if (o.events != "-") {
        file.open(o.events, std::ios::binary);
        if (!file) {
            err << o.events << ":0: cannot open the events file\n";
            return 2;
        }
        events = &file;
    }
    // A failure here is not reported; if the folder is missing, the first dump says that it cannot
    // write.
    std::error_code ec;
    std::filesystem::create_directories(o.out_dir, ec);

    Session session(o);
    std::string line;
    // Counts every line, blank lines and comments included, so the number in a message matches the
    // file.
    for (int line_no = 1; std::getline(*events, line); ++line_no) {
        // The file is opened in binary, so Windows line ends leave a carriage return to remove.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string problem = session.play(line);
        // The first problem ends the replay with status 2; files from earlier dumps stay.
        if (!problem.empty()) {
            err << o.events << ":" << line_no << ": " << problem << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace replay

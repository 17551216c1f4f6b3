// The JSON documents of the replay tool: the scenario as read, and the state.
#include <sstream>

#include "comfort/comfort.hpp"
#include "comfort/languages.hpp"
#include "form/form.hpp"
#include "platform/data_folder.hpp"
#include "platform/text/text.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"
#include "tools/lib/replay/json.hpp"
#include "tools/lib/replay/replay.hpp"

namespace replay {
namespace {

// The game's strings are Shift-JIS and JSON is UTF-8, so the bytes are converted first.
// json_string supplies the surrounding quotes, which is why callers write none around this result.
std::string text(platform::SjisView sjis) { return json_string(platform::to_utf8(sjis)); }
// A picture's file name as the scenario spells it: Shift-JIS too.
std::string file_name(const std::string& sjis) { return text(platform::SjisView(sjis)); }
// A stream prints a bool as 1 or 0 by default, while JSON needs the bare words.
const char* boolean(bool b) { return b ? "true" : "false"; }

// Strings are given as the hex of their raw bytes, not converted as text() does, so two scenarios
// can be compared byte for byte. Hex digits need no escaping, so the quotes are written here by
// hand; the coordinates go out as plain numbers.
std::string step_json(const TStep& s) {
    std::ostringstream o;
    o << "{\"BackBMP\": \"" << hex_bytes(s.BackBMP) << "\", \"Chara1BMP\": \"" << hex_bytes(s.Chara1BMP)
      << "\", \"Chara2BMP\": \"" << hex_bytes(s.Chara2BMP) << "\", \"Chara1X\": " << s.Chara1X
      << ", \"Chara2X\": " << s.Chara2X << ", \"Win1BMP\": \"" << hex_bytes(s.Win1BMP) << "\", \"Win2BMP\": \""
      << hex_bytes(s.Win2BMP) << "\", \"Win1X\": " << s.Win1X << ", \"Win2X\": " << s.Win2X
      << ", \"Win1Y\": " << s.Win1Y << ", \"Win2Y\": " << s.Win2Y << ", \"Msg\": \"" << hex_bytes(s.Msg.bytes())
      << "\", \"Flow\": \"" << hex_bytes(s.Flow) << "\"}";
    return o.str();
}

std::string script_json(const TScript& script) {
    std::string out = "[";
    // Steps are counted from 1 up to and including kStepsPerScript; index 0 is not printed.
    for (int i = 1; i <= kStepsPerScript; ++i) {
        // The separator goes before every step but the first, as JSON allows no comma after the
        // last one.
        if (i > 1) out += ",\n      ";
        out += step_json(script[i]);
    }
    return out + "]";
}

}  // namespace

// A scenario that fails to load still gives a whole document: the message goes under "error", and
// the places are printed from whatever the stage holds at that moment.
std::string scenario_json(const std::string& data_dir) {
    // Declared outside the try block so that it outlives a failed load and can still be printed.
    TStage stage;
    int line_no = scenario::kFirstScriptLine;
    // Holds finished JSON, either the bare word null or an already quoted string, so it is written
    // below without quotes.
    std::string error = "null";
    try {
        // The scenario is refused as the game refuses it.
        scenario::load_scenario_file(platform::DataFolder(data_dir), stage, line_no);
    } catch (const std::exception& e) {
        error = json_string(e.what());  // error messages are UTF-8
    }
    std::ostringstream o;
    o << "{\n  \"error\": " << error << ",\n  \"places\": [\n";
    for (int b = 1; b <= kPlacesPerStage; ++b) {
        const TBasho& place = stage.Basho[b];
        o << "    {\"place\": " << b << ",\n     \"Arrive\": " << script_json(place.Arrive)
          << ",\n     \"Look\": " << script_json(place.Look) << ",\n     \"Talk\": " << script_json(place.Talk) << "}"
          << (b < kPlacesPerStage ? ",\n" : "\n");
    }
    o << "  ]\n}\n";
    return o.str();
}

// Builds the document from top to bottom. A null comfort, spoken or languages leaves its keys out
// altogether. Each optional part ends with its own comma, which is valid only because "errors"
// always follows.
std::string state_json(TForm1& form, const platform::Application& app, bool closed, const comfort::Comfort* comfort,
                       const std::vector<std::string>* spoken, const comfort::Languages* languages) {
    const TProgress& p = form.progress;
    const Frame& f = form.frame;
    std::ostringstream o;
    o << "{\n  \"closed\": " << boolean(closed) << ",\n  \"caption\": " << text(form.caption)
      << ",\n  \"StageNo\": " << p.StageNo << ", \"BashoNo\": " << p.BashoNo
      << ", \"PlayState\": " << static_cast<int>(p.PlayState) << ",\n  \"QuizPending\": " << boolean(p.QuizPending)
      << ", \"CmdVisible\": " << boolean(p.CmdVisible) << ", \"FullScreen\": " << boolean(form.FullScreen)
      << ",\n  \"DebugPos\": " << form.DebugPos << ", \"AllClear\": " << boolean(p.Stages[1].AllClear)
      << ",\n  \"places\": [";
    // The places are read from Stages[1]; StageNo is printed above but does not choose among the
    // stages.
    for (int b = 1; b <= kPlacesPerStage; ++b) {
        const TPlaceProgress& place = p.Stages[1].Basho[b];
        o << (b > 1 ? ",\n    " : "\n    ") << "{\"ArriveNo\": " << place.ArriveNo << ", \"LookNo\": " << place.LookNo
          << ", \"TalkNo\": " << place.TalkNo << ", \"TalkDone\": " << boolean(place.TalkDone) << "}";
    }
    // The keys count from 1 and the arrays from 0, so ShowChara2 is Chara[1] and ShowWin2 is
    // Win[1].
    o << "\n  ],\n  \"show\": {\"ShowChara1\": " << boolean(f.Chara[0].Show)
      << ", \"ShowChara2\": " << boolean(f.Chara[1].Show) << ", \"ShowWin1\": " << boolean(f.Win[0].Show)
      << ", \"ShowWin2\": " << boolean(f.Win[1].Show) << "},\n"
      << "  \"LastBackPath\": " << file_name(f.LastBackPath) << ",\n  \"labels\": {";
    // The order matters: the loop makes each key from the position, so entry 0 is written as
    // Label1.
    const platform::Label* labels[] = {&form.Label1, &form.Label2, &form.Label3, &form.Label4,
                                       &form.Label5, &form.Label6, &form.Label7};
    for (int i = 0; i < 7; ++i) o << (i ? ", " : "") << "\"Label" << i + 1 << "\": " << text(labels[i]->caption);
    o << "},\n  \"visible\": {\"Panel2\": " << boolean(form.Panel2.visible)
      << ", \"PanelQuiz\": " << boolean(form.PanelQuiz.visible) << ", \"BtnLook\": " << boolean(form.BtnLook.visible)
      << ", \"BtnTalk\": " << boolean(form.BtnTalk.visible) << ", \"BtnMove\": " << boolean(form.BtnMove.visible)
      << ", \"Basho4\": " << boolean(form.Basho4.visible) << "},\n  \"quiz_panel_size\": [" << form.PanelQuiz.width
      << ", " << form.PanelQuiz.height << "],\n  \"menu_colors\": {";
    const platform::Label* menu[] = {&form.Basho1, &form.Basho2, &form.Basho3, &form.Basho4};
    // The highlight is compared with a position counted from 0: a value of 2 makes Basho3 red, and
    // a value outside 0 to 3 leaves all four black.
    for (int i = 0; i < 4; ++i)
        o << (i ? ", " : "") << "\"Basho" << i + 1 << "\": \"" << (form.port().menu_highlight() == i ? "red" : "black")
          << "\"";
    o << "},\n  \"menu_labels\": [";
    for (int i = 0; i < 4; ++i) o << (i ? ", " : "") << text(menu[i]->caption);
    o << "],\n  \"quiz_caption\": " << text(form.Button1.caption) << ",\n";
    if (comfort) {
        // A null name becomes JSON null. Any other name is quoted without escaping, so it must
        // hold no quote or backslash.
        const char* overlay = comfort->overlay_name();
        o << "  \"overlay\": " << (overlay ? "\"" + std::string(overlay) + "\"" : std::string("null"))
          << ",\n  \"full_screen_kept\": " << boolean(comfort->full_screen_kept()) << ",\n  \"backlog\": [";
        const auto& lines = comfort->backlog().lines();
        for (std::size_t i = 0; i < lines.size(); ++i) o << (i ? ",\n    " : "\n    ") << text(lines[i]);
        // An empty list closes on the same line as []; otherwise the bracket gets a line of its
        // own.
        o << (lines.empty() ? "" : "\n  ") << "],\n";
        o << "  \"slots\": [";
        // Held in a local because the loop takes references into it.
        const auto slots = comfort->filled_slots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const comfort::SlotShown& slot = slots[i];
            const std::string word = comfort::slot_word(slot.slot);
            // Up to kSlots the word is written bare, so it must read as a JSON number; a slot
            // beyond that is quoted as a string.
            o << (i ? ",\n    " : "\n    ")
              << "{\"slot\": " << (slot.slot <= comfort::kSlots ? word : "\"" + word + "\"")
              << ", \"place\": " << slot.save.shown.place << ", \"script\": \"" << game::shown_word(slot.save.shown)
              << "\", \"step\": " << slot.save.shown.step << ", \"message\": " << text(slot.save.message)
              << ", \"time\": " << json_string(slot.save.time) << "}";
        }
        o << (slots.empty() ? "" : "\n  ") << "],\n  \"skip\": " << boolean(comfort->skipping())
          << ", \"auto\": " << boolean(comfort->auto_forward())
          << ", \"panel_hidden\": " << boolean(comfort->panel_hidden())
          << ", \"rollback\": " << comfort->rollback_steps() << ",\n";
    }
    // A null pointer omits the key, while an empty list is written as [], so the two cases stay
    // distinct.
    if (spoken) {
        o << "  \"spoken\": [";
        for (std::size_t i = 0; i < spoken->size(); ++i)
            o << (i ? ",\n    " : "\n    ") << json_string((*spoken)[i]);  // what is said is UTF-8
        o << (spoken->empty() ? "" : "\n  ") << "],\n";
    }
    if (languages) {
        // Tested before it is dereferenced; with no language shown, "lang" is null but
        // "shown_text" is still written.
        const auto& lang = languages->shown();
        o << "  \"lang\": " << (lang ? json_string(*lang) : std::string("null"))
          << ",\n  \"shown_text\": " << json_string(languages->shown_text()) << ",\n";
    }
    o << "  \"errors\": [";
    const auto& errors = app.errors();
    for (std::size_t i = 0; i < errors.size(); ++i)
        o << (i ? ",\n    " : "\n    ") << json_string(errors[i]);  // error messages are UTF-8
    // No comma here: this may be the last key, and "errors_left_out" brings its own leading comma
    // when it is written.
    o << (errors.empty() ? "" : "\n  ") << "]";
    // Only a very long run has more messages than are kept.
    if (app.errors_left_out() > 0) o << ",\n  \"errors_left_out\": " << app.errors_left_out();
    o << "\n}\n";
    return o.str();
}

}  // namespace replay

// Feeds arbitrary bytes to the scenario reader, as the game would read them
// from "scene1.txt". A file that ends too early is a fine outcome (an Error
// naming the file); a crash, a sanitizer report, another exception or a field
// wider than its columns is not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.hpp"
#include "scenario/encoding.hpp"
#include "scenario/loader.hpp"
#include "scenario/model.hpp"
#include "scenario/scenario_file.hpp"

namespace {

constexpr const char* kName = "fuzz/scene1.txt";

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_lines(std::string_view bytes, const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const std::string& line : lines) {
        check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        total += line.size();
    }
    check(total <= bytes.size());
}

// A three-column field can only say -99 to 999, or up to $FF in hexadecimal.
void check_number_fields(const std::string& line) {
    for (int from = 1; from <= 33; from += 2) {
        const std::string field = scenario::cut_columns(line, from, from + 2);
        check(field.size() <= 3);
        check(field.empty() || line.compare(static_cast<std::size_t>(from - 1), field.size(), field) == 0);
        const int v = scenario::read_number(field);
        check(v >= -99 && v <= 999);
    }
}

void check_step(const TStep& s) {
    for (const std::string* name : {&s.Chara1BMP, &s.Chara2BMP, &s.Win1BMP, &s.Win2BMP}) check(name->size() <= 9);
    for (int v : {s.Chara1X, s.Chara2X, s.Win1X, s.Win1Y, s.Win2X, s.Win2Y}) check(v >= -99 && v <= 999);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = scenario::split_lines(bytes);
    check_lines(bytes, lines);
    // The note on a text cut short speaks exactly when a NUL cuts it.
    check(scenario::why_text_ends_early(bytes).empty() == (bytes.find('\0') == std::string_view::npos));

    // The column cutter and the number reader on whatever the lines hold,
    // with column bounds taken from the input (also reversed and negative).
    for (const std::string& line : lines) {
        check_number_fields(line);
        scenario::read_number(line);
    }
    if (size >= 2) {
        const int from = static_cast<std::int8_t>(data[0]);
        const int to = static_cast<std::int8_t>(data[1]);
        const std::string cut = scenario::cut_columns(bytes, from, to);
        check(cut.size() <= static_cast<std::size_t>(to < 0 ? 0 : to));
    }

    // The UTF-8 path: whichever way the bytes are read, the lines it gives
    // hold no line ends, and a file it takes as UTF-8 becomes Shift-JIS bytes
    // that the rest of the reader counts columns in.
    const scenario::ScenarioLines text = scenario::scenario_lines(bytes);
    for (const std::string& line : text.lines)
        check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    if (text.encoding == scenario::TextEncoding::ShiftJis) check(text.lines == lines);

    // One stage for every run, emptied after each: a fresh one per run
    // spends most of the time in the kernel's page faults.
    static TStage* const stage = new TStage();
    int line_no = 5;
    try {
        scenario::read_scripts(lines, *stage, line_no, kName);
        // The last script is followed by no separator: a full read never
        // goes past the last line.
        check(line_no >= 5 && static_cast<std::size_t>(line_no) <= lines.size());
    } catch (const platform::Error& e) {
        check(std::string_view(e.what()).rfind(std::string(kName) + ": ", 0) == 0);
        check(static_cast<std::size_t>(line_no) >= lines.size());
    }
    for (const TBasho& place : stage->Basho)
        for (const TScript* script : {&place.Arrive, &place.Look, &place.Talk})
            for (const TStep& step : *script) check_step(step);
    for (TBasho& place : stage->Basho)
        for (TScript* script : {&place.Arrive, &place.Look, &place.Talk})
            for (TStep& step : *script) step = TStep{};
    return 0;
}

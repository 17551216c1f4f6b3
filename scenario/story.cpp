/*
 * Reads the optional story.ini into a Story: the texts, picture descriptions and id it sets, with
 * a list of problems for the writer. read_story checks and loads the file, then hands its bytes to
 * parse_story, which checks the encoding, has read_entries split the text into entries and sorts
 * each into its place by section and key. Trouble with the file or its syntax is recorded as a
 * problem, not thrown, and leaves the texts unset. Trouble with a single key is noted and reading
 * goes on.
 */
#include "scenario/story.hpp"

#include "scenario/ini_reader.hpp"
#if !defined(QUORVALE_NO_INIH)
#include <ini.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "platform/data_folder.hpp"
#include "platform/file_lookup.hpp"
#include "platform/text/text.hpp"
#include "scenario/encoding.hpp"

namespace scenario {

namespace {

// Far more than any story needs; a larger file is not a story file.
constexpr std::uintmax_t kMostBytes = 64 * 1024;

struct Entry {
    std::string section;
    std::string name;
    std::string value;
};

// The entries of an INI text, in order, and the first line that is none
// (0: none). Where the INI library is not built (the browser), our own
// reader reads by its rules (scenario/ini_reader.hpp).
int read_entries(const std::string& text, std::vector<Entry>& entries) {
#if defined(QUORVALE_NO_INIH)
    return read_ini(text, [&](const std::string& section, const std::string& name, const std::string& value) {
        entries.push_back({section, name, value});
    });
#else
    // Returns 0 on success or the number of the first bad line. The handler's 1 tells inih that
    // the entry was accepted; a 0 would make it report that line as an error.
    return ini_parse_string(
        text.c_str(),
        [](void* user, const char* section, const char* name, const char* value) {
            static_cast<std::vector<Entry>*>(user)->push_back({section, name, value});
            return 1;
        },
        &entries);
#endif
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// inih as Debian builds it does not tell the line of a key; the writer
// wants it, so it is found again in the text.
// `nth` counts from 0 among the lines that give the same key.
int line_of_key(std::string_view text, const std::string& section, const std::string& name, int nth) {
    std::string current;
    int line = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        ++line;
        while (!l.empty() && is_blank(l.front())) l.remove_prefix(1);
        if (!l.empty() && l.front() == '[') {
            const std::size_t close = l.find(']');
            // A header without its "]" gives an empty section name.
            current = std::string(l.substr(1, close == std::string_view::npos ? 0 : close - 1));
        } else if (current == section && l.starts_with(name)) {
            std::string_view rest = l.substr(name.size());
            while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
            // The separator must follow the name, so looking for "title" passes over "title2 = x",
            // where "2 = x" is left. `nth` is tested last and so drops only on lines that do give
            // the key.
            if (!rest.empty() && (rest.front() == '=' || rest.front() == ':') && nth-- == 0) return line;
        }
        // For the last line `end` is text.size(), so this steps past it and ends the loop.
        start = end + 1;
    }
    return 0;
}

// Points into `texts`, so the result lasts no longer than that object; null means the key is
// unknown.
std::optional<platform::Sjis>* slot_of(StoryTexts& texts, const std::string& name) {
    if (name == "title") return &texts.title;
    if (name == "quiz") return &texts.quiz;
    // "place3" has six characters and gives index '3' - '1' = 2; "place0", "place5" and "place10"
    // fail and are unknown keys.
    if (name.size() == 6 && name.starts_with("place") && name[5] >= '1' && name[5] <= '4')
        return &texts.places[static_cast<std::size_t>(name[5] - '1')];
    return nullptr;
}

}  // namespace

// "img/LAB.BMP" and "lab.bmp" both give "lab.bmp". Bytes outside A to Z stay as they are, so the
// letters of a UTF-8 name are not damaged.
std::string picture_key(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool is_story_id(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

std::string fresh_story_id() {
    std::random_device random;
    static const char* const kHex = "0123456789abcdef";
    std::string id = "story-";
    // With the prefix this makes 6 + 16 = 22 characters, all of which is_story_id accepts.
    for (int i = 0; i < 16; ++i) id += kHex[random() % 16];
    return id;
}

Story parse_story(std::string_view text) {
    Story story;
    story.value.found = true;
    // Cut at the first NUL, or taken whole when there is none, since find then gives npos.
    const std::string bytes(text.substr(0, text.find('\0')));
    // Text of plain ASCII bytes passes whatever encoding is detected, as it needs no conversion to
    // be read as UTF-8.
    if (detect_encoding(bytes) == TextEncoding::ShiftJis &&
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        story.problems.push_back(
            {0, true, "the file is not UTF-8; save it as UTF-8 (the texts of the original are kept)"});
        return story;
    }
    std::vector<Entry> entries;
    const int bad_line = read_entries(bytes, entries);
    // Entries read before the bad line are dropped with the vector: the story is filled only in
    // the loop below, which this return skips.
    if (bad_line != 0) {
        // The library counts a long line as several; the writer counts lines.
        story.problems.push_back({file_line_of(bytes, bad_line), true,
                                  "this line is neither a [section], a key = value, nor a comment; the texts of the "
                                  "original are kept until it is mended"});
        return story;
    }
    std::map<std::string, int> seen;
    for (const Entry& e : entries) {
        // The count before the increment is passed as `nth`: 0 for the first "title", 1 for the
        // second, so each entry finds its own line. Afterwards the count includes this entry,
        // which is why the tests below ask for more than 1. The "\n" in the key cannot occur in a
        // section or a name, so two different pairs never share a count.
        const int line = line_of_key(bytes, e.section, e.name, seen[e.section + "\n" + e.name]++);
        if (e.section == "pictures") {
            if (seen["pictures\n" + e.name] > 1)
                story.problems.push_back(
                    {line, false, "\"" + e.name + "\" is given more than once; the last one counts"});
            story.value.pictures[picture_key(e.name)] = e.value;
            continue;
        }
        if (e.section != "story") {
            story.problems.push_back({line, false,
                                      "\"" + e.name + "\" is in the section [" + e.section +
                                          "], which the game does not read; the story's texts go under [story], the "
                                          "descriptions of pictures under [pictures]"});
            continue;
        }
        if (e.name == "id") {
            // A refused id leaves story.value.id as it was: empty, or the one an earlier line set.
            if (!is_story_id(e.value)) {
                story.problems.push_back({line, true,
                                          "the id \"" + e.value +
                                              "\" is not one the game takes: 1 to 64 letters, digits, '-', '_' or "
                                              "'.' of ASCII; the saves follow scene1.txt until it is mended"});
                continue;
            }
            if (seen["story\nid"] > 1)
                story.problems.push_back({line, false, "\"id\" is given more than once; the last one counts"});
            story.value.id = e.value;
            continue;
        }
        std::optional<platform::Sjis>* slot = slot_of(story.value.texts, e.name);
        if (!slot) {
            story.problems.push_back({line, false,
                                      "the game knows no key \"" + e.name +
                                          "\"; the keys of [story] are title, place1 to place4, quiz and id"});
            continue;
        }
        if (seen["story\n" + e.name] > 1)
            story.problems.push_back({line, false, "\"" + e.name + "\" is given more than once; the last one counts"});
        // Only the first converted line is kept, and only the first problem reported. The slot is
        // filled even when nothing was converted, which differs from a key left out, whose slot
        // stays unset.
        const ScenarioLines converted = scenario_lines(e.value);
        if (!converted.problems.empty()) {
            story.problems.push_back({line, true, "\"" + e.name + "\": " + converted.problems.front().message});
        }
        *slot = platform::Sjis(converted.lines.empty() ? std::string() : converted.lines.front());
    }
    std::stable_sort(story.problems.begin(), story.problems.end(),
                     [](const platform::Problem& a, const platform::Problem& b) { return a.line < b.line; });
    return story;
}

Story read_story(const platform::DataFolder& folder) {
    const std::string name(kStoryFileName);
    const platform::DataSource::Look look = folder.look(name);
    Story story;
    // `found` stays false and there are no problems, which tells a missing file from one that
    // could not be read.
    if (!look.exists) return story;
    story.value.found = true;
    // `found` is already true here, so a caller sees a file that is there but gave a problem and
    // no texts.
    const auto fail = [&](std::string why) {
        story.problems.push_back({0, true, "cannot be read: " + why + "; the texts of the original are kept"});
        return story;
    };
    if (!look.regular) return fail("it is not a file");
    // Checked before opening, so an oversized file is refused without a byte being read.
    if (look.size > kMostBytes) return fail("it is larger than 64 KB, far more than a story file holds");
    const std::string outside = folder.why_outside(name);
    if (!outside.empty()) return fail(outside);
    std::string bytes;
    try {
        // Opened as every data file is: a regular file only, without blocking,
        // read no further than its size.
        const std::unique_ptr<platform::DataFile> file = folder.open_if_there(name, name, "story file");
        // The file may have gone between the look above and this opening.
        if (!file) return fail(name + ": the file does not exist");
        // The size is asked again of the opened file and capped at kMostBytes, since it may have
        // changed since the look.
        bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), kMostBytes)));
        std::size_t got = 0;
        // A read may give fewer bytes than asked, so it is repeated until the buffer is full or a
        // read gives 0.
        while (got < bytes.size()) {
            const std::size_t n = file->read(bytes.data() + got, bytes.size() - got);
            if (n == 0) break;
            got += n;
        }
        // Drops the unfilled tail when the file ended early; its zero bytes would otherwise stand
        // after the text.
        bytes.resize(got);
    } catch (const platform::Error& e) {
        return fail(e.what());
    }
    return parse_story(bytes);
}

}  // namespace scenario

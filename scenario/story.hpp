#pragma once
// "story.ini": the texts the original built into the program, which a
// writer may set for a story of their own. An optional UTF-8 INI file in the
// data folder:
//
//     [story]
//     title = 霧ヶ丘の夜        ; the window's caption, kept as it is
//     place1 = 実験室           ; place1 .. place4: the place menu's labels
//     quiz = クイズはまだで～す  ; the text of the quiz panel's button
//     id = kiri-no-yoru-3f9a    ; the story's own name, kept across its updates
//
//     [pictures]
//     lab.bmp = 実験室。机に古い地図  ; said when the picture first shows
//
// A key left out keeps the original's text, so a folder without the file
// plays as it always did.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.hpp"
#include "platform/problems.hpp"
#include "platform/sjis_text.hpp"

namespace scenario {

inline constexpr const char* kStoryFileName = "story.ini";

// Every text as the game shows it, in Shift-JIS.
struct StoryTexts {
    std::optional<platform::Sjis> title;
    std::array<std::optional<platform::Sjis>, 4> places;
    std::optional<platform::Sjis> quiz;
};

// The key under which a picture's description is kept: its file name alone,
// in lower case, as the data folder finds a file whatever its case.
std::string picture_key(std::string_view name);

// What story.ini holds; read as platform::Parsed, with a problem for each
// line the writer got wrong (errors and warnings, in line order).
struct StoryContents {
    bool found = false;
    StoryTexts texts;
    // [pictures]: a description (UTF-8) by picture_key of its picture.
    std::map<std::string, std::string> pictures;
    // The story's name for its players' saves: an update that keeps it keeps
    // their saves. Empty: none (saves follow scene1.txt's bytes).
    std::string id;
};

// Whether a text may be a story's id: 1 to 64 of the letters, digits, '-',
// '_' and '.' of ASCII.
bool is_story_id(std::string_view id);
// A fresh id, for a new story: "story-" and 16 random hex digits.
std::string fresh_story_id();
using Story = platform::Parsed<StoryContents>;

// The texts of the file's text. A file that does not parse keeps every
// default: a half-read file would mix the writer's texts with the original's.
Story parse_story(std::string_view text);

// Reads story.ini in the data folder (`data_dir` ends in a separator); no
// file there is no error.
Story read_story(const platform::DataFolder& folder);

}  // namespace scenario

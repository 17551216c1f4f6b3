#pragma once
// A story's translation into another language: `lang/TAG.txt` beside the
// scenario (TAG a language tag such as "en" or "pt-BR"), UTF-8, made to be
// edited by hand. The scenario itself never changes; a step the file does not
// translate shows its own line.
//
//     [story]
//     title = The Long Night at Kirigaoka
//     place1 = Laboratory
//
//     @ 1:arrive:1 5d41402a
//     # 午前三時。霧ヶ丘観測所の実験室には、まだ明かりがついていた。
//     = Three in the morning, and the lab's lights were still on.
//
// An entry names its step (place, script, step) and a short hash of the line
// it translated, so that a changed original is noticed; `# ` gives that line
// for the translator to read, `#~ ` the line before it changed, `= ` the
// translated line (left empty: not translated yet). "fuzzy" after the hash
// marks an entry whose original changed since it was written.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.hpp"
#include "platform/problems.hpp"
#include "platform/sjis_text.hpp"
#include "scenario/model.hpp"
#include "scenario/step_place.hpp"

namespace scenario {

inline constexpr const char* kLanguageFolder = "lang/";
// Far beyond the lines of a story; a larger file is no translation.
inline constexpr std::size_t kMostTranslationBytes = 1024 * 1024;
inline constexpr std::size_t kMostTranslationLine = 4096;

// Where a step lies: places 1 to 3 have arrive, look and talk; places 5 and
// 6 are the stage's events ("event").
// An entry is keyed by where its step lies, in the words a save uses.
std::string key_text(const StepPlace& key);  // "1:arrive:1", "5:event:2"

// The short hash of an original line (its Shift-JIS bytes): 8 hex digits.
std::string line_hash(platform::SjisView line);

// Whether `tag` is a language tag the game takes: a 2- or 3-letter language,
// then subtags of 1 to 8 letters or digits after '-'.
bool valid_language_tag(std::string_view tag);

struct TranslationEntry {
    StepPlace key;
    std::string hash;
    bool fuzzy = false;
    std::vector<std::string> notes;  // the translator's own comment lines before it, as written
    std::string original;            // `# `: the line as the file recorded it (UTF-8)
    std::string previous;            // `#~ `: the line before it changed
    std::string text;                // `= `: the translation; empty: none yet
    int line = 0;                    // of its `@` line
    int text_line = 0;               // of its `=` line (0: none)
};

// story.ini's texts in the language (UTF-8); empty: the story's own.
struct TranslatedTexts {
    std::string title;
    std::array<std::string, 4> places;
    std::string quiz;
    std::map<std::string, int> lines;  // the line of each key given
};

struct TranslationContents {
    TranslatedTexts story;
    std::vector<TranslationEntry> entries;  // in file order
    std::vector<std::string> header;        // comment lines before the first section

    const TranslationEntry* find(const StepPlace& key) const;
};
using Translation = platform::Parsed<TranslationContents>;

// Reads a translation's text. Every problem has its line and column; a line
// the reader cannot take is left out and the rest is read.
Translation parse_translation(std::string_view text);

// The file's text again (what parse_translation reads back the same).
std::string format_translation(const TranslationContents& t);

// The steps of a stage that have a line to translate, in file order, with
// their original.
struct StoryLine {
    StepPlace key;
    platform::Sjis original;
};
std::vector<StoryLine> story_lines(const TStage& stage);
const TStep* step_at(const TStage& stage, const StepPlace& key);

// The translation brought up to date with the story: entries for new steps
// (untranslated), entries whose original changed marked fuzzy with the line
// before kept, every translated text kept (an orphan's at the end).
TranslationContents updated_translation(const TranslationContents& old, const std::vector<StoryLine>& lines);

// The languages the story has translations for (tags of lang/*.txt), sorted.
std::vector<std::string> story_languages(const platform::DataFolder& folder);
// "lang/TAG.txt".
std::string translation_file(const std::string& tag);
// Reads lang/TAG.txt; none when there is no such file. Throws platform::Error
// when it cannot be read.
std::optional<Translation> read_translation(const platform::DataFolder& folder, const std::string& tag);

}  // namespace scenario

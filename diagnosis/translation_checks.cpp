/*
 * Holds each language's translation file against the story's current lines and collects the
 * findings of all languages in one report. The story is read once and indexed by step; then each
 * language is read and checked on its own, so one that fails to load does not stop the others. Two
 * passes do the matching: from the story to the entries for what is untranslated, then from the
 * entries back to the story for orphans, stale lines and texts that do not fit. LanguageCheck ties
 * each finding to the language's file.
 */
#include "diagnosis/translation_checks.hpp"

#include <cstdio>
#include <map>

#include "diagnosis/scan.hpp"
#include "platform/data_folder.hpp"
#include "platform/text/text.hpp"
#include "platform/text/utf8.hpp"
#include "render/layout.hpp"
#include "render/translated_line.hpp"
#include "scenario/translation.hpp"

namespace check {

namespace {

// Pads to at least four hex digits and lets longer values grow: é gives U+00E9, an emoji such as
// U+1F600 five digits. The character itself follows in quotes.
std::string code_point_name(char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    std::string shown;
    platform::append_utf8(shown, c);
    return std::string(hex) + " \"" + shown + "\"";
}

// The byte column of the first occurrence of `c` in the line's text, which
// starts at column `first`.
int column_of(const std::string& text, char32_t c, int first) {
    // Columns count bytes, not characters. In "aあb" with the text starting at column 3, b lies at
    // byte 4 and so at column 7, because あ takes three bytes. A length of 0 means nothing could be
    // decoded there; stepping one byte on keeps the loop from standing still.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t got = platform::decode_utf8(std::string_view(text).substr(i), length);
        if (length == 0) {
            ++i;
            continue;
        }
        if (got == c) return first + static_cast<int>(i);
        i += length;
    }
    // Not found: point at the start of the text rather than at no column.
    return first;
}

// Adds the findings of one language's file to the shared report. It keeps a reference to that
// report, which therefore has to outlive it.
class LanguageCheck {
public:
    LanguageCheck(const std::string& file, Report& report) : file_(file), report_(report) {}

    void add(int line, int column, Severity severity, std::string message) {
        Diagnostic d;
        d.file = file_;
        d.line = line;
        d.column = column;
        d.severity = severity;
        d.message = std::move(message);
        report_.items.push_back(std::move(d));
    }

    // A translated line: the panel's width and the fonts.
    void text(const scenario::TranslationEntry& e) {
        // "= " comes before the text.
        const int first = 3;
        const render::TranslatedLayout laid_out = render::layout_translated(e.text);
        if (laid_out.needed > render::kTranslatedLines)
            add(e.text_line, first, Severity::Warning,
                "step " + scenario::key_text(e.key) + " needs " + std::to_string(laid_out.needed) +
                    " lines once wrapped; the message panel holds " + std::to_string(render::kTranslatedLines) +
                    ": the rest is not shown");
        // Each missing character is reported at its first occurrence in the text, even if it
        // occurs again later.
        for (char32_t c : platform::characters_missing(e.text, render::layout::message_font()))
            add(e.text_line, column_of(e.text, c, first), Severity::Error,
                "the message font has no character " + code_point_name(c));
    }

    // story.ini's texts go on labels and the caption, which draw Shift-JIS.
    void story_text(const std::string& key, const std::string& value, int line) {
        if (value.empty()) return;
        // A text that comes back unchanged from Shift-JIS has only characters the labels can draw;
        // any difference means one was lost or replaced.
        const std::string back = platform::to_utf8(platform::to_sjis(value));
        if (back == value) return;
        // Finds the first byte that differs, then steps back over UTF-8 continuation bytes to the
        // start of its character. If a three-byte character and its replacement share their first
        // two bytes, they differ at the third, and decoding from there would fail.
        std::size_t i = 0;
        std::size_t length = 0;
        while (i < value.size() && i < back.size() && value[i] == back[i]) ++i;
        while (i > 0 && (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) --i;
        const char32_t c = platform::decode_utf8(std::string_view(value).substr(i), length);
        // For "title" this is 5 + 3 = 8, so a bad first character (i = 0) is reported at column 9,
        // counted from 1.
        const std::size_t eq = key.size() + 3;  // "key = "
        add(line, static_cast<int>(eq + i) + 1, Severity::Error,
            "\"" + key + "\" has a character the labels and the title cannot show: " + code_point_name(c));
    }

private:
    std::string file_;
    Report& report_;
};

}  // namespace

Report check_translations(const std::string& data_dir, bool verbose) {
    Report report;
    const detail::ScenarioRead read = detail::read_scenario(data_dir);
    const platform::DataFolder folder(detail::with_separator(data_dir));
    const std::vector<scenario::StoryLine> lines = scenario::story_lines(read.stage);
    // The pointers lead into `lines`, which must stay unchanged as long as the map is used.
    std::map<scenario::StepPlace, const scenario::StoryLine*> by_key;
    for (const scenario::StoryLine& l : lines) by_key[l.key] = &l;
    for (const std::string& tag : scenario::story_languages(folder)) {
        const std::string file = scenario::translation_file(tag);
        LanguageCheck language(file, report);
        // Declared outside the try so that the translation is still there for the checks after it.
        std::optional<scenario::Translation> t;
        try {
            t = scenario::read_translation(folder, tag);
        } catch (const std::exception& e) {
            // A file that cannot be read becomes one finding of its own, and the next language is
            // still checked.
            language.add(0, 0, Severity::Error, e.what());
            continue;
        }
        if (!t) continue;
        for (const platform::Problem& p : t->problems)
            language.add(p.line, p.column, p.error ? Severity::Error : Severity::Warning, p.message);
        const scenario::TranslationContents& c = t->value;
        for (std::size_t i = 0; i < c.story.places.size(); ++i) {
            const std::string key = "place" + std::to_string(i + 1);
            const auto at = c.story.lines.find(key);
            language.story_text(key, c.story.places[i], at == c.story.lines.end() ? 0 : at->second);
        }
        for (const char* key : {"title", "quiz"}) {
            const std::string& value = std::string(key) == "title" ? c.story.title : c.story.quiz;
            const auto at = c.story.lines.find(key);
            language.story_text(key, value, at == c.story.lines.end() ? 0 : at->second);
        }
        // Filled in step: the same index gives a message and its line. They are held back because
        // only the end of the loop decides between listing them and counting them.
        std::vector<std::string> untranslated;
        std::vector<int> untranslated_lines;
        for (const scenario::StoryLine& l : lines) {
            const scenario::TranslationEntry* e = c.find(l.key);
            // An entry with an empty text counts as untranslated, just like a missing one, but its
            // line is known and can be pointed at.
            if (e && !e->text.empty()) continue;
            untranslated.push_back("step " + scenario::key_text(l.key) + " is not translated: \"" +
                                   platform::to_utf8(l.original) + "\"");
            untranslated_lines.push_back(e ? e->line : 0);
        }
        for (const scenario::TranslationEntry& e : c.entries) {
            const auto it = by_key.find(e.key);
            if (it == by_key.end()) {
                language.add(e.line, 3, Severity::Warning,
                             "step " + scenario::key_text(e.key) +
                                 " is not in the story: its translation is shown nowhere (an orphan)");
                continue;
            }
            // Already counted as untranslated in the pass above.
            if (e.text.empty()) continue;
            const std::string now = platform::to_utf8(it->second->original);
            // Stale if the hash stored with the entry no longer matches the story's line, or if
            // the entry is marked fuzzy even though the hash matches. The hash is taken of the
            // line as the story holds it; the UTF-8 copy serves only the message.
            if (e.hash != scenario::line_hash(it->second->original) || e.fuzzy) {
                // A fuzzy entry may carry the earlier original in `previous`; when that is empty,
                // or the entry is not fuzzy, the original stored in the entry is quoted.
                const std::string was = e.fuzzy && !e.previous.empty() ? e.previous : e.original;
                language.add(e.line, 1, Severity::Warning,
                             "step " + scenario::key_text(e.key) +
                                 ": the original line changed since it was translated (stale): was \"" + was +
                                 "\", now \"" + now + "\"");
            }
            // Stale entries get here too, so their length and characters are still checked.
            language.text(e);
        }
        if (verbose) {
            for (std::size_t i = 0; i < untranslated.size(); ++i)
                language.add(untranslated_lines[i], 0, Severity::Warning, untranslated[i]);
        } else if (!untranslated.empty() && t->ok()) {
            // A file that does not read is not counted: its entries are not all there.
            language.add(0, 0, Severity::Warning,
                         std::to_string(untranslated.size()) + " of " + std::to_string(lines.size()) +
                             " steps are not translated (--verbose lists them)");
        }
    }
    return report;
}

}  // namespace check

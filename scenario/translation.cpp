/*
 * Reads a story's translation text, writes it out again, and brings it up to date when the story
 * changes. parse_translation cuts the text into lines and feeds them in order to one Reader, which
 * fills the Translation it was given and records a problem for a line it cannot take.
 * updated_translation joins older contents with what story_lines found in the stage: entries meet
 * by their StepPlace, and line_hash tells whether the original is still the line that was
 * translated. format_translation has to write its lines in the order the Reader expects, so the
 * two must change together.
 */
#include "scenario/translation.hpp"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/error.hpp"
#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"
#include "scenario/loader.hpp"

namespace scenario {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Lower case only, as line_hash prints it: hashes are compared as strings, so an upper-case digit
// would make an unchanged line look changed.
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The 1-based column of the first byte that is not well-formed UTF-8, or 0.
int bad_utf8_column(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // A length of 0 marks malformed bytes. It must end the loop, since adding 0 to i would
        // never move on.
        const std::size_t n = platform::utf8_sequence_length(line.substr(i));
        if (n == 0) return static_cast<int>(i) + 1;
        i += n;
    }
    return 0;
}

// Checks the ranges that step_at relies on before it indexes the stage; read_key alone lets a step
// of 0 or 34 through.
bool valid_key(const StepPlace& k) {
    if (k.step < 1 || k.step > kStepsPerScript) return false;
    if (is_event(k)) return k.place == kAllClearPlace || k.place == kAfterQuizPlace;
    return k.place >= 1 && k.place <= kCommandPlaces;
}

// "P:WORD:N": the key, or none.
std::optional<StepPlace> read_key(std::string_view text) {
    const std::size_t a = text.find(':');
    // A missing first colon carries npos over to b, so the one test below covers both. In
    // "1:arrive:1" a is 1 and b is 8; a third colon would fall into the step part, which number
    // refuses.
    const std::size_t b = a == std::string_view::npos ? a : text.find(':', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    // Gives -1 for anything but one or two digits. The length limit also keeps v from overflowing;
    // "07" reads as 7.
    auto number = [](std::string_view s) -> int {
        if (s.empty() || s.size() > 2) return -1;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    StepPlace k;
    k.place = number(text.substr(0, a));
    k.step = number(text.substr(b + 1));
    const std::string_view word = text.substr(a + 1, b - a - 1);
    const std::optional<Script> script = script_from_shown_word(word);
    if (!script || k.place < 0 || k.step < 0) return std::nullopt;
    // Set before shown_word is asked, because the word it gives depends on the whole key.
    k.script = *script;
    // An event's steps are called its event, a place's first script its arrival.
    if (word != shown_word(k)) return std::nullopt;
    return k;
}

// Gives the field that a [story] name fills, or null for an unknown name. The length test comes
// before name[5] is read; "place3" gives index 2.
std::string* story_slot(TranslatedTexts& t, std::string_view name) {
    if (name == "title") return &t.title;
    if (name == "quiz") return &t.quiz;
    if (name.size() == 6 && name.starts_with("place") && name[5] >= '1' && name[5] <= '4')
        return &t.places[static_cast<std::size_t>(name[5] - '1')];
    return nullptr;
}

// Takes the lines one by one and keeps between them what they belong to. A story section and an
// entry are never open together: a head closes the section, and [story] closes the entry. The
// Translation is held by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(Translation& out) : out_(out) {}

    // The order of the tests decides what a line is: sections and heads come first whatever is
    // open, then the lines of a broken entry are dropped, and only then do comments and texts go
    // to what is open. A blank line ends a broken entry but leaves a good one open.
    void line(int no, std::string_view l) {
        no_ = no;
        if (const int column = bad_utf8_column(l)) return problem(column, "the line is not UTF-8 here");
        const std::string_view t = trim(l);
        if (t.empty()) {
            in_broken_ = false;
            return;
        }
        // Counted in the untrimmed line, since t has lost its leading blanks. t is not empty here,
        // so a byte is always found.
        const int column = static_cast<int>(l.find_first_not_of(" \t")) + 1;
        if (t.front() == '[') return section(t, column);
        if (t.front() == '@') {
            // A head that does not read is told once: the lines of its entry
            // are left out with it.
            in_broken_ = true;
            entry_head(l, column);
            // entry_head sets in_entry_ as its last act, so the flag tells whether the head was
            // taken.
            in_broken_ = !in_entry_;
            return;
        }
        // Only comment and text lines are dropped quietly; a line of another kind still gets its
        // own problem.
        if (in_broken_ && (t.front() == '#' || t.front() == '=')) return;
        if (t.front() == '#') return comment(t);
        if (t.front() == '=' && in_entry_) return entry_text(t, column);
        if (in_story_) return story_key(t, column);
        if (t.front() == '=') return problem(column, "a translated line without its \"@ place:script:step hash\" line");
        problem(column, "the file has no such line: an entry starts with \"@ place:script:step hash\"");
    }

    // Comment lines waiting for the entry that follows them. entry_head moves them into it, and
    // parse_translation puts those left at the end into the header.
    std::vector<std::string> pending_notes;

private:
    void problem(int column, std::string message) { out_.problems.push_back({no_, true, std::move(message), column}); }

    void section(std::string_view t, int column) {
        in_entry_ = false;
        in_broken_ = false;
        if (t != "[story]") return problem(column, "unknown section " + std::string(t) + ": the only one is [story]");
        in_story_ = true;
    }

    void entry_head(std::string_view l, int column) {
        // Closed before anything is checked, so that after a refused head no text line can land in
        // the entry before it.
        in_entry_ = false;
        in_story_ = false;
        // The column counts from 1 and the index from 0, so the column of '@' is already the index
        // of the byte after it.
        std::size_t i = static_cast<std::size_t>(column);  // past '@'
        while (i < l.size() && is_blank(l[i])) ++i;
        // With no blank after the key the search gives npos, which min turns into the end of the
        // line.
        const std::size_t key_end = std::min(l.find_first_of(" \t", i), l.size());
        const std::optional<StepPlace> key = read_key(l.substr(i, key_end - i));
        if (!key)
            return problem(static_cast<int>(i) + 1, "expected a step as place:script:step (script: arrive, look, "
                                                    "talk or event), found \"" +
                                                        std::string(l.substr(i, key_end - i)) + "\"");
        // The key reads well but names no step: "1:arrive:34" passes read_key and stops here.
        if (!valid_key(*key))
            return problem(static_cast<int>(i) + 1,
                           "the story has no step " + key_text(*key) +
                               ": places 1-3 have arrive, look and talk, 5 and 6 event; steps are 1-33");
        std::size_t h = key_end;
        while (h < l.size() && is_blank(l[h])) ++h;
        const std::size_t hash_end = std::min(l.find_first_of(" \t", h), l.size());
        const std::string_view hash = l.substr(h, hash_end - h);
        if (hash.size() != 8 || !std::all_of(hash.begin(), hash.end(), is_hex))
            return problem(static_cast<int>(h) + 1,
                           "expected the original line's hash, 8 digits 0-9 a-f, after " + key_text(*key));
        // The whole rest of the line is the mark, so "fuzzy" followed by another word is refused
        // too.
        const std::string_view flag = trim(l.substr(hash_end));
        if (!flag.empty() && flag != "fuzzy")
            return problem(static_cast<int>(hash_end) + 2,
                           "unknown mark \"" + std::string(flag) + "\": the only one is \"fuzzy\"");
        // The first entry of a step stays. The second is refused like any bad head, and its lines
        // are left out with it.
        for (const TranslationEntry& e : out_.value.entries)
            if (e.key == *key)
                return problem(static_cast<int>(i) + 1, "step " + key_text(*key) + " is given twice (first at line " +
                                                            std::to_string(e.line) + ")");
        TranslationEntry e;
        e.key = *key;
        e.hash = std::string(hash);
        e.fuzzy = !flag.empty();
        e.line = no_;
        e.notes = std::move(pending_notes);
        // A vector that was moved from is not promised to be empty, so it is cleared before new
        // notes are gathered. Notes before a refused head have not been moved and wait for the
        // next head that is taken.
        pending_notes.clear();
        out_.value.entries.push_back(std::move(e));
        in_entry_ = true;
    }

    // Finds the place of a comment line by what came before it. Between a head and its "=" line,
    // "#~" gives the previous line and the first plain "#" the original. Other comments go to the
    // header while only comments and blanks have been read, and after that to the notes of the
    // next entry.
    void comment(std::string_view t) {
        TranslationEntry* e = in_entry_ ? &out_.value.entries.back() : nullptr;
        if (e && e->text_line == 0 && t.starts_with("#~")) {
            e->previous = std::string(trim(t.substr(2)));
            return;
        }
        // Once either of the two is filled, a further plain "#" no longer belongs to the original
        // and becomes a note.
        if (e && e->text_line == 0 && e->original.empty() && e->previous.empty()) {
            e->original = std::string(trim(t.substr(1)));
            return;
        }
        if (!seen_content_ && !in_story_) {
            out_.value.header.emplace_back(t);
            return;
        }
        pending_notes.emplace_back(t);
    }

    void entry_text(std::string_view t, int column) {
        // line calls this only while in_entry_ is set, so there is a last entry and it is the open
        // one.
        TranslationEntry& e = out_.value.entries.back();
        // Tests the line number and not the text, because an empty "=" line also counts as given.
        if (e.text_line != 0)
            return problem(column, "step " + key_text(e.key) + " has a translated line already, at line " +
                                       std::to_string(e.text_line));
        std::string_view text = t.substr(1);
        // Takes off just the one space that format_translation puts there; "=  a" keeps a leading
        // space. Blanks at the end were trimmed by line.
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        e.text = std::string(text);
        e.text_line = no_;
    }

    void story_key(std::string_view t, int column) {
        // Splits at the first '=', so a text may hold more of them: "title = a = b" gives "a = b".
        const std::size_t eq = t.find('=');
        if (eq == std::string_view::npos) return problem(column, "expected \"name = text\" in [story]");
        const std::string name(trim(t.substr(0, eq)));
        std::string* slot = story_slot(out_.value.story, name);
        if (!slot) return problem(column, "[story] has no key \"" + name + "\": title, place1 to place4 and quiz");
        if (out_.value.story.lines.count(name))
            return problem(column, "\"" + name + "\" is given twice (first at line " +
                                       std::to_string(out_.value.story.lines[name]) + ")");
        *slot = std::string(trim(t.substr(eq + 1)));
        // Noted even for an empty text, so that a second line with the same name is still found.
        out_.value.story.lines[name] = no_;
    }

public:
    void seen() { seen_content_ = true; }
    bool in_story() const { return in_story_; }

private:
    Translation& out_;
    // The line being read, set by line before anything else, because problems and entries take
    // their line number from it.
    int no_ = 0;
    bool in_story_ = false;
    bool in_entry_ = false;
    // Set after a head that was refused, until a blank line, a section or a good head.
    bool in_broken_ = false;
    bool seen_content_ = false;
};

}  // namespace

std::string key_text(const StepPlace& key) {
    return std::to_string(key.place) + ":" + shown_word(key) + ":" + std::to_string(key.step);
}

std::string line_hash(platform::SjisView line) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : line.bytes()) {
        // char may be signed: without the cast a byte such as 0x83 would widen to 0xffffff83 and
        // change the upper bits of the hash as well.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Eight digits and the closing zero. %08x pads with zeros, since entry_head takes no hash of
    // another length.
    char out[9];
    std::snprintf(out, sizeof out, "%08x", h);
    return out;
}

bool valid_language_tag(std::string_view tag) {
    std::size_t i = 0;
    // Walks to the next '-' or the end and gives the length, or 0 for a character that is not
    // allowed. An empty part gives 0 too, so "en-" fails.
    auto run = [&](bool letters_only) {
        const std::size_t start = i;
        while (i < tag.size() && tag[i] != '-') {
            const char c = tag[i];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const bool digit = c >= '0' && c <= '9';
            if (!(letter || (digit && !letters_only))) return std::size_t{0};
            ++i;
        }
        return i - start;
    };
    const std::size_t language = run(true);
    if (language < 2 || language > 3) return false;
    while (i < tag.size()) {
        // A run that succeeded stopped at '-' or at the end, so what is skipped here is a '-'. For
        // "pt-BR" the runs give 2 and 2.
        ++i;  // '-'
        const std::size_t n = run(false);
        if (n < 1 || n > 8) return false;
    }
    return true;
}

// The pointer leads into entries and is good until that vector changes.
const TranslationEntry* TranslationContents::find(const StepPlace& key) const {
    for (const TranslationEntry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

Translation parse_translation(std::string_view text) {
    Translation out;
    if (text.size() > kMostTranslationBytes)
        return out.refuse("the file is larger than " + std::to_string(kMostTranslationBytes) + " bytes");
    // A UTF-8 byte order mark would otherwise stand before the first '[' or '#' and keep that line
    // from being recognised.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Reader reader(out);
    int no = 0;
    // A last line without a newline is read too, and a newline at the very end adds no empty line:
    // for "a\n" start becomes 2, the size, after one round.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        ++no;
        // A line that is too long is skipped whole but still counted, so later line numbers stay
        // right. The column given is that of the first byte over the limit.
        if (l.size() > kMostTranslationLine) {
            out.problems.push_back({no, true,
                                    "the line is longer than " + std::to_string(kMostTranslationLine) + " bytes",
                                    static_cast<int>(kMostTranslationLine) + 1});
        } else {
            const std::string_view t = trim(l);
            reader.line(no, l);
            // The first line that is neither blank nor a comment ends the header, even when the
            // reader refused it.
            if (!t.empty() && t.front() != '#') reader.seen();
        }
        start = end + 1;
    }
    // Notes after the last entry stay with the file.
    for (std::string& n : reader.pending_notes) out.value.header.push_back(std::move(n));
    return out;
}

std::string format_translation(const TranslationContents& t) {
    std::string out;
    for (const std::string& h : t.header) out += h + "\n";
    if (!t.header.empty()) out += "\n";
    out += "[story]\n";
    auto key = [&](const char* name, const std::string& value) {
        out += name;
        out += value.empty() ? " =\n" : " = " + value + "\n";
    };
    key("title", t.story.title);
    for (std::size_t i = 0; i < t.story.places.size(); ++i)
        key(("place" + std::to_string(i + 1)).c_str(), t.story.places[i]);
    key("quiz", t.story.quiz);
    for (const TranslationEntry& e : t.entries) {
        out += "\n";
        // Notes go above the head because the reader gives them to the next entry; below it, the
        // first would be read as the original.
        for (const std::string& n : e.notes) out += n + "\n";
        out += "@ " + key_text(e.key) + " " + e.hash + (e.fuzzy ? " fuzzy" : "") + "\n";
        out += "# " + e.original + "\n";
        if (!e.previous.empty()) out += "#~ " + e.previous + "\n";
        // Written even without a text: it closes the entry's comments, so that the next entry's
        // notes are not taken for this one's.
        out += e.text.empty() ? "=\n" : "= " + e.text + "\n";
    }
    return out;
}

std::vector<StoryLine> story_lines(const TStage& stage) {
    std::vector<StoryLine> out;
    for (const ScriptSlot& slot : kFileScripts) {
        TStage& editable = const_cast<TStage&>(stage);  // script_of only finds the script
        const TScript& script = script_of(editable, slot);
        // Steps count from 1, and one without a message still uses up its number, so that a key
        // names the true place in the script.
        for (int i = 1; i <= kStepsPerScript; ++i) {
            const TStep& s = script[i];
            if (!s.Msg.empty()) out.push_back({{slot.place, slot.kind, i}, s.Msg});
            // Tested after the message was taken: the step that ends the script is still listed,
            // and those behind it are not.
            if (s.Flow == "end") break;
        }
    }
    return out;
}

// Null for a key that valid_key refuses. An event's steps are found in Arrive, the branch for
// whatever is neither look nor talk. The pointer leads into the stage.
const TStep* step_at(const TStage& stage, const StepPlace& key) {
    if (!valid_key(key)) return nullptr;
    const TBasho& place = stage.Basho[key.place];
    const TScript& script = key.script == Script::Look   ? place.Look
                            : key.script == Script::Talk ? place.Talk
                                                         : place.Arrive;
    return &script[key.step];
}

// The new entries follow the order of the lines given. Their line numbers stay 0, since they come
// from no file.
TranslationContents updated_translation(const TranslationContents& old, const std::vector<StoryLine>& lines) {
    TranslationContents out;
    out.header = old.header;
    out.story = old.story;
    std::set<StepPlace> in_story;
    for (const StoryLine& l : lines) {
        in_story.insert(l.key);
        TranslationEntry e;
        e.key = l.key;
        e.hash = line_hash(l.original);
        e.original = platform::to_utf8(l.original);
        if (const TranslationEntry* was = old.find(l.key)) {
            e.notes = was->notes;
            e.text = was->text;
            e.fuzzy = was->fuzzy;
            e.previous = was->previous;
            // Say a text was made for A. When the line becomes B, previous is A and the entry is
            // fuzzy; when it then becomes C, previous stays A, because the text still translates
            // A. With an equal hash the old mark is left as it was.
            if (was->hash != e.hash && !was->text.empty()) {
                // The line changed under its translation: kept, and marked,
                // with the line it translated for the translator to compare.
                if (!was->fuzzy || e.previous.empty()) e.previous = was->original;
                e.fuzzy = true;
            }
            // Without a text there is nothing to compare, so the entry just takes the new original
            // and hash.
            if (e.text.empty()) {
                e.fuzzy = false;
                e.previous.clear();
            }
        }
        out.entries.push_back(std::move(e));
    }
    // A step gone from the story keeps its translation, for the translator
    // to move or drop.
    for (const TranslationEntry& e : old.entries)
        if (!in_story.count(e.key) && !e.text.empty()) out.entries.push_back(e);
    return out;
}

std::string translation_file(const std::string& tag) { return std::string(kLanguageFolder) + tag + ".txt"; }

std::vector<std::string> story_languages(const platform::DataFolder& folder) {
    std::vector<std::string> tags;
    for (const std::string& name : folder.files_in(kLanguageFolder)) {
        // The length is tested first, as size() - 4 would wrap around for a shorter name. A bare
        // ".txt" has no tag and is passed over.
        if (name.size() <= 4 ||
            !platform::equal_ignoring_ascii_case(std::string_view(name).substr(name.size() - 4), ".txt"))
            continue;
        const std::string tag = name.substr(0, name.size() - 4);
        // Other text files may lie in the folder: "readme.txt" is passed over, since a language
        // has two or three letters.
        if (valid_language_tag(tag)) tags.push_back(tag);
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

std::optional<Translation> read_translation(const platform::DataFolder& folder, const std::string& tag) {
    // Checked before the tag becomes part of a file name. A bad tag throws, a missing file gives
    // none, and mistakes inside the file come back in the result's problems.
    if (!valid_language_tag(tag)) throw platform::Error("\"" + tag + "\" is no language tag (such as en or pt-BR)");
    const std::string name = translation_file(tag);
    const std::optional<std::string> text = folder.read_whole(name, kMostTranslationBytes, "translation");
    if (!text) return std::nullopt;
    return parse_translation(*text);
}

}  // namespace scenario

// `quorvale-check --translate`, `--export-po` and `--import-po`: a story's
// translation written and brought up to date from the story, and the same
// entries as a gettext PO file for the translators' own tools.
#include "tools/lib/check/translate.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "diagnosis/scan.hpp"
#include "platform/atomic_file.hpp"
#include "platform/data_folder.hpp"
#include "platform/text/text.hpp"
#include "scenario/story.hpp"
#include "scenario/translation.hpp"

namespace check {

namespace {

// What the three commands need of a story: dir ends in a separator, so a file name can be added to
// it directly; lines are the scenario's lines to translate, and texts is what the story file
// gives.
struct Story {
    std::string dir;
    std::vector<scenario::StoryLine> lines;
    scenario::StoryContents texts;
};

Story read_story(const std::string& data_dir) {
    Story s;
    const detail::ScenarioRead read = detail::read_scenario(data_dir);
    // Taken from the reading and not from data_dir, because read_scenario has added the trailing
    // separator that the paths built from dir count on.
    s.dir = read.data_dir;
    s.lines = scenario::story_lines(read.stage);
    s.texts = scenario::read_story(platform::DataFolder(s.dir)).value;
    return s;
}

// The translation as it stands (none: an empty one), refused when it does
// not read: writing it again would lose what the reader could not take.
bool current(const Story& story, const std::string& tag, scenario::TranslationContents& out, std::ostream& err) {
    const std::optional<scenario::Translation> t = scenario::read_translation(platform::DataFolder(story.dir), tag);
    // With no translation yet, out stays as the caller made it and the call succeeds, so a first
    // run starts from an empty one.
    if (!t) return true;
    const std::string error = t->error_text(story.dir + scenario::translation_file(tag));
    if (!error.empty()) {
        err << "quorvale-check: " << error << "\n";
        return false;
    }
    out = t->value;
    return true;
}

void write_file(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error code keeps this from throwing. A bare name such as "story.po" has an empty parent
    // path, for which there is no folder to make.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    platform::write_file_atomically(path, text);
}

// ---- PO ----

std::string po_quoted(std::string_view s) {
    // Escapes just the four characters that po_unquote turns back; it refuses any other escape, so
    // the two must change together. Bytes of UTF-8 text pass through as they are, since no byte of
    // a longer character equals a quote or a backslash.
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// The original of a text of story.ini; where the file gives none, the key
// stands in for the game's built-in text.
std::string story_original(const Story& s, const std::string& key) {
    // The key must be one of kStoryKeys: whatever is not "title" or "quiz" is taken as a place,
    // and its sixth character becomes the index, so "place3" gives '3' - '1' = 2.
    const scenario::StoryTexts& t = s.texts.texts;
    const std::optional<platform::Sjis>* v = key == "title"  ? &t.title
                                             : key == "quiz" ? &t.quiz
                                                             : &t.places[static_cast<std::size_t>(key[5] - '1')];
    return *v ? platform::to_utf8(**v) : key;
}

// Gives the slot itself, so that export reads and import writes through the same mapping. It
// checks nothing: a key from outside must be compared with kStoryKeys first, as import_po does.
std::string* story_slot(scenario::TranslatedTexts& t, const std::string& key) {
    if (key == "title") return &t.title;
    if (key == "quiz") return &t.quiz;
    return &t.places[static_cast<std::size_t>(key[5] - '1')];
}

// The order in which export writes the story's own texts, and the list of keys import accepts. A
// new key also needs its branch in story_original and story_slot, which would otherwise read it as
// a place.
const char* const kStoryKeys[] = {"title", "place1", "place2", "place3", "place4", "quiz"};

std::string export_po_text(const Story& s, const std::string& tag, const scenario::TranslationContents& t) {
    std::ostringstream o;
    // The header lines stand ahead of the first msgid, which is where parse_po looks for '#' lines
    // to give back as the header.
    for (const std::string& h : t.header) o << h << "\n";
    // PO keeps its own data in an entry with an empty msgid. import_po skips that entry, so
    // nothing written here reaches the translation. The revision date is a constant, so exporting
    // the same entries twice gives the same text.
    o << "msgid \"\"\nmsgstr \"\"\n"
      << "\"Project-Id-Version: story\\n\"\n"
      << "\"PO-Revision-Date: 2000-01-01 00:00+0000\\n\"\n"
      << "\"Last-Translator: \\n\"\n"
      << "\"Language-Team: \\n\"\n"
      << "\"MIME-Version: 1.0\\n\"\n"
      << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      << "\"Content-Transfer-Encoding: 8bit\\n\"\n"
      << "\"Language: " << tag << "\\n\"\n";
    // A copy, because story_slot hands out a pointer that can be written through and t is const.
    scenario::TranslatedTexts story = t.story;
    for (const char* key : kStoryKeys) {
        o << "\nmsgctxt " << po_quoted(std::string("story:") + key) << "\nmsgid " << po_quoted(story_original(s, key))
          << "\nmsgstr " << po_quoted(*story_slot(story, key)) << "\n";
    }
    std::set<scenario::StepPlace> in_story;
    for (const scenario::StoryLine& l : s.lines) in_story.insert(l.key);
    for (const scenario::TranslationEntry& e : t.entries) {
        o << "\n";
        // A note without a blank after its mark gets one: "#, see below" would be read back as a
        // flag line, but "# , see below" stays a translator's comment.
        for (const std::string& n : e.notes) o << (n.size() > 1 && n[1] == ' ' ? n : "# " + n.substr(1)) << "\n";
        // The hash goes out as an extracted comment because the story can no longer supply it;
        // import_po takes it back from there when it is eight characters long.
        if (!in_story.count(e.key)) {
            // A step the story no longer has: kept, as gettext keeps what
            // went out of use.
            o << "#. " << e.hash << "\n#~ msgctxt " << po_quoted(scenario::key_text(e.key)) << "\n#~ msgid "
              << po_quoted(e.original) << "\n#~ msgstr " << po_quoted(e.text) << "\n";
            continue;
        }
        if (e.fuzzy) o << "#, fuzzy\n";
        // The previous original only helps to judge a stale translation, so it goes out together
        // with the fuzzy flag.
        if (e.fuzzy && !e.previous.empty()) o << "#| msgid " << po_quoted(e.previous) << "\n";
        o << "msgctxt " << po_quoted(scenario::key_text(e.key)) << "\nmsgid " << po_quoted(e.original) << "\nmsgstr "
          << po_quoted(e.text) << "\n";
    }
    return o.str();
}

// A PO file as gettext writes it, read back: each entry's comments, flags,
// context, original and translation.
struct PoEntry {
    std::vector<std::string> comments;  // "# " translator comments, as written
    std::string extracted;              // "#. "
    bool fuzzy = false;
    bool obsolete = false;
    std::string previous;  // "#| msgid"
    std::string context, id, str;
    int line = 0;
};

// Reads one quoted string and appends it to out, so a text spread over several lines grows by one
// call per line. Blanks around the quotes are ignored. False means a missing quote, a bare quote
// inside or an unknown escape; out may then hold part of the text.
bool po_unquote(std::string_view s, std::string& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // The size is tested too, because a single quote character would pass as both the opening and
    // the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            if (s[i] == '"') return false;
            out += s[i];
            continue;
        }
        // A backslash as the last character has nothing to escape: in "abc\" it takes the closing
        // quote with it, so the string counts as not closed.
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
        case '\\':
            out += s[i];
            break;
        default:
            return false;
        }
    }
    return true;
}

// Reads line by line into one entry e, which finish moves to entries at a blank line, at a comment
// after a string, at a msgid after a msgstr and at the end of the text. Lines starting with '#'
// before the first keyword go to header instead. The first mistake is written to err with file and
// line and ends the reading with false; entries may then hold those read so far, so the caller
// must not use them.
bool parse_po(const std::string& text, const std::string& file, std::vector<PoEntry>& entries,
              std::vector<std::string>& header, std::ostream& err) {
    std::istringstream in(text);
    std::string l;
    int no = 0;
    PoEntry e;
    // The string of e that was filled last, to which a line holding just a quoted string is
    // appended. Null between entries, where such a line is an error.
    std::string* field = nullptr;
    bool seen_any = false;
    auto finish = [&] {
        // Comments alone make no entry: without a keyword line there is nothing to keep, and e is
        // cleared. The header entry has an empty msgid and context, but field is set there, so it
        // is kept.
        if (field || !e.id.empty() || !e.context.empty()) entries.push_back(e);
        e = PoEntry{};
        field = nullptr;
    };
    auto fail = [&](const std::string& why) {
        err << "quorvale-check: " << file << ":" << no << ": " << why << "\n";
        // Always false, so that a caller can report and leave in one return statement.
        return false;
    };
    while (std::getline(in, l)) {
        ++no;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        std::string_view v = l;
        if (v.empty()) {
            finish();
            continue;
        }
        bool obsolete = false;
        // Without its "#~" mark an obsolete line reads like any other, so the same keyword tests
        // below serve both.
        if (v.starts_with("#~")) {
            obsolete = true;
            v.remove_prefix(2);
            while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        } else if (v.front() == '#') {
            // A comment belongs to the entry that follows it, so one after a string closes the
            // entry before, even without a blank line between them.
            if (field && field != &e.previous) finish();
            // This holds across blank lines as well, since finish adds no entry for comments
            // alone. It ends with the first keyword line.
            if (!seen_any && entries.empty()) {
                header.push_back(l);
                continue;
            }
            if (v.starts_with("#.")) {
                e.extracted = std::string(v.substr(v.size() > 2 && v[2] == ' ' ? 3 : 2));
            } else if (v.starts_with("#,")) {
                e.fuzzy = v.find("fuzzy") != std::string_view::npos;
            } else if (v.starts_with("#|")) {
                std::string_view p = v.substr(2);
                while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
                if (!p.starts_with("msgid") || !po_unquote(p.substr(5), e.previous))
                    return fail("expected #| msgid \"...\"");
            } else if (!v.starts_with("#:")) {
                // Kept with its mark, as the notes of a translation entry are. References ("#:")
                // are dropped.
                e.comments.push_back(l);
            }
            continue;
        }
        // One line marked obsolete makes the whole entry obsolete.
        e.obsolete = e.obsolete || obsolete;
        seen_any = true;
        std::string* next = nullptr;
        std::size_t skip = 0;
        // The order of the tests matters: "msgid_plural" also starts with "msgid", so it must be
        // tested first.
        if (v.starts_with("msgctxt")) {
            next = &e.context;
            skip = 7;
        } else if (v.starts_with("msgid_plural")) {
            return fail("plural forms are not used by a story");
        } else if (v.starts_with("msgid")) {
            // A msgid right after a msgstr starts a new entry. After a msgctxt it belongs to the
            // same one.
            if (field == &e.str) finish();
            next = &e.id;
            skip = 5;
        } else if (v.starts_with("msgstr")) {
            next = &e.str;
            skip = 6;
        } else if (v.front() == '"') {
            if (!field) return fail("a string without msgid or msgstr before it");
            if (!po_unquote(v, *field)) return fail("a string that is not closed or has an unknown escape");
            continue;
        } else {
            return fail("expected msgctxt, msgid, msgstr, a string or a comment");
        }
        // The line of the entry's first keyword, which import_po gives in its messages.
        if (e.line == 0) e.line = no;
        field = next;
        if (!po_unquote(v.substr(skip), *field)) return fail("a string that is not closed or has an unknown escape");
    }
    // The last entry need not be followed by a blank line.
    finish();
    return true;
}

}  // namespace

// Brings the translation up to date in place: reads the story and the translation there is,
// matches the two and writes the file again. A translation that does not read ends the call before
// anything is written. Returns 0 on success and 1 on any failure, with the reason on err.
int translate(const std::string& data_dir, const std::string& tag, std::ostream& out, std::ostream& err) {
    try {
        const Story s = read_story(data_dir);
        scenario::TranslationContents t;
        if (!current(s, tag, t, err)) return 1;
        const scenario::TranslationContents updated = scenario::updated_translation(t, s.lines);
        const std::string path = s.dir + scenario::translation_file(tag);
        write_file(path, scenario::format_translation(updated));
        int missing = 0, stale = 0;
        // The two counts are independent: an entry that is fuzzy and has no text adds one to each.
        for (const scenario::TranslationEntry& e : updated.entries) {
            missing += e.text.empty();
            stale += e.fuzzy;
        }
        out << path << ": " << updated.entries.size() << " entries, " << missing << " not translated, " << stale
            << " stale\n";
        return 0;
    } catch (const std::exception& e) {
        err << "quorvale-check: " << e.what() << "\n";
        return 1;
    }
}

int export_po(const std::string& data_dir, const std::string& tag, const std::string& po_file, std::ostream& out,
              std::ostream& err) {
    try {
        const Story s = read_story(data_dir);
        scenario::TranslationContents t;
        if (!current(s, tag, t, err)) return 1;
        // The translation is matched with the story in memory only. An export leaves the
        // translation file as it is, so the PO can be ahead of it.
        const std::string po = export_po_text(s, tag, scenario::updated_translation(t, s.lines));
        if (po_file.empty())
            out << po;
        else
            write_file(po_file, po);
        return 0;
    } catch (const std::exception& e) {
        err << "quorvale-check: " << e.what() << "\n";
        return 1;
    }
}

// Builds the translation from the PO file alone, without reading the one in the story: what the PO
// does not hold is not carried over from there. Every entry is checked before the write near the
// end, so a bad context leaves the translation file untouched.
int import_po(const std::string& data_dir, const std::string& tag, const std::string& po_file, std::ostream& out,
              std::ostream& err) {
    try {
        const Story s = read_story(data_dir);
        const std::optional<std::string> text =
            platform::DataFolder().read_whole(po_file, scenario::kMostTranslationBytes, "PO file");
        if (!text) {
            err << "quorvale-check: " << po_file << ": no such file\n";
            return 1;
        }
        std::vector<PoEntry> entries;
        scenario::TranslationContents t;
        if (!parse_po(*text, po_file, entries, t.header, err)) return 1;
        std::map<scenario::StepPlace, platform::SjisView> originals;
        for (const scenario::StoryLine& l : s.lines) originals[l.key] = l.original;
        for (const PoEntry& p : entries) {
            if (p.context.empty() && p.id.empty()) continue;  // the header
            if (p.context.starts_with("story:")) {
                const std::string key = p.context.substr(6);
                // The key must be known before story_slot sees it, because that function would
                // take any other text for a place and index by its sixth character.
                bool known = false;
                for (const char* k : kStoryKeys) known = known || key == k;
                if (!known) {
                    err << "quorvale-check: " << po_file << ":" << p.line << ": unknown context " << p.context << "\n";
                    return 1;
                }
                *story_slot(t.story, key) = p.str;
                continue;
            }
            // The context is put into an entry line of the translation format, so the
            // translation's own parser decides what a valid step is. Only the key is taken from
            // the result; the digits just fill the place of the hash, which is worked out below.
            const scenario::Translation probe = scenario::parse_translation("@ " + p.context + " 00000000\n");
            if (!probe.ok() || probe.value.entries.empty()) {
                err << "quorvale-check: " << po_file << ":" << p.line << ": the context \"" << p.context
                    << "\" is no step of the story (place:script:step)\n";
                return 1;
            }
            scenario::TranslationEntry e;
            e.key = probe.value.entries.front().key;
            for (const std::string& c : p.comments) e.notes.push_back(c);
            e.original = p.id;
            e.text = p.str;
            e.fuzzy = p.fuzzy;
            e.previous = p.previous;
            // A step still in the story gets a hash computed from a line, whatever the PO's "#."
            // comment says. An obsolete entry, or one whose step is gone, has no story line to
            // compare with and takes the other branch, where the hash from the export is preferred
            // to one made from the msgid.
            if (const auto it = originals.find(e.key); it != originals.end() && !p.obsolete)
                // The PO gives the line it was translated from: its hash is
                // the story's when it is still the story's line.
                e.hash = platform::to_utf8(it->second) == p.id ? scenario::line_hash(it->second)
                                                               : scenario::line_hash(platform::to_sjis(p.id));
            else
                e.hash = p.extracted.size() == 8 ? p.extracted : scenario::line_hash(platform::to_sjis(p.id));
            t.entries.push_back(std::move(e));
        }
        // The same matching as in translate, so an import leaves the file in the state a later
        // update would start from.
        const scenario::TranslationContents updated = scenario::updated_translation(t, s.lines);
        const std::string path = s.dir + scenario::translation_file(tag);
        write_file(path, scenario::format_translation(updated));
        out << path << ": " << updated.entries.size() << " entries imported from " << po_file << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "quorvale-check: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace check

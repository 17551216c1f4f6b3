/*
 * Turns a TProgress or a Moment into lines of text and back, one key and a fixed number of words
 * to a line. The writers and readers are pairs that must agree line for line: nothing is searched
 * for, so the order of the calls is the format. The helpers in `lines` split a line, check each
 * value and throw StateFault at the first one that does not fit. A moment holds a whole progress
 * between its first line and its frame, under the prefix "before_".
 */
#include "game/state_text.hpp"

#include <sstream>

#include "platform/base64.hpp"

namespace game {

namespace lines {

// Always throws, as the header's [[noreturn]] says; the callers count on it and use the checked
// value straight after.
void damaged(const std::string& why) { throw StateFault("is damaged: " + why); }

// Takes exactly one line from the stream. The key stays in slot 0 of the result, so the values
// start at [1].
std::vector<std::string> line_of(std::istream& in, const char* key, std::size_t words) {
    std::string line;
    if (!std::getline(in, line)) throw StateFault("is cut short: \"" + std::string(key) + "\" is missing");
    std::istringstream w(line);
    std::vector<std::string> out;
    for (std::string word; w >> word;) out.push_back(word);
    // A blank line gives no words at all, so emptiness is tested before out[0] is touched.
    if (out.empty() || out[0] != key) damaged("\"" + std::string(key) + "\" was expected, not \"" + line + "\"");
    if (out.size() != words + 1) damaged("the line \"" + line + "\" has the wrong number of values");
    return out;
}

// The whole word must be used up: "12x" stops stoi after 2 of 3 characters and is refused. A word
// that stoi throws on ends in the same fault, with `used` at 0.
int number(const std::string& word, int low, int high, const char* what) {
    int v = 0;
    std::size_t used = 0;
    try {
        v = std::stoi(word, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != word.size() || v < low || v > high)
        damaged(std::string(what) + " \"" + word + "\" is not a number from " + std::to_string(low) + " to " +
                std::to_string(high));
    return v;
}

bool flag(const std::string& word, const char* what) { return number(word, 0, 1, what) == 1; }

// The leading letter keeps even empty bytes a word, so the count that line_of checks still holds.
// With the folder "/s/", the path "/s/a.bmp" becomes "d" and the BASE64 of "a.bmp".
std::string word_of(const std::string& bytes, const std::string& data_dir) {
    if (!data_dir.empty() && bytes.starts_with(data_dir))
        return "d" + platform::to_base64(bytes.substr(data_dir.size()));
    return "b" + platform::to_base64(bytes);
}

std::string bytes_of(const std::string& word, const std::string& data_dir, const char* what) {
    // An empty word yields nullopt, so the test below stops before it looks at word[0].
    const auto bytes = word.size() >= 1 ? platform::from_base64(word.substr(1)) : std::nullopt;
    if (!bytes || (word[0] != 'b' && word[0] != 'd')) damaged(std::string(what) + " does not read");
    // The folder put in front is the reader's own, not the one the text was written with.
    return word[0] == 'd' ? data_dir + *bytes : *bytes;
}

}  // namespace lines

using lines::bytes_of;
using lines::flag;
using lines::line_of;
using lines::number;
using lines::word_of;

namespace {

// Indexed by StepKind's value when writing, and the index is cast back when reading: the order
// must follow the enum, and a changed word makes older texts unreadable.
const char* kKindWords[] = {"arrive", "look", "talk", "enter"};

// Bound for x and y on both sides of zero.
constexpr int kMostCoordinate = 100000;

int kind_index(const std::string& word) {
    for (int i = 0; i < 4; ++i)
        if (word == kKindWords[i]) return i;
    lines::damaged("the step's kind \"" + word + "\" is not known");
}

}  // namespace

bool can_be_in(int place) { return place >= 1 && place <= kPlacesPerStage && place != 4 && place != 7; }

// The bools go out as 0 or 1, which is what flag() accepts, so the stream must not have boolalpha
// set.
void write_progress(std::ostream& o, const TProgress& p, const std::string& prefix) {
    o << prefix << "stage " << p.StageNo << "\n"
      << prefix << "place " << p.BashoNo << "\n"
      << prefix << "state " << static_cast<int>(p.PlayState) << "\n"
      << prefix << "flags " << p.QuizPending << " " << p.CmdVisible << "\n";
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const TStageProgress& st = p.Stages[stage];
        o << prefix << "all_clear " << stage << " " << st.AllClear << "\n";
        for (int b = 1; b <= kPlacesPerStage; ++b) {
            const TPlaceProgress& pl = st.Basho[b];
            o << prefix << "cursors " << b << " " << pl.ArriveNo << " " << pl.LookNo << " " << pl.TalkNo << " "
              << pl.TalkDone << "\n";
        }
    }
}

TProgress read_progress(std::istream& in, const std::string& prefix) {
    TProgress p;
    // Each call makes a temporary string; its c_str() lasts until the end of the full expression,
    // long enough for line_of.
    auto key = [&](const char* k) { return prefix + k; };
    p.StageNo = number(line_of(in, key("stage").c_str(), 1)[1], 1, kStageCount, "the stage");
    p.BashoNo = number(line_of(in, key("place").c_str(), 1)[1], 1, kPlacesPerStage, "the place");
    // The range check lets 4 and 7 through; this one turns them away.
    if (!can_be_in(p.BashoNo))
        lines::damaged("it names place " + std::to_string(p.BashoNo) +
                       ", where no player can be (a save names places 1 to 3, or the events 5 and 6)");
    p.PlayState = static_cast<TPlayState>(number(line_of(in, key("state").c_str(), 1)[1], 0, 4, "the play state"));
    const auto flags = line_of(in, key("flags").c_str(), 2);
    p.QuizPending = flag(flags[1], "the quiz flag");
    p.CmdVisible = flag(flags[2], "the command flag");
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const auto all_clear = line_of(in, key("all_clear").c_str(), 2);
        // The written number only confirms the position: the loop decides which stage is filled.
        if (number(all_clear[1], 1, kStageCount, "the stage") != stage) lines::damaged("the stages are out of order");
        TStageProgress& st = p.Stages[stage];
        st.AllClear = flag(all_clear[2], "the all-clear flag");
        for (int b = 1; b <= kPlacesPerStage; ++b) {
            const auto c = line_of(in, key("cursors").c_str(), 5);
            if (number(c[1], 1, kPlacesPerStage, "the place") != b) lines::damaged("the places are out of order");
            TPlaceProgress& pl = st.Basho[b];
            // 0 is a valid cursor: places that starting_progress does not set keep it.
            pl.ArriveNo = number(c[2], 0, kStepsPerScript, "an arrival cursor");
            pl.LookNo = number(c[3], 0, kStepsPerScript, "a look cursor");
            pl.TalkNo = number(c[4], 0, kStepsPerScript, "a talk cursor");
            pl.TalkDone = flag(c[5], "a talk flag");
        }
    }
    return p;
}

void write_moment(std::ostream& o, const Moment& m, const std::string& dir) {
    o << "moment " << kKindWords[static_cast<int>(m.kind)] << " " << m.place << " " << m.debug_pos << "\n";
    write_progress(o, m.progress, "before_");
    o << "back " << word_of(m.frame.LastBackPath, dir) << "\n";
    for (const FrameCharacter& c : m.frame.Chara)
        o << "character " << c.Show << " " << c.X << " " << word_of(c.Path, dir) << " " << word_of(c.MaskPath, dir)
          << "\n";
    // No count is written for characters or windows; the frame's own arrays fix how many lines
    // there are on both sides.
    for (const FrameWindow& w : m.frame.Win)
        o << "window " << w.Show << " " << w.X << " " << w.Y << " " << word_of(w.Path, dir) << "\n";
    // The line, the flow word and the caption are written without the folder, so they are always
    // "b" words; the labels get it, so one that starts with the folder's path moves with the
    // story.
    o << "text " << word_of(m.frame.Msg.bytes()) << " " << word_of(m.frame.Flow) << "\n";
    o << "labels";
    for (const platform::Sjis& label : m.labels) o << " " << word_of(label.bytes(), dir);
    o << "\ncaption " << word_of(m.caption.bytes()) << "\n";
}

// Returns by value, so a fault midway leaves the caller no half-filled moment, though the stream
// has moved on.
Moment read_moment(std::istream& in, const std::string& dir) {
    Moment m;
    const auto moment = line_of(in, "moment", 3);
    m.kind = static_cast<StepKind>(kind_index(moment[1]));
    m.place = number(moment[2], 1, kPlacesPerStage, "the step's place");
    // Three scripts of kStepsPerScript steps for each place: at 33 steps, 99 a place.
    m.debug_pos = number(moment[3], 0, kPlacesPerStage * 3 * kStepsPerScript, "the inspector's step");
    m.progress = read_progress(in, "before_");
    m.frame.LastBackPath = bytes_of(line_of(in, "back", 1)[1], dir, "the background");
    for (FrameCharacter& c : m.frame.Chara) {
        const auto w = line_of(in, "character", 4);
        c.Show = flag(w[1], "a character's flag");
        c.X = number(w[2], -kMostCoordinate, kMostCoordinate, "a character's x");
        c.Path = bytes_of(w[3], dir, "a character's picture");
        c.MaskPath = bytes_of(w[4], dir, "a character's mask");
    }
    for (FrameWindow& win : m.frame.Win) {
        const auto w = line_of(in, "window", 4);
        win.Show = flag(w[1], "a window's flag");
        win.X = number(w[2], -kMostCoordinate, kMostCoordinate, "a window's x");
        win.Y = number(w[3], -kMostCoordinate, kMostCoordinate, "a window's y");
        win.Path = bytes_of(w[4], dir, "a window's picture");
    }
    const auto text = line_of(in, "text", 2);
    m.frame.Msg = platform::Sjis(bytes_of(text[1], dir, "the line"));
    m.frame.Flow = bytes_of(text[2], dir, "the flow word");
    // The label count is part of the format: a text with more or fewer labels than Moment holds is
    // refused.
    const auto labels = line_of(in, "labels", m.labels.size());
    for (std::size_t i = 0; i < m.labels.size(); ++i)
        m.labels[i] = platform::Sjis(bytes_of(labels[i + 1], dir, "a label"));
    m.caption = platform::Sjis(bytes_of(line_of(in, "caption", 1)[1], dir, "the caption"));
    return m;
}

}  // namespace game

#include "comfort/save_file.hpp"

#include "comfort/base64.hpp"

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

namespace comfort {
namespace {

const char* kMagic = "quorvale-save";

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string hex16(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15];
    return out;
}

[[noreturn]] void bad(const std::string& what, SaveFault fault = SaveFault::Damaged) {
    throw SaveRefused(fault, "the save " + what);
}

// The words of one line, which must start with `key`.
std::vector<std::string> line_of(std::istringstream& in, const char* key, std::size_t words) {
    std::string line;
    if (!std::getline(in, line)) bad("is cut short: \"" + std::string(key) + "\" is missing");
    std::istringstream w(line);
    std::vector<std::string> out;
    for (std::string word; w >> word;) out.push_back(word);
    if (out.empty() || out[0] != key)
        bad("is damaged: \"" + std::string(key) + "\" was expected, not \"" + line + "\"");
    if (out.size() != words + 1) bad("is damaged: the line \"" + line + "\" has the wrong number of values");
    return out;
}

int number(const std::string& word, int low, int high, const char* what) {
    int v = 0;
    std::size_t used = 0;
    try {
        v = std::stoi(word, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != word.size() || v < low || v > high)
        bad("is damaged: " + std::string(what) + " \"" + word + "\" is not a number from " + std::to_string(low) +
            " to " + std::to_string(high));
    return v;
}

bool flag(const std::string& word, const char* what) { return number(word, 0, 1, what) == 1; }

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

void read_progress(std::istringstream& in, TProgress& p, const std::string& prefix) {
    auto key = [&](const char* k) { return prefix + k; };
    p.StageNo = number(line_of(in, key("stage").c_str(), 1)[1], 1, kStageCount, "the stage");
    p.BashoNo = number(line_of(in, key("place").c_str(), 1)[1], 1, kPlacesPerStage, "the place");
    // The game saves the places of the menu and the two events it plays
    // after them; the fourth place and the seventh slot are never entered.
    if (p.BashoNo == 4 || p.BashoNo == 7)
        bad("is damaged: it names place " + std::to_string(p.BashoNo) +
            ", where no player can be (a save names places 1 to 3, or the events 5 and 6)");
    p.PlayState = static_cast<TPlayState>(number(line_of(in, key("state").c_str(), 1)[1], 0, 4, "the play state"));
    const auto flags = line_of(in, key("flags").c_str(), 2);
    p.QuizPending = flag(flags[1], "the quiz flag");
    p.CmdVisible = flag(flags[2], "the command flag");
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const auto all_clear = line_of(in, key("all_clear").c_str(), 2);
        if (number(all_clear[1], 1, kStageCount, "the stage") != stage) bad("is damaged: the stages are out of order");
        TStageProgress& st = p.Stages[stage];
        st.AllClear = flag(all_clear[2], "the all-clear flag");
        for (int b = 1; b <= kPlacesPerStage; ++b) {
            const auto c = line_of(in, key("cursors").c_str(), 5);
            if (number(c[1], 1, kPlacesPerStage, "the place") != b) bad("is damaged: the places are out of order");
            TPlaceProgress& pl = st.Basho[b];
            pl.ArriveNo = number(c[2], 0, kStepsPerScript, "an arrival cursor");
            pl.LookNo = number(c[3], 0, kStepsPerScript, "a look cursor");
            pl.TalkNo = number(c[4], 0, kStepsPerScript, "a talk cursor");
            pl.TalkDone = flag(c[5], "a talk flag");
        }
    }
}

// Bytes as one word: "b" and their BASE64; a path inside the data folder as
// "d" and the BASE64 of the rest, so that the save follows the story.
std::string word_of(const std::string& bytes, const std::string& data_dir = {}) {
    if (!data_dir.empty() && bytes.starts_with(data_dir)) return "d" + to_base64(bytes.substr(data_dir.size()));
    return "b" + to_base64(bytes);
}

std::string bytes_of(const std::string& word, const std::string& data_dir, const char* what) {
    const auto bytes = word.size() >= 1 ? from_base64(word.substr(1)) : std::nullopt;
    if (!bytes || (word[0] != 'b' && word[0] != 'd')) bad("is damaged: " + std::string(what) + " does not read");
    return word[0] == 'd' ? data_dir + *bytes : *bytes;
}

const char* kKindWords[] = {"arrive", "look", "talk", "enter"};
const char* kScriptWords[] = {"arrive", "look", "talk", "event"};

int word_index(const std::string& word, const char* const* words, int n, const char* what) {
    for (int i = 0; i < n; ++i)
        if (word == words[i]) return i;
    bad("is damaged: " + std::string(what) + " \"" + word + "\" is not known");
}

constexpr int kMostCoordinate = 100000;
constexpr int kMostThumbnailSide = 400;

void write_moment(std::ostream& o, const SaveData& save) {
    const game::Moment& m = *save.moment;
    const std::string& dir = save.data_dir;
    o << "shown " << save.shown.place << " " << kScriptWords[static_cast<int>(save.shown.script)] << " "
      << save.shown.step << "\n"
      << "time " << word_of(save.time) << "\n"
      << "message " << word_of(save.message.bytes()) << "\n"
      << "moment " << kKindWords[static_cast<int>(m.kind)] << " " << m.place << " " << m.debug_pos << "\n";
    write_progress(o, m.progress, "before_");
    o << "back " << word_of(m.frame.LastBackPath, dir) << "\n";
    for (const FrameCharacter& c : m.frame.Chara)
        o << "character " << c.Show << " " << c.X << " " << word_of(c.Path, dir) << " " << word_of(c.MaskPath, dir)
          << "\n";
    for (const FrameWindow& w : m.frame.Win)
        o << "window " << w.Show << " " << w.X << " " << w.Y << " " << word_of(w.Path, dir) << "\n";
    o << "text " << word_of(m.frame.Msg.bytes()) << " " << word_of(m.frame.Flow) << "\n";
    o << "labels";
    for (const platform::Sjis& label : m.labels) o << " " << word_of(label.bytes(), dir);
    o << "\ncaption " << word_of(m.caption.bytes()) << "\n"
      << "backlog " << save.backlog.size() << "\n";
    for (const platform::Sjis& line : save.backlog) o << "line " << word_of(line.bytes()) << "\n";
    o << "thumbnail " << save.thumbnail.width << " " << save.thumbnail.height << " " << word_of(save.thumbnail.rgb)
      << "\n";
}

void read_moment(std::istringstream& in, SaveData& save) {
    const std::string& dir = save.data_dir;
    const auto shown = line_of(in, "shown", 3);
    save.shown.place = number(shown[1], 0, kPlacesPerStage, "the place shown");
    save.shown.script = static_cast<game::ScriptKind>(word_index(shown[2], kScriptWords, 4, "the script"));
    save.shown.step = number(shown[3], 0, kStepsPerScript, "the step shown");
    save.time = bytes_of(line_of(in, "time", 1)[1], dir, "the time");
    save.message = platform::Sjis(bytes_of(line_of(in, "message", 1)[1], dir, "the message"));
    game::Moment m;
    const auto moment = line_of(in, "moment", 3);
    m.kind = static_cast<game::StepKind>(word_index(moment[1], kKindWords, 4, "the step's kind"));
    m.place = number(moment[2], 1, kPlacesPerStage, "the step's place");
    m.debug_pos = number(moment[3], 0, kPlacesPerStage * 3 * kStepsPerScript, "the inspector's step");
    read_progress(in, m.progress, "before_");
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
    const auto labels = line_of(in, "labels", m.labels.size());
    for (std::size_t i = 0; i < m.labels.size(); ++i)
        m.labels[i] = platform::Sjis(bytes_of(labels[i + 1], dir, "a label"));
    m.caption = platform::Sjis(bytes_of(line_of(in, "caption", 1)[1], dir, "the caption"));
    const int lines = number(line_of(in, "backlog", 1)[1], 0, 100000, "the backlog's length");
    for (int i = 0; i < lines; ++i)
        save.backlog.push_back(platform::Sjis(bytes_of(line_of(in, "line", 1)[1], dir, "a line")));
    const auto thumb = line_of(in, "thumbnail", 3);
    Thumbnail& t = save.thumbnail;
    t.width = number(thumb[1], 0, kMostThumbnailSide, "the picture's width");
    t.height = number(thumb[2], 0, kMostThumbnailSide, "the picture's height");
    t.rgb = bytes_of(thumb[3], dir, "the picture");
    if (t.rgb.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 3)
        bad("is damaged: the picture's size does not match its bytes");
    save.moment = m;
}

}  // namespace

std::string format_save(const SaveData& save) {
    const TProgress& p = save.progress;
    std::ostringstream o;
    o << kMagic << " " << kSaveVersion << "\n"
      << "scenario " << save.scenario << "\n";
    if (!save.scene.empty()) o << "scene " << save.scene << "\n";
    o << "finished " << save.finished << "\n";
    write_progress(o, p, "");
    if (save.moment) write_moment(o, save);
    const std::string body = o.str();
    return body + "check " + hex16(fnv1a(body)) + "\n";
}

SaveData parse_save(const std::string& text, const std::string& scenario, const std::string& data_dir) {
    // The checksum first: whatever else is wrong, a damaged file says so.
    const std::size_t check_at = text.rfind("check ");
    if (check_at == std::string::npos || (check_at > 0 && text[check_at - 1] != '\n')) bad("is cut short");
    const std::string body = text.substr(0, check_at);
    std::istringstream tail(text.substr(check_at));
    if (line_of(tail, "check", 1)[1] != hex16(fnv1a(body))) bad("is damaged: its checksum does not match");

    std::istringstream in(body);
    const auto magic = line_of(in, kMagic, 1);
    const bool first_version = magic[1] == "1";
    if (!first_version && magic[1] != std::to_string(kSaveVersion))
        bad("was written by another version of the game (save version " + magic[1] + ")", SaveFault::OtherVersion);
    SaveData save;
    save.data_dir = data_dir;
    save.scenario = line_of(in, "scenario", 1)[1];
    if (save.scenario != scenario)
        bad("belongs to another scenario than the data folder's scene1.txt", SaveFault::OtherScenario);
    // Only a story with an id says which version of its scene1.txt it was
    // played on.
    if (const std::streamoff at = in.tellg(); at >= 0 && body.compare(static_cast<std::size_t>(at), 6, "scene ") == 0)
        save.scene = line_of(in, "scene", 1)[1];
    save.finished = flag(line_of(in, "finished", 1)[1], "finished");
    read_progress(in, save.progress, "");
    std::string extra;
    if (!first_version && in.peek() != std::char_traits<char>::eof()) read_moment(in, save);
    if (std::getline(in, extra)) bad("is damaged: unexpected \"" + extra + "\"");
    return save;
}

const char* fault_word(SaveFault fault) {
    switch (fault) {
    case SaveFault::OtherVersion:
        return "other-version";
    case SaveFault::OtherScenario:
        return "other-scenario";
    case SaveFault::Damaged:
        break;
    }
    return "damaged";
}

std::string scenario_id(const std::string& scene_bytes) { return hex16(fnv1a(scene_bytes)); }

std::string story_key(const std::string& id) { return hex16(fnv1a("story id\n" + id)); }

std::string save_file_name(const std::string& scene_bytes) { return "save-" + scenario_id(scene_bytes) + ".txt"; }

bool is_player_file_name(const std::string& name) {
    if (name == "settings.ini") return true;
    auto hex_id = [](const std::string& word) {
        return word.size() == 16 && std::all_of(word.begin(), word.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
               });
    };
    const std::string suffix = ".txt";
    if (!name.ends_with(suffix)) return false;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    // The marks of the lines read: read-ID.txt.
    if (stem.starts_with("read-")) return hex_id(stem.substr(5));
    // The saves: save-ID.txt (the auto-save), save-ID-N.txt (slots 1 to 12)
    // and save-ID-quick.txt.
    if (!stem.starts_with("save-") || stem.size() < 5 + 16) return false;
    if (!hex_id(stem.substr(5, 16))) return false;
    const std::string slot = stem.substr(5 + 16);
    if (slot.empty() || slot == "-quick") return true;
    if (slot.size() < 2 || slot.size() > 3 || slot[0] != '-' || slot[1] == '0') return false;
    int n = 0;
    for (std::size_t i = 1; i < slot.size(); ++i) {
        if (slot[i] < '0' || slot[i] > '9') return false;
        n = n * 10 + (slot[i] - '0');
    }
    return n >= 1 && n <= 12;
}

std::string folder_save_file_name(const std::string& data_dir) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(data_dir, ec), ec);
    if (ec) folder = data_dir;
    std::string key = folder.string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return "save-" + hex16(fnv1a(key)) + ".txt";
}

}  // namespace comfort

#include "comfort/save_file.hpp"

#include <algorithm>

#include <cstdint>
#include <filesystem>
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

}  // namespace

std::string format_save(const SaveData& save) {
    const TProgress& p = save.progress;
    std::ostringstream o;
    o << kMagic << " " << kSaveVersion << "\n"
      << "scenario " << save.scenario << "\n"
      << "finished " << save.finished << "\n"
      << "stage " << p.StageNo << "\n"
      << "place " << p.BashoNo << "\n"
      << "state " << static_cast<int>(p.PlayState) << "\n"
      << "flags " << p.QuizPending << " " << p.CmdVisible << "\n";
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const TStageProgress& st = p.Stages[stage];
        o << "all_clear " << stage << " " << st.AllClear << "\n";
        for (int b = 1; b <= kPlacesPerStage; ++b) {
            const TPlaceProgress& pl = st.Basho[b];
            o << "cursors " << b << " " << pl.ArriveNo << " " << pl.LookNo << " " << pl.TalkNo << " " << pl.TalkDone
              << "\n";
        }
    }
    const std::string body = o.str();
    return body + "check " + hex16(fnv1a(body)) + "\n";
}

SaveData parse_save(const std::string& text, const std::string& scenario) {
    // The checksum first: whatever else is wrong, a damaged file says so.
    const std::size_t check_at = text.rfind("check ");
    if (check_at == std::string::npos || (check_at > 0 && text[check_at - 1] != '\n')) bad("is cut short");
    const std::string body = text.substr(0, check_at);
    std::istringstream tail(text.substr(check_at));
    if (line_of(tail, "check", 1)[1] != hex16(fnv1a(body))) bad("is damaged: its checksum does not match");

    std::istringstream in(body);
    const auto magic = line_of(in, kMagic, 1);
    if (magic[1] != std::to_string(kSaveVersion))
        bad("was written by another version of the game (save version " + magic[1] + ")", SaveFault::OtherVersion);
    SaveData save;
    save.scenario = line_of(in, "scenario", 1)[1];
    if (save.scenario != scenario)
        bad("belongs to another scenario than the data folder's scene1.txt", SaveFault::OtherScenario);
    save.finished = flag(line_of(in, "finished", 1)[1], "finished");
    TProgress& p = save.progress;
    p.StageNo = number(line_of(in, "stage", 1)[1], 1, kStageCount, "the stage");
    p.BashoNo = number(line_of(in, "place", 1)[1], 1, kPlacesPerStage, "the place");
    // The game saves the places of the menu and the two events it plays
    // after them; the fourth place and the seventh slot are never entered.
    if (p.BashoNo == 4 || p.BashoNo == 7)
        bad("is damaged: it names place " + std::to_string(p.BashoNo) +
            ", where no player can be (a save names places 1 to 3, or the events 5 and 6)");
    p.PlayState = static_cast<TPlayState>(number(line_of(in, "state", 1)[1], 0, 4, "the play state"));
    const auto flags = line_of(in, "flags", 2);
    p.QuizPending = flag(flags[1], "the quiz flag");
    p.CmdVisible = flag(flags[2], "the command flag");
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const auto all_clear = line_of(in, "all_clear", 2);
        if (number(all_clear[1], 1, kStageCount, "the stage") != stage) bad("is damaged: the stages are out of order");
        TStageProgress& st = p.Stages[stage];
        st.AllClear = flag(all_clear[2], "the all-clear flag");
        for (int b = 1; b <= kPlacesPerStage; ++b) {
            const auto c = line_of(in, "cursors", 5);
            if (number(c[1], 1, kPlacesPerStage, "the place") != b) bad("is damaged: the places are out of order");
            TPlaceProgress& pl = st.Basho[b];
            pl.ArriveNo = number(c[2], 0, kStepsPerScript, "an arrival cursor");
            pl.LookNo = number(c[3], 0, kStepsPerScript, "a look cursor");
            pl.TalkNo = number(c[4], 0, kStepsPerScript, "a talk cursor");
            pl.TalkDone = flag(c[5], "a talk flag");
        }
    }
    std::string extra;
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

std::string save_file_name(const std::string& scene_bytes) { return "save-" + scenario_id(scene_bytes) + ".txt"; }

bool is_player_file_name(const std::string& name) {
    if (name == "settings.ini") return true;
    const std::string prefix = "save-", suffix = ".txt";
    if (name.size() != prefix.size() + 16 + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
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

#include "comfort/save_file.hpp"

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

#include "game/state_text.hpp"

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

using game::lines::bytes_of;
using game::lines::flag;
using game::lines::line_of;
using game::lines::number;
using game::lines::word_of;

constexpr int kMostThumbnailSide = 400;

// The envelope around the game's moment: where the step lies, when it was
// saved, its line; after the moment, the backlog and the picture.
void write_moment(std::ostream& o, const SaveData& save) {
    o << "shown " << save.shown.place << " " << game::shown_word(save.shown) << " " << save.shown.step << "\n"
      << "time " << word_of(save.time) << "\n"
      << "message " << word_of(save.message.bytes()) << "\n";
    game::write_moment(o, *save.moment, save.data_dir);
    o << "backlog " << save.backlog.size() << "\n";
    for (const platform::Sjis& line : save.backlog) o << "line " << word_of(line.bytes()) << "\n";
    o << "thumbnail " << save.thumbnail.width << " " << save.thumbnail.height << " " << word_of(save.thumbnail.rgb)
      << "\n";
}

void read_moment(std::istringstream& in, SaveData& save) {
    const std::string& dir = save.data_dir;
    const auto shown = line_of(in, "shown", 3);
    save.shown.place = number(shown[1], 0, kPlacesPerStage, "the place shown");
    const std::optional<game::Script> script = game::script_from_shown_word(shown[2]);
    if (!script) game::lines::damaged("the script \"" + shown[2] + "\" is not known");
    save.shown.script = *script;
    save.shown.step = number(shown[3], 0, kStepsPerScript, "the step shown");
    save.time = bytes_of(line_of(in, "time", 1)[1], dir, "the time");
    save.message = platform::Sjis(bytes_of(line_of(in, "message", 1)[1], dir, "the message"));
    game::Moment m = game::read_moment(in, dir);
    const int lines = number(line_of(in, "backlog", 1)[1], 0, 100000, "the backlog's length");
    for (int i = 0; i < lines; ++i)
        save.backlog.push_back(platform::Sjis(bytes_of(line_of(in, "line", 1)[1], dir, "a line")));
    const auto thumb = line_of(in, "thumbnail", 3);
    Thumbnail& t = save.thumbnail;
    t.width = number(thumb[1], 0, kMostThumbnailSide, "the picture's width");
    t.height = number(thumb[2], 0, kMostThumbnailSide, "the picture's height");
    t.rgb = bytes_of(thumb[3], dir, "the picture");
    if (t.rgb.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 3)
        game::lines::damaged("the picture's size does not match its bytes");
    save.moment = std::move(m);
}

}  // namespace

std::string format_save(const SaveData& save) {
    const TProgress& p = save.progress;
    std::ostringstream o;
    o << kMagic << " " << kSaveVersion << "\n"
      << "scenario " << save.scenario << "\n";
    if (!save.scene.empty()) o << "scene " << save.scene << "\n";
    o << "finished " << save.finished << "\n";
    game::write_progress(o, p, "");
    if (save.moment) write_moment(o, save);
    const std::string body = o.str();
    return body + "check " + hex16(fnv1a(body)) + "\n";
}

namespace {

SaveData read_save(const std::string& text, const std::string& scenario, const std::string& data_dir) {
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
    save.progress = game::read_progress(in, "");
    if (!first_version && in.peek() != std::char_traits<char>::eof()) read_moment(in, save);
    std::string extra;
    if (std::getline(in, extra)) bad("is damaged: unexpected \"" + extra + "\"");
    return save;
}

}  // namespace

SaveData parse_save(const std::string& text, const std::string& scenario, const std::string& data_dir) {
    // The game reads its own state and says what is wrong with it.
    try {
        return read_save(text, scenario, data_dir);
    } catch (const game::StateFault& fault) {
        bad(fault.what());
    }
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

#pragma once
// The player's progress as a save file: a short text of named lines, with
// the version, the scenario it belongs to, and a checksum, so that a save
// from another version or another scenario, or one that was cut short or
// damaged, is told apart from a good one.
#include <optional>
#include <string>
#include <vector>

#include "game/moment.hpp"
#include "game/progress.hpp"
#include "platform/error.hpp"

namespace comfort {

// A small picture of the screen at the save, 24-bit RGB rows top down.
struct Thumbnail {
    int width = 0;
    int height = 0;
    std::string rgb;
};

struct SaveData {
    TProgress progress;     // everything the game needs to go on
    bool finished = false;  // the stage was played to its end
    std::string scenario;   // the story's key: scenario_id, or story_key of its id
    // For a story with an id: the scenario_id of the scene1.txt it was played
    // on, to tell a save made with an earlier version.
    std::string scene;

    // Since version 2: the step on the screen, to show it again exactly.
    std::optional<game::Moment> moment;
    std::vector<platform::Sjis> backlog;  // the lines shown so far
    game::StepPlace shown;                // where that step lies
    platform::Sjis message;               // its line
    std::string time;                     // when it was saved, ISO 8601
    Thumbnail thumbnail;
    // Not written: the data folder that the moment's file names are kept
    // relative to, so that a save goes on with the story wherever it lies.
    std::string data_dir;
};

// Version 1 kept the progress only: it is still read, and resumes at the
// entry of its place.
inline constexpr int kSaveVersion = 2;

// Why a save cannot be used; it names the copy kept aside.
enum class SaveFault { Damaged, OtherVersion, OtherScenario };

class SaveRefused : public platform::Error {
public:
    SaveRefused(SaveFault why, const std::string& message) : platform::Error(message), fault(why) {}
    SaveFault fault;
};

// The word a save refused for `fault` is kept aside under: "damaged",
// "other-version", "other-scenario".
const char* fault_word(SaveFault fault);

std::string format_save(const SaveData& save);
// Reads a save; throws SaveRefused saying what is wrong with it (cut
// short, damaged, another version, a value out of range, a place no player
// can be in, another scenario than `scenario`).
// The moment's file names are read relative to `data_dir`.
SaveData parse_save(const std::string& text, const std::string& scenario, const std::string& data_dir = {});

// A fingerprint of the scenario file's bytes (16 hex digits).
std::string scenario_id(const std::string& scene_bytes);
// The key of a story that names itself in story.ini (16 hex digits, as a
// scenario_id, so that its files are the game's own to export and import).
std::string story_key(const std::string& id);
// The save's file name for a story, from its scenario file's bytes: the same
// story shares its save wherever it lies, as a folder or packed in a zip.
std::string save_file_name(const std::string& scene_bytes);
// The name saves had when they were kept for a folder's path; read when the
// story has no save of its own yet, so that a game goes on.
std::string folder_save_file_name(const std::string& data_dir);
// Whether `name` is one of the files the game keeps for the player
// (settings.ini, a save): what an import may write.
bool is_player_file_name(const std::string& name);

}  // namespace comfort

#pragma once
// The player's progress as a save file: a short text of named lines, with
// the version, the scenario it belongs to, and a checksum, so that a save
// from another version or another scenario, or one that was cut short or
// damaged, is told apart from a good one.
#include <array>
#include <string>

#include "scenario/model.hpp"

namespace game {

struct PlaceProgress {
    int ArriveNo = 0;
    int LookNo = 0;
    int TalkNo = 0;
    bool TalkDone = false;
    bool operator==(const PlaceProgress&) const = default;
};

// Everything the game needs to go on.
struct Progress {
    int StageNo = 1;
    int BashoNo = 1;
    int PlayState = psArrive;
    bool QuizPending = false;
    bool CmdVisible = false;
    bool AllClear = false;
    std::array<PlaceProgress, kPlacesPerStage> places{};
    bool operator==(const Progress&) const = default;
};

struct SaveData {
    Progress progress;
    bool finished = false;  // the stage was played to its end
    std::string scenario;   // scenario_id of the scenario it was played on
};

inline constexpr int kSaveVersion = 1;

std::string format_save(const SaveData& save);
// Reads a save; throws platform::Error saying what is wrong with it (cut
// short, damaged, another version, a value out of range, another scenario
// than `scenario`).
SaveData parse_save(const std::string& text, const std::string& scenario);

// A fingerprint of the scenario file's bytes (16 hex digits).
std::string scenario_id(const std::string& scene_bytes);
// The save's file name for a data folder: the same folder always gives the
// same name, different folders different ones.
std::string save_file_name(const std::string& data_dir);

}  // namespace game

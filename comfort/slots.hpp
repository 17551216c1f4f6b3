#pragma once
// The player's save places: twelve slots, the quick save and the auto-save,
// each a save file of its own beside the story's other saves (or kept in
// memory where the game keeps no files), and the marks of the lines read.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace comfort {

// 1..12: the slots; then the quick save and the auto-save.
inline constexpr int kSlots = 12;
inline constexpr int kQuickSlot = kSlots + 1;
inline constexpr int kAutoSlot = kSlots + 2;

// "1".."12", "quick", "auto".
std::string slot_word(int slot);
// The slot a word names, or 0.
int slot_of_word(const std::string& word);
// The file a slot is kept in for the story whose scenario id is `scenario`:
// the auto-save is the save the game always kept.
std::string slot_file_name(const std::string& scenario, int slot);
std::string read_marks_file_name(const std::string& scenario);

class SlotStore {
public:
    // Files in `folder`, or in memory when there is none.
    void open(std::optional<std::filesystem::path> folder) { folder_ = std::move(folder); }
    bool on_disk() const { return folder_.has_value(); }
    std::optional<std::filesystem::path> path(const std::string& name) const;
    // Nothing when there is no such file; throws platform::Error when it
    // cannot be read.
    std::optional<std::string> read(const std::string& name) const;
    // Written whole or not at all; throws platform::Error naming the file.
    void write(const std::string& name, const std::string& text);

private:
    std::optional<std::filesystem::path> folder_;
    std::map<std::string, std::string> memory_;
};

}  // namespace comfort

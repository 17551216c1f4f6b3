// The save places and where their files are.
#include "comfort/slots.hpp"

#include "platform/atomic_file.hpp"

namespace comfort {

namespace {

// Far more than a save with its picture and its lines.
constexpr std::size_t kMostSlotBytes = 512 * 1024;

}  // namespace

std::string slot_word(int slot) {
    if (slot == kQuickSlot) return "quick";
    if (slot == kAutoSlot) return "auto";
    return std::to_string(slot);
}

// Tries slot_word on each slot, so the two cannot drift apart. The match is exact: "01" gives 0,
// which is no slot.
int slot_of_word(const std::string& word) {
    for (int slot = 1; slot <= kAutoSlot; ++slot)
        if (slot_word(slot) == word) return slot;
    return 0;
}

// The auto-save's name carries no slot word: for scenario "x", slot 3 is "save-x-3.txt" and the
// auto-save "save-x.txt".
std::string slot_file_name(const std::string& scenario, int slot) {
    if (slot == kAutoSlot) return "save-" + scenario + ".txt";
    return "save-" + scenario + "-" + slot_word(slot) + ".txt";
}

std::string read_marks_file_name(const std::string& scenario) { return "read-" + scenario + ".txt"; }

std::optional<std::filesystem::path> SlotStore::path(const std::string& name) const {
    // In memory there is no path to give.
    if (!folder_) return std::nullopt;
    return *folder_ / name;
}

// Without a folder the texts of this run are looked up, and a name not yet written gives nothing,
// as a missing file does.
std::optional<std::string> SlotStore::read(const std::string& name) const {
    if (!folder_) {
        const auto it = memory_.find(name);
        return it == memory_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    return platform::read_small_file(*folder_ / name, kMostSlotBytes);
}

void SlotStore::write(const std::string& name, const std::string& text) {
    if (!folder_) {
        // Replaces the earlier text of that name; it lasts as long as this object.
        memory_[name] = text;
        return;
    }
    platform::write_file_atomically(*folder_ / name, text);
}

}  // namespace comfort

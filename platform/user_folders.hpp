#pragma once
// Where the game keeps the player's files: the one place that decides it, so
// that another platform (the browser) changes only this.
#include <filesystem>
#include <optional>

namespace platform {

struct UserFolders {
    std::filesystem::path saves;     // the saves, one per data folder
    std::filesystem::path settings;  // settings.ini
};

// The desktop's folders: $XDG_DATA_HOME/quorvale (default
// ~/.local/share/quorvale) and $XDG_CONFIG_HOME/quorvale (default
// ~/.config/quorvale). Nothing when neither those nor $HOME are set.
std::optional<UserFolders> desktop_user_folders();
// Both in one folder (the replay tool's --save-dir).
UserFolders user_folders_in(const std::filesystem::path& folder);

}  // namespace platform

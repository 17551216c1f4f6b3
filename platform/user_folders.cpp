#include "platform/user_folders.hpp"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// A variable of the base-directory convention counts only when it holds an
// absolute path; otherwise the default under $HOME is used.
std::optional<std::filesystem::path> base(const char* variable, const char* under_home) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return std::filesystem::path(v);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::filesystem::path(home) / under_home;
    return std::nullopt;
}

}  // namespace

std::optional<UserFolders> desktop_user_folders() {
    const auto data = base("XDG_DATA_HOME", ".local/share");
    const auto config = base("XDG_CONFIG_HOME", ".config");
    if (!data || !config) return std::nullopt;
    return UserFolders{*data / "quorvale", *config / "quorvale"};
}

UserFolders user_folders_in(const std::filesystem::path& folder) { return UserFolders{folder, folder}; }

}  // namespace platform

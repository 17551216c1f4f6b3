// File names as the data files' system matched them: a name is found
// ignoring the case of its letters where its exact spelling is absent.
#include "platform/file_lookup.hpp"
#include "platform/text_bytes.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// NAME_MAX of the file systems the game runs on.
constexpr std::size_t kLongestFileName = 255;

bool same_ignoring_case(const std::string& a, const std::string& b) { return equal_ignoring_ascii_case(a, b); }

}  // namespace

std::string data_folder_beside_program(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "data").string();
}

std::string resolve_path(const std::string& path) {
    namespace fs = std::filesystem;
    std::string unixy = path;
    std::replace(unixy.begin(), unixy.end(), '\\', '/');
    // No file has a name longer than the system allows: such a name is not
    // looked for (nor copied part by part), whatever its length.
    std::size_t run = 0;
    for (const char c : unixy) {
        run = c == '/' ? 0 : run + 1;
        if (run > kLongestFileName) return unixy;
    }
    std::error_code ec;
    if (unixy.empty() || fs::exists(unixy, ec)) return unixy;

    // Walk the components; where one is missing with its exact case, take
    // the entry of the folder that matches ignoring case.
    fs::path given(unixy);
    fs::path built = given.is_absolute() ? given.root_path() : fs::path();
    for (const auto& part : given.relative_path()) {
        fs::path exact = built / part;
        if (fs::exists(exact, ec)) {
            built = exact;
            continue;
        }
        fs::path folder = built.empty() ? fs::path(".") : built;
        bool found = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (same_ignoring_case(it->path().filename().string(), part.string())) {
                built /= it->path().filename();
                found = true;
                break;
            }
        }
        if (!found) return unixy;
    }
    return built.string();
}

}  // namespace platform

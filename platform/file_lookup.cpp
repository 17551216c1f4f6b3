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

std::string data_folder_for_program(const std::string& program, const std::string& installed) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(program).parent_path();
    const fs::path beside = folder / "data";
    std::error_code ec;
    if (installed.empty() || fs::is_directory(beside, ec)) return beside.string();
    const fs::path shared = (folder / installed).lexically_normal();
    if (fs::is_directory(shared, ec)) return shared.string();
    return beside.string();
}

std::string data_folder_beside_program(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The installed demo is found from where the program really is, never
    // from a name the caller chose: argv[0] is only a last resort for the
    // folder beside it.
    if (ec) return (std::filesystem::absolute(argv0, ec).parent_path() / "data").string();
#ifdef QUORVALE_INSTALLED_DATA
    return data_folder_for_program(exe.string(), QUORVALE_INSTALLED_DATA);
#else
    return data_folder_for_program(exe.string(), "");
#endif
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

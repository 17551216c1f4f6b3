#include "platform/file_lookup.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

std::string resolve_path(const std::string& path) {
    namespace fs = std::filesystem;
    std::string unixy = path;
    std::replace(unixy.begin(), unixy.end(), '\\', '/');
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

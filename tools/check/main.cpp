// quorvale-check: the scenario checker for scenario writers.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/lib/check/check.hpp"

namespace {

std::string data_beside_executable(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "data").string();
}

}  // namespace

int main(int argc, char** argv) {
    return check::run(std::vector<std::string>(argv + 1, argv + argc), data_beside_executable(argv[0]), std::cout,
                      std::cerr);
}

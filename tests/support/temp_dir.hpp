#pragma once
// The tests' one temporary folder: a fresh folder under the system's
// temporary folder for each test (or each tag), removed afterwards.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

// A new empty folder named after `tag`, ending in '/'; it stays (the games
// of a test may outlive any one object).
inline std::string make_temp_dir(const std::string& tag) {
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("quorvale-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

// A fresh folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "test") {
        const std::string dir = make_temp_dir(tag);
        path_ = dir.substr(0, dir.size() - 1);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as the game's data folder: with one trailing separator.
    std::string data_dir() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file of the folder; returns its path.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string p = file(name);
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

private:
    std::filesystem::path path_;
};

}  // namespace test_support

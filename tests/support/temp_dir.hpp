#pragma once
// The tests' one temporary folder: a fresh folder under the system's
// temporary folder for each test (or each tag), removed afterwards.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

// The folders made by make_temp_dir, removed when the test program ends.
// Without this every run of the suite left a few hundred folders behind and
// a developer's disk filled up in a day or two. Only the process that made
// them removes them, so a forked child that exits cannot pull a folder from
// under its parent. QUORVALE_KEEP_TEST_FILES=1 keeps them for a look.
class TempDirsOfThisRun {
public:
    static TempDirsOfThisRun& instance() {
        static TempDirsOfThisRun dirs;
        return dirs;
    }
    void add(const std::filesystem::path& dir) {
        const std::lock_guard<std::mutex> lock(mutex_);
        dirs_.push_back(dir);
    }
    ~TempDirsOfThisRun() {
        if (::getpid() != owner_) return;
        const char* keep = std::getenv("QUORVALE_KEEP_TEST_FILES");
        if (keep && *keep && std::string(keep) != "0") return;
        for (const auto& dir : dirs_) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    TempDirsOfThisRun(const TempDirsOfThisRun&) = delete;
    TempDirsOfThisRun& operator=(const TempDirsOfThisRun&) = delete;

private:
    TempDirsOfThisRun() = default;
    const pid_t owner_ = ::getpid();
    std::mutex mutex_;
    std::vector<std::filesystem::path> dirs_;
};

// A new empty folder named after `tag`, ending in '/'. It stays until the
// test program ends (the games of a test may outlive any one object).
inline std::string make_temp_dir(const std::string& tag) {
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("quorvale-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    TempDirsOfThisRun::instance().add(dir);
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

#include "platform/picture_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/pixel_memory.hpp"

namespace platform {

namespace {

// The largest BMP file worth reading: a 32-bit picture of the largest size
// with the longest headers and a full palette. Anything bigger is not one of
// ours, and reading it would only exhaust memory.
constexpr std::uintmax_t kMaxBmpFileBytes =
    14u + 124u + 1024u + 4u * static_cast<std::uintmax_t>(kMaxBitmapSide) * kMaxBitmapSide;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::span<const std::uint8_t> read_picture_file(const std::string& found, const std::string& path) {
    // Only ever grows, so that the next picture finds its memory.
    thread_local PixelVector<std::uint8_t> buffer;

    // A message that starts with an empty name would leave the player
    // guessing what was asked for.
    if (path.empty()) throw Error("(no file name): a picture was to be loaded, but its file name is empty");
    std::error_code ec;
    const auto status = std::filesystem::status(found, ec);
    if (!std::filesystem::exists(status)) throw Error(path + ": the file does not exist");
    if (std::filesystem::is_directory(status)) throw Error(path + ": this is a folder, not a picture file");

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(found.c_str(), "rb"));
    if (!file) throw Error(path + ": the file cannot be opened (" + std::strerror(errno) + ")");
    const auto size = std::filesystem::file_size(found, ec);
    if (ec) throw Error(path + ": the file cannot be read (" + ec.message() + ")");
    if (size > kMaxBmpFileBytes) {
        throw Error(path + ": the file is too large to be a picture (" + std::to_string(size) + " bytes)");
    }
    const auto bytes = static_cast<std::size_t>(size);
    if (buffer.size() < bytes) buffer.resize(bytes);
    const std::size_t got = bytes == 0 ? 0 : std::fread(buffer.data(), 1, bytes, file.get());
    if (got != bytes || std::ferror(file.get())) {
        throw Error(path + ": the file cannot be read (" + std::strerror(errno) + ")");
    }
    return {buffer.data(), bytes};
}

}  // namespace platform

#pragma once
// Which bytes are Shift-JIS. The rule of the whole program: a plain
// std::string of text is UTF-8 (captions written in the code, logs, error
// messages, JSON, the speech service); Shift-JIS (code page 932) bytes, the
// scenario's text and what the game draws, always travel as `Sjis` or
// `SjisView`. Neither converts from a string on its own, so passing UTF-8
// where Shift-JIS is drawn fails to compile; the conversions between the two
// are `to_utf8` and `to_sjis` (platform/text/text.hpp), and a literal of plain
// ASCII, the same bytes in both, comes in by `ascii_sjis`.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Shift-JIS bytes that someone else owns.
class SjisView {
public:
    constexpr SjisView() = default;
    constexpr explicit SjisView(std::string_view bytes) : bytes_(bytes) {}

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    // Bytes `pos` to `pos + n` (Shift-JIS too: the caller cuts between
    // characters).
    constexpr SjisView substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
        return SjisView(bytes_.substr(pos, n));
    }
    friend constexpr bool operator==(SjisView a, SjisView b) { return a.bytes_ == b.bytes_; }
    friend constexpr bool operator!=(SjisView a, SjisView b) { return a.bytes_ != b.bytes_; }

private:
    std::string_view bytes_;
};

// Shift-JIS bytes, owned.
class Sjis {
public:
    Sjis() = default;
    explicit Sjis(std::string bytes) : bytes_(std::move(bytes)) {}
    explicit Sjis(SjisView view) : bytes_(view.bytes()) {}

    const std::string& bytes() const { return bytes_; }
    // The bytes to change in place (cut, appended to: Shift-JIS still).
    std::string& bytes() { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }
    SjisView view() const { return SjisView(bytes_); }
    operator SjisView() const { return SjisView(bytes_); }  // NOLINT: owning to viewing is always safe
    Sjis& operator+=(SjisView more) {
        bytes_ += more.bytes();
        return *this;
    }
    friend bool operator==(const Sjis& a, const Sjis& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const Sjis& a, const Sjis& b) { return a.bytes_ != b.bytes_; }

private:
    std::string bytes_;
};

inline Sjis operator+(SjisView a, SjisView b) {
    Sjis joined(a);
    joined += b;
    return joined;
}

// A literal of plain ASCII as Shift-JIS: its bytes mean the same in both.
// A byte past ASCII is a mistake of the code; in a constant it fails to
// compile, at run time it throws.
constexpr SjisView ascii_sjis(std::string_view ascii) {
    for (const char c : ascii)
        if (static_cast<unsigned char>(c) >= 0x80) throw std::logic_error("ascii_sjis: a byte past ASCII");
    return SjisView(ascii);
}

}  // namespace platform

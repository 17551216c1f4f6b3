#pragma once
// One shape for every reader of text that tells what it could not read rather
// than refusing the whole: the value it made, and each problem with its line.
// A reader that must refuse the whole text throws platform::Error instead,
// naming the file and what is wrong (a save, a scenario).
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Problem {
    int line = 0;         // 1-based; 0: the text as a whole
    bool error = true;    // false: a warning, what was read is whole
    std::string message;  // UTF-8
    int column = 0;       // 1-based byte column in the line; 0: the line as a whole
};

// "FILE:LINE:COLUMN: message", without the line or column where there is none.
inline std::string located(const std::string& file, const Problem& p) {
    std::string at = file;
    if (p.line > 0) at += ":" + std::to_string(p.line);
    if (p.line > 0 && p.column > 0) at += ":" + std::to_string(p.column);
    return at + ": " + p.message;
}

template <class T>
struct Parsed {
    // On an error, what the reader falls back to (its defaults, or what it
    // read before the error), as its declaration says.
    T value{};
    std::vector<Problem> problems;

    // The first error, or null when what was read is whole.
    const Problem* error() const {
        for (const Problem& p : problems)
            if (p.error) return &p;
        return nullptr;
    }
    bool ok() const { return error() == nullptr; }
    // An error of the text as a whole: `return parsed.refuse("...");`.
    Parsed& refuse(std::string why) {
        problems.push_back({0, true, std::move(why)});
        return *this;
    }
    // The first error as one sentence naming `file`, or empty.
    std::string error_text(const std::string& file) const {
        const Problem* e = error();
        return e ? located(file, *e) : std::string();
    }
};

}  // namespace platform

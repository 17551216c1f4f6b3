#pragma once
// Scenario files and data folders made inside a test: a scenario is built
// from its steps, written with the line ends asked for, into a temporary
// folder that goes away with the test.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"

namespace test_support {

// The five lines of one step, as the writer types them.
struct StepLines {
    std::string line1, line2, line3, msg, flow;
};

// A whole file: five free lines, then the eleven scripts in file order, each
// followed by its five separator lines (the last one by none).
struct ScenarioText {
    std::vector<std::string> header{"free 1", "free 2", "free 3", "free 4", "free 5"};
    std::array<std::vector<StepLines>, 11> scripts;
    std::array<std::vector<std::string>, 10> separators;

    std::vector<std::string> lines() const {
        std::vector<std::string> out = header;
        for (std::size_t s = 0; s < scripts.size(); ++s) {
            for (const StepLines& step : scripts[s])
                out.insert(out.end(), {step.line1, step.line2, step.line3, step.msg, step.flow});
            if (s + 1 < scripts.size()) {
                if (separators[s].empty())
                    out.insert(out.end(), 5, "=====");
                else
                    out.insert(out.end(), separators[s].begin(), separators[s].end());
            }
        }
        return out;
    }

    std::string text(const std::string& line_end = "\r\n") const {
        std::string out;
        for (const std::string& line : lines()) out += line + line_end;
        return out;
    }
};

// One step per script, each telling its script by its fields: script s
// (0-based) shows "s" in every name and s * 10 + field number as numbers.
inline StepLines marked_step(int s, const std::string& flow = "end") {
    const std::string k = std::to_string(s % 10);
    const auto num = [&](int field) {
        std::string n = std::to_string(s * 10 + field);
        return std::string(3 - n.size(), ' ') + n;
    };
    return {"001 back" + k + ".bmp", "chr1" + k + ".bmp " + num(4) + " chr2" + k + ".bmp " + num(5),
            "win1" + k + ".bmp " + num(8) + " " + num(10) + " win2" + k + ".bmp " + num(9) + " " + num(11),
            "message " + k, flow};
}

inline ScenarioText minimal_scenario() {
    ScenarioText text;
    for (int s = 0; s < 11; ++s) text.scripts[static_cast<std::size_t>(s)] = {marked_step(s)};
    return text;
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write the fixture " << path;
}

}  // namespace test_support

#pragma once
// A small data folder that passes the checker clean; each test spoils one
// thing in it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "scenario/data_folder.hpp"
#include "tests/support/scenario_text.hpp"

namespace check_fixture {

using test_support::ScenarioText;
using test_support::StepLines;

inline void write_picture(const std::filesystem::path& path, int w, int h) {
    std::filesystem::create_directories(path.parent_path());
    platform::write_bmp(path.string(), platform::Bitmap(w, h, platform::PixelFormat::Rgb24));
}

inline void write_mask(const std::filesystem::path& path, int w, int h) {
    platform::Bitmap mask(w, h, platform::PixelFormat::Indexed8);
    for (std::uint32_t i = 0; i < 256; ++i) mask.palette()[i] = i * 0x010101u;
    platform::write_bmp(path.string(), mask);
}

// Arrival scripts: an entry step with a background and a message, then a
// step with everything; look and talk scripts: one step with everything.
// The after-quiz entry shows character 1 too.
inline ScenarioText clean_scenario() {
    const StepLines full{"002 back1.bmp", "chr01.bmp 100 chr02.bmp 300", "win01.bmp 100  80 win02.bmp 400  80",
                         "\x82\xa8\x82\xa9", "end"};
    ScenarioText text;
    for (int s = 0; s < 11; ++s) {
        const bool arrival = s % 3 == 0 || s >= 9;
        if (arrival) {
            StepLines entry{"001 back1.bmp", "", "", "ok", "next"};
            if (s == 10) entry.line2 = "chr01.bmp 100";
            text.scripts[static_cast<std::size_t>(s)] = {entry, full};
        } else {
            text.scripts[static_cast<std::size_t>(s)] = {full};
        }
    }
    return text;
}

inline void write_clean_pictures(const std::filesystem::path& dir) {
    for (const scenario::FixedPicture& p : scenario::kFixedPictures)
        write_picture(dir / std::string(p.name), p.width, p.height);
    write_picture(dir / "back1.bmp", 800, 540);
    write_picture(dir / "chr01.bmp", 100, 200);
    write_mask(dir / "m_chr01.bmp", 100, 200);
    write_picture(dir / "chr02.bmp", 120, 200);
    write_mask(dir / "m_chr02.bmp", 120, 200);
    write_picture(dir / "win01.bmp", 150, 170);
    write_picture(dir / "win02.bmp", 100, 100);
}

// The 1-based file line of line `step_line` (0..4) of a step.
inline int line_of(const ScenarioText& text, int script, int slot, int step_line) {
    int line = static_cast<int>(text.header.size());
    for (int s = 0; s < script; ++s) line += 5 * static_cast<int>(text.scripts[static_cast<std::size_t>(s)].size()) + 5;
    return line + 5 * (slot - 1) + step_line + 1;
}

}  // namespace check_fixture

#include "bench/tools/step_data.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "platform/pictures/surface.hpp"
#include "platform/text/text.hpp"
#include "scenario/data_folder.hpp"

namespace bench_data {

namespace {

constexpr int kLookSteps = 33;  // the script's full length: it wraps, it never ends
constexpr int kBackgrounds = 4;
constexpr int kCharacters = 4;
constexpr int kWindows = 4;

// A picture with detail everywhere, so that no copy or blend can take a
// shortcut over plain areas.
void write_picture(const std::string& path, int w, int h, unsigned seed) {
    platform::Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = s.scanline(y);
        for (int x = 0; x < w; ++x) {
            const unsigned r = (static_cast<unsigned>(x) * 3 + seed * 40) & 0xFF;
            const unsigned g = (static_cast<unsigned>(y) * 2 + seed * 70) & 0xFF;
            const unsigned b = (static_cast<unsigned>(x ^ y) + seed * 90) & 0xFF;
            row[x] = (r << 16) | (g << 8) | b;
        }
    }
    platform::write_bmp24(path, s);
}

long long isqrt(long long v) {
    long long r = 0;
    for (long long bit = 1LL << 40; bit > 0; bit >>= 2) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
    }
    return r;
}

// A standing figure: a circle for the head and an ellipse for the body,
// solid inside, with a soft edge 12 pixels wide and clear around them.
void write_mask(const std::string& path, int w, int h) {
    platform::Bitmap mask(w, h, platform::PixelFormat::Indexed8);
    for (int i = 0; i < 256; ++i) mask.palette()[static_cast<std::size_t>(i)] = 0x010101u * static_cast<unsigned>(i);
    const long long cx = w / 2, head_y = h / 6, head_r = w / 5;
    const long long body_y = h * 3 / 5, body_rx = w * 9 / 20, body_ry = h * 2 / 5;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = mask.scanline(y);
        for (int x = 0; x < w; ++x) {
            const long long dx = x - cx, dy = y - head_y;
            // The body's rows squeezed into a circle of radius body_rx.
            const long long by = (y - body_y) * body_rx / body_ry;
            const long long head = head_r - isqrt(dx * dx + dy * dy);
            const long long body = body_rx - isqrt(dx * dx + by * by);
            const long long inside = head > body ? head : body;
            row[x] = static_cast<std::uint8_t>(inside <= 0 ? 0 : inside >= 12 ? 255 : inside * 255 / 12);
        }
    }
    platform::write_bmp(path, mask);
}

std::string number(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
}

struct Step {
    std::string line1, line2, line3, msg, flow;
};

// Step i of the look script: everything changes from one step to the next.
Step heavy_step(int i, const std::string& message) {
    const auto name = [](const char* stem, int k) { return std::string(stem) + std::to_string(k) + ".bmp"; };
    Step s;
    s.line1 = "001 " + name("bgnd", i % kBackgrounds);
    s.line2 = name("chra", i % kCharacters) + " " + number(40 + 10 * (i % 5)) + " " +
              name("chra", (i + 1) % kCharacters) + " " + number(430 - 10 * (i % 5));
    s.line3 = name("wind", i % kWindows) + " " + number(80 + 4 * (i % 6)) + " " + number(100) + " " +
              name("wind", (i + 2) % kWindows) + " " + number(520) + " " + number(150 + 4 * (i % 6));
    s.msg = message;
    s.flow = "next";
    return s;
}

void write_scenario(const std::string& path) {
    // Twenty double-byte characters: forty bytes, twenty refreshes of typing.
    const std::string message = platform::utf8_to_sjis("観測所の夜はまだ明けない。灯りが揺れる。");
    if (message.size() != 40) throw platform::Error("the measuring message is not 40 bytes");
    // Entering a place shows only its background and message; "end" brings
    // the commands at once.
    const Step arrival{"001 bgnd0.bmp", "", "", message, "end"};
    std::vector<std::vector<Step>> scripts(11, std::vector<Step>{arrival});
    scripts[1].clear();
    for (int i = 0; i < kLookSteps; ++i) scripts[1].push_back(heavy_step(i, message));

    std::string text;
    const auto line = [&](const std::string& l) { text += l + "\r\n"; };
    for (int i = 0; i < 5; ++i) line("step measuring data");
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        for (const Step& s : scripts[k]) {
            line(s.line1), line(s.line2), line(s.line3), line(s.msg), line(s.flow);
        }
        if (k + 1 < scripts.size())
            for (int i = 0; i < 5; ++i) line("=====");
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw platform::Error(path + ": cannot be written");
}

}  // namespace

void write_step_data(const std::string& dir) {
    std::filesystem::create_directories(dir);
    const std::string d = dir + "/";
    std::uint32_t color = 0;
    for (const scenario::FixedPicture& p : scenario::kFixedPictures)
        write_picture(d + std::string(p.name), p.width, p.height, color++);
    for (int i = 0; i < kBackgrounds; ++i) write_picture(d + "bgnd" + std::to_string(i) + ".bmp", 800, 540, 10u + i);
    for (int i = 0; i < kCharacters; ++i) {
        write_picture(d + "chra" + std::to_string(i) + ".bmp", 300, 480, 20u + i);
        write_mask(d + "m_chra" + std::to_string(i) + ".bmp", 300, 480);
    }
    for (int i = 0; i < kWindows; ++i) write_picture(d + "wind" + std::to_string(i) + ".bmp", 150, 170, 30u + i);
    write_scenario(d + "scene1.txt");
}

}  // namespace bench_data

// The message and flow lines of a step.
#include <exception>
#include <string>

#include "diagnosis/field_checks.hpp"
#include "diagnosis/layout_checks.hpp"
#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"
#include "render/layout.hpp"

namespace check::detail {

namespace {

// A line keeps the same margin on the right of the panel as on its left when
// it is at most this wide.
constexpr int kMessageRoom = (render::layout::kPanel.right - render::layout::kMessage.x) -
                             (render::layout::kMessage.x - render::layout::kPanel.left);

using platform::is_sjis_lead_byte;
using platform::is_sjis_single_byte;
using platform::is_sjis_trail_byte;

// The byte offset of the first character that is not Shift-JIS, or npos.
std::size_t first_bad_character(std::string_view msg) {
    std::size_t i = 0;
    while (i < msg.size()) {
        const auto b = static_cast<unsigned char>(msg[i]);
        if (is_sjis_single_byte(b)) {
            ++i;
            continue;
        }
        if (!is_sjis_lead_byte(b) || i + 1 >= msg.size() || !is_sjis_trail_byte(static_cast<unsigned char>(msg[i + 1])))
            return i;
        // Well formed but perhaps unassigned: the decoder the game draws with
        // has the last word.
        if (platform::sjis_to_utf8(msg.substr(i, 2)) == "\xEF\xBF\xBD") return i;
        i += 2;
    }
    return std::string_view::npos;
}

std::string hex_bytes(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += out.empty() ? "0x" : " 0x";
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// The length of the character that starts at offset i.
std::size_t char_length(std::string_view msg, std::size_t i) {
    return is_sjis_lead_byte(static_cast<unsigned char>(msg[i])) && i + 1 < msg.size() ? 2 : 1;
}

using render::layout::message_font;

constexpr std::size_t kLongestMeasuredPrefix = 4096;

void check_width(Report& report, const ScenarioRead& read, int line_index, std::string_view msg) {
    if (msg.empty()) return;
    const platform::Font font = message_font();
    {
        const int width = platform::text_width(platform::SjisView(msg), font);
        if (width <= kMessageRoom) return;
        // Where it runs past: a few hundred characters at most fill the
        // panel, so no longer a prefix is measured (a line of characters
        // of no width would make this quadratic).
        std::size_t i = 0;
        while (i < msg.size() && i < kLongestMeasuredPrefix) {
            const std::size_t next = i + char_length(msg, i);
            if (platform::text_width(platform::SjisView(msg.substr(0, next)), font) > kMessageRoom) break;
            i = next;
        }
        add_at(report, read, line_index, static_cast<int>(i) + 1, Severity::Warning,
               "the message is " + std::to_string(width) + " px wide in the message font, wider than the " +
                   std::to_string(kMessageRoom) + " px the message panel leaves; it runs past the panel from here");
    }
}

}  // namespace

bool can_measure_messages(Report& report, const ScenarioRead& read) {
    try {
        platform::text_width(platform::ascii_sjis("A"), message_font());
        return true;
    } catch (const std::exception& e) {
        add_at(report, read, -1, 0, Severity::Warning,
               std::string("the width of the messages cannot be measured: ") + e.what());
        return false;
    }
}

void check_message(Report& report, const ScenarioRead& read, int line_index, bool typed, bool measure) {
    const std::string& msg = read.lines[static_cast<std::size_t>(line_index)];
    const std::size_t bad = first_bad_character(msg);
    if (bad != std::string_view::npos) {
        const std::size_t n = std::min<std::size_t>(char_length(msg, bad), msg.size() - bad);
        add_at(report, read, line_index, static_cast<int>(bad) + 1, Severity::Warning,
               "the message holds " + hex_bytes(std::string_view(msg).substr(bad, n)) +
                   ", which is not Shift-JIS text; it shows as a replacement mark");
    }
    if (typed && msg.size() % 2 == 1) {
        add_at(report, read, line_index, static_cast<int>(msg.size()), Severity::Warning,
               "the message has an odd number of bytes (" + std::to_string(msg.size()) +
                   "): the game types two bytes at a time, so its last byte is never shown");
    }
    if (measure) check_width(report, read, line_index, msg);
}

void check_flow(Report& report, const ScenarioRead& read, int line_index, bool arrival) {
    const std::string& flow = read.lines[static_cast<std::size_t>(line_index)];
    if (flow == "end" || flow == "next") return;
    const std::string meant = meant_flow_word(flow);
    if (meant == "end") {
        add_at(report, read, line_index, 1, Severity::Warning,
               "the flow word " + quote_sjis(flow) +
                   " is not \"end\", though \"end\" was probably meant: the game compares it exactly, so the "
                   "script " +
                   (arrival ? "goes on to the next step" : "stops here without starting over"));
    } else if (meant == "next" && !arrival) {
        add_at(report, read, line_index, 1, Severity::Warning,
               "the flow word " + quote_sjis(flow) +
                   " is not \"next\", though \"next\" was probably meant: the game compares it exactly, so the "
                   "script stops here, the commands come back, and the next press of the command goes on from "
                   "the following step");
    }
}

}  // namespace check::detail

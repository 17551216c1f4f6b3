// The message panel and the message under the player's reading look.
#include "render/reading_look.hpp"

#include <algorithm>

#include "platform/text/text.hpp"
#include "platform/text/text_wrap.hpp"
#include "render/layout.hpp"

namespace render {
namespace {

using platform::Rect;

// The larger message: half as large again as the game's own, which keeps
// the fixed-pitch font on whole pixels of its design.
constexpr int kLargeHeightPx = 28;
// Lines end short of the continue mark, so that it never covers one.
constexpr int kLineRight = layout::kPrompt.x - 6;
constexpr int kTopMargin = 8;
constexpr std::uint32_t kPanelColor = 0x000000;
constexpr std::uint32_t kRuleColor = 0xFFFFFF;
constexpr std::uint32_t kOutlineColor = 0x000000;

void fill_rect(platform::Surface& s, Rect r, std::uint32_t color) {
    r = r.intersect(s.rect());
    for (int y = r.top; y < r.bottom; ++y) std::fill(s.scanline(y) + r.left, s.scanline(y) + r.right, color);
}

// Japanese does not begin a line with a closing mark, a small kana or the
// long vowel mark: such a character takes the one before it along.
bool may_not_begin_line(std::string_view sjis) {
    static const std::string kClosers =
        platform::utf8_to_sjis("、。，．」』）〕】！？ー…‥・ぁぃぅぇぉっゃゅょァィゥェォッャュョ");
    if (sjis.size() < 2) return false;
    for (std::size_t i = 0; i + 1 < kClosers.size(); i += 2)
        if (kClosers.compare(i, 2, sjis.substr(0, 2)) == 0) return true;
    return false;
}

// Where the last character of a Shift-JIS text begins.
std::size_t last_character(std::string_view sjis) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < sjis.size();) {
        at = i;
        const auto b = static_cast<unsigned char>(sjis[i]);
        i += ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    }
    return at;
}

std::vector<platform::Sjis> wrapped(platform::SjisView sjis, const platform::Font& font, int width) {
    std::vector<platform::Sjis> lines = platform::wrap_text(sjis, font, width);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!may_not_begin_line(lines[i].bytes())) continue;
        const std::size_t cut = last_character(lines[i - 1].bytes());
        if (cut == 0) continue;
        platform::Sjis next = platform::Sjis(lines[i - 1].bytes().substr(cut)) + lines[i];
        if (platform::text_width(next, font) > width) continue;
        lines[i - 1].bytes().resize(cut);
        lines[i] = std::move(next);
    }
    return lines;
}

std::vector<MessageLine> lines_at(const std::vector<platform::Sjis>& wrapped, int line_height, int first_y) {
    std::vector<MessageLine> out;
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        out.push_back({{layout::kMessage.x, first_y + static_cast<int>(i) * line_height}, wrapped[i]});
    return out;
}

}  // namespace

MessageLayout layout_message(platform::SjisView sjis, const ReadingLook& look) {
    const Rect panel = layout::kPanel;
    const int width = kLineRight - layout::kMessage.x;
    MessageLayout result;
    result.area = Rect{layout::kMessage.x - 1, panel.top + 1, kLineRight + 1, panel.bottom - 1};
    result.font = layout::message_font();
    if (look.large_text) {
        platform::Font large = result.font;
        large.height_px = kLargeHeightPx;
        const std::vector<platform::Sjis> lines = wrapped(sjis, large, width);
        if (lines.size() <= 1) {
            // One line stands where the game's own line stands, a little
            // higher for its size.
            const int y = layout::kMessage.y - (kLargeHeightPx - result.font.height_px) / 2;
            result.font = large;
            result.lines = lines_at(lines, kLargeHeightPx, y);
            return result;
        }
        if (lines.size() == 2) {
            result.font = large;
            result.lines = lines_at(lines, kLargeHeightPx + 4, panel.top + kTopMargin);
            return result;
        }
    }
    if (!look.large_text) {
        // The game's own line, where it always stood, running on to the
        // right as it always did.
        result.lines = {{layout::kMessage, platform::Sjis(sjis)}};
        return result;
    }
    // Too long for two large lines: the usual size, as many lines as fit.
    const int height = platform::text_height(result.font) + 2;
    std::vector<platform::Sjis> lines = wrapped(sjis, result.font, width);
    const std::size_t fit = static_cast<std::size_t>(std::max(1, (panel.height() - kTopMargin) / height));
    if (lines.size() > fit) lines.resize(fit);
    result.lines = lines_at(lines, height, panel.top + kTopMargin / 2);
    return result;
}

void draw_contrast_panel(platform::Surface& back) {
    const Rect panel = layout::kPanel;
    fill_rect(back, panel, kRuleColor);
    fill_rect(back, Rect{panel.left + 2, panel.top + 2, panel.right - 2, panel.bottom - 2}, kPanelColor);
}

void draw_message(platform::Surface& target, const MessageLayout& layout, const ReadingLook& look, std::size_t bytes) {
    // Drawn whole each time: the outline of a character can touch the one
    // before, whose light pixels the second pass puts back.
    std::size_t left = bytes;
    std::vector<platform::SjisView> shown;
    for (const MessageLine& line : layout.lines) {
        const std::string_view text = platform::whole_characters(line.sjis.view().bytes().substr(0, left));
        shown.push_back(platform::SjisView(text));
        left -= std::min(left, line.sjis.size());
        if (left == 0) break;
    }
    if (look.high_contrast) {
        platform::Font outline = layout.font;
        outline.color = kOutlineColor;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        platform::draw_text(target, layout.lines[i].at.x + dx, layout.lines[i].at.y + dy, shown[i],
                                            outline);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        platform::draw_text(target, layout.lines[i].at.x, layout.lines[i].at.y, shown[i], layout.font);
}

}  // namespace render

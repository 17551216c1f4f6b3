// The message line and the continue mark, and the typing of a message onto
// the screen picture two bytes (one double-byte character) at a time.
#include <algorithm>
#include <string>
#include <string_view>

#include "form/form.hpp"
#include "render/layout.hpp"
#include "render/reading_look.hpp"
#include "render/translated_line.hpp"

namespace layout = render::layout;

void TForm1::Set_MsgFont(platform::Canvas& canvas) {
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = layout::message_font();
}

void TForm1::Draw_Msg(platform::Canvas& canvas, platform::SjisView text) {
    Set_MsgFont(canvas);
    if (draw_translated_line(canvas.target(), text)) return;
    if (reading_look.changes_message()) {
        render::draw_message(canvas.target(), render::layout_message(text, reading_look), reading_look);
        return;
    }
    canvas.text_out(layout::kMessage.x, layout::kMessage.y, text);
}

void TForm1::Draw_Prompt(platform::Canvas& canvas) {
    const platform::Point at = translated_prompt.value_or(layout::kPrompt);
    canvas.text_out(at.x, at.y, layout::kPromptMark);
}

// The prefix typed after the one of `i` bytes: two bytes more at the
// display's pace, more at a faster one, never past the last.
std::size_t TForm1::next_prefix(std::size_t i, std::size_t last) const {
    if (i >= last) return last + 3;
    return std::min(i + 2 * static_cast<std::size_t>(typing_pace), last);
}

void TForm1::Type_Msg(platform::SjisView message) {
    const std::size_t n = message.size();
    // A click that came while the line was put up was meant for it, and is
    // used up here rather than taken for the next step.
    auto use_up_input = [this] { hooks.finish_typing(); };
    if (n < 2) {
        use_up_input();
        return;
    }
    if (type_translated_line(message)) {
        use_up_input();
        return;
    }
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    // The last prefix typed: an odd last byte never is.
    const std::size_t last = n - n % 2;
    if (reading_look.changes_message()) {
        type_in_look(message, last);
        use_up_input();
        return;
    }
    // Glyphs are drawn one after the other at the pen, solid and without
    // blending, so drawing each longer prefix over the last one adds only
    // the characters it gained: only those are drawn, at the pen, which
    // keeps a long line in time linear in its length.
    const std::string_view text = message.bytes();
    std::size_t drawn = 0;  // bytes of whole characters on the screen
    int pen = layout::kMessage.x;
    for (std::size_t i = 2; i <= n; i = next_prefix(i, last)) {
        const bool at_once = type_instantly || hooks.finish_typing();
        const std::size_t upto = at_once ? last : i;
        Set_MsgFont(screen);
        // Characters end where they ended in the whole prefix: the bytes
        // drawn so far end on a character's end.
        const std::size_t whole = drawn + platform::whole_characters(text.substr(drawn, upto - drawn)).size();
        if (whole > drawn) {
            const platform::SjisView gained(text.substr(drawn, whole - drawn));
            screen.text_out(pen, layout::kMessage.y, gained);
            pen += platform::text_width(gained, screen.font);
            drawn = whole;
        }
        // Each prefix lands on the one before, so only the message line
        // needs to reach the screen.
        const platform::Rect line{layout::kMessage.x, layout::kMessage.y, std::min(pen, layout::kWhole.right),
                                  layout::kMessage.y + platform::text_height(screen.font)};
        PrimaryImage.refresh_rect(line);
        if (at_once) break;
    }
    use_up_input();
}

// Under the reading look each prefix is drawn whole over the last (the same
// pixels again, and the new character), and the panel's text area reaches
// the screen.
void TForm1::type_in_look(platform::SjisView message, std::size_t last) {
    const render::MessageLayout laid_out = render::layout_message(message, reading_look);
    platform::Surface& screen = PrimaryImage.picture;
    for (std::size_t i = 2; i <= last; i = next_prefix(i, last)) {
        const bool at_once = type_instantly || hooks.finish_typing();
        const std::size_t upto = at_once ? last : i;
        render::draw_message(screen, laid_out, reading_look, upto);
        PrimaryImage.refresh_rect(laid_out.area);
        if (at_once) break;
    }
}

namespace {

// The translation of the line, when it is the line of the step on screen.
std::optional<std::string> translated(const TForm1& form, platform::SjisView text) {
    if (!form.translation || !form.shown_step || form.shown_step->Msg != text) return std::nullopt;
    return form.translation();
}

}  // namespace

bool TForm1::draw_translated_line(platform::Surface& target, platform::SjisView text) {
    const std::optional<std::string> line = translated(*this, text);
    translated_prompt.reset();
    if (!line) return false;
    const render::TranslatedLayout laid_out = render::layout_translated(*line);
    render::draw_translated(target, laid_out);
    translated_prompt = laid_out.prompt;
    return true;
}

// A character at a time at the display's pace, as the story's own line is
// typed a double-byte character at a time.
bool TForm1::type_translated_line(platform::SjisView message) {
    const std::optional<std::string> line = translated(*this, message);
    translated_prompt.reset();
    if (!line) return false;
    const render::TranslatedLayout laid_out = render::layout_translated(*line);
    translated_prompt = laid_out.prompt;
    platform::Surface& screen = PrimaryImage.picture;
    const std::size_t last = laid_out.characters;
    for (std::size_t i = 1; i <= last;
         i = i >= last ? last + 1 : std::min(i + static_cast<std::size_t>(typing_pace), last)) {
        const bool at_once = type_instantly || hooks.finish_typing();
        render::draw_translated(screen, laid_out, at_once ? last : i);
        PrimaryImage.refresh_rect(laid_out.area);
        if (at_once) break;
    }
    Set_MsgFont(screen.canvas());
    return true;
}

// The message line and the continue mark, and the typing of a message onto
// the screen picture two bytes (one double-byte character) at a time.
#include <algorithm>
#include <string>

#include "form/form.hpp"
#include "render/layout.hpp"

namespace layout = render::layout;

void TForm1::Set_MsgFont(platform::Canvas& canvas) {
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = layout::message_font();
}

void TForm1::Draw_Msg(platform::Canvas& canvas, const std::string& text) {
    Set_MsgFont(canvas);
    canvas.text_out(layout::kMessage.x, layout::kMessage.y, text);
}

void TForm1::Draw_Prompt(platform::Canvas& canvas) {
    canvas.text_out(layout::kPrompt.x, layout::kPrompt.y, layout::kPromptMark);
}

void TForm1::Type_Msg(const std::string& message) {
    const std::size_t n = message.size();
    // A click that came while the line was put up was meant for it, and is
    // used up here rather than taken for the next step.
    auto use_up_input = [this] {
        if (finish_typing_now) finish_typing_now();
    };
    if (n < 2) {
        use_up_input();
        return;
    }
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    // The last prefix typed: an odd last byte never is.
    const std::size_t whole = n - n % 2;
    for (std::size_t i = 2; i <= n; i += 2) {
        const bool at_once = type_instantly || (finish_typing_now && finish_typing_now());
        const std::string prefix = message.substr(0, at_once ? whole : i);
        Draw_Msg(screen, prefix);
        // Each prefix lands on the one before, so only the message line
        // needs to reach the screen.
        const int right = layout::kMessage.x + platform::text_width(prefix, screen.font);
        const platform::Rect line{layout::kMessage.x, layout::kMessage.y, std::min(right, layout::kWhole.right),
                                  layout::kMessage.y + platform::text_height(screen.font)};
        PrimaryImage.refresh_rect(line);
        if (at_once) break;
    }
    use_up_input();
}

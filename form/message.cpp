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
    if (n < 2) return;
    platform::Canvas& screen = PrimaryImage.picture.canvas();
    for (std::size_t i = 2; i <= n; i += 2) {
        const std::string prefix = message.substr(0, i);
        Draw_Msg(screen, prefix);
        // Each prefix lands on the one before, so only the message line
        // needs to reach the screen.
        const int right = layout::kMessage.x + platform::text_width(prefix, screen.font);
        const platform::Rect line{layout::kMessage.x, layout::kMessage.y, std::min(right, layout::kWhole.right),
                                  layout::kMessage.y + platform::text_height(screen.font)};
        PrimaryImage.refresh_rect(line);
    }
}

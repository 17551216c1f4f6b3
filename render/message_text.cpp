// The message line and the continue mark, and the typing of a message onto
// the screen picture two bytes (one double-byte character) at a time.
#include <algorithm>
#include <string>

#include "app/form.hpp"
#include "render/frame_geometry.hpp"

namespace frame = render::frame;

void TForm1::Set_MsgFont(platform::Canvas& canvas) {
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font.color = 0xFFFFFF;
    canvas.font.set_size_points(frame::kMessagePoints);
    canvas.font.name = "FixedSys";
    canvas.font.bold = true;
}

void TForm1::Draw_Msg(platform::Canvas& canvas, const std::string& text) {
    Set_MsgFont(canvas);
    canvas.text_out(frame::kMessage.x, frame::kMessage.y, text);
}

void TForm1::Draw_Prompt(platform::Canvas& canvas) {
    canvas.text_out(frame::kPrompt.x, frame::kPrompt.y, frame::kPromptMark);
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
        const int right = frame::kMessage.x + platform::text_width(prefix, screen.font);
        const platform::Rect line{frame::kMessage.x, frame::kMessage.y, std::min(right, frame::kWhole.right),
                                  frame::kMessage.y + platform::text_height(screen.font)};
        PrimaryImage.refresh_rect(line);
    }
}

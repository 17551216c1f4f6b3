#pragma once
// Shift-JIS text and fonts. Game strings are Shift-JIS bytes (code page 932,
// `Sjis`); they become UTF-8 only where a font draws them, the window title,
// a log or a message shows them.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/sjis_text.hpp"

namespace platform {

class Surface;

// Shift-JIS (CP932) to UTF-8. A byte sequence that does not decode becomes
// U+FFFD; decoding goes on after it.
std::string sjis_to_utf8(std::string_view sjis);
// UTF-8 to Shift-JIS (CP932); characters that have no Shift-JIS form become '?'.
std::string utf8_to_sjis(std::string_view utf8);
// The two crossings between the game's text and everyone else's, named by
// their types: the conversions above, for Shift-JIS that travels as `Sjis`.
inline std::string to_utf8(SjisView sjis) { return sjis_to_utf8(sjis.bytes()); }
inline Sjis to_sjis(std::string_view utf8) { return Sjis(utf8_to_sjis(utf8)); }
// The longest prefix of `sjis` made of whole characters (a lead byte at the
// end, without its trail byte, is cut off).
std::string_view whole_characters(std::string_view sjis);

// Draws text with its top-left corner at (x, y), clipped to the surface.
// Without anti-aliasing, so that drawing the same text twice at the same place
// leaves exactly the pixels of one drawing. A lead byte cut off at the end is
// not drawn. `background` (nullable) fills the text's cell first.
void draw_text(Surface& target, int x, int y, SjisView sjis, const Font& font,
               const std::uint32_t* background = nullptr);
// As draw_text, and clipped to `clip` as well: a control's caption stays
// inside its parent.
void draw_text_clipped(Surface& target, int x, int y, SjisView sjis, const Font& font, const Rect& clip,
                       const std::uint32_t* background = nullptr);
// UTF-8 text, for what is written in another language than the story's own
// (a translated line): drawn, measured and checked by code point, the same
// glyphs as Shift-JIS text. A byte that is not UTF-8 draws nothing.
void draw_utf8(Surface& target, int x, int y, std::string_view utf8, const Font& font);
int utf8_width(std::string_view utf8, const Font& font);
// The characters of the text that the font has no glyph for, each once, in
// the order they come.
std::u32string characters_missing(std::string_view utf8, const Font& font);

// Width and height in pixels of the text drawn in the font.
int text_width(SjisView sjis, const Font& font);
int text_height(const Font& font);

}  // namespace platform

#pragma once
// Shift-JIS (Windows code page 932) to and from UTF-8 by tables generated at
// build time from glibc's iconv (tools/cp932/make_table.cpp): the converter of
// builds without a CP932 iconv (the WebAssembly build). It gives what the
// iconv converter of platform/sjis.cpp gives, byte for byte, stand-ins
// included; the builds with iconv test that it does. Internal to the text
// code of the platform layer: the game calls sjis_to_utf8 and utf8_to_sjis.
#include <string>
#include <string_view>

namespace platform::cp932 {

std::string to_utf8(std::string_view sjis);
std::string from_utf8(std::string_view utf8);

}  // namespace platform::cp932

// Shift-JIS (Windows code page 932) to and from UTF-8 through iconv.
//
// iconv stops at the first byte it cannot convert; we then write a stand-in
// and carry on after the bad input, so that one stray byte in a scenario
// never swallows the rest of a message.
//
// Where the system's iconv has no CP932 (Emscripten's), the build defines
// QUORVALE_SJIS_TABLE and the table converter of sjis_table.cpp, generated
// from glibc's CP932 and tested equal to this one, does the work instead.
#include <string>
#include <string_view>

#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"

#ifdef QUORVALE_SJIS_TABLE
#include "platform/text/sjis_table.hpp"
#else
#include <iconv.h>

#include <cerrno>

#include "platform/error.hpp"
#endif

namespace platform {

#ifdef QUORVALE_SJIS_TABLE

std::string sjis_to_utf8(std::string_view sjis) { return cp932::to_utf8(sjis); }
std::string utf8_to_sjis(std::string_view utf8) { return cp932::from_utf8(utf8); }

#else

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

// One converter per thread and direction: opening one costs far more than a
// short conversion, and the game converts on every repaint of a label.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw Error(std::string("text conversion from ") + from + " to " + to +
                        " is not available in this system's iconv");
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at a byte sequence that does not convert, `on_bad` is
    // asked how many input bytes to skip and what to write in their place.
    template <class OnBad>
    std::string run(std::string_view in, OnBad on_bad) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.resize(in.size() * 3 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t src_left = in.size();
        std::size_t used = 0;
        while (src_left > 0) {
            char* dst = out.data() + used;
            std::size_t dst_left = out.size() - used;
            const std::size_t result = iconv(cd_, &src, &src_left, &dst, &dst_left);
            used = out.size() - dst_left;
            if (result != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: a sequence that does not convert, or one cut
            // off at the end of the input.
            const auto [skip, stand_in] = on_bad(std::string_view(src, src_left));
            if (out.size() - used < stand_in.size()) out.resize(out.size() * 2 + stand_in.size());
            out.replace(used, stand_in.size(), stand_in);
            used += stand_in.size();
            src += skip;
            src_left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

struct BadInput {
    std::size_t skip;
    std::string_view stand_in;
};

}  // namespace

std::string sjis_to_utf8(std::string_view sjis) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.run(sjis, [](std::string_view rest) {
        // A lead byte whose partner is an ASCII byte (or missing) stands
        // alone: the ASCII byte is a character of its own and is kept.
        const auto lead = static_cast<unsigned char>(rest[0]);
        const bool pair = is_sjis_lead_byte(lead) && rest.size() >= 2 && static_cast<unsigned char>(rest[1]) >= 0x80;
        return BadInput{pair ? 2u : 1u, kReplacementUtf8};
    });
}

std::string utf8_to_sjis(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.run(utf8, [](std::string_view rest) {
        const std::size_t n = utf8_sequence_length(rest);
        return BadInput{n == 0 ? 1u : n, "?"};
    });
}

#endif  // QUORVALE_SJIS_TABLE

std::string_view whole_characters(std::string_view sjis) {
    std::size_t i = 0;
    while (i < sjis.size()) {
        if (is_sjis_lead_byte(static_cast<unsigned char>(sjis[i]))) {
            if (i + 1 >= sjis.size()) break;
            i += 2;
        } else {
            ++i;
        }
    }
    return sjis.substr(0, i);
}

}  // namespace platform

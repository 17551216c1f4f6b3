// Feeds arbitrary bytes to the reader of settings.ini, which players may
// write by hand. Every line it cannot use is a problem reported, never a
// crash; and what it reads, written again, reads the same with no problem.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comfort/settings.hpp"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const comfort::Settings settings = comfort::parse_settings(text).value;
    const auto again = comfort::parse_settings(comfort::format_settings(settings));
    check(again.value == settings);
    check(again.problems.empty());
    return 0;
}

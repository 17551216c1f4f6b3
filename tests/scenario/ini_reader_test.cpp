// story.ini's own reader (used where the INI library is not built: the
// browser) against the library itself, on chosen cases and random texts:
// the same entries, in the same order, and the same first bad line.
#include "scenario/ini_reader.hpp"

#include <ini.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Read {
    std::vector<std::string> entries;  // "section|name|value"
    int error = 0;
    bool operator==(const Read&) const = default;
};

std::string shown(const Read& r) {
    std::string out = "error " + std::to_string(r.error) + "\n";
    for (const std::string& e : r.entries) out += "  " + e + "\n";
    return out;
}

Read by_library(const std::string& text) {
    Read r;
    r.error = ini_parse_string(
        text.c_str(),
        [](void* user, const char* section, const char* name, const char* value) {
            static_cast<Read*>(user)->entries.push_back(std::string(section) + "|" + name + "|" + value);
            return 1;
        },
        &r);
    return r;
}

Read by_ours(const std::string& text) {
    Read r;
    r.error =
        scenario::read_ini(text, [&](const std::string& section, const std::string& name, const std::string& value) {
            r.entries.push_back(section + "|" + name + "|" + value);
        });
    return r;
}

void expect_same(const std::string& text) {
    const Read library = by_library(text);
    const Read ours = by_ours(text);
    EXPECT_EQ(ours, library) << "text: \"" << text << "\"\nlibrary:\n" << shown(library) << "ours:\n" << shown(ours);
}

}  // namespace

TEST(IniReader, ReadsAsTheLibraryDoesOnEveryRuleItHas) {
    const std::string long_value(250, 'v');
    const std::string long_name(60, 'n');
    const char* cases[] = {
        "",
        "[story]\ntitle = Night\n",
        "\xEF\xBB\xBF[story]\ntitle=Night",
        "title = before any section\n",
        "[story]\r\ntitle = Night\r\nquiz: Who?\r\n",
        "; comment\n# comment\n\n   \n[story]\n  ; indented comment\ntitle = a\n",
        "[story]\ntitle = a ; an inline comment\nquiz = b;not one\nplace1 = c\t; tab before\n",
        "[story]\ntitle = first\n  second line\n\tthird ; comment\nquiz = x\n",
        "  indented before any key\n[story]\n",
        "[story]\nno separator here\nquiz = still read\nanother bad\n",
        "[story\ntitle = a\n",
        "[st ; ory]\ntitle = a\n",
        "[]\n= no name\nname =\n=\n:\n",
        "[a]b\nk = v\n",
        "[story] trailing\nk = v = w : x\nk2 : v = w\n",
        "[story]\ntitle = 港の夜\nplace1 = 桟橋 ; 注\n",
        "[story]\nk = v\n[other]\n  not a continuation after a section\n",
        "[story]\nbad line\n  continued after a bad line\n",
        "\n\n\n[story]\n\n\nbad\n",
        "[story]\nk=\"quoted ; value\"\n",
    };
    for (const char* text : cases) expect_same(text);
    expect_same(std::string("k = v\0 after a NUL = x\n", 23));
    // Lines longer than the library reads at once, names longer than it
    // keeps for a continuation, and a section name longer than it keeps.
    expect_same("[story]\ntitle = " + long_value + "\nquiz = x\n");
    expect_same("[story]\n" + long_name + " = v\n  more\n");
    expect_same("[" + long_name + "]\nk = v\n");
    expect_same(std::string(198, 'x') + "\n" + std::string(199, 'y') + "\n" + std::string(200, 'z') + "\nk = v\n");
}

TEST(IniReader, ReadsAsTheLibraryDoesOnRandomTexts) {
    // Texts made of the characters the rules turn on, with words between.
    const std::vector<std::string> pieces = {"[",    "]",  "=",     ":",     ";", "#", " ",  "\t",           "\n",
                                             "\r\n", "\r", "story", "title", "k", "v", "港", "\xEF\xBB\xBF", "\v",
                                             "  "};
    std::mt19937 random(20261217);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int j = 0; j < count; ++j) text += pieces[random() % pieces.size()];
        if (random() % 50 == 0) text += std::string(150 + random() % 100, 'w');
        expect_same(text);
        if (HasFailure()) break;
    }
}

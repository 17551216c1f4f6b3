/*
 * Tables of input and expected result for three text helpers of the loader. split_lines cuts the
 * bytes into lines, cut_columns takes a field out of a line, and read_number turns a field into an
 * int. None of them reports bad input: it comes back as fewer lines, a shorter field or 0.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenario/loader.hpp"

using scenario::cut_columns;
using scenario::read_number;
using scenario::split_lines;

TEST(ReadNumber, ReadsAsTheGameDoes) {
    // Blanks may lead but not trail, so a 5 at the very end of a line is 5, while "5  " cut from a
    // longer line is 0. A sign and $ do not go together, and a value outside int gives 0 instead
    // of wrapping.
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"  5", 5},
        {"005", 5},
        {"+05", 5},
        {"5  ", 0},
        {"-20", -20},
        {"$1F", 31},
        {"$1f", 31},
        {"   ", 0},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"$", 0},
        {"1 2", 0},
        {"12", 12},
        {" -7", -7},
        {"- 7", 0},
        {"-$1", 0},
        {"$-1", 0},
        {"1F", 0},
        {"$G", 0},
        {"\t5", 0},
        {"5\r", 0},
        {"0x1", 0},
        {"999", 999},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(CutColumns, TakesWhatTheLineHas) {
    // Both columns count from 1 and both are included: 11 to 13 is the three bytes "120".
    const struct {
        std::string line;
        int from, to;
        std::string field;
    } cases[] = {
        {"man01.bmp 120 girl2.bmp 480", 1, 9, "man01.bmp"},
        {"man01.bmp 120 girl2.bmp 480", 11, 13, "120"},
        {"man01.bmp 120 girl2.bmp 480", 25, 27, "480"},
        {"man01.bmp 5", 11, 13, "5"},  // the line ends inside the field
        {"man01.bmp 5", 15, 23, ""},   // the line ends before the field
        {"man01.bmp 5", 12, 13, ""},   // ends exactly before it
        {"abc", 1, 9, "abc"},
        {"", 1, 9, ""},
        {"         x", 1, 9, "         "},       // blanks are a name, not nothing
        {"\x82\xa0\x82\xa2", 2, 3, "\xa0\x82"},  // columns count bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(cut_columns(c.line, c.from, c.to), c.field) << '"' << c.line << "\" " << c.from << ".." << c.to;
}

TEST(SplitLines, EndsLinesAtEveryKindOfLineEnd) {
    using Lines = std::vector<std::string>;
    // The lengths 7 and 2 keep the NUL inside the strings. Text before a NUL still counts as a
    // line, but a NUL at the very start leaves none.
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
        {"a\n\r", {"a", ""}},  // LF then a lone CR: two line ends
        {"\r\r\n", {"", ""}},
        {"a\r\n", {"a"}},  // a final line end makes no further line
        {"a\n\n", {"a", ""}},
        {"", {}},
        {"\n", {""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},  // NUL ends the text
        {std::string("\0a", 2), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

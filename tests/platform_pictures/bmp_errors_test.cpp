// Broken and hostile BMP files: each is refused with an error that names the
// file and says what is wrong, and none is allowed to allocate its claims.
#include <gtest/gtest.h>

#include <filesystem>

#include "alloc_probe.hpp"
#include "bmp_builder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"

namespace {

using platform::Bitmap;
using namespace pictures_test;

// One row of the table that bad_cases() fills and the first test walks: name labels the failure
// trace, file is handed to the decoder, and message is compared in full, so a reworded error in
// the reader needs the same change here.
struct BadCase {
    const char* name;
    Bytes file;
    const char* message;  // what the error says after "bad.bmp: "
};

// The sound file that several cases damage. A row is 2 x 3 = 6 bytes padded to 8, so the file is
// 54 bytes of headers plus 16 of rows, 70 in all. The offsets and sizes in the cases below rest on
// these numbers.
Bytes valid_24() {
    return make_bmp({.width = 2, .height = 2, .bits = 24, .pixels = rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})});
}

// Takes its own copy, so the caller's bytes stay whole. The size should not exceed that of the
// file, since resize would then add zero bytes instead of cutting.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Wraps a raw RLE8 stream in valid headers with a two-colour palette, so that only the stream or
// the claimed size can be at fault. The stream is pairs of count and index; a count of 0 starts an
// escape: 0 ends the row, 1 ends the picture, 2 is a move, and 3 or more is a literal run.
Bytes rle8(int width, int height, Bytes stream) {
    return make_bmp({.width = width,
                     .height = height,
                     .bits = 8,
                     .compression = 1,
                     .palette = {0, 0xFFFFFF},
                     .pixels = std::move(stream)});
}

// Each entry expects exactly one message, so a file with several faults also fixes which check
// comes first.
std::vector<BadCase> bad_cases() {
    std::vector<BadCase> c;
    c.push_back({"empty", {}, "the file is empty"});
    // These 18 bytes are enough for the first length check, so it is the signature that decides
    // here.
    c.push_back({"wrong magic", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 "not a BMP file (the first two bytes are not \"BM\")"});
    // A lone 'B' is reported as a wrong signature and not as a truncated file: the two magic bytes
    // are looked at before the header length.
    c.push_back({"one byte", Bytes{'B'}, "not a BMP file (the first two bytes are not \"BM\")"});
    // Other kinds of picture saved under a ".bmp" name are named for what they are.
    c.push_back({"a JPEG", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0},
                 "a JPEG picture (whatever its name says), which the game cannot read: save it as BMP or PNG"});
    c.push_back({"a GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
                 "a GIF picture (whatever its name says), which the game cannot read: save it as BMP or PNG"});
    // A big-endian TIFF starts with "MM" followed by the 16-bit number 42, which is 0 and '*'. The
    // next case has the same two letters without that number and must not be called a TIFF.
    c.push_back({"a TIFF", Bytes{'M', 'M', 0, '*', 0, 0, 0, 8},
                 "a TIFF picture (whatever its name says), which the game cannot read: save it as BMP or PNG"});
    c.push_back({"MM but not a TIFF", Bytes{'M', 'M', 1, 2}, "not a BMP file (the first two bytes are not \"BM\")"});
    // The 18 bytes are the 14-byte file header and the 4-byte size field that opens the info
    // header. Until that size is read, the full header length is not known.
    c.push_back({"truncated file header", cut(valid_24(), 10),
                 "the file is truncated (the file headers need 18 bytes, 10 are there)"});
    // Here the size field can be read and says 40, so the need grows to 14 + 40 = 54 bytes.
    c.push_back({"truncated info header", cut(valid_24(), 30),
                 "the file is truncated (the file headers need 54 bytes, 30 are there)"});
    // A row is 800 x 3 = 2400 bytes with no padding needed, and 600 rows make 1440000. The file
    // holds half a row.
    c.push_back({"truncated pixels", make_bmp({.width = 800, .height = 600, .bits = 24, .pixels = Bytes(1200, 7)}),
                 "the file is truncated (the pixel rows need 1440000 bytes, 1200 are there)"});
    // The last row needs no padding, so the rows need 8 + 6 = 14 bytes and not 16. Cutting 3 bytes
    // takes the 2 of padding and one of the last pixel, which leaves 67 - 54 = 13.
    c.push_back({"last pixel cut", cut(valid_24(), valid_24().size() - 3),
                 "the file is truncated (the pixel rows need 14 bytes, 13 are there)"});
    // The three 4-byte masks follow the 54 bytes of headers, so a cut at 60 leaves 6 of their 12
    // bytes.
    c.push_back({"truncated bit-field masks",
                 cut(make_bmp({.width = 1,
                               .height = 1,
                               .bits = 16,
                               .compression = 3,
                               .masks = {0xF800, 0x7E0, 0x1F},
                               .pixels = {0, 0, 0, 0}}),
                     60),
                 "the file is truncated (the colour masks need 12 bytes, 6 are there)"});
    // 256 declared colours need 1024 bytes, but 10 entries give 40. The pixel offset of 1078 lies
    // past the end as well; the palette is the fault that must be reported.
    c.push_back({"palette larger than the file",
                 make_bmp({.width = 1,
                           .height = 1,
                           .bits = 8,
                           .palette = std::vector<std::uint32_t>(10, 0x808080),
                           .colors_used = 256,
                           .offset = 54 + 1024}),
                 "the palette needs 1024 bytes, 40 are there"});
    c.push_back({"bit count 0", make_bmp({.bits = 0, .pixels = {0, 0, 0, 0}}),
                 "unsupported bit count 0 (a BMP has 1, 4, 8, 16, 24 or 32 bits per pixel)"});
    c.push_back({"bit count 64", make_bmp({.bits = 64, .pixels = Bytes(8, 0)}),
                 "unsupported bit count 64 (a BMP has 1, 4, 8, 16, 24 or 32 bits per pixel)"});
    c.push_back({"absurd size", make_bmp({.width = 100000, .height = 100000, .bits = 24, .pixels = {0, 0, 0, 0}}),
                 "100000 x 100000 pixels is too large for a picture"});
    // The smallest int, written as a subtraction because 2147483648 does not fit an int. Its
    // magnitude does not fit either, so the reader must negate the height in a wider type to print
    // 2147483648.
    c.push_back({"absurd top-down size", make_bmp({.width = 10, .height = -2147483647 - 1, .bits = 24}),
                 "10 x 2147483648 pixels is too large for a picture"});
    c.push_back(
        {"zero width", make_bmp({.width = 0, .height = 5, .bits = 24}), "a picture of 0 x 5 pixels has no pixels"});
    c.push_back({"unknown header size",
                 [] {
                     Bytes b = valid_24();
                     // Byte 14 is the low byte of the info header's size field, which turns 40
                     // into 64.
                     b[14] = 64;
                     return b;
                 }(),
                 "unsupported BMP header of 64 bytes (known sizes are 12, 40, 52, 56, 108 and 124)"});
    c.push_back({"JPEG inside", make_bmp({.bits = 24, .compression = 4, .pixels = {0xFF, 0xD8, 0, 0}}),
                 "a JPEG picture inside a BMP file is not supported"});
    c.push_back({"RLE8 with 4 bits", make_bmp({.bits = 4, .compression = 1, .palette = {0, 0}, .pixels = {0, 1}}),
                 "RLE8 compression needs 8 bits per pixel, not 4"});
    // A negative height marks rows stored from the top down, which is valid for uncompressed
    // pictures but not together with RLE.
    c.push_back({"RLE top-down",
                 make_bmp({.width = 1, .height = -1, .bits = 8, .compression = 1, .palette = {0}, .pixels = {0, 1}}),
                 "a compressed picture cannot be stored top-down (its height is negative)"});
    c.push_back({"pixel offset inside the headers",
                 [] {
                     Bytes b = valid_24();
                     // Byte 10 is the low byte of the pixel data offset, so 54 becomes 20, in the
                     // middle of the info header.
                     b[10] = 20;
                     return b;
                 }(),
                 "the pixel data offset 20 lies inside the headers"});
    c.push_back({"pixel offset beyond the end",
                 [] {
                     Bytes b = valid_24();
                     // The second byte of the offset counts 256s: 54 + 256 = 310, past the 70
                     // bytes of the file.
                     b[11] = 1;
                     return b;
                 }(),
                 "the pixel data offset 310 lies beyond the end of the file (70 bytes)"});
    c.push_back({"RLE over the pixel budget", rle8(16384, 16384, {0, 1}),
                 "16384 x 16384 pixels is more than the 16777216 pixels (4096 x 4096) a picture may have"});
    // Six pixels of index 1 in a row of five. The run must be refused whole and not wrap into row
    // 1, although the picture has one.
    c.push_back({"RLE run past the row", rle8(5, 2, {6, 1, 0, 1}),
                 "a run of 6 pixels in the compressed pixel data would write outside the picture (column 0, row 0 "
                 "from the bottom)"});
    // A run of 2 moves to column 2, then a literal run of 3 would reach column 5 of a row of 4.
    // The 0 after the three indices pads the literal run to an even length.
    c.push_back({"RLE literal run past the row", rle8(4, 1, {2, 1, 0, 3, 1, 1, 1, 0, 0, 1}),
                 "a run of 3 pixels in the compressed pixel data would write outside the picture (column 2, row 0 "
                 "from the bottom)"});
    // The leading 0, 0 ends row 0 and moves to row 1, which a picture one row high does not have.
    // The error comes with the next pixel written there.
    c.push_back({"RLE run above the top row", rle8(2, 1, {0, 0, 1, 1, 0, 1}),
                 "a run of 1 pixels in the compressed pixel data would write outside the picture (column 0, row 1 "
                 "from the bottom)"});
    c.push_back({"RLE move out of the picture", rle8(4, 4, {0, 2, 5, 0, 0, 1}),
                 "a move of (5, 0) in the compressed pixel data leaves the picture (column 0, row 0 from the bottom)"});
    // The stream stops after an end-of-row mark. That is not enough: the picture must be closed by
    // 0, 1.
    c.push_back({"RLE without its end mark", rle8(2, 2, {2, 1, 0, 0}),
                 "the compressed pixel data ends before its end-of-picture mark"});
    // The escape announces 6 literal pixels, but 2 bytes follow.
    c.push_back({"RLE literal run cut off", rle8(8, 1, {0, 6, 1, 1}),
                 "the compressed pixel data ends inside a run of literal pixels"});
    // A move needs two bytes, across and up; just the first is there.
    c.push_back({"RLE move cut off", rle8(8, 1, {0, 2, 1}), "the compressed pixel data ends inside a move"});
    return c;
}

// The message must match to the last character, path included. An exception of another type is not
// caught here and fails the test.
TEST(BmpErrors, EachBadFileIsRefusedWithItsReason) {
    for (const BadCase& c : bad_cases()) {
        SCOPED_TRACE(c.name);
        try {
            (void)Bitmap::decode(c.file.data(), c.file.size(), "data/bad.bmp");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("data/bad.bmp: ") + c.message);
        }
    }
}

// The size in a header is just a claim, so it has to be checked against the limits and the file's
// length before a buffer is made for it.
TEST(BmpErrors, AbsurdClaimsAreRefusedBeforeAllocating) {
    // The uncompressed files at 16384 x 16384 would need 1 GiB of rows at 32 bits and 32 MiB at 1
    // bit. The last claim, 4097 x 4096, is over the budget by a single column.
    const Bytes claims[] = {
        make_bmp({.width = 100000, .height = 100000, .bits = 32, .pixels = {0, 0, 0, 0}}),
        // Within the side limit, but the file holds almost none of its rows.
        make_bmp({.width = 16384, .height = 16384, .bits = 32, .pixels = {0, 0, 0, 0}}),
        make_bmp({.width = 16384, .height = 16384, .bits = 1, .palette = {0, 0}, .pixels = {0, 0, 0, 0}}),
        // Compressed, a few bytes may claim any size: only the end mark.
        rle8(16384, 16384, {0, 1}),
        make_bmp({.width = 16384, .height = 16384, .bits = 4, .compression = 2, .palette = {0, 0}, .pixels = {0, 1}}),
        rle8(4097, 4096, {0, 1}),
    };
    for (const Bytes& file : claims) {
        // Made after the files above are built, so that their buffers are not part of what
        // decoding is judged by.
        AllocationProbe probe;
        EXPECT_THROW((void)Bitmap::decode(file.data(), file.size(), "big.bmp"), platform::Error);
        // Leaves room for the error text and small helpers, yet lies far below the 16 MiB that
        // even one byte per pixel would take for the smallest claim.
        EXPECT_LT(probe.largest(), 64u * 1024u);
    }
}

// Through load_file the message starts with the path as it was passed in. The file cut to 60 bytes
// keeps 60 - 54 = 6 bytes of its rows.
TEST(BmpErrors, FilesThatCannotBeReadNameThemselves) {
    TempDir dir;
    const std::string missing = dir.file("missing.bmp");
    const std::string empty = dir.write("empty.bmp", {});
    const std::string truncated = dir.write("cut.bmp", cut(valid_24(), 60));
    std::filesystem::create_directory(dir.file("folder.bmp"));
    const std::pair<std::string, std::string> cases[] = {
        {missing, missing + ": the file does not exist"},
        {empty, empty + ": the file is empty"},
        {truncated, truncated + ": the file is truncated (the pixel rows need 14 bytes, 6 are there)"},
        {dir.file("folder.bmp"), dir.file("folder.bmp") + ": this is a folder, not a picture file"},
    };
    for (const auto& [path, message] : cases) {
        try {
            (void)Bitmap::load_file(path);
            ADD_FAILURE() << path << ": no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(BmpErrors, RowOutsideThePictureIsAnError) {
    Bitmap b(2, 3, platform::PixelFormat::Rgb24);
    EXPECT_NO_THROW((void)b.scanline(2));
    // Both edges and a far value: with 3 rows the last valid index is 2, so 3 is the first one
    // past the end.
    for (int y : {-1, 3, 1000}) {
        try {
            (void)b.scanline(y);
            ADD_FAILURE() << y;
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "row index " + std::to_string(y) + " out of range (the bitmap has 3 rows)");
        }
    }
}

}  // namespace

// 4096 x 4096 is exactly 16777216 pixels, so the budget is inclusive. The stream holds nothing but
// its end mark, which is a complete picture even though it sets no pixel.
TEST(BmpErrors, APictureOfExactlyThePixelBudgetIsRead) {
    // The pointer and the length come from two separate but equal files. Both temporaries live
    // until the end of this full expression, so the pointer stays valid during the decode.
    const Bitmap b = Bitmap::decode(rle8(4096, 4096, {0, 1}).data(), rle8(4096, 4096, {0, 1}).size(), "big.bmp");
    EXPECT_EQ(b.width(), 4096);
    EXPECT_EQ(b.height(), 4096);
}

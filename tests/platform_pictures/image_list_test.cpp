// Image list items: pattern cells row by row, draws with the item's own
// transparent flag and colour, and nothing for a missing picture or pattern.
#include <gtest/gtest.h>

#include "bmp_builder.hpp"
#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bmp_write.hpp"
#include "platform/widgets/image_list.hpp"

namespace {

using platform::ImageListItem;
using platform::Rect;
using platform::Surface;

// A 6x4 picture of four 3x2 cells; every pixel of cell n is n + 1.
ImageListItem four_cells() {
    // The flag is set by hand because the pixels are written directly instead of through
    // load_picture; while it is false the item counts no patterns.
    ImageListItem item;
    item.pattern_width = 3;
    item.pattern_height = 2;
    item.picture.set_size(6, 4);
    for (int y = 0; y < 4; ++y) {
        // Pixel (4, 3) gives (3 / 2) * 2 + 4 / 3 + 1 = 4, so it belongs to cell 3. Counting from 1
        // keeps every cell apart from the 0 of an untouched surface.
        for (int x = 0; x < 6; ++x) item.picture.set_pixel(x, y, static_cast<std::uint32_t>((y / 2) * 2 + x / 3 + 1));
    }
    item.has_picture = true;
    return item;
}

TEST(ImageList, PatternsAreCutRowByRowFromTheTopLeft) {
    const ImageListItem item = four_cells();
    EXPECT_EQ(item.pattern_count(), 4);
    EXPECT_EQ(item.pattern_rect(0), (Rect{0, 0, 3, 2}));
    // The right and bottom edges are exclusive: 3 to 6 is three columns wide, 0 to 2 is two rows
    // high.
    EXPECT_EQ(item.pattern_rect(1), (Rect{3, 0, 6, 2}));
    EXPECT_EQ(item.pattern_rect(2), (Rect{0, 2, 3, 4}));
    EXPECT_EQ(item.pattern_rect(3), (Rect{3, 2, 6, 4}));
    EXPECT_TRUE(item.pattern_rect(4).empty());

    for (int pattern = 0; pattern < 4; ++pattern) {
        // A new surface for each pattern, so that pixels left by the one before cannot satisfy the
        // checks.
        Surface dst(10, 10);
        item.draw(dst, 5, 5, pattern);
        EXPECT_EQ(dst.pixel(5, 5), static_cast<std::uint32_t>(pattern + 1));
        // (7, 6) is the last pixel of a 3x2 cell drawn at (5, 5); (8, 5) and (5, 7) are the first
        // ones past its right and bottom edges.
        EXPECT_EQ(dst.pixel(7, 6), static_cast<std::uint32_t>(pattern + 1));
        EXPECT_EQ(dst.pixel(8, 5), 0u);
        EXPECT_EQ(dst.pixel(5, 7), 0u);
    }
}

TEST(ImageList, NothingIsDrawnWithoutAPictureOrAPattern) {
    ImageListItem item = four_cells();
    Surface dst(10, 10);
    // No cell holds 9, so a single stray pixel would show.
    dst.fill(9);
    for (int pattern : {-1, 4, 1000}) {
        item.draw(dst, 0, 0, pattern);
        item.alpha_draw(dst, {0, 0, 3, 2}, pattern, 255);
    }
    // The pixels and the pattern size stay in place: the flag alone must stop the drawing.
    item.has_picture = false;
    EXPECT_EQ(item.pattern_count(), 0);
    item.draw(dst, 0, 0, 0);
    item.alpha_draw(dst, {0, 0, 3, 2}, 0, 255);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) ASSERT_EQ(dst.pixel(x, y), 9u);
    }

    // A picture smaller than one pattern has no pattern at all.
    ImageListItem small = four_cells();
    small.pattern_width = 800;
    small.pattern_height = 60;
    EXPECT_EQ(small.pattern_count(), 0);
    // A pattern size of 0 makes the whole picture one pattern.
    ImageListItem whole = four_cells();
    whole.pattern_width = whole.pattern_height = 0;
    EXPECT_EQ(whole.pattern_count(), 1);
    EXPECT_EQ(whole.pattern_rect(0), (Rect{0, 0, 6, 4}));
}

TEST(ImageList, TransparentItemsKeyWithTheItemsColour) {
    ImageListItem item = four_cells();
    item.picture.transparent_color = 0;  // the surface's own key must not matter
    item.transparent = true;
    // 2 is the value that fills cell 1, while the picture's own key, 0, occurs in no cell.
    item.transparent_color = 2;
    Surface dst(10, 10);
    dst.fill(9);
    item.draw(dst, 0, 0, 1);  // cell 1 is all 2s
    EXPECT_EQ(dst.pixel(0, 0), 9u);
    item.draw(dst, 0, 0, 0);
    EXPECT_EQ(dst.pixel(0, 0), 1u);

    // The key colour is still 2, but with the flag off cell 1 must be drawn whole.
    item.transparent = false;
    item.draw(dst, 0, 0, 1);
    EXPECT_EQ(dst.pixel(0, 0), 2u);
}

TEST(ImageList, AlphaDrawMixesThePattern) {
    ImageListItem item;
    item.pattern_width = 2;
    item.pattern_height = 1;
    item.picture.set_size(4, 1);
    item.picture.fill(0xFFFFFF);
    // The black pixel is the first of pattern 1. Pattern 0 is white throughout, so reading from
    // the wrong column would darken the result.
    item.picture.set_pixel(2, 0, 0x000000);
    item.has_picture = true;
    Surface dst(10, 10);
    dst.fill(0x000000);
    // The target is 2x1, the size of the pattern, so nothing is stretched. 255 * 88 = 22440, and
    // shifted right by 8 that is 87, or 0x57, in each channel.
    item.alpha_draw(dst, {1, 1, 3, 2}, 0, 88);
    EXPECT_EQ(dst.pixel(1, 1), 0x575757u);  // 255 * 88 >> 8
    EXPECT_EQ(dst.pixel(2, 1), 0x575757u);
    EXPECT_EQ(dst.pixel(3, 1), 0u);
}

TEST(ImageList, LoadingAPicture) {
    pictures_test::TempDir dir;
    Surface s(6, 4);
    s.fill(0x00FF00);
    const std::string path = dir.file("look.bmp");
    platform::write_bmp24(path, s);

    ImageListItem item;
    item.pattern_width = 3;
    item.pattern_height = 4;
    item.load_picture(platform::DataFolder(), path);
    EXPECT_TRUE(item.has_picture);
    EXPECT_EQ(item.pattern_count(), 2);

    const std::string missing = dir.file("talk.bmp");
    try {
        // The item still holds the picture loaded above; a failed load must leave it without one,
        // not with the old one.
        item.load_picture(platform::DataFolder(), missing);
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": the file does not exist");
    }
    EXPECT_FALSE(item.has_picture);
    EXPECT_EQ(item.pattern_count(), 0);

    platform::ImageList list;
    list.items.resize(5);
    EXPECT_NO_THROW((void)list[4]);
    EXPECT_THROW((void)list[5], std::out_of_range);
}

}  // namespace

#pragma once
// The image list: named pictures cut into pattern cells, row by row from the
// top left; pattern 0 is the top-left cell.
#include <string>
#include <vector>

#include "platform/data_folder.hpp"
#include "platform/pictures/surface.hpp"

namespace platform {

struct ImageListItem {
    std::string name;
    int pattern_width = 0;
    int pattern_height = 0;
    bool transparent = false;
    std::uint32_t transparent_color = 0;
    Surface picture;
    bool has_picture = false;

    // Throws platform::Error naming the file; the item then keeps no picture.
    void load_picture(const DataFolder& folder, const std::string& path);
    int pattern_count() const;
    Rect pattern_rect(int pattern) const;
    // Surface copy of the pattern to (x, y), `transparent` as the flag;
    // nothing without a picture or with a pattern index out of range.
    void draw(Surface& dst, int x, int y, int pattern) const;
    // Surface alpha draw of the pattern into dst_rect.
    void alpha_draw(Surface& dst, const Rect& dst_rect, int pattern, int alpha) const;
};

class ImageList {
public:
    std::vector<ImageListItem> items;
    ImageListItem& operator[](std::size_t i) { return items.at(i); }
    const ImageListItem& operator[](std::size_t i) const { return items.at(i); }
};

}  // namespace platform

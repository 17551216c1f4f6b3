/*
 * Cuts a loaded picture into equal cells and draws one of them by its index. Both draws go through
 * pattern_rect, whose empty result for a bad index or a missing picture makes them do nothing.
 */
#include "platform/widgets/image_list.hpp"

#include "platform/pictures/bitmap_internal.hpp"

namespace platform {

namespace {

// A pattern size of 0 or less means the whole picture is one pattern.
int cell(int pattern_size, int picture_size) { return pattern_size > 0 ? pattern_size : picture_size; }

}  // namespace

// The old picture goes first and the flag is set last, so a throw from load_file leaves the item
// empty.
void ImageListItem::load_picture(const DataFolder& folder, const std::string& path) {
    has_picture = false;
    picture = Surface{};
    Surface loaded;
    loaded.load_file(folder, path);
    picture = std::move(loaded);
    has_picture = true;
}

int ImageListItem::pattern_count() const {
    if (!has_picture || picture.empty()) return 0;
    const int w = cell(pattern_width, picture.width());
    const int h = cell(pattern_height, picture.height());
    // Only whole cells count: a width of 100 with cells of 32 gives 3 columns, and a cell larger
    // than the picture gives 0.
    return (picture.width() / w) * (picture.height() / h);
}

Rect ImageListItem::pattern_rect(int pattern) const {
    if (pattern < 0 || pattern >= pattern_count()) return Rect{};
    const int w = cell(pattern_width, picture.width());
    const int h = cell(pattern_height, picture.height());
    const int columns = picture.width() / w;
    // With 3 columns of 32 x 32 cells, pattern 4 lies at (32, 32). The range check above also
    // rules out zero columns.
    return Rect::of_size((pattern % columns) * w, (pattern / columns) * h, w, h);
}

void ImageListItem::draw(Surface& dst, int x, int y, int pattern) const {
    const Rect r = pattern_rect(pattern);
    if (r.empty()) return;
    copy_surface_rect(dst, x, y, r, picture, transparent ? &transparent_color : nullptr);
}

void ImageListItem::alpha_draw(Surface& dst, const Rect& dst_rect, int pattern, int alpha) const {
    const Rect r = pattern_rect(pattern);
    if (r.empty()) return;
    alpha_surface_rect(dst, dst_rect, r, picture, transparent ? &transparent_color : nullptr, alpha);
}

}  // namespace platform

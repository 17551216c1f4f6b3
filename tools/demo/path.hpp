#pragma once
// Outlines for the demo pictures: contours of points in 1/256 pixel, built
// from lines, curves and arcs given in whole pixels.
#include <initializer_list>
#include <utility>
#include <vector>

namespace demo {

inline constexpr int kSub = 256;  // sub-pixel steps per pixel

struct Pt {
    int x = 0;
    int y = 0;
};

class Path {
public:
    // Pixel coordinates; a new contour starts at every move().
    Path& move(int x, int y);
    Path& line(int x, int y);
    Path& quad(int cx, int cy, int x, int y);
    Path& cubic(int c1x, int c1y, int c2x, int c2y, int x, int y);
    // An elliptical arc around (cx, cy) from angle a0 to a1 (1/65536 turn),
    // joined to the contour by a line (or starting one).
    Path& arc(int cx, int cy, int rx, int ry, int a0, int a1);
    // Starts a contour at a point given in 1/256 pixel, or continues it.
    Path& move_sub(Pt p);
    Path& line_sub(Pt p);
    // Every contour of the other path, added as it is.
    Path& add(const Path& other);

    static Path ellipse(int cx, int cy, int rx, int ry);
    static Path rect(int x, int y, int w, int h);
    static Path round_rect(int x, int y, int w, int h, int r);
    static Path polygon(std::initializer_list<std::pair<int, int>> points);

    const std::vector<std::vector<Pt>>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }

private:
    Pt last() const;
    std::vector<std::vector<Pt>> contours_;
};

}  // namespace demo

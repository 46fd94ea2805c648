// Where a picture leaves a mark: its texels that are not fully transparent. A clear texel
// changes no pixel when blended, so the replay may leave it out of the quads it draws.
#pragma once
#include <unordered_map>
#include <vector>

#include "platform/gfx/gfx.h"

class c_PictureInk {
public:
    explicit c_PictureInk(const c_Image& image);

    // The smallest rectangle holding every inked texel of the source rectangle (clipped to
    // the picture), as an offset into it and a size; w and h are 0 when nothing is inked.
    struct Box { int dx, dy, w, h; };
    Box Trim(int sx, int sy, int sw, int sh) const;
    // True when some texel is neither fully transparent nor fully opaque, so blending matters.
    bool HasPartialAlpha() const { return partialAlpha_; }

private:
    // Inked texels in the rectangle from (0, 0) to (x, y), exclusive.
    int Count(int x, int y) const { return counts_[static_cast<size_t>(y) * (width_ + 1) + x]; }
    int Inked(int x0, int y0, int x1, int y1) const { return Count(x1, y1) - Count(x0, y1) - Count(x1, y0) + Count(x0, y0); }
    Box Measure(int sx, int sy, int sw, int sh) const;

    int width_ = 0, height_ = 0;
    bool partialAlpha_ = false;
    std::vector<int> counts_;
    // Trims already measured, by the source rectangle's top-left texel (glyphs repeat every frame):
    // a font draws its 96 glyphs, so a table of every texel would stay nearly empty.
    struct Entry { int sw = -1, sh = -1; Box box{}; };
    mutable std::unordered_map<int, Entry> trims_;
};

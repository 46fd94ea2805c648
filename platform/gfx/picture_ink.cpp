/*
 * Indexes a picture's alpha for trimming. The constructor builds a table of inked-texel counts and
 * notes any partial alpha. Measure shrinks a source rectangle to its inked box, and Trim keeps
 * that box for each source origin.
 */
#include "platform/gfx/picture_ink.h"

c_PictureInk::c_PictureInk(const c_Image& image) : width_(image.width), height_(image.height)
{
    // A picture whose bytes fall short of its size gets zero size and a one-entry table, so every
    // trim is then empty.
    if (width_ <= 0 || height_ <= 0 || image.rgba.size() < static_cast<size_t>(width_) * height_ * kPixelBytes) {
        width_ = height_ = 0;
        counts_.assign(1, 0);
        return;
    }
    counts_.assign(static_cast<size_t>(width_ + 1) * (height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
        int row = 0;
        for (int x = 0; x < width_; ++x) {
            const unsigned char alpha = image.rgba[(static_cast<size_t>(y) * width_ + x) * kPixelBytes + kAlphaByte];
            if (alpha != 0 && alpha != kOpaque) partialAlpha_ = true;
            row += alpha != 0 ? 1 : 0;
            counts_[static_cast<size_t>(y + 1) * (width_ + 1) + x + 1] = Count(x + 1, y) + row;
        }
    }
}

c_PictureInk::Box c_PictureInk::Trim(int sx, int sy, int sw, int sh) const
{
    if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) return Measure(sx, sy, sw, sh);
    Entry& entry = trims_[sy * width_ + sx];
    if (entry.sw != sw || entry.sh != sh) entry = {sw, sh, Measure(sx, sy, sw, sh)};
    return entry.box;
}

c_PictureInk::Box c_PictureInk::Measure(int sx, int sy, int sw, int sh) const
{
    int x0 = sx < 0 ? 0 : sx, y0 = sy < 0 ? 0 : sy;
    int x1 = sx + sw > width_ ? width_ : sx + sw, y1 = sy + sh > height_ ? height_ : sy + sh;
    if (x0 >= x1 || y0 >= y1 || Inked(x0, y0, x1, y1) == 0) return {0, 0, 0, 0};
    while (Inked(x0, y0, x0 + 1, y1) == 0) ++x0;
    while (Inked(x1 - 1, y0, x1, y1) == 0) --x1;
    while (Inked(x0, y0, x1, y0 + 1) == 0) ++y0;
    while (Inked(x0, y1 - 1, x1, y1) == 0) --y1;
    // The box is given as offsets from the source corner: ink only in columns 2 to 5 and rows 1 to
    // 6 of a cell at (0, 0) gives {2, 1, 4, 6}.
    return {x0 - sx, y0 - sy, x1 - x0, y1 - y0};
}

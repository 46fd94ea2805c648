/*
 * Undoes PNG filtering on a palette picture's inflated bytes so each pixel's index can be compared
 * with the palette's entries. Start lays out the passes and sizes two row buffers for the widest
 * row. Take then accepts bytes split anywhere: it gathers a filter byte and one row in current_,
 * unfilters it against previous_, checks the indices and calls NextRow, which swaps the buffers or
 * moves on to the next pass that holds pixels. Start must be called before Take.
 */
#include "platform/gfx/png_palette_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
unsigned char Paeth(int left, int up, int upLeft)
{
    // Picks whichever neighbour is nearest to left + up - upLeft; left wins ties, then up. Left
    // 10, up 20 and upLeft 15 give p 15 and distances 5, 5 and 0, so upLeft is chosen.
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
}

// One row of samples after its filter byte, undone in place. The filter unit is one byte, as it
// is for every depth a palette picture has.
void Unfilter(int filter, unsigned char* row, const unsigned char* previous, size_t size)
{
    switch (filter) {
    case 1:
        // Byte 0 is the zero kept before the samples, so at i = 1 the left neighbour reads as 0.
        // Filter 0 falls to the default case and leaves the row unchanged.
        for (size_t i = 1; i <= size; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - 1]);
        break;
    case 2:
        for (size_t i = 1; i <= size; ++i) row[i] = static_cast<unsigned char>(row[i] + previous[i]);
        break;
    case 3:
        for (size_t i = 1; i <= size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + ((row[i - 1] + previous[i]) >> 1));
        break;
    case 4:
        for (size_t i = 1; i <= size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + Paeth(row[i - 1], previous[i], previous[i - 1]));
        break;
    default: break;
    }
}
}  // namespace

void PaletteRows::Start(const PngHeader& header, int entries)
{
    header_ = header;
    entries_ = entries;
    passCount_ = PngPasses(header, passes_);
    // Sized for the full width, which no Adam7 pass exceeds, so one pair of buffers serves every
    // pass.
    const size_t widest = 1 + PngRowBytes(header, header.width);
    current_.assign(widest, 0);
    previous_.assign(widest, 0);
    pass_ = -1;
    rowsLeft_ = 0;
    filled_ = 0;
    // pass_ starts at -1 because NextRow increments it before use, so this lands on the first pass
    // that holds a pixel.
    NextRow();
}

bool PaletteRows::Take(const unsigned char* data, size_t size)
{
    while (size > 0) {
        if (filled_ == 0) {
            // All rows have been taken, so any further byte is more data than the header
            // describes.
            if (pass_ == passCount_) return false;
            filter_ = *data++;
            --size;
            if (filter_ > 4) return false;
            filled_ = 1;
        }
        // Copies as much as both the input and the row's remaining room allow, so a row split
        // across calls resumes at filled_.
        const size_t n = std::min(size, 1 + rowBytes_ - filled_);
        std::memcpy(&current_[filled_], data, n);
        filled_ += n;
        data += n;
        size -= n;
        if (filled_ < 1 + rowBytes_) continue;
        Unfilter(filter_, current_.data(), previous_.data(), rowBytes_);
        if (!RowIndicesInside()) return false;
        NextRow();
    }
    return true;
}

bool PaletteRows::RowIndicesInside() const
{
    const unsigned char* samples = current_.data() + 1;
    const int depth = header_.depth;
    // At depth 8 each byte is one index.
    if (depth == 8) return std::all_of(samples, samples + rowBytes_, [&](unsigned char i) { return i < entries_; });
    const std::uint32_t width = passes_[pass_].width;
    const unsigned mask = (1u << depth) - 1;
    for (std::uint32_t x = 0; x < width; ++x) {
        const size_t bit = size_t{x} * static_cast<size_t>(depth);
        // Samples pack from the high bits. At depth 2, pixel 5 starts at bit 10, so it is byte 1
        // shifted right by 8 - 2 - 2 = 4 and masked with 3. Padding bits after the last pixel are
        // not looked at.
        const unsigned index = (samples[bit / 8] >> (8 - depth - bit % 8)) & mask;
        if (index >= static_cast<unsigned>(entries_)) return false;
    }
    return true;
}

// The row just read becomes the one before; at the end of a pass, the next pass that holds a
// pixel starts against a row of zeros.
void PaletteRows::NextRow()
{
    filled_ = 0;
    // Only the last row of a pass falls through: rowsLeft_ of 1 means the row just checked ended
    // its pass.
    if (rowsLeft_ > 1) {
        --rowsLeft_;
        std::swap(current_, previous_);
        return;
    }
    rowsLeft_ = 0;
    // Once every pass is done, pass_ equals passCount_, which Take reads as no more rows wanted.
    while (++pass_ < passCount_) {
        const PngPass& p = passes_[pass_];
        if (p.width == 0 || p.height == 0) continue;
        rowsLeft_ = p.height;
        rowBytes_ = PngRowBytes(header_, p.width);
        std::fill(previous_.begin(), previous_.end(), 0);
        return;
    }
}

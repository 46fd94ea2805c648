// The rows of a palette picture as they inflate: each unfiltered against the row before it, and
// every index checked against the entries of the palette, since the decoder leaves the colours
// past them unwritten and would draw whatever its memory held.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/png_layout.h"

class PaletteRows {
public:
    // For a picture of colour type 3 whose palette has this many entries.
    void Start(const PngHeader& header, int entries);
    // The next inflated bytes, no more than the header's rows hold. False at the first index past
    // the entries, or at a filter type PNG does not have.
    bool Take(const unsigned char* data, size_t size);

private:
    bool RowIndicesInside() const;
    void NextRow();

    PngHeader header_;
    int entries_ = 0;
    PngPass passes_[kMaxPngPasses];
    int passCount_ = 0, pass_ = 0;
    std::uint32_t rowsLeft_ = 0;  // in the pass, this one included
    size_t rowBytes_ = 0;         // of the pass, without the filter byte
    size_t filled_ = 0;           // of this row, the filter byte included
    int filter_ = 0;
    // One byte before each row's samples stays zero: the left neighbour of the first, as the
    // filters take it. The row before the first row of a pass is all zero.
    std::vector<unsigned char> current_, previous_;
};

// The image data of a PNG judged as they stream through, chunk by chunk as the file holds them:
// inflated a few kB at a time and counted against the bytes the header gives, and in a palette
// picture whose indices could pass its entries, unfiltered row by row to check each index. What
// it costs is zlib's window and state (about 40 kB), its scratch buffer and two rows.
#pragma once
#include <cstddef>

#define ZLIB_CONST
#include <zlib.h>

#include "platform/gfx/png_layout.h"
#include "platform/gfx/png_palette_rows.h"

class PngDataStream {
public:
    PngDataStream() = default;
    PngDataStream(const PngDataStream&) = delete;
    PngDataStream& operator=(const PngDataStream&) = delete;
    ~PngDataStream();

    // For a header already checked; paletteEntries for colour type 3. False when zlib cannot
    // start.
    bool Start(const PngHeader& header, int paletteEntries);
    // The next bytes of the image data. False once they are refused: a zlib header the decoder
    // does not take, a deflate stream that is damaged, runs past the header's size or ends short
    // of it, or an index past the palette. Bytes after the stream's end are not looked at, as the
    // decoder does not look at them.
    bool Take(const unsigned char* data, size_t size);
    // The stream ended at exactly the header's size.
    bool Complete() const { return ended_; }

private:
    bool TakeZlibHeader(const unsigned char*& data, size_t& size);
    bool Inflate();

    z_stream zlib_{};
    bool started_ = false, refused_ = false, ended_ = false;
    unsigned char zlibHeader_[2] = {};
    int zlibHeaderBytes_ = 0;
    size_t expected_ = 0, inflated_ = 0;
    bool checkIndices_ = false;
    PaletteRows rows_;
    unsigned char scratch_[8192];
};

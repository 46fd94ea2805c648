// What a PNG file must be before the picture decoder sees it: the decoder trusts chunk lengths,
// inflates image data into a buffer it keeps doubling and leaves palette colours past the file's
// entries unwritten, so a file that lies costs whatever it asks and draws whatever memory held.
#pragma once
#include <string>

struct PngFileCheck {
    bool usable = false;
    // Zero-length IDAT chunks, which hold nothing but make the decoder copy from a null pointer
    // when one comes first: it is handed the file without them.
    bool emptyDataChunks = false;
};

// Usable: a PNG whose chunks lie inside the file with right CRCs up to IEND, IHDR first; whose
// header is a valid one of at most maxSide pixels either way; whose palette, if any, comes before
// the image data with 1 to 256 entries; and whose image data inflate to exactly the bytes that
// header describes, with every palette index inside the palette. The data are judged as they
// stream through a buffer of a few kB: what the check costs does not grow with what the header
// claims.
PngFileCheck CheckPngFile(const std::string& bytes, int maxSide);

// The bytes of a file that passed the check, without its zero-length IDAT chunks.
std::string WithoutEmptyDataChunks(const std::string& bytes);

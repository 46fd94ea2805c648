// What a PNG file must be before the picture decoder sees it: the decoder trusts chunk lengths and
// inflates image data into a buffer it keeps doubling, so a file that lies costs whatever it asks.
#pragma once
#include <string>

// True for a PNG whose chunks lie inside the file with right CRCs up to IEND, whose header is a
// valid one of at most maxSide pixels either way, and whose image data inflate to exactly the
// bytes that header describes. Needs no more memory than those bytes and a copy of the image
// data, both freed before it returns.
bool PngFileUsable(const std::string& bytes, int maxSide);

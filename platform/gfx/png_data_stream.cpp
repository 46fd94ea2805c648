#include "platform/gfx/png_data_stream.h"

#include <algorithm>
#include <climits>

PngDataStream::~PngDataStream()
{
    if (started_) inflateEnd(&zlib_);
}

bool PngDataStream::Start(const PngHeader& header, int paletteEntries)
{
    expected_ = PngInflatedSize(header);
    // A palette that covers every index the depth can hold needs no check.
    checkIndices_ = header.colourType == kPngPalette && paletteEntries < (1 << header.depth);
    if (checkIndices_) rows_.Start(header, paletteEntries);
    // Raw deflate: the zlib header is checked here as the decoder checks it, and the checksum
    // after the stream is not read, as the decoder does not read it.
    started_ = inflateInit2(&zlib_, -15) == Z_OK;
    return started_;
}

bool PngDataStream::Take(const unsigned char* data, size_t size)
{
    if (refused_) return false;
    if (ended_) return true;
    refused_ = true;
    if (!TakeZlibHeader(data, size)) return false;
    while (size > 0) {
        const size_t part = std::min<size_t>(size, UINT_MAX);
        zlib_.next_in = data;
        zlib_.avail_in = static_cast<uInt>(part);
        if (!Inflate()) return false;
        if (ended_) break;
        data += part;
        size -= part;
    }
    refused_ = false;
    return true;
}

// The compression method deflate and no preset dictionary; the window size is not looked at.
bool PngDataStream::TakeZlibHeader(const unsigned char*& data, size_t& size)
{
    if (zlibHeaderBytes_ == 2) return true;
    for (; zlibHeaderBytes_ < 2 && size > 0; --size) zlibHeader_[zlibHeaderBytes_++] = *data++;
    if (zlibHeaderBytes_ < 2) return true;
    const unsigned cmf = zlibHeader_[0], flg = zlibHeader_[1];
    return (cmf * 256 + flg) % 31 == 0 && (flg & 32) == 0 && (cmf & 15) == 8;
}

// The input given, into the scratch buffer a few kB at a time; the room offered never passes one
// byte beyond the header's size, so a stream that would run on is stopped at that byte.
bool PngDataStream::Inflate()
{
    for (;;) {
        const size_t room = std::min(sizeof scratch_, expected_ - inflated_ + 1);
        zlib_.next_out = scratch_;
        zlib_.avail_out = static_cast<uInt>(room);
        const int result = inflate(&zlib_, Z_NO_FLUSH);
        const size_t produced = room - zlib_.avail_out;
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
        if (produced > expected_ - inflated_) return false;
        inflated_ += produced;
        if (checkIndices_ && !rows_.Take(scratch_, produced)) return false;
        if (result == Z_STREAM_END) {
            ended_ = inflated_ == expected_;
            return ended_;
        }
        if (zlib_.avail_in == 0 && zlib_.avail_out > 0) return true;
        if (result == Z_BUF_ERROR) return true;
    }
}

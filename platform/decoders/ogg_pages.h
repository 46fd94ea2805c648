// Our own walk over the pages of an Ogg file held in memory: the Vorbis decoder's first look at a
// file, made over the file's own bytes, so that nothing is copied and no packet is put together.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bytes of the file: a packet's part on one page.
struct OggSpan {
    size_t at = 0;
    size_t size = 0;
};
using OggPacket = std::vector<OggSpan>;

// The largest audio packet the walk takes. A Vorbis packet holds one block of at most 4096 new
// frames per channel, a few kilobytes at any quality; libogg puts each one together in memory.
constexpr size_t kMaxOggAudioPacketBytes = 1 << 20;

// One whole stream: the first three packets (the Vorbis headers) and where its pages lie.
struct OggStreamLayout {
    OggPacket headers[3];
    uint32_t serial = 0;
    size_t secondPage = 0;  // where the page after the first begins
    // Where the page after the one that ends the third packet begins; 0 when that page goes on
    // with another packet.
    size_t audioPages = 0;
};

// True for pages that run from the first byte to the last, each with its capture pattern, version
// 0, known flags, a right checksum, the stream's serial number and the next sequence number, the
// first one opening the stream and the last one closing it; packets continued only where one was
// left open, at least three of them, and none after the third longer than kMaxOggAudioPacketBytes.
bool OggWalkStream(const std::string& bytes, OggStreamLayout& layout);

// The Ogg checksum (polynomial 0x04C11DB7, not reflected, starting from 0) carried on over bytes.
uint32_t OggChecksum(uint32_t crc, const unsigned char* data, size_t size);

size_t OggPacketSize(const OggPacket& packet);

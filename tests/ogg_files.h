// Ogg Vorbis files made by libvorbisenc, and the page checksums that edits to them need:
// for the decoder's tests and the sound fuzzer.
#pragma once
#include <cstddef>
#include <vector>

// One logical stream of the given channels and rate; samples interleaved, in -1 .. 1.
std::vector<unsigned char> EncodeOggVorbis(int channels, long rate, const std::vector<float>& samples);
// Sets the checksum of every whole page in the bytes, so an edited file passes the page check
// and reaches the decoder behind it.
void FixOggChecksums(unsigned char* bytes, size_t size);

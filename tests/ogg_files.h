// Ogg Vorbis files made by libvorbisenc, files made to cost libvorbis more than they hold, and the
// page checksums that edits to them need: for the decoder's tests and the sound fuzzer.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct OggEncoding {
    float quality = 0.1f;  // libvorbisenc's -0.1 .. 1
    // When set, the comment header carries a vendor string of this many bytes in place of the
    // encoder's own.
    size_t vendorBytes = 0;
};

// One logical stream of the given channels and rate; samples interleaved, in -1 .. 1.
std::string EncodeOggVorbis(int channels, long rate, const std::vector<float>& samples, const OggEncoding& encoding = {});
// libvorbisenc's identification and comment headers, then a setup header that announces
// `codebooks` codebooks of `entries` entries each, every one of length 23 and ordered (a few
// bytes each), and ends there: libvorbis allocates every book's length list before it finds the
// header cut short.
std::string OggVorbisCodebookBomb(int codebooks, unsigned long entries);
// The file with its setup header changed: after its own codebooks, ordered ones of the given
// entries (complete codeword trees of lengths L and L + 1, which no floor or residue uses), and
// bytes of zeros after its framing bit. The audio pages stay as they are, numbered on.
struct SetupEdit {
    std::vector<unsigned long> codebooks = {};
    size_t trailingBytes = 0;
};
std::string EditOggVorbisSetup(const std::string& ogg, const SetupEdit& edit);
// Sets the checksum of every whole page in the bytes, so an edited file passes the page check
// and reaches the decoder behind it.
void FixOggChecksums(unsigned char* bytes, size_t size);
void FixOggChecksums(std::string& bytes);

// What a Vorbis setup header will cost libvorbis, judged from its bits before libvorbis builds
// anything from it: libvorbis allocates what a setup header announces (a length list per
// codebook, decode tables, residue maps) before it finds the header cut short.
#pragma once
#include <cstdint>

#include <ogg/ogg.h>

// The most memory that the codebooks and residue maps of a setup header may ask of libvorbis, as
// VorbisSetupCost counts it, and the most entries of one codebook (libvorbis sorts a book's
// codewords in a table on the stack, 12 bytes an entry). libvorbisenc's own headers, at every
// quality from -0.1 to 1, 8 to 192 kHz and 1 to 8 channels, cost at most 773,062 bytes (515,566 in
// mono or stereo), with 19,413 entries in all and 6,561 in the largest book.
constexpr uint64_t kMaxVorbisSetupBytes = 16 << 20;
constexpr uint32_t kMaxVorbisBookEntries = 1 << 16;

// What libvorbis would allocate for a setup header's codebooks and residue maps: per codebook
// entry a length, a codeword, an index and the stack's sort table; per value of a lookup table a
// float, and per quantized value a long; per residue classification word a block of its own.
struct VorbisSetupCost {
    uint64_t entries = 0;
    uint64_t values = 0;        // entries times dimensions, over the books with a lookup table
    uint64_t quantized = 0;     // the values that those books store
    uint64_t residueBytes = 0;  // the residues' maps of classification words
    uint64_t Bytes() const;
};

// The setup header of a stream of `channels` channels, read by libogg's bit reader to its framing
// bit: true when it is laid out whole, no codebook has more than kMaxVorbisBookEntries entries and
// the cost never passes kMaxVorbisSetupBytes, which stops the reading as soon as it does. Only the
// layout is followed: the checks that need no memory stay libvorbis's.
bool VorbisJudgeSetup(const ogg_packet& packet, int channels, VorbisSetupCost& cost);

// Our own reading of the three Vorbis headers, over the spans the page walk found, before
// libvorbis builds anything from them: libvorbis allocates what a setup header announces (a
// length list per codebook, decode tables, residue maps) before it finds the header cut short.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/decoders/ogg_pages.h"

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

struct VorbisIdentification {
    int channels = 0;
    long rate = 0;
};

// A Vorbis packet of the given type: its type byte and "vorbis", then its fields, each inside it.
// The identification header: version 0, one or two channels, a rate in 1 .. kMaxSoundSampleRate,
// block sizes of 64 .. 8192 frames, the short one not over the long one, and its framing bit.
bool VorbisReadIdentification(const std::string& file, const OggPacket& packet, VorbisIdentification& out);
// The comment header: the vendor string and each comment inside the packet, then its framing bit.
bool VorbisReadComments(const std::string& file, const OggPacket& packet);
// The setup header read to its framing bit, refused as soon as its cost passes
// kMaxVorbisSetupBytes. `used` is how many of its bytes libvorbis reads.
bool VorbisReadSetup(const std::string& file, const OggPacket& packet, int channels, VorbisSetupCost& cost,
                     size_t& used);

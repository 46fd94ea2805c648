// Ogg Vorbis files made by libvorbisenc, laid out on their pages in the ways the decoder meets,
// files made to cost libvorbis more than they hold, and the page numbers and checksums that edits
// to them need: for the decoder's tests and the sound fuzzer.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct OggEncoding {
    float quality = 0.1f;  // libvorbisenc's -0.1 .. 1
    // When either is set, the comment header carries a vendor string of this many bytes and this
    // many comments of no bytes in place of the encoder's own.
    size_t vendorBytes = 0;
    size_t emptyComments = 0;
    // The setup header on the page of the first audio packets, in place of pages of its own.
    bool setupSharesPage = false;
    // The stream ended by a page that holds no packet (granule position -1) after its last audio
    // page, in place of that page.
    bool emptyLastPage = false;
};

// One logical stream of the given channels and rate; samples interleaved, in -1 .. 1.
std::string EncodeOggVorbis(int channels, long rate, const std::vector<float>& samples, const OggEncoding& encoding = {});
// libvorbisenc's identification and comment headers, then a setup header that announces
// `codebooks` codebooks of `entries` entries each, every one of length 23 and ordered (a few
// bytes each), and ends there: libvorbis allocates every book's length list before it finds the
// header cut short.
std::string OggVorbisCodebookBomb(int codebooks, unsigned long entries);
// A whole file, one short silent packet of audio, whose complete setup header libvorbis takes and
// would build `count` codebooks of 65536 entries, each with a lookup table of 127 dimensions
// (kLookupTables), or `count` residues over one such codebook of 16 dimensions (kResidueMaps).
enum class SetupBomb { kLookupTables, kResidueMaps };
std::string OggVorbisSetupBomb(SetupBomb kind, int count);
// The three header packets of a file as libogg joins them, and the page after the one on which the
// third ends: where it begins and its sequence number.
struct OggHeaders {
    std::vector<std::string> packets;
    size_t audioAt = 0;
    long audioPage = 0;
};
OggHeaders ReadOggHeaders(const std::string& ogg);
// Changes to the pages numbered `fromPage` and on: their sequence numbers moved on by `gap`, and
// their granule positions (where one is set) by `granules`. Their checksums are set again.
struct PageEdit {
    long fromPage = 0;
    long gap = 0;
    long long granules = 0;
};
void EditOggPages(std::string& ogg, const PageEdit& edit);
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

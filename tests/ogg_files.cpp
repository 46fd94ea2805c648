/*
 * Builds Ogg Vorbis byte streams for tests with libvorbis and libogg: real encodings with a choice
 * of page layout, comment header and final page, and hand-written setup headers that declare large
 * or many codebooks or residues. ReadOggHeaders pulls out the first three packets, along with the
 * byte offset and page number where audio begins. EditOggVorbisSetup uses these to rewrite the
 * setup header with extra codebooks and trailing zeros, then renumbers the audio pages after the
 * new header pages. EditOggPages shifts sequence numbers and granule positions from a chosen page
 * on. Both page-rewriting functions end with FixOggChecksums, since each page's CRC covers its
 * header and body.
 */
#include "tests/ogg_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace {
// Pages of a few hundred bytes: even a short file has several, each with its own granule position.
void AppendPages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    // Flushing forces every buffered packet out, ending the last page short. Otherwise libogg
    // emits a page only once about 256 bytes of packet data are waiting, and keeps the rest
    // buffered.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout_fill(&stream, &page, 256)) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// A packet of bits written by libogg's packer, least significant bit first, as Vorbis reads them.
class PacketWriter {
public:
    // Owns the packer's buffer, so copying is deleted to keep a single owner.
    PacketWriter() { oggpack_writeinit(&bits_); }
    ~PacketWriter() { oggpack_writeclear(&bits_); }
    PacketWriter(const PacketWriter&) = delete;
    PacketWriter& operator=(const PacketWriter&) = delete;
    // Writes the low count bits of value, least significant first.
    void Put(unsigned long value, int count) { oggpack_write(&bits_, value, count); }
    void PutText(const char* text)
    {
        for (; *text != '\0'; ++text) Put(static_cast<unsigned char>(*text), 8);
    }
    // The packet points into this writer's buffer, so it is valid only while the writer lives and
    // nothing more is written; its flags and granule position stay zero.
    ogg_packet Packet(ogg_int64_t number)
    {
        ogg_packet packet{};
        packet.packet = oggpack_get_buffer(&bits_);
        packet.bytes = oggpack_bytes(&bits_);
        packet.packetno = number;
        return packet;
    }

private:
    oggpack_buffer bits_;
};

// The number of bits needed to hold value: 0 gives 0, 1 gives 1, 65536 gives 17.
int BitsFor(unsigned long value)
{
    int bits = 0;
    for (; value > 0; value >>= 1) ++bits;
    return bits;
}

// Reads past one codebook of a setup header, as the Vorbis I format lays it out.
bool SkipCodebook(oggpack_buffer& in)
{
    // Each codebook starts with the 24-bit pattern 0x564342; anything else ends the skip with
    // failure.
    if (oggpack_read(&in, 24) != 0x564342) return false;
    const long dimensions = oggpack_read(&in, 16);
    const long entries = oggpack_read(&in, 24);
    // Unordered lengths: every entry, or with the sparse flag only each flagged entry, carries a
    // 5-bit length.
    if (oggpack_read(&in, 1) == 0) {
        const bool sparse = oggpack_read(&in, 1) != 0;
        for (long i = 0; i < entries; ++i)
            if (!sparse || oggpack_read(&in, 1) != 0) oggpack_adv(&in, 5);
    } else {
        // Ordered lengths: a 5-bit starting length, then runs of entries, each count read in as
        // many bits as the entries still left need.
        oggpack_adv(&in, 5);
        for (long at = 0; at < entries;) at += oggpack_read(&in, BitsFor(static_cast<unsigned long>(entries - at)));
    }
    const long lookup = oggpack_read(&in, 4);
    // oggpack_read returns -1 once a read passes the buffer's end.
    if (lookup < 0) return false;
    if (lookup == 1 || lookup == 2) {
        // Lookup types 1 and 2 carry a 32-bit minimum, a 32-bit delta, a 4-bit value width less
        // one and a 1-bit sequence flag, then the values.
        oggpack_adv(&in, 64);
        const long bits = oggpack_read(&in, 4) + 1;
        oggpack_adv(&in, 1);
        long values = entries * dimensions;
        // Type 1 stores as many values as the largest v with v^dimensions <= entries. For example,
        // 65536 entries of 16 dimensions give 2, since 2^16 = 65536 but 3^16 is far larger.
        if (lookup == 1) {
            values = 1;
            while (std::pow(static_cast<double>(values + 1), static_cast<double>(dimensions)) <= entries) ++values;
        }
        for (long i = 0; i < values; ++i) oggpack_adv(&in, bits);
    }
    return true;
}

// An ordered codebook of one dimension whose codewords fill their tree.
void PutCodebook(PacketWriter& out, unsigned long entries)
{
    int length = BitsFor(entries) - 1;  // 2^length <= entries
    const unsigned long shorter = (2ul << length) - entries;  // of `length` bits; the rest one longer
    out.Put(0x564342, 24);
    out.Put(1, 16);
    out.Put(entries, 24);
    out.Put(1, 1);
    // The starting length goes in less one. With 5 entries the length is 2: three codewords of 2
    // bits and two of 3 bits, and 3/4 + 2/8 fills the tree.
    out.Put(static_cast<unsigned long>(length - 1), 5);
    out.Put(shorter, BitsFor(entries));
    // There is a second run only when entries is not a power of two; with 4 entries all four get 2
    // bits.
    if (shorter < entries) out.Put(entries - shorter, BitsFor(entries - shorter));
    // Lookup type 0, so there is no value table.
    out.Put(0, 4);
}

void CopyBits(oggpack_buffer& in, PacketWriter& out, long bits)
{
    // Copies in chunks of at most 16 bits; reading advances in, and writing appends to out.
    for (; bits > 0; bits -= 16) {
        const int count = static_cast<int>(std::min(bits, 16L));
        out.Put(static_cast<unsigned long>(oggpack_read(&in, count)), count);
    }
}

void PutU32(std::string& out, size_t value)
{
    // Little-endian, the low 32 bits of value.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

// The comment header with a vendor string of `bytes` bytes and `count` comments of no bytes: all
// of it bytes.
std::string Comments(size_t bytes, size_t count)
{
    std::string packet = "\x03vorbis";
    PutU32(packet, bytes);
    // Vendor bytes cycle through 'a' to 'z', each empty comment is a zero 32-bit length, and the
    // framing byte 1 ends the packet. With 3 vendor bytes and 2 comments the packet is 7 + 4 + 3 +
    // 4 + 8 + 1 = 27 bytes.
    for (size_t i = 0; i < bytes; ++i) packet.push_back(static_cast<char>('a' + i % 26));
    PutU32(packet, count);
    packet.append(4 * count, '\0');
    packet.push_back('\x01');
    return packet;
}

// A page that holds no packet and ends the stream.
void AppendEmptyLastPage(std::string& out, int serial, long sequence)
{
    // Capture pattern, version 0 and header type 4, the end-of-stream flag.
    std::string header("OggS\0\x04", 6);
    header.append(8, '\xFF');  // granule position -1
    PutU32(header, static_cast<size_t>(serial));
    PutU32(header, static_cast<size_t>(sequence));
    header.append(5, '\0');  // the checksum, then no lacing values
    // The page's header points into header itself, so ogg_page_checksum_set writes the CRC into
    // the bytes appended next; the page has no body.
    ogg_page page{reinterpret_cast<unsigned char*>(header.data()), static_cast<long>(header.size()), nullptr, 0};
    ogg_page_checksum_set(&page);
    out += header;
}
}  // namespace

// Returns an empty string when libvorbis refuses the channel count, rate or quality.
std::string EncodeOggVorbis(int channels, long rate, const std::vector<float>& samples, const OggEncoding& encoding)
{
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, encoding.quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial number: the same samples give the same bytes

    // The three headers on pages of their own, as most encoders lay them, or the setup header
    // going on with the audio on its last page. The identification's page holds it alone.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    if (encoding.setupSharesPage) AppendPages(stream, out, true);
    // Declared outside the condition so its bytes still exist when ogg_stream_packetin reads the
    // replaced packet.
    std::string ownComments;
    if (encoding.vendorBytes > 0 || encoding.emptyComments > 0) {
        ownComments = Comments(encoding.vendorBytes, encoding.emptyComments);
        comments.packet = reinterpret_cast<unsigned char*>(ownComments.data());
        comments.bytes = static_cast<long>(ownComments.size());
    }
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Without setupSharesPage all three headers are flushed here, so audio starts on a fresh page.
    if (!encoding.setupSharesPage) AppendPages(stream, out, true);

    // Samples are interleaved by channel; frames counts whole frames only, so a trailing partial
    // frame is left out.
    const int frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[static_cast<size_t>(i * channels + c)];
    vorbis_analysis_wrote(&dsp, frames);
    // A count of 0 marks the end of input, which lets the last blocks and the end-of-stream packet
    // come out.
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            // The end-of-stream flag is cleared so that only the appended empty page ends the
            // stream.
            if (encoding.emptyLastPage) packet.e_o_s = 0;
            ogg_stream_packetin(&stream, &packet);
            AppendPages(stream, out, false);
        }
    }
    AppendPages(stream, out, true);
    // stream.pageno is the sequence number the next page would take.
    if (encoding.emptyLastPage) AppendEmptyLastPage(out, 1, stream.pageno);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string OggVorbisSetupBomb(SetupBomb kind, int count)
{
    // The kind picks what repeats count times: residue maps get one codebook and count residues;
    // otherwise there are count codebooks and one residue.
    const bool residues = kind == SetupBomb::kResidueMaps;
    PacketWriter setup;
    setup.Put(5, 8);
    setup.PutText("vorbis");
    const int books = residues ? 1 : count;
    // Counts are stored less one, in 8 bits here and 6 bits for residues, so count must be 1 to
    // 256 codebooks or 1 to 64 residues.
    setup.Put(static_cast<unsigned long>(books - 1), 8);
    for (int i = 0; i < books; ++i) {
        setup.Put(0x564342, 24);
        setup.Put(residues ? 16 : 127, 16);  // dimensions
        setup.Put(65536, 24);                // entries
        setup.Put(1, 1);                     // ordered
        setup.Put(15, 5);                    // every entry of length 16
        // One run covering all 65536 entries, written in BitsFor(65536) = 17 bits.
        setup.Put(65536, 17);
        if (residues) {
            setup.Put(0, 4);  // no lookup table
            continue;
        }
        setup.Put(1, 4);  // a lookup table of type 1
        setup.Put(0, 32);
        setup.Put(0x60000000 | (1u << 21), 32);  // minimum 0 and a delta
        setup.Put(0, 4);                         // values of one bit
        // Sequence flag 0, then one 1-bit value, since with 127 dimensions 2^127 exceeds 65536
        // entries.
        setup.Put(0, 1);
        setup.Put(0, 1);  // the one value
    }
    // Time-domain count less one, then its 16-bit type.
    setup.Put(0, 6);
    setup.Put(0, 16);  // one time-domain transform
    setup.Put(0, 6);
    setup.Put(1, 16);  // one floor of type 1, of no partitions
    // Floor 1 fields: no partitions, a multiplier of 1 stored less one, and range bits 4.
    setup.Put(0, 5);
    setup.Put(0, 2);
    setup.Put(4, 4);
    const int residueCount = residues ? count : 1;
    setup.Put(static_cast<unsigned long>(residueCount - 1), 6);
    for (int r = 0; r < residueCount; ++r) {
        // Residue type 0 with begin 0 and end 0, partitions of 15 + 1 = 16, and classifications
        // using codebook 0.
        setup.Put(0, 16);
        setup.Put(0, 24);
        setup.Put(0, 24);
        setup.Put(15, 24);
        setup.Put(residues ? 1 : 0, 6);  // classifications less one
        setup.Put(0, 8);                 // the classification codebook
        for (int c = 0; c < (residues ? 2 : 1); ++c) {
            // Each classification has low bits 0 and no high-bit flag.
            setup.Put(0, 3);
            setup.Put(0, 1);
        }
    }
    setup.Put(0, 6);
    setup.Put(0, 16);  // one mapping of type 0
    // Mapping: no submap count, no coupling, reserved 0, then time, floor and residue index 0 for
    // the single submap.
    setup.Put(0, 1);
    setup.Put(0, 1);
    setup.Put(0, 2);
    setup.Put(0, 8);
    setup.Put(0, 8);
    setup.Put(0, 8);
    setup.Put(0, 6);  // one mode
    // Mode: block flag 0, window and transform type 0, mapping 0.
    setup.Put(0, 1);
    setup.Put(0, 16);
    setup.Put(0, 16);
    setup.Put(0, 8);
    setup.Put(1, 1);  // the framing bit

    // The identification and comment headers come from a real encoding of 100 silent mono samples
    // at 16744 Hz; only the setup is hand-written.
    OggHeaders headers = ReadOggHeaders(EncodeOggVorbis(1, 16744, std::vector<float>(100, 0.0f)));
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    for (int i = 0; i < 2; ++i) {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(headers.packets[static_cast<size_t>(i)].data());
        packet.bytes = static_cast<long>(headers.packets[static_cast<size_t>(i)].size());
        // The first packet begins the stream.
        packet.b_o_s = i == 0;
        packet.packetno = i;
        ogg_stream_packetin(&stream, &packet);
    }
    ogg_packet setupPacket = setup.Packet(2);
    ogg_stream_packetin(&stream, &setupPacket);
    std::string out;
    // Flushed so the three headers end their page before the one audio packet.
    AppendPages(stream, out, true);
    unsigned char silence = 0;
    ogg_packet audio{};
    audio.packet = &silence;
    audio.bytes = 1;
    // A single zero byte is the only audio packet, ending the stream at granule 64.
    audio.e_o_s = 1;
    audio.granulepos = 64;
    audio.packetno = 3;
    ogg_stream_packetin(&stream, &audio);
    AppendPages(stream, out, true);
    ogg_stream_clear(&stream);
    return out;
}

std::string OggVorbisCodebookBomb(int codebooks, unsigned long entries)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Only the identification and comment packets are kept; the encoder's own setup goes unused.
    vorbis_encode_init_vbr(&info, 1, 16744, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    ogg_packet identification, comments, unused;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &unused);

    PacketWriter setup;
    setup.Put(5, 8);
    setup.PutText("vorbis");
    setup.Put(static_cast<unsigned long>(codebooks - 1), 8);
    int runBits = 0;
    // runBits is the bit count of entries, which is what a run covering all of them needs.
    for (unsigned long e = entries; e > 0; e >>= 1) ++runBits;
    for (int i = 0; i < codebooks; ++i) {
        setup.Put(0x564342, 24);
        setup.Put(1, 16);  // dimensions
        setup.Put(entries, 24);
        setup.Put(1, 1);        // ordered
        setup.Put(22, 5);       // every entry of length 23
        setup.Put(entries, runBits);
        setup.Put(0, 4);        // no lookup table
    }
    ogg_packet codebooksPacket = setup.Packet(2);

    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    // The setup packet ends the stream, so the file has headers and no audio.
    codebooksPacket.e_o_s = 1;
    ogg_stream_packetin(&stream, &codebooksPacket);
    std::string out;
    AppendPages(stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

OggHeaders ReadOggHeaders(const std::string& ogg)
{
    OggHeaders headers;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes into the sync buffer at once.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(ogg.size()));
    std::memcpy(buffer, ogg.data(), ogg.size());
    ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
    ogg_stream_state in;
    ogg_stream_init(&in, 1);
    ogg_page page;
    // Stops as soon as three packets are out, so audioAt is the byte offset just past the page on
    // which the third packet completes, and audioPage is the number after that page's.
    while (headers.packets.size() < 3 && ogg_sync_pageout(&sync, &page) == 1) {
        // Before the first page the stream takes that page's serial number, so a file with any
        // serial can be read.
        if (headers.audioAt == 0) ogg_stream_reset_serialno(&in, ogg_page_serialno(&page));
        ogg_stream_pagein(&in, &page);
        headers.audioAt += static_cast<size_t>(page.header_len + page.body_len);
        headers.audioPage = ogg_page_pageno(&page) + 1;
        ogg_packet packet;
        // Packets are copied into strings, since they point into the stream's buffer, which is
        // cleared below.
        while (headers.packets.size() < 3 && ogg_stream_packetout(&in, &packet) == 1)
            headers.packets.emplace_back(reinterpret_cast<const char*>(packet.packet),
                                         static_cast<size_t>(packet.bytes));
    }
    ogg_stream_clear(&in);
    ogg_sync_clear(&sync);
    return headers;
}

void EditOggPages(std::string& ogg, const PageEdit& edit)
{
    // Little-endian fields of a page header: the granule position at 6, the sequence number at 18.
    auto field = [&](size_t at, int bytes) {
        unsigned long long value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(ogg[at + static_cast<size_t>(i)]);
        return value;
    };
    auto set = [&](size_t at, int bytes, unsigned long long value) {
        for (int i = 0; i < bytes; ++i) ogg[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    // Walks page by page from offset 0, assuming every page starts where the previous one ended.
    for (size_t at = 0; at + 27 <= ogg.size();) {
        const unsigned long long sequence = field(at + 18, 4), granule = field(at + 6, 8);
        // Pages numbered fromPage or later move by gap in sequence number and by granules in
        // granule position; a position of all ones, -1, is left as it is. With fromPage 3 and gap
        // 2, page 3 becomes page 5.
        if (sequence >= static_cast<unsigned long long>(edit.fromPage)) {
            set(at + 18, 4, sequence + static_cast<unsigned long long>(edit.gap));
            if (granule != ~0ull) set(at + 6, 8, granule + static_cast<unsigned long long>(edit.granules));
        }
        // Byte 26 holds the lacing count, and the lacing values from byte 27 on add up to the body
        // length.
        const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(ogg[at + 27 + i]);
        at += 27 + segments + body;
    }
    // The changed header bytes invalidate each page's CRC, so all of them are computed again.
    FixOggChecksums(ogg);
}

std::string EditOggVorbisSetup(const std::string& ogg, const SetupEdit& edit)
{
    OggHeaders read = ReadOggHeaders(ogg);
    std::vector<std::string>& headers = read.packets;
    const size_t audioAt = read.audioAt;
    // A file with fewer than three header packets gives an empty string.
    if (headers.size() < 3) return {};

    // The setup header: its own codebooks, the new ones, the rest of it, then the zeros.
    std::string& setup = headers[2];
    oggpack_buffer bits;
    oggpack_readinit(&bits, reinterpret_cast<unsigned char*>(setup.data()), static_cast<int>(setup.size()));
    // Skips the type byte and 'vorbis', 56 bits, to reach the 8-bit codebook count less one.
    oggpack_adv(&bits, 56);
    const long books = oggpack_read(&bits, 8) + 1;
    for (long i = 0; i < books; ++i)
        if (!SkipCodebook(bits)) return {};
    // booksEnd is the bit offset just past the last codebook.
    const long booksEnd = oggpack_bits(&bits);
    PacketWriter out;
    // Reads again from the start: copies the 56 bits before the count, writes the old count plus
    // the added codebooks in its place, then copies the codebooks themselves, booksEnd - 64 bits.
    oggpack_readinit(&bits, reinterpret_cast<unsigned char*>(setup.data()), static_cast<int>(setup.size()));
    CopyBits(bits, out, 56);
    oggpack_adv(&bits, 8);
    out.Put(static_cast<unsigned long>(books - 1) + edit.codebooks.size(), 8);
    CopyBits(bits, out, booksEnd - 64);
    // The added codebooks go after the old ones, followed by the rest of the setup, padding bits
    // of its last byte included.
    for (unsigned long entries : edit.codebooks) PutCodebook(out, entries);
    CopyBits(bits, out, static_cast<long>(setup.size()) * 8 - booksEnd);
    const ogg_packet written = out.Packet(2);
    // Copied while out is still in scope, since the packet points into its buffer.
    setup.assign(reinterpret_cast<const char*>(written.packet), static_cast<size_t>(written.bytes));
    // The trailing zero bytes lie outside the packed bits.
    setup.append(edit.trailingBytes, '\0');

    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet packets[3] = {};
    for (int i = 0; i < 3; ++i) {
        packets[i].packet = reinterpret_cast<unsigned char*>(headers[static_cast<size_t>(i)].data());
        packets[i].bytes = static_cast<long>(headers[static_cast<size_t>(i)].size());
        packets[i].packetno = i;
    }
    packets[0].b_o_s = 1;
    // Repacked with numbers 0 to 2 and b_o_s on the first, then flushed so the headers end on
    // their own pages.
    for (ogg_packet& p : packets) ogg_stream_packetin(&stream, &p);
    std::string result;
    AppendPages(stream, result, true);
    // The number of pages the headers used is the first sequence number for audio.
    const long headerPages = stream.pageno;
    ogg_stream_clear(&stream);

    // The audio pages numbered on from the new header pages.
    const size_t audioStart = result.size();
    // Everything from audioAt on is copied unchanged, then renumbered.
    result.append(ogg, audioAt);
    long sequence = headerPages;
    // Each following page takes the next sequence number, written little-endian at byte 18.
    for (size_t at = audioStart; at + 27 <= result.size(); ++sequence) {
        for (int i = 0; i < 4; ++i) result[at + 18 + static_cast<size_t>(i)] = static_cast<char>(sequence >> (8 * i));
        size_t body = 0;
        const size_t segments = static_cast<unsigned char>(result[at + 26]);
        for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(result[at + 27 + i]);
        at += 27 + segments + body;
    }
    // The header pages got their CRC from libogg; the renumbered audio pages need new ones.
    FixOggChecksums(result);
    return result;
}

void FixOggChecksums(unsigned char* bytes, size_t size)
{
    // A page: a 27-byte header, its lacing values, then the body they add up to.
    size_t at = 0;
    while (at + 27 <= size) {
        // Scans for the 'OggS' capture pattern a byte at a time, so bytes between pages are passed
        // over.
        if (std::memcmp(bytes + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        // A lacing table or body that runs past the end stops the scan, leaving that page as it
        // is.
        if (at + 27 + segments > size) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const size_t headerLength = 27 + segments;
        if (at + headerLength + body > size) return;
        ogg_page page{bytes + at, static_cast<long>(headerLength), bytes + at + headerLength, static_cast<long>(body)};
        // ogg_page_checksum_set computes the CRC over header and body and writes it into the
        // header bytes in place.
        ogg_page_checksum_set(&page);
        at += headerLength + body;
    }
}

void FixOggChecksums(std::string& bytes)
{
    FixOggChecksums(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
}

#include "tests/ogg_files.h"

#include <cstring>

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace {
// Pages of a few hundred bytes: even a short file has several, each with its own granule position.
void AppendPages(ogg_stream_state& stream, std::vector<unsigned char>& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout_fill(&stream, &page, 256)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}
}  // namespace

std::vector<unsigned char> EncodeOggVorbis(int channels, long rate, const std::vector<float>& samples)
{
    std::vector<unsigned char> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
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

    // The three headers on pages of their own, as a decoder expects.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    AppendPages(stream, out, true);

    const int frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[static_cast<size_t>(i * channels + c)];
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            AppendPages(stream, out, false);
        }
    }
    AppendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void FixOggChecksums(unsigned char* bytes, size_t size)
{
    // A page: a 27-byte header, its lacing values, then the body they add up to.
    size_t at = 0;
    while (at + 27 <= size) {
        if (std::memcmp(bytes + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        if (at + 27 + segments > size) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const size_t headerLength = 27 + segments;
        if (at + headerLength + body > size) return;
        ogg_page page{bytes + at, static_cast<long>(headerLength), bytes + at + headerLength, static_cast<long>(body)};
        ogg_page_checksum_set(&page);
        at += headerLength + body;
    }
}

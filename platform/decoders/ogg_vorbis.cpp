// The Ogg Vorbis decoder: our own walk over the pages and reading of the headers first, then
// libvorbisfile from memory.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include <vorbis/vorbisfile.h>

#include "platform/audio/audio.h"
#include "platform/decoders/ogg_pages.h"
#include "platform/decoders/vorbis_headers.h"

namespace {
// Header bytes that libvorbisfile is given as they are. It puts each header together and copies
// the comments again, so a file of larger ones reaches it with its header pages made anew.
constexpr size_t kHeaderBytesPassed = 1 << 16;

// What libvorbisfile reads: the file itself, or the file with its header pages made anew, the
// comment header emptied and the setup header ending at its framing bit, the audio pages as they
// are. Stretches of the file and of our own bytes, laid end to end.
class OggView {
public:
    explicit OggView(const std::string& file) : file_(file) { AddFile(0, file.size()); }

    // Keeps the first page, which holds the identification header alone, and the pages from the
    // first audio page on; false for a file laid out otherwise, which is then read as it is. The
    // new header pages are numbered on from the first, so the audio pages' own numbers leave a
    // gap after them: libvorbisfile opens a seekable stream with a seek to the first audio page,
    // which starts the page count afresh there (the decoding tests read such files through).
    bool Rewrite(const OggStreamLayout& layout, size_t setupUsed)
    {
        const OggPacket& identification = layout.headers[0];
        if (identification.size() != 1 || identification[0].at + identification[0].size != layout.secondPage ||
            layout.audioPages == 0)
            return false;
        stretches_.clear();
        size_ = 0;
        AddFile(0, layout.secondPage);
        serial_ = layout.serial;
        sequence_ = 1;
        static const char kNoComments[] = "\x03vorbis\0\0\0\0\0\0\0\0\x01";
        own_.assign(kNoComments, sizeof kNoComments - 1);
        AddPacketPages({{true, 0, own_.size(), 0}}, own_.size());
        std::vector<Stretch> setup;
        size_t left = setupUsed;
        for (const OggSpan& span : layout.headers[2]) {
            const size_t take = std::min(left, span.size);
            if (take > 0) setup.push_back({false, span.at, take, 0});
            left -= take;
        }
        AddPacketPages(setup, setupUsed);
        AddFile(layout.audioPages, file_.size() - layout.audioPages);
        return true;
    }

    size_t Read(unsigned char* out, size_t count)
    {
        size_t done = 0;
        while (done < count && at_ < size_) {
            const auto stretch = std::upper_bound(stretches_.begin(), stretches_.end(), at_,
                                                  [](size_t at, const Stretch& p) { return at < p.start; }) - 1;
            const size_t from = at_ - stretch->start;
            const size_t take = std::min(count - done, stretch->size - from);
            std::memcpy(out + done, Data(*stretch) + from, take);
            done += take;
            at_ += take;
        }
        return done;
    }
    size_t Size() const { return size_; }
    size_t At() const { return at_; }
    void SetAt(size_t at) { at_ = at; }

private:
    struct Stretch {
        bool own = false;  // of own_, else of the file
        size_t at = 0;
        size_t size = 0;
        size_t start = 0;  // where it begins in the view
    };

    const unsigned char* Data(const Stretch& p) const
    {
        return reinterpret_cast<const unsigned char*>(p.own ? own_.data() : file_.data()) + p.at;
    }
    void Add(bool own, size_t at, size_t size)
    {
        if (size == 0) return;
        stretches_.push_back({own, at, size, size_});
        size_ += size;
    }
    void AddFile(size_t at, size_t size) { Add(false, at, size); }

    // A packet on pages of its own, 255 lacing values a page, as libogg lays it.
    void AddPacketPages(const std::vector<Stretch>& packet, size_t size)
    {
        const size_t values = size / 255 + 1;
        size_t stretch = 0, stretchUsed = 0;
        for (size_t value = 0; value < values;) {
            const size_t count = std::min<size_t>(255, values - value);
            const size_t header = own_.size();
            own_.append("OggS\0", 5);
            own_.push_back(value > 0 ? '\x01' : '\0');  // continued
            own_.append(8, '\0');                        // a header's granule position
            for (const uint32_t field : {serial_, sequence_, 0u})
                for (int shift = 0; shift < 32; shift += 8) own_.push_back(static_cast<char>(field >> shift));
            own_.push_back(static_cast<char>(count));
            size_t body = 0;
            for (size_t i = 0; i < count; ++i) {
                const size_t length = value + i + 1 < values ? 255 : size % 255;
                own_.push_back(static_cast<char>(length));
                body += length;
            }
            Add(true, header, own_.size() - header);
            uint32_t crc = OggChecksum(0, reinterpret_cast<const unsigned char*>(own_.data()) + header, own_.size() - header);
            while (body > 0) {
                const Stretch& p = packet[stretch];
                const size_t take = std::min(body, p.size - stretchUsed);
                Add(p.own, p.at + stretchUsed, take);
                crc = OggChecksum(crc, Data(p) + stretchUsed, take);
                body -= take;
                stretchUsed += take;
                if (stretchUsed == p.size) {
                    ++stretch;
                    stretchUsed = 0;
                }
            }
            for (int i = 0; i < 4; ++i) own_[header + 22 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
            value += count;
            ++sequence_;
        }
    }

    const std::string& file_;
    std::string own_;
    std::vector<Stretch> stretches_;
    size_t size_ = 0;
    size_t at_ = 0;
    uint32_t serial_ = 0;
    uint32_t sequence_ = 0;
};

size_t ReadView(void* out, size_t size, size_t count, void* source)
{
    auto* view = static_cast<OggView*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (view->Size() - view->At()) / size);
    return view->Read(static_cast<unsigned char*>(out), items * size) / size;
}

int SeekView(void* source, ogg_int64_t offset, int whence)
{
    auto* view = static_cast<OggView*>(source);
    const auto size = static_cast<ogg_int64_t>(view->Size());
    ogg_int64_t from = 0;
    if (whence == SEEK_CUR) from = static_cast<ogg_int64_t>(view->At());
    else if (whence == SEEK_END) from = size;
    else if (whence != SEEK_SET) return -1;
    if (offset < -from || offset > size - from) return -1;
    view->SetAt(static_cast<size_t>(from + offset));
    return 0;
}

long TellView(void* source) { return static_cast<long>(static_cast<OggView*>(source)->At()); }
}  // namespace

c_Sound* AudioDecodeOgg(const std::string& bytes)
{
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
    if (bytes.size() > static_cast<size_t>(LONG_MAX)) return nullptr;
    // One whole stream whose three headers read, with a format the loader takes and a setup that
    // costs no more than kMaxVorbisSetupBytes: a cut file would otherwise decode to the pages it
    // still has, and libvorbis builds what a setup header announces before it finds it cut.
    OggStreamLayout layout;
    VorbisIdentification identification;
    VorbisSetupCost cost;
    size_t setupUsed = 0;
    if (!OggWalkStream(bytes, layout) || !VorbisReadIdentification(bytes, layout.headers[0], identification) ||
        !VorbisReadComments(bytes, layout.headers[1]) ||
        !VorbisReadSetup(bytes, layout.headers[2], identification.channels, cost, setupUsed))
        return nullptr;
    OggView view(bytes);
    if (OggPacketSize(layout.headers[1]) > kHeaderBytesPassed ||
        OggPacketSize(layout.headers[2]) - setupUsed > kHeaderBytesPassed) {
        // A file laid out otherwise is read as it is, at libvorbisfile's own cost.
        view.Rewrite(layout, setupUsed);
    }
    const ov_callbacks callbacks = {ReadView, SeekView, nullptr, TellView};
    OggVorbis_File file;
    if (ov_open_callbacks(&view, &file, nullptr, 0, callbacks) != 0) return nullptr;
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> opened(&file, &ov_clear);

    // The length the last page claims, checked before anything is decoded.
    const vorbis_info* info = ov_info(&file, 0);
    if (ov_streams(&file) != 1 || info == nullptr) return nullptr;
    const int channels = info->channels;
    const ogg_int64_t claimed = ov_pcm_total(&file, -1);
    if (claimed <= 0 || claimed > kMaxSoundFrames) return nullptr;

    auto sound = std::make_unique<c_Sound>();
    sound->sampleRate = static_cast<int>(info->rate);
    sound->channels = channels;
    sound->bitsPerSample = 16;
    const size_t limit = static_cast<size_t>(kMaxSoundFrames) * static_cast<size_t>(channels);
    sound->frames.reserve(static_cast<size_t>(claimed) * static_cast<size_t>(channels));
    short chunk[4096];
    for (;;) {
        int link = 0;
        const long got = ov_read(&file, reinterpret_cast<char*>(chunk), static_cast<int>(sizeof chunk),
                                 std::endian::native == std::endian::big, 2, 1, &link);
        if (got == 0) break;
        // A hole or a bad packet: the file is damaged.
        if (got < 0) return nullptr;
        const size_t samples = static_cast<size_t>(got) / sizeof(short);
        if (samples > limit - sound->frames.size()) return nullptr;
        sound->frames.insert(sound->frames.end(), chunk, chunk + samples);
    }
    if (sound->frames.empty() || sound->frames.size() % static_cast<size_t>(channels) != 0) return nullptr;
    // The room reserved for what the last page claimed, less what the file held: the sound is
    // kept for the whole run.
    sound->frames.shrink_to_fit();
    return sound.release();
}

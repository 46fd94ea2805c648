// The fuzzers' generated seeds: small sample files of every kind the sound loader takes, in the page
// layouts the Ogg Vorbis decoder meets, and an Ogg Vorbis file whose codebooks would cost libvorbis
// far more than the file holds; Ogg Vorbis files of large headers (in a folder of their own, for a
// run of the sound fuzzer with inputs that long); small pictures of every channel count and a few
// whose image data the checks must follow, two pictures whose data inflate to hundreds of MiB (in
// a folder of their own, for a run of the picture fuzzer with inputs that long), and song recipes,
// written into one folder per fuzzer.
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "tests/ogg_files.h"
#include "tests/png_files.h"

namespace {
using Bytes = std::vector<unsigned char>;

template <class ByteString>
bool WriteFile(const std::string& path, const ByteString& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

void Put(Bytes& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A sine in every channel (the second one inverted), as samples in -1 .. 1.
std::vector<float> Sine(int channels, int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<float>((c ? -0.6 : 0.6) * std::sin(i * 2 * std::numbers::pi / 32)));
    return samples;
}

// A PCM WAV, plain or in the extensible form (its fmt chunk ends in the PCM sub-format's GUID).
Bytes Wav(int channels, int bits, std::uint32_t rate, const std::vector<float>& samples, bool extensible = false)
{
    const std::uint32_t align = static_cast<std::uint32_t>(channels * bits / 8);
    Bytes data;
    for (float s : samples) {
        if (bits == 8)
            data.push_back(static_cast<unsigned char>(std::lround(128 + 127 * s)));
        else
            Put(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * s))), 2);
    }
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    Bytes b = {'R', 'I', 'F', 'F'};
    Put(b, 20 + fmtSize + static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, fmtSize, 4);
    Put(b, extensible ? 0xFFFE : 1, 2);
    Put(b, static_cast<std::uint32_t>(channels), 2);
    Put(b, rate, 4);
    Put(b, rate * align, 4);
    Put(b, align, 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        Put(b, 22, 2);
        Put(b, static_cast<std::uint32_t>(bits), 2);  // valid bits
        Put(b, channels == 1 ? 0x4 : 0x3, 4);          // the speakers: front centre, or front left and right
        b.insert(b.end(), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,  // the PCM sub-format
                           0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

bool MakeSounds(const std::string& folder)
{
    bool ok = true;
    for (int channels : {1, 2})
        for (int bits : {8, 16})
            ok &= WriteFile(folder + "/pcm" + std::to_string(bits) + (channels == 1 ? "_mono.wav" : "_stereo.wav"),
                            Wav(channels, bits, 16744, Sine(channels, 64)));
    ok &= WriteFile(folder + "/pcm16_mono_extensible.wav", Wav(1, 16, 16744, Sine(1, 64), true));
    ok &= WriteFile(folder + "/pcm8_stereo_extensible.wav", Wav(2, 8, 22050, Sine(2, 64), true));
    const std::string mono = EncodeOggVorbis(1, 16744, Sine(1, 3000));
    const std::string stereo = EncodeOggVorbis(2, 22050, Sine(2, 3000));
    ok &= !mono.empty() && !stereo.empty();
    ok &= WriteFile(folder + "/vorbis_mono.ogg", mono) && WriteFile(folder + "/vorbis_stereo.ogg", stereo);
    ok &= WriteFile(folder + "/vorbis_setup_sharing_page.ogg",
                    EncodeOggVorbis(2, 22050, Sine(2, 3000), {.setupSharesPage = true}));
    ok &= WriteFile(folder + "/vorbis_empty_last_page.ogg",
                    EncodeOggVorbis(1, 16744, Sine(1, 3000), {.emptyLastPage = true}));
    // 64 codebooks of 8,388,607 entries in 942 bytes, cut short: libvorbis alone takes 515 MiB for
    // them before it finds the header cut; the decoder refuses it in under a millisecond.
    ok &= WriteFile(folder + "/vorbis_codebook_bomb.ogg", OggVorbisCodebookBomb(64, (1ul << 23) - 1));
    // Whole setup headers that libvorbis takes, whose lookup values or residue maps would cost it
    // hundreds of MB.
    ok &= WriteFile(folder + "/vorbis_lookup_bomb.ogg", OggVorbisSetupBomb(SetupBomb::kLookupTables, 8));
    ok &= WriteFile(folder + "/vorbis_residue_bomb.ogg", OggVorbisSetupBomb(SetupBomb::kResidueMaps, 8));
    return ok;
}

// Ogg Vorbis files of 150 to 210 kB, nearly all of it header: a vendor string, comments of no bytes
// on the setup header's page, bytes after the setup header's framing bit.
bool MakeLongSounds(const std::string& folder)
{
    const std::string mono = EncodeOggVorbis(1, 16744, Sine(1, 3000));
    return WriteFile(folder + "/vorbis_vendor_200k.ogg",
                     EncodeOggVorbis(1, 16744, Sine(1, 3000), {.vendorBytes = 200000})) &&
           WriteFile(folder + "/vorbis_50000_comments_sharing_page.ogg",
                     EncodeOggVorbis(2, 22050, Sine(2, 3000), {.emptyComments = 50000, .setupSharesPage = true})) &&
           WriteFile(folder + "/vorbis_setup_150k_after_framing.ogg",
                     EditOggVorbisSetup(mono, {.trailingBytes = 150000}));
}

void AppendToBytes(void* context, void* data, int size)
{
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

bool MakePictures(const std::string& folder)
{
    bool ok = true;
    const int width = 7, height = 5;
    for (int channels = 1; channels <= 4; ++channels) {
        Bytes pixels;
        for (int i = 0; i < width * height * channels; ++i) pixels.push_back(static_cast<unsigned char>(i * 37));
        Bytes png;
        ok &= stbi_write_png_to_func(AppendToBytes, &png, width, height, channels, pixels.data(), width * channels) != 0;
        ok &= WriteFile(folder + "/channels" + std::to_string(channels) + ".png", png);
    }
    return ok;
}

// Pictures that the checks take or refuse only by following the image data: an empty IDAT chunk
// between the two halves of the data (taken), and a palette of 10 entries in 4 bits, filtered,
// with every index inside it (taken) and with one index past it (refused).
bool MakeDataPictures(const std::string& folder)
{
    const SampleLayout grey{7, 5, 0, 8, 0};
    const PngBytes zlib = ZlibStored(ImageRows(grey, {}, true));
    PngBytes split = PngFileStart(grey.width, grey.height, grey.depth, grey.colourType, grey.interlace);
    PutPngChunk(split, "IDAT", PngBytes(zlib.begin(), zlib.begin() + 20));
    PutPngChunk(split, "IDAT", {});
    PutPngChunk(split, "IDAT", PngBytes(zlib.begin() + 20, zlib.end()));
    PutPngChunk(split, "IEND", {});
    const SampleLayout indexed{7, 5, 3, 4, 1};
    const PngBytes full = PaletteFor(4), palette(full.begin(), full.begin() + 30);
    auto picture = [&](bool onePast) {
        const auto index = [&](std::uint32_t x, std::uint32_t y, int) -> unsigned {
            return onePast && x == 3 && y == 2 ? 10 : SampleAt(x, y, 0, 4) % 10;
        };
        return MakePngFile(indexed.width, indexed.height, indexed.depth, indexed.colourType, indexed.interlace,
                           ZlibStored(ImageRows(indexed, index, true)), palette);
    };
    return WriteFile(folder + "/empty_data_between.png", split) &&
           WriteFile(folder + "/palette_indices_inside.png", picture(false)) &&
           WriteFile(folder + "/palette_index_past_entries.png", picture(true));
}

// 1 x 1 grey, its two bytes of rows followed by zeros up to 512 MiB, in 520 kB: the loader must
// stop at the third byte. (One of 2 GiB takes 2 MB, which slows the fuzzer sevenfold.) And 4096 x
// 4096 RGBA of 16 bits, its data one byte short of the 128 MiB of rows, in 130 kB: refused only
// once all of it has inflated, which must not cost a buffer of that size.
bool MakePictureBombs(const std::string& folder)
{
    const PngBytes bomb = MakePngFile(1, 1, 8, 0, 0, ZlibZeros(std::uint64_t{1} << 29));
    const std::uint64_t rows = 4096 * (1 + 4096 * 8);
    const PngBytes short1 = MakePngFile(4096, 4096, 16, 6, 0, ZlibZeros(rows - 1));
    return WriteFile(folder + "/inflating_to_512mib.png", bomb) &&
           WriteFile(folder + "/one_byte_short_4096_rgba16.png", short1);
}

// The song text fuzzer's recipes: 1, then P - 1, length, speed, n cell bytes, then edits.
bool MakeSongRecipes(const std::string& folder)
{
    const Bytes empty = {1, 0, 1, 4, 0};
    const Bytes four = {1, 3, 4, 6, 3, 'C', '-', '2'};
    const Bytes largest = {1, 255, 8, 0, 4, '.', 'D', '#', '3',
                           0, 100, 0, 0, 'X', 0};  // one cell set apart
    const Bytes cut = {1, 255, 8, 0, 0,
                       1, 0x11, 0x00, 0x02, 0, 0};  // cut inside the order list: refused
    return WriteFile(folder + "/recipe_empty", empty) && WriteFile(folder + "/recipe_four", four) &&
           WriteFile(folder + "/recipe_largest", largest) && WriteFile(folder + "/recipe_cut", cut);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    for (const char* sub : {"", "/sounds", "/sounds_long", "/pictures", "/picture_bombs", "/songs"})
        mkdir((root + sub).c_str(), 0755);
    if (!MakeSounds(root + "/sounds") || !MakeLongSounds(root + "/sounds_long") || !MakePictures(root + "/pictures") ||
        !MakeDataPictures(root + "/pictures") ||
        !MakePictureBombs(root + "/picture_bombs") || !MakeSongRecipes(root + "/songs")) {
        std::fprintf(stderr, "make_seeds: cannot write the seeds into %s\n", root.c_str());
        return 1;
    }
    return 0;
}

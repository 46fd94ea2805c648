// A short song played through OpenAL Soft's loopback device: the pitch and the row timing as heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/tracker_state.h"
#include "platform/audio/audio.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

constexpr int kOutputRate = 44100;
constexpr int kFramesPerUpdate = kOutputRate / 51;  // 1/51 s of audio per update

class LoopbackTest : public TrackerTest {
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        ASSERT_TRUE(AudioOpenLoopback(kOutputRate)) << "OpenAL Soft's loopback device";
        ASSERT_NE(sampleTri64, nullptr) << "tri_64.wav in the build's data folder";
    }
    void TearDown() override
    {
        AudioCloseDevice();
        AudioResetChannels();
    }

    static void SetCell(int column, int index, char16_t ch) { ::SetCell(songColumns[column], index, ch); }
    static void SetRow(int row, const char cell[5])
    {
        for (int part = 0; part < 4; ++part) SetCell(part * 4, row, static_cast<char16_t>(cell[part]));
    }

    // One update as the loop runs it (Tick), then its audio.
    std::vector<short> RunUpdate()
    {
        Tick();
        std::vector<short> stereo(static_cast<size_t>(kFramesPerUpdate) * 2);
        AudioRenderLoopback(stereo.data(), kFramesPerUpdate);
        std::vector<short> left(static_cast<size_t>(kFramesPerUpdate));
        for (int i = 0; i < kFramesPerUpdate; ++i) left[static_cast<size_t>(i)] = stereo[static_cast<size_t>(2 * i)];
        return left;
    }

    struct Span {
        int begin, end;  // first loud frame, one past the last
    };
    // The stretches of sound separated by more than a cycle of silence.
    static std::vector<Span> SoundingSpans(const std::vector<short>& audio)
    {
        constexpr int kLoud = 200;
        constexpr int kGap = 400;
        std::vector<Span> spans;
        int quiet = kGap;
        for (int i = 0; i < static_cast<int>(audio.size()); ++i) {
            if (std::abs(audio[static_cast<size_t>(i)]) > kLoud) {
                if (quiet >= kGap) spans.push_back({i, i + 1});
                spans.back().end = i + 1;
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return spans;
    }
    // Frequency from the rising zero crossings between the first and the last one.
    static double Frequency(const std::vector<short>& audio)
    {
        int first = -1, last = -1, crossings = 0;
        for (size_t i = 1; i < audio.size(); ++i) {
            if (audio[i - 1] < 0 && audio[i] >= 0) {
                if (first < 0) first = static_cast<int>(i);
                last = static_cast<int>(i);
                ++crossings;
            }
        }
        if (crossings < 2) return 0.0;
        return (crossings - 1) * static_cast<double>(kOutputRate) / (last - first);
    }
};

TEST_F(LoopbackTest, NotesSoundAtTheirRateAndEveryRowStartsOnItsUpdate)
{
    // Speed 8: "C-2" for a row, silence, "C-3" for a row, silence. Triangle, no second channel.
    const int fields[kInstrumentFields] = {4, 0, 0, 0, 255, 0, 0, 0};
    for (int f = 0; f < kInstrumentFields; ++f) InstrumentParam(1, f) = fields[f];
    songSpeed = 8;
    SetRow(0, "y812");
    SetRow(1, "<000");
    SetRow(2, "q812");
    SetRow(3, "<000");
    trackerMode = kModePlay;

    std::vector<std::vector<short>> blocks;
    for (int u = 1; u <= 40; ++u) blocks.push_back(RunUpdate());
    auto block = [&](int update) -> const std::vector<short>& { return blocks[static_cast<size_t>(update - 1)]; };

    // Rows are stepped on updates 9, 17, 25 and 33: the notes of rows 0 and 2 sound from their
    // update to the next row's. The mixer adds the same short delay to every change.
    std::vector<short> all;
    for (const std::vector<short>& b : blocks) all.insert(all.end(), b.begin(), b.end());
    const std::vector<Span> spans = SoundingSpans(all);
    ASSERT_EQ(spans.size(), 2u);
    const int rowFrames = 8 * kFramesPerUpdate;
    const int delay = spans[0].begin - 8 * kFramesPerUpdate;  // from the start of update 9
    EXPECT_GE(delay, 0);
    EXPECT_LT(delay, 128);
    EXPECT_NEAR(spans[0].end - spans[0].begin, rowFrames, 2);
    EXPECT_NEAR(spans[1].begin - spans[0].begin, 2 * rowFrames, 2) << "a new row every songSpeed updates";
    EXPECT_NEAR(spans[1].end - spans[1].begin, rowFrames, 2);

    // The sample holds one 64-frame cycle.
    const double ownRate = static_cast<double>(sampleTri64->sampleRate) / 64.0;
    struct Note {
        int firstUpdate;
        float rate;
    } notes[] = {{9, 1.0f}, {25, static_cast<float>(std::pow(1.0594631433486938, 12.0))}};
    for (const Note& n : notes) {
        std::vector<short> audio;
        for (int u = n.firstUpdate + 1; u < n.firstUpdate + 8; ++u)
            audio.insert(audio.end(), block(u).begin(), block(u).end());
        const double expected = ownRate * n.rate;
        EXPECT_NEAR(Frequency(audio), expected, expected * 0.005) << "note of update " << n.firstUpdate;
    }
}

// At PWM 00 a voice's two channels run at one rate and in phase, so a pair of samples that cancel
// leaves its waveform silent: each of the seven must sound about as loud as the others.
TEST_F(LoopbackTest, EveryWaveformSoundsAtPwmZero)
{
    constexpr int kWaveforms = 7;
    // Instrument w is waveform w at PWM 00 with a slow envelope; row w - 1 plays "C-2" with it.
    songSpeed = 8;
    for (int w = 1; w <= kWaveforms; ++w) {
        const int fields[kInstrumentFields] = {w, 0, 0, 0, 255, 0, 0, 0};
        for (int f = 0; f < kInstrumentFields; ++f) InstrumentParam(w, f) = fields[f];
        const char cell[5] = {'y', '8', static_cast<char>('0' + w), '2', 0};
        SetRow(w - 1, cell);
    }
    trackerMode = kModePlay;

    struct Level {
        double peak = 0.0, rms = 0.0;
    };
    std::vector<Level> levels(kWaveforms);
    for (int u = 1; u <= 8 * (kWaveforms + 1); ++u) {
        const std::vector<short> block = RunUpdate();
        // Row r is stepped on update 9 + 8r; its first two updates hold the start and the fade of
        // the note before.
        const int row = (u - 9) / 8;
        if (u < 9 || (u - 9) % 8 < 2) continue;
        Level& level = levels[static_cast<size_t>(row)];
        for (short s : block) {
            level.peak = std::max(level.peak, std::abs(s) / 32768.0);
            level.rms += static_cast<double>(s) * s;
        }
    }
    for (Level& l : levels) l.rms = std::sqrt(l.rms / (6.0 * kFramesPerUpdate)) / 32768.0;

    auto median = [&](double Level::*field) {
        std::vector<double> values;
        for (const Level& l : levels) values.push_back(l.*field);
        std::nth_element(values.begin(), values.begin() + kWaveforms / 2, values.end());
        return values[kWaveforms / 2];
    };
    const double peakMedian = median(&Level::peak);
    const double rmsMedian = median(&Level::rms);
    ASSERT_GT(peakMedian, 0.05) << "the waveforms sound at all";
    for (int w = 1; w <= kWaveforms; ++w) {
        const Level& l = levels[static_cast<size_t>(w - 1)];
        EXPECT_GT(l.peak, peakMedian / 3) << "WAV 0" << w << " peak " << l.peak << ", median " << peakMedian;
        EXPECT_GT(l.rms, rmsMedian / 3) << "WAV 0" << w << " RMS " << l.rms << ", median " << rmsMedian;
    }
}

}  // namespace

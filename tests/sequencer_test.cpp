// The row step and the song position: speeds, pattern breaks, the wrap, voice switches, octave latching.
#include <gtest/gtest.h>

#include <vector>

#include "song/cell_codecs.h"
#include "tests/playback_fixture.h"

namespace {

class SequencerTest : public PlaybackTest {
protected:
    // Updates until the next row step has run (speed 1 and speed n alike).
    void NextRow() { Ticks(songSpeed); }
    // The positions played, one per row step, starting with the first row of the play.
    std::vector<int> PositionsOfRows(int rows)
    {
        std::vector<int> positions;
        UntilFirstRow();
        for (int r = 0; r < rows; ++r) {
            positions.push_back(orderPosition);
            Ticks(songSpeed);
        }
        return positions;
    }
};

// Runs each speed from a fresh start and records the ticks on which channel 1's start count
// changes; each row holds a note, so each change marks a row step. At speed 4, for example, the
// steps fall on ticks 5, 9 and 13, which leaves patternRow at 3 and tickCounter at 1.
TEST_F(SequencerTest, FirstRowComesOnTheUpdateAfterTheSpeedthAndEachNextSpeedUpdatesLater)
{
    for (int speed : {1, 2, 4, 16}) {
        Restart();
        songSpeed = speed;
        SetInstrument(1, {.env = 255});
        for (int row = 0; row < 3; ++row) SetRow(1, row, "y812");
        std::vector<int> stepTicks;
        // The bound 3 * speed + 1 ends on the tick of the third row step, so no fourth step can
        // fall inside the loop.
        for (int tick = 1; tick <= 3 * speed + 1; ++tick) {
            const int starts = AudioChannel(1).starts;
            Tick();
            if (AudioChannel(1).starts != starts) stepTicks.push_back(tick);
        }
        EXPECT_EQ(stepTicks, (std::vector<int>{speed + 1, 2 * speed + 1, 3 * speed + 1})) << "speed " << speed;
        EXPECT_EQ(patternRow, 3) << "speed " << speed;
        EXPECT_EQ(tickCounter, 1) << "speed " << speed;
    }
}

// Each case puts a break cell "-000" in voice 1, voice 4 or both at a given row. Every case must
// land on position 1, row 0: two breaks in the same row advance one position, not two, and a break
// in row 31 matches the ordinary end of a pattern.
TEST_F(SequencerTest, PatternBreakGoesToRowZeroOfTheNextPositionOnce)
{
    struct Case {
        const char* what;
        int row;
        bool voice1, voice4;
    } cases[] = {
        {"break in voice 1", 5, true, false},
        {"break in voice 4", 5, false, true},
        {"break in two voices advances one position", 5, true, true},
        {"break in row 31 is like no break", 31, true, false},
        {"no break", 31, false, false},
    };
    for (const Case& c : cases) {
        Restart();
        songSpeed = 1;
        // There are four positions of 32 rows each, and position p plays pattern p. After the
        // break, position 1 therefore gives a pattern base of 1 * 32 = 32.
        songLengthRows = 4 * 32;
        for (int p = 0; p < 4; ++p) orderList[p] = p;
        if (c.voice1) SetRow(1, c.row, "-000");
        if (c.voice4) SetRow(4, c.row, "-000");
        UntilFirstRow();
        // At speed 1 each tick is one row step, so c.row ticks after the first row stand on row
        // c.row, the row that holds the break.
        Ticks(c.row);
        ASSERT_EQ(patternRow, c.row) << c.what;
        Tick();
        EXPECT_EQ(orderPosition, 1) << c.what;
        EXPECT_EQ(patternRow, 0) << c.what;
        EXPECT_EQ(patternBase, 32) << c.what << ": the update recomputes the base after the tick";
    }
}

// With one position and a break in row 5, the rows run 0 to 5 and then start over at 0, so the
// position never leaves 0.
TEST_F(SequencerTest, OnePositionSongRepeatsItsRowsUpToTheBreak)
{
    songSpeed = 1;
    SetRow(2, 5, "-000");
    UntilFirstRow();
    std::vector<int> rows;
    for (int r = 0; r < 14; ++r) {
        rows.push_back(patternRow);
        Tick();
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(orderPosition, 0);
}

TEST_F(SequencerTest, SongWrapsAfterItsLastPosition)
{
    songSpeed = 1;
    songLengthRows = 3 * 32;
    SetRow(1, 0, "-000");  // every position plays pattern 0: one row per position
    EXPECT_EQ(PositionsOfRows(7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

// Playing from position 10 of a four-position song counts upward through 255 (246 rows) before
// wrapping to 0. From there it wraps at the song length, 0 to 3, giving 252 positions in all.
TEST_F(SequencerTest, PlayFromBeyondTheSongLengthRunsOnTo255ThenWrapsAtTheLengthFromZero)
{
    songSpeed = 1;
    songLengthRows = 4 * 32;
    orderPosition = 10;
    SetRow(1, 0, "-000");
    std::vector<int> expected;
    for (int p = 10; p <= 255; ++p) expected.push_back(p);
    for (int p : {0, 1, 2, 3, 0, 1}) expected.push_back(p);
    EXPECT_EQ(PositionsOfRows(static_cast<int>(expected.size())), expected);
}

// voiceOn is changed between rows. The switch takes effect only on the voice's next row with a
// nonzero volume digit: C gives 0 while the voice is off, and 4 gives 4 * 0.125 = 0.5 once it is
// back on. Digit 0 keeps the current volume both ways.
TEST_F(SequencerTest, VoiceSwitchActsAtTheVoicesNextRowWithAVolumeDigit)
{
    songSpeed = 1;
    SetInstrument(1, {.env = 255});
    SetRow(1, 0, "y812");
    SetRow(1, 1, "y012");
    SetRow(1, 2, "yC12");
    SetRow(1, 3, "y012");
    SetRow(1, 4, "y412");
    UntilFirstRow();
    Tick();
    EXPECT_EQ(voiceStates[0].volume, 1.0f);
    voiceOn[0] = 0.0f;
    Tick();
    EXPECT_EQ(voiceStates[0].volume, 1.0f) << "a row with volume digit 0 keeps the volume";
    EXPECT_GT(AudioChannel(1).gain, 0.9f);
    Tick();
    EXPECT_EQ(voiceStates[0].volume, 0.0f) << "the next volume digit applies the switch";
    EXPECT_EQ(AudioChannel(1).gain, 0.0f);
    voiceOn[0] = 1.0f;
    Tick();
    EXPECT_EQ(AudioChannel(1).gain, 0.0f) << "switched on again, silent until a volume digit";
    Tick();
    EXPECT_EQ(voiceStates[0].volume, 0.5f);
}

// Row 1 varies in note, instrument digit and octave digit. Instruments 1 and 2 differ only in
// waveforms, so activeInstrument shows which row latched. The rate, given as Power of a step
// count, shows which octave was used.
TEST_F(SequencerTest, OctaveAndInstrumentAreLatchedOnlyByRowsWithAnInstrumentDigit)
{
    struct Case {
        const char* row1;
        float rate;  // voice 1's rate in row 1
        int activeInstrument;
    } cases[] = {
        {"y003", 1.0f, 1},                    // octave 3 without an instrument digit: still octave 2
        {"y823", Power(12), 2},               // instrument 2 latches octave 3
        {"q803", Power(0), 1},                // "q" (12) sounds at the latched octave 1, not at 3
        {"<823", Power(12), 2},               // a note-off still latches; the rate follows the last note
    };
    for (const Case& c : cases) {
        Restart();
        songSpeed = 1;
        SetInstrument(1, {.env = 255});
        SetInstrument(2, {.wav = 4, .pwm = 5, .env = 255});
        // Only the "q" case plays row 0 at octave 1, so its expected Power(0) comes from the
        // latched octave 1 and not from octave 2.
        const bool latchesOctaveOne = c.row1[0] == 'q';
        SetRow(1, 0, latchesOctaveOne ? "y811" : "y812");
        SetRow(1, 1, c.row1);
        UntilFirstRow();
        Ticks(2);
        EXPECT_EQ(AudioChannel(1).pitch, c.rate) << c.row1;
        EXPECT_EQ(voiceStates[0].activeInstrument, c.activeInstrument) << c.row1;
    }
}

// "x802" carries instrument digit 0. Channel 1 restarts (starts 2) at Power(2), yet instrument 1's
// rampC, its saw on channel 5 and its detune of 8 from the PWM setting all stay.
TEST_F(SequencerTest, RowWithoutInstrumentKeepsWaveformsAndDetune)
{
    songSpeed = 1;
    SetInstrument(1, {.wav = 2, .pwm = 8, .env = 255});
    SetRow(1, 0, "y812");
    SetRow(1, 1, "x802");
    UntilFirstRow();
    Ticks(2);
    EXPECT_EQ(AudioChannel(1).sound, &samples.rampC);
    EXPECT_EQ(AudioChannel(1).starts, 2);
    EXPECT_EQ(AudioChannel(5).sound, &samples.saw);
    EXPECT_EQ(voiceStates[0].detune, 8.0f);
    EXPECT_EQ(AudioChannel(1).pitch, Power(2));
}

// Voice 3 first plays instrument 1 (wav 1), which starts both of its channels, 3 and 7. Row 1 then
// switches to instrument 2 with each waveform. From wav 4 on, channel 7 must stop even though it
// was playing.
TEST_F(SequencerTest, WaveformsFourToSevenLeaveTheSecondChannelStopped)
{
    struct Case {
        int wav;
        c_Sound* first;
        bool second;
    } cases[] = {{1, &samples.rampB, true}, {2, &samples.rampC, true},  {3, &samples.ramp, true},
                 {4, &samples.tri, false},  {5, &samples.rampB, false}, {6, &samples.fx2b, false},
                 {7, &samples.hnoise, false}};
    for (const Case& c : cases) {
        Restart();
        songSpeed = 1;
        SetInstrument(1, {.wav = 1, .env = 255});
        SetInstrument(2, {.wav = c.wav, .env = 255});
        SetRow(3, 0, "y812");
        SetRow(3, 1, "y822");
        UntilFirstRow();
        Ticks(2);
        EXPECT_EQ(AudioChannel(3).sound, c.first) << "wav " << c.wav;
        EXPECT_TRUE(AudioChannel(3).playing) << "wav " << c.wav;
        EXPECT_EQ(AudioChannel(7).playing, c.second) << "wav " << c.wav;
    }
}

TEST_F(SequencerTest, VolumeDigitWithoutANoteSetsTheVolumeAndKeepsTheEnvelope)
{
    // At speed 4 row 0 takes four ticks, so the fifth tick after UntilFirstRow runs row 1, where
    // ".C00" sets volume 12 * 0.125 = 1.5. The envelope keeps climbing by 0.1 / ENV per tick, and
    // the channel does not restart.
    songSpeed = 4;
    SetInstrument(1, {.env = 10});
    SetRow(1, 0, "y812");
    SetRow(1, 1, ".C00");
    UntilFirstRow();
    Ticks(4);
    const float envelope = voiceStates[0].envelope;
    Tick();
    EXPECT_EQ(voiceStates[0].volume, 1.5f);
    EXPECT_EQ(voiceStates[0].envelope, envelope + 0.1f / 10.0f);
    EXPECT_EQ(AudioChannel(1).starts, 1) << "no new note";
}

// The voice state is seeded as if a note were already sounding. A real note with volume digit 0 on
// the first row must leave the channel silent, while still resetting the envelope to a single step
// of 0.1 / 255.
TEST_F(SequencerTest, RealNoteWithVolumeZeroAfterPlayBeganStaysSilent)
{
    songSpeed = 1;
    SetInstrument(1, {.env = 255});
    voiceStates[0].activeInstrument = 1;
    voiceStates[0].volume = 1.0f;
    voiceStates[0].envelope = 0.5f;
    SetRow(1, 0, "y012");
    UntilFirstRow();
    Tick();
    EXPECT_FALSE(AudioChannel(1).playing);
    EXPECT_EQ(voiceStates[0].envelope, 0.1f / 255.0f) << "the row reset the envelope";
}

TEST_F(SequencerTest, DigitCellsReadAsTheCodecsAndTextToIntReadThem)
{
    // A loaded song may hold any character; a code above 255 counts by its low byte where a
    // cell is read as a decimal number, and the hex letters only as themselves.
    const char16_t cells[] = {u'7', u'a', u'F', u'G', u' ', u'+', 0x0138, 0x0132, 0x0161, 0x0146, 0x3033};
    // The expectations come from HexDigitValue and TextToInt applied to the same character, so the
    // sequencer has to agree with those readers. A volume digit of 0 keeps row 0's 1.0.
    for (char16_t ch : cells) {
        Restart();
        songSpeed = 1;
        // All fifteen instruments are set, so any digit from 1 to 15 picks one with ENV 255.
        for (int i = 1; i <= 15; ++i) SetInstrument(i, {.env = 255});
        SetRow(1, 0, "y812");
        SetRow(1, 1, "y000");
        SetCell(4, 1, ch);   // volume
        SetCell(8, 1, ch);   // instrument
        SetCell(12, 1, ch);  // octave
        UntilFirstRow();
        Ticks(2);
        const String cell = TextFromChar(ch);
        const int digit = HexDigitValue(cell);
        EXPECT_EQ(voiceStates[0].rowInstrument, digit) << "code " << int(ch);
        EXPECT_EQ(voiceStates[0].volume, digit != 0 ? static_cast<float>(digit) * 0.125f : 1.0f) << "code " << int(ch);
        EXPECT_EQ(voiceStates[0].rowOctave, TextToInt(cell)) << "code " << int(ch);
    }
}

}  // namespace

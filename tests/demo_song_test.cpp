// The demo song as the build saves it, read back through the tracker's own load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/cell_format.h"
#include "platform/audio/audio.h"
#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// Answers with the demo song's path whatever its four arguments are.
String ChooseDemo(const String&, const String&, bool, const String&) { return T(KLOX_DEMO_FOLDER "/songs/demo.dat"); }

class DemoSong : public TrackerTest {
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        FileSetDataFolder(KLOX_DEMO_FOLDER);
        FileSetDialogAnswers({ChooseDemo, nullptr});
        // LoadSong returns the status text; asserting on it stops the test when the demo did not
        // load.
        ASSERT_EQ(U(engine->LoadSong()), "File Loaded...");
    }
    void TearDown() override
    {
        // Clears the dialog answers and restores the build data folder so later tests neither see
        // ChooseDemo nor read the demo folder.
        FileSetDialogAnswers({});
        UseBuildDataFolder();
    }

    // One voice's cells of a row as the pattern grid shows them: note, volume, instrument.
    static std::string Shown(int pattern, int row, int voice)
    {
        // For example, pattern 2 row 0x1C is cell 2 × kPatternRows + 28; "A-081" then reads as
        // note "A-0", volume "8" and instrument "1".
        const int cell = pattern * kPatternRows + row;
        return U(NoteCellText(NoteColumn(voice), cell, OctaveColumn(voice))) +
               U(TextSlice(VolumeColumn(voice), cell, cell + 1)) + U(TextSlice(InstrumentColumn(voice), cell, cell + 1));
    }
};

TEST_F(DemoSong, HoldsItsPatternsInTheOrderListAndItsNotesInEveryVoice)
{
    EXPECT_EQ(U(songFileName), "demo.dat");
    EXPECT_EQ(songLengthRows, 4 * 32);
    EXPECT_EQ(songSpeed, 6);
    std::vector<int> order;
    for (int j = 0; j < kOrderEntries; ++j) order.push_back(orderList[j]);
    std::vector<int> expectedOrder(kOrderEntries, 0);
    expectedOrder[1] = 1;
    expectedOrder[3] = 2;
    EXPECT_EQ(order, expectedOrder);

    struct Row {
        int pattern, row;
        const char* voices[4];
    };
    // Pattern 3 is never listed in the order, and each of its cells is empty.
    const Row rows[] = {
        {0, 0x00, {"A-081", "C-182", "A-156", "---00"}}, {0, 0x02, {"A-181", "C-334", "---00", "---00"}},
        {0, 0x10, {"C-181", "C-182", "C-255", "---00"}}, {0, 0x01, {"---00", "---00", "---00", "---00"}},
        {1, 0x00, {"A-081", "C-182", "A-156", "A-277"}}, {1, 0x0B, {"---00", "---00", "---00", "A-277"}},
        {1, 0x12, {"C-281", "C-334", "---00", "G-377"}}, {2, 0x19, {"---00", "---00", "---00", "-up00"}},
        {2, 0x1C, {"G-081", "C-262", "G-155", "{|}00"}}, {2, 0x1F, {"---00", "C-253", "---00", "---00"}},
        {3, 0x00, {"---00", "---00", "---00", "---00"}},
    };
    for (const Row& r : rows) {
        for (int v = 1; v <= 4; ++v)
            EXPECT_EQ(Shown(r.pattern, r.row, v), r.voices[v - 1]) << "pattern " << r.pattern << " row " << r.row;
    }

    // The chords' arpeggio and the lead's waveform, as the panel would show them.
    EXPECT_EQ(InstrumentParam(5, kArp1), 4);
    EXPECT_EQ(InstrumentParam(5, kArp2), 7);
    EXPECT_EQ(InstrumentParam(5, kSwpAmt), 15);
    EXPECT_EQ(InstrumentParam(7, kWav), 1);
    // The description is padded with ten spaces, 21 characters in all.
    EXPECT_EQ(U(instrumentDescriptions[6]), "minor chord" + std::string(10, ' '));
}

TEST_F(DemoSong, EveryVoiceSoundsInItsFirstTwoPositions)
{
    Tap(kKeyF1);
    Tick();
    bool heard[4] = {};
    // Positions 0 and 1 last 2 x 32 rows of 6 updates each.
    for (int t = 0; t < 2 * 32 * 6 + 12 && orderPosition < 2; ++t) {
        Tick();
        for (int v = 1; v <= 4; ++v)
            if (AudioChannel(v).playing && AudioChannel(v).gain > 0.0f) heard[v - 1] = true;
    }
    EXPECT_EQ(orderPosition, 2);
    for (int v = 1; v <= 4; ++v) EXPECT_TRUE(heard[v - 1]) << "voice " << v;
}

}  // namespace

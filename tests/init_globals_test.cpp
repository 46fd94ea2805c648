// InitGlobals is the one place each global gets its initial value: every global first holds
// something else, so a value that InitGlobals leaves unwritten shows here.
#include <gtest/gtest.h>

#include "frontend/editor.h"
#include "frontend/level_meters.h"
#include "frontend/note_preview.h"
#include "frontend/spin_controls.h"
#include "frontend/startup.h"
#include "frontend/track_clipboard.h"
#include "frontend/tracker_state.h"
#include "frontend/undo_ring.h"
#include "player/sequencer.h"
#include "player/voices.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace {

// These objects' addresses are the non-null values the setters put into pointer globals, whose
// initial value is nullptr.
c_Sound otherSound;
c_Font otherFont;
c_Image otherImage;

// True only when the array has exactly length elements and each one equals value. The length is
// checked first, so an array the setter replaced with a shorter one fails even if its few elements
// happen to match.
template <class T>
bool AllAre(const Array<T>& array, int length, const T& value)
{
    if (array.Length() != length) return false;
    for (int i = 0; i < length; ++i)
        if (!(array[i] == value)) return false;
    return true;
}

bool Empty(const String& text) { return text.Length() == 0; }

// A voice record with every field away from its initial value.
VoiceState OtherVoice()
{
    VoiceState v;
    // Every field set below is non-zero, so IsInitialVoice fails on each of them. A single field
    // that InitGlobals leaves alone keeps the whole voice from passing.
    v.soundA = v.soundB = &otherSound;
    v.cellNote = v.lastRowNote = v.currentNote = v.arpOffset = v.slide = 3.0f;
    v.arpCounter = v.sweepCounter = v.sweepDirection = 3;
    v.envelope = v.volume = v.detune = v.e2pLevel = 0.5f;
    v.rowInstrument = v.rowOctave = v.activeInstrument = v.activeOctave = v.arpStepTicks = 3;
    return v;
}

// Every field of a voice starts at zero: no samples, no note, silent, no instrument yet.
bool IsInitialVoice(const VoiceState& v)
{
    // Checks every field OtherVoice sets, detune, e2pLevel and arpStepTicks included, so none can
    // slip past.
    return v.soundA == nullptr && v.soundB == nullptr && v.cellNote == 0.0f && v.lastRowNote == 0.0f &&
           v.currentNote == 0.0f && v.arpOffset == 0.0f && v.slide == 0.0f && v.arpCounter == 0 &&
           v.sweepCounter == 0 && v.sweepDirection == 0 && v.envelope == 0.0f && v.volume == 0.0f &&
           v.rowInstrument == 0 && v.rowOctave == 0 && v.activeInstrument == 0 && v.activeOctave == 0 &&
           v.detune == 0.0f && v.e2pLevel == 0.0f && v.arpStepTicks == 0;
}

// One row per global: name labels the failure messages, setOther moves the global away from its
// initial value, and initial reports whether it holds the value InitGlobals must write.
struct Global {
    const char* name;
    void (*setOther)();
    bool (*initial)();
};

// Where the initial value is neither zero nor empty, the setter picks something else. voiceOn goes
// to 0.0f because it starts at 1.0f, entryOctave to 0 because it starts at 2, and
// keyboardLayoutLabel to "US" because it starts as "DE".
const Global globals[] = {
    // song/
    {"songColumns", [] { for (String& c : songColumns) c = T("q"); },
     [] { for (const String& c : songColumns) if (!Empty(c)) return false; return true; }},
    {"orderList", [] { orderList = Array<int>(3); orderList[0] = 7; },
     [] { return AllAre(orderList, kOrderEntries, 0); }},
    {"initialOrderText", [] { initialOrderText = T("0102"); }, [] { return Empty(initialOrderText); }},
    {"instrumentTable", [] { instrumentTable = Array<int>(2); instrumentTable[0] = 9; },
     [] { return AllAre(instrumentTable, kInstrumentEntries, 0); }},
    {"instrumentDescriptions", [] { instrumentDescriptions = Array<String>(1); instrumentDescriptions[0] = T("x"); },
     [] {
         // The length must equal kDescriptionEntries, so the setter's one-element array fails here
         // before its text is looked at.
         if (instrumentDescriptions.Length() != kDescriptionEntries) return false;
         for (int i = 0; i < kDescriptionEntries; ++i) if (!Empty(instrumentDescriptions[i])) return false;
         return true;
     }},
    {"songLengthRows", [] { songLengthRows = 7 * kPatternRows; }, [] { return songLengthRows == 32; }},
    {"songSpeed", [] { songSpeed = 9; }, [] { return songSpeed == 4; }},
    {"songFileName", [] { songFileName = T("tune"); }, [] { return Empty(songFileName); }},
    // player/
    {"voiceStates", [] { for (VoiceState& v : voiceStates) v = OtherVoice(); },
     [] { for (const VoiceState& v : voiceStates) if (!IsInitialVoice(v)) return false; return true; }},
    {"sampleRamp64", [] { sampleRamp64 = &otherSound; }, [] { return sampleRamp64 == nullptr; }},
    {"sampleRampB64", [] { sampleRampB64 = &otherSound; }, [] { return sampleRampB64 == nullptr; }},
    {"sampleRampC64", [] { sampleRampC64 = &otherSound; }, [] { return sampleRampC64 == nullptr; }},
    {"sampleSaw64", [] { sampleSaw64 = &otherSound; }, [] { return sampleSaw64 == nullptr; }},
    {"sampleFx2b", [] { sampleFx2b = &otherSound; }, [] { return sampleFx2b == nullptr; }},
    {"sampleTri64", [] { sampleTri64 = &otherSound; }, [] { return sampleTri64 == nullptr; }},
    {"sampleHNoise", [] { sampleHNoise = &otherSound; }, [] { return sampleHNoise == nullptr; }},
    {"voiceOn", [] { for (float& on : voiceOn) on = 0.0f; },
     [] { for (float on : voiceOn) if (on != 1.0f) return false; return true; }},
    {"tickCounter", [] { tickCounter = 5; }, [] { return tickCounter == 0; }},
    {"patternRow", [] { patternRow = 6; }, [] { return patternRow == 0; }},
    {"orderPosition", [] { orderPosition = 7; }, [] { return orderPosition == 0; }},
    {"patternBase", [] { patternBase = 8 * kPatternRows; }, [] { return patternBase == 0; }},
    // frontend/
    {"trackerMode", [] { trackerMode = kModePlay; }, [] { return trackerMode == kModeStandby; }},
    {"statusText", [] { statusText = T("Playing..."); }, [] { return Empty(statusText); }},
    {"keyboardLayout", [] { keyboardLayout = 1; }, [] { return keyboardLayout == 0; }},
    {"keyboardLayoutLabel", [] { keyboardLayoutLabel = T("US"); }, [] { return U(keyboardLayoutLabel) == "DE"; }},
    {"fileNameEntryActive", [] { fileNameEntryActive = 1; }, [] { return fileNameEntryActive == 0; }},
    {"descriptionEntryActive", [] { descriptionEntryActive = 1; }, [] { return descriptionEntryActive == 0; }},
    {"cursorRow", [] { cursorRow = 5; }, [] { return cursorRow == 0; }},
    {"cursorColumn", [] { cursorColumn = 6; }, [] { return cursorColumn == 0; }},
    {"entryOctave", [] { entryOctave = 0; }, [] { return entryOctave == 2; }},
    {"currentInstrument", [] { currentInstrument = 15; }, [] { return currentInstrument == 1; }},
    {"undoRing", [] { for (Array<String>& slots : undoRing) slots = Array<String>(1); },
     [] {
         // Each ring entry must be an array of kUndoSlots default strings, which the setter's
         // one-element arrays never are.
         for (const Array<String>& slots : undoRing) if (!AllAre(slots, kUndoSlots, String())) return false;
         // Equal contents are not enough: this also fails when undoRing[0] and undoRing[1] share
         // storage as SharesWith reports it.
         return !undoRing[0].SharesWith(undoRing[1]);
     }},
    {"undoIndex", [] { undoIndex = 3; }, [] { return undoIndex == 0; }},
    {"undoDepth", [] { undoDepth = 4; }, [] { return undoDepth == 0; }},
    {"upRepeatCounter", [] { upRepeatCounter = 13; }, [] { return upRepeatCounter == 0; }},
    {"downRepeatCounter", [] { downRepeatCounter = 14; }, [] { return downRepeatCounter == 0; }},
    {"clipboardNotes", [] { clipboardNotes = T("q"); }, [] { return Empty(clipboardNotes); }},
    {"clipboardVolumes", [] { clipboardVolumes = T("8"); }, [] { return Empty(clipboardVolumes); }},
    {"clipboardInstruments", [] { clipboardInstruments = T("1"); }, [] { return Empty(clipboardInstruments); }},
    {"clipboardOctaves", [] { clipboardOctaves = T("2"); }, [] { return Empty(clipboardOctaves); }},
    {"previewSoundA", [] { previewSoundA = &otherSound; }, [] { return previewSoundA == nullptr; }},
    {"previewSoundB", [] { previewSoundB = &otherSound; }, [] { return previewSoundB == nullptr; }},
    {"previewDetune", [] { previewDetune = 8.0f; }, [] { return previewDetune == 0.0f; }},
    {"previewEnvelope", [] { previewEnvelope = 0.5f; }, [] { return previewEnvelope == 0.0f; }},
    {"previewE2pLevel", [] { previewE2pLevel = 0.5f; }, [] { return previewE2pLevel == 0.0f; }},
    {"previewArpCounter", [] { previewArpCounter = 3; }, [] { return previewArpCounter == 0; }},
    {"previewArpStepTicks", [] { previewArpStepTicks = 3; }, [] { return previewArpStepTicks == 0; }},
    {"previewArpOffset", [] { previewArpOffset = 0.5f; }, [] { return previewArpOffset == 0.0f; }},
    {"previewSweepCounter", [] { previewSweepCounter = 3; }, [] { return previewSweepCounter == 0; }},
    {"previewSweepDirection", [] { previewSweepDirection = -1; }, [] { return previewSweepDirection == 0; }},
    {"lastNoteKey", [] { lastNoteKey = T("q"); }, [] { return Empty(lastNoteKey); }},
    {"levelMeters", [] { for (int& level : levelMeters) level = 40; },
     [] { for (int level : levelMeters) if (level != 0) return false; return true; }},
    {"voiceOnLabels", [] { for (String& label : voiceOnLabels) label = T("off "); },
     [] { for (const String& label : voiceOnLabels) if (!Empty(label)) return false; return true; }},
    {"trackerFont", [] { trackerFont = &otherFont; }, [] { return trackerFont == nullptr; }},
    {"spinButtonImage", [] { spinButtonImage = &otherImage; }, [] { return spinButtonImage == nullptr; }},
};

// Three passes in this order: move every global away, prove each one moved, then call InitGlobals
// once and check them all.
TEST(InitGlobals, WritesTheInitialValueOfEveryGlobal)
{
    for (const Global& g : globals) g.setOther();
    // Without this check, a setter that left its global at the initial value would let the final
    // check pass with no help from InitGlobals. ASSERT stops the test at the first such global.
    for (const Global& g : globals) ASSERT_FALSE(g.initial()) << g.name << " already holds its initial value";
    InitGlobals();
    // EXPECT rather than ASSERT, so one run names every global InitGlobals misses.
    for (const Global& g : globals) EXPECT_TRUE(g.initial()) << g.name;
}

}  // namespace

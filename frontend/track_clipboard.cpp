#include "frontend/track_clipboard.h"

#include "frontend/cell_writer.h"
#include "frontend/screen_layout.h"
#include "frontend/tracker_state.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"

void InitClipboardGlobals()
{
    clipboardNotes = clipboardVolumes = clipboardInstruments = clipboardOctaves = String();
}

namespace {

// The cell of the top line of the pattern grid.
int FirstTrackCell() { return patternBase + patternRow; }

// A pattern past the end of the columns yields no cells: the slice of it is empty.
String CopyTrack(const String& column, int first) { return TextSlice(column, first, first + kPatternRows); }

// Writes cell first + k from clipboard character k, where both exist; nothing outside the column is touched.
void PasteCell(String& column, const String& clip, int first, int k)
{
    const int position = first + k + 1;
    if (k >= TextLength(clip) || position < 1 || position > TextLength(column)) return;
    column = ReplaceCharAt(column, position, TextSlice(clip, k, k + 1));
}

}  // namespace

void TrackCopyStep()
{
    if (InputKeyHit(kKeyF9) == 0 && ButtonHit(kButtons.copy[0].x, kButtons.copy[0].y, kButtonCopy) != kButtonCopy &&
        ButtonHit(kButtons.copy[1].x, kButtons.copy[1].y, kButtonCopy) != kButtonCopy)
        return;
    const int v = CursorVoice();
    const int b = FirstTrackCell();
    clipboardNotes = CopyTrack(NoteColumn(v), b);
    clipboardVolumes = CopyTrack(VolumeColumn(v), b);
    clipboardInstruments = CopyTrack(InstrumentColumn(v), b);
    clipboardOctaves = CopyTrack(OctaveColumn(v), b);
}

void TrackPasteStep()
{
    if (InputKeyHit(kKeyF10) == 0 &&
        ButtonHit(kButtons.paste[0].x, kButtons.paste[0].y, kButtonPaste) != kButtonPaste &&
        ButtonHit(kButtons.paste[1].x, kButtons.paste[1].y, kButtonPaste) != kButtonPaste)
        return;
    const int v = CursorVoice();
    const int b = FirstTrackCell();
    for (int k = 0; k < kPatternRows; ++k) {
        PasteCell(NoteColumn(v), clipboardNotes, b, k);
        PasteCell(VolumeColumn(v), clipboardVolumes, b, k);
        PasteCell(InstrumentColumn(v), clipboardInstruments, b, k);
        PasteCell(OctaveColumn(v), clipboardOctaves, b, k);
    }
}

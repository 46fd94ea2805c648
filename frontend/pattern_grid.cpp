#include "frontend/pattern_grid.h"

#include <string>
#include <string_view>

#include "frontend/cell_format.h"
#include "frontend/screen_colors.h"
#include "frontend/screen_layout.h"
#include "platform/gfx/gfx.h"
#include "player/sequencer.h"
#include "song/song_tables.h"

namespace {
// Every fourth row of a pattern is a beat, drawn in the beat colour.
constexpr int kBeatRows = 4;
// What follows the label of a pattern line and of an order line.
constexpr std::u16string_view kLabelEnd = u": ";

// Appends the one-character cell, or nothing past the end of the column.
void AppendCell(std::u16string& line, const String& column, int cell)
{
    if (cell >= 0 && cell < column.Length()) line.push_back(static_cast<char16_t>(column.CharAt(cell)));
}

// Row label, ": ", then the four voice groups (note text, volume cell, instrument
// cell) with one blank between two groups.
String PatternLineText(int cell)
{
    std::u16string line;
    line.reserve(kPatternLineCells);
    line.append(HexByteText(cell % kPatternRows).View());
    line.append(kLabelEnd);
    for (int v = 1; v <= kVoices; ++v) {
        if (v > 1) line.push_back(u' ');
        line.append(NoteCellText(NoteColumn(v), cell, OctaveColumn(v)).View());
        AppendCell(line, VolumeColumn(v), cell);
        AppendCell(line, InstrumentColumn(v), cell);
    }
    return String(std::move(line));
}

// " pp: nn"; past the last entry of the order list only the position label.
String OrderLineText(int position)
{
    std::u16string line(u" ");
    line.reserve(kOrderLineCells);
    line.append(HexByteText(position).View());
    line.append(kLabelEnd);
    if (position >= 0 && position < orderList.Length()) line.append(HexByteText(orderList[position]).View());
    return String(std::move(line));
}
}  // namespace

void DrawPatternGrid()
{
    for (int i = 0; i < kGrid.lines; ++i) {
        const int y = GridLineY(i);
        const int cell = patternBase + patternRow + i;
        if (cell % kPatternRows % kBeatRows == 0) {
            SetBeatColor();
        } else {
            SetTextColor();
        }
        GfxDrawText(PatternLineText(cell), 0, y, 0, 0);
        SetTextColor();
        GfxDrawText(OrderLineText(orderPosition + i), kGrid.orderColumnX, y, 0, 0);
    }
}

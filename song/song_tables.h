// The song: sixteen cell columns, the order list, the instruments, length, speed and file name.
#pragma once
#include "platform/files/array.h"
#include "platform/files/text.h"
#include "song/cell_codecs.h"

constexpr int kPatternRows = 32;
constexpr int kPatternCount = 256;
constexpr int kColumnCells = kPatternRows * kPatternCount;  // 8192
constexpr int kOrderEntries = 256;

// Field offsets within an instrument's eight entries of instrumentTable.
enum InstrumentField { kWav = 0, kPwm = 1, kE2p = 2, kSwpAmt = 3, kEnv = 4, kSpd = 5, kArp1 = 6, kArp2 = 7 };
constexpr int kInstrumentFields = 8;
// The index in instrumentTable of one field of one instrument's record.
constexpr int InstrumentEntry(int instrument, int field) { return instrument * kInstrumentFields + field; }
// Instruments 0 to kLastInstrument, each with a description of kDescriptionLength characters;
// the instrument table ends before the last one's kArp2.
constexpr int kLastInstrument = 31;
constexpr int kInstrumentEntries = InstrumentEntry(kLastInstrument, kArp2);  // 255
constexpr int kDescriptionEntries = kLastInstrument + 1;
constexpr int kDescriptionLength = 21;

constexpr int kVoices = 4;
// Each voice has one column of each kind; songColumns holds the kinds one after another.
enum ColumnKind { kNoteColumns = 0, kVolumeColumns = 1, kInstrumentColumns = 2, kOctaveColumns = 3 };
constexpr int kColumnKinds = kOctaveColumns + 1;
constexpr int kSongColumns = kColumnKinds * kVoices;
// The index in songColumns of voice v's (1 to kVoices) column of one kind.
constexpr int ColumnIndex(ColumnKind kind, int v) { return kind * kVoices + v - 1; }
constexpr bool IsNoteColumn(int columnIndex) { return columnIndex < ColumnIndex(kVolumeColumns, 1); }

// Column k: 0-3 note columns of voices 1-4, 4-7 volume, 8-11 instrument, 12-15 octave.
// Cell of pattern p, row r is at index p * kPatternRows + r.
inline String songColumns[kSongColumns];
inline String& noteColumn1 = songColumns[ColumnIndex(kNoteColumns, 1)];
inline String& noteColumn2 = songColumns[ColumnIndex(kNoteColumns, 2)];
inline String& noteColumn3 = songColumns[ColumnIndex(kNoteColumns, 3)];
inline String& noteColumn4 = songColumns[ColumnIndex(kNoteColumns, 4)];
inline String& volumeColumn1 = songColumns[ColumnIndex(kVolumeColumns, 1)];
inline String& volumeColumn2 = songColumns[ColumnIndex(kVolumeColumns, 2)];
inline String& volumeColumn3 = songColumns[ColumnIndex(kVolumeColumns, 3)];
inline String& volumeColumn4 = songColumns[ColumnIndex(kVolumeColumns, 4)];
inline String& instrumentColumn1 = songColumns[ColumnIndex(kInstrumentColumns, 1)];
inline String& instrumentColumn2 = songColumns[ColumnIndex(kInstrumentColumns, 2)];
inline String& instrumentColumn3 = songColumns[ColumnIndex(kInstrumentColumns, 3)];
inline String& instrumentColumn4 = songColumns[ColumnIndex(kInstrumentColumns, 4)];
inline String& octaveColumn1 = songColumns[ColumnIndex(kOctaveColumns, 1)];
inline String& octaveColumn2 = songColumns[ColumnIndex(kOctaveColumns, 2)];
inline String& octaveColumn3 = songColumns[ColumnIndex(kOctaveColumns, 3)];
inline String& octaveColumn4 = songColumns[ColumnIndex(kOctaveColumns, 4)];

// Voice v (1-4): its four columns.
inline String& NoteColumn(int v) { return songColumns[ColumnIndex(kNoteColumns, v)]; }
inline String& VolumeColumn(int v) { return songColumns[ColumnIndex(kVolumeColumns, v)]; }
inline String& InstrumentColumn(int v) { return songColumns[ColumnIndex(kInstrumentColumns, v)]; }
inline String& OctaveColumn(int v) { return songColumns[ColumnIndex(kOctaveColumns, v)]; }

inline Array<int> orderList;
// The order list Create parses (kOrderTextEntryLength characters an entry); always empty, so
// every entry starts 0. Kept as the one place a default order list would go.
inline String initialOrderText;
constexpr int kOrderTextEntryLength = 2;
// The eight fields of instrument i (InstrumentField) at entries InstrumentEntry(i, kWav) to
// InstrumentEntry(i, kArp2); the table ends before instrument kLastInstrument's kArp2.
inline Array<int> instrumentTable;
inline Array<String> instrumentDescriptions;
inline int songLengthRows;
inline int songSpeed;
inline String songFileName;

inline int& InstrumentParam(int instrument, int field) { return instrumentTable[InstrumentEntry(instrument, field)]; }

// SWP and AMT share the kSwpAmt field: SWP in the high hex digit, AMT in the low one.
struct SwpAmt {
    int swp, amt;
};
constexpr int PackSwpAmt(SwpAmt values) { return values.swp * kHexBase + values.amt; }
constexpr SwpAmt UnpackSwpAmt(int field) { return {field / kHexBase, field % kHexBase}; }

// The empty column of kColumnCells cells: kEmptyNoteKey for note columns, "0" for the others.
String EmptyColumn(int columnIndex);
// kPatternRows x patterns cells of the empty pattern for column k.
String EmptyPatterns(int columnIndex, int patterns);

void InitSongTables();

// The song: sixteen cell columns, the order list, the instruments, length, speed and file name.
#pragma once
#include "platform/files/array.h"
#include "platform/files/text.h"

constexpr int kPatternRows = 32;
constexpr int kPatternCount = 256;
constexpr int kColumnCells = kPatternRows * kPatternCount;  // 8192
constexpr int kOrderEntries = 256;
constexpr int kInstrumentEntries = 255;
constexpr int kDescriptionEntries = 32;
constexpr int kVoices = 4;
// Each voice has one column of each kind; songColumns holds the kinds one after another.
enum ColumnKind { kNoteColumns = 0, kVolumeColumns = 1, kInstrumentColumns = 2, kOctaveColumns = 3 };
constexpr int kColumnKinds = 4;
constexpr int kSongColumns = kColumnKinds * kVoices;
// The index in songColumns of voice v's (1 to kVoices) column of one kind.
constexpr int ColumnIndex(ColumnKind kind, int v) { return kind * kVoices + v - 1; }
constexpr bool IsNoteColumn(int columnIndex) { return columnIndex < ColumnIndex(kVolumeColumns, 1); }

// Column k: 0-3 note columns of voices 1-4, 4-7 volume, 8-11 instrument, 12-15 octave.
// Cell of pattern p, row r is at index p * kPatternRows + r.
inline String songColumns[kSongColumns];
inline String& noteColumn1 = songColumns[0];
inline String& noteColumn2 = songColumns[1];
inline String& noteColumn3 = songColumns[2];
inline String& noteColumn4 = songColumns[3];
inline String& volumeColumn1 = songColumns[4];
inline String& volumeColumn2 = songColumns[5];
inline String& volumeColumn3 = songColumns[6];
inline String& volumeColumn4 = songColumns[7];
inline String& instrumentColumn1 = songColumns[8];
inline String& instrumentColumn2 = songColumns[9];
inline String& instrumentColumn3 = songColumns[10];
inline String& instrumentColumn4 = songColumns[11];
inline String& octaveColumn1 = songColumns[12];
inline String& octaveColumn2 = songColumns[13];
inline String& octaveColumn3 = songColumns[14];
inline String& octaveColumn4 = songColumns[15];

// Voice v (1-4): its four columns.
inline String& NoteColumn(int v) { return songColumns[ColumnIndex(kNoteColumns, v)]; }
inline String& VolumeColumn(int v) { return songColumns[ColumnIndex(kVolumeColumns, v)]; }
inline String& InstrumentColumn(int v) { return songColumns[ColumnIndex(kInstrumentColumns, v)]; }
inline String& OctaveColumn(int v) { return songColumns[ColumnIndex(kOctaveColumns, v)]; }

inline Array<int> orderList;
// The order list Create parses (two characters an entry); always empty, so every entry starts 0.
// Kept as the one place a default order list would go.
inline String initialOrderText;
// The eight fields of instrument i (InstrumentField) at entries InstrumentEntry(i, kWav) to
// InstrumentEntry(i, kArp2); the table ends before instrument 31's kArp2.
inline Array<int> instrumentTable;
inline Array<String> instrumentDescriptions;
inline int songLengthRows;
inline int songSpeed;
inline String songFileName;

// Field offsets within an instrument's eight entries of instrumentTable.
enum InstrumentField { kWav = 0, kPwm = 1, kE2p = 2, kSwpAmt = 3, kEnv = 4, kSpd = 5, kArp1 = 6, kArp2 = 7 };
constexpr int kInstrumentFields = 8;
// The index in instrumentTable of one field of one instrument's record.
constexpr int InstrumentEntry(int instrument, int field) { return instrument * kInstrumentFields + field; }
inline int& InstrumentParam(int instrument, int field) { return instrumentTable[InstrumentEntry(instrument, field)]; }

// SWP and AMT share the kSwpAmt field: SWP in the high hex digit, AMT in the low one.
struct SwpAmt {
    int swp, amt;
};
constexpr int PackSwpAmt(SwpAmt values) { return values.swp * 16 + values.amt; }
constexpr SwpAmt UnpackSwpAmt(int field) { return {field / 16, field % 16}; }

// The empty column of 8192 cells: "." for note columns, "0" for the others.
String EmptyColumn(int columnIndex);
// kPatternRows x patterns cells of the empty pattern for column k.
String EmptyPatterns(int columnIndex, int patterns);

void InitSongTables();

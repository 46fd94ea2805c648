// Builds the demo song from its description (data/demo_song.txt) into the song tables and
// saves it with the tracker's own save, so the file is exactly what the tracker writes.
//
//   make_demo_song <description> <data folder> <song name>
//
// writes <data folder>/songs/<song name>.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/cell_format.h"
#include "frontend/cell_writer.h"
#include "frontend/editor.h"
#include "frontend/name_entry.h"
#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "song/cell_codecs.h"
#include "song/song_tables.h"

namespace {

std::string descriptionPath;
int lineNumber = 0;

[[noreturn]] void Refuse(const std::string& why)
{
    std::fprintf(stderr, "make_demo_song: %s:%d: %s\n", descriptionPath.c_str(), lineNumber, why.c_str());
    std::exit(1);
}

// A hex number as the screen shows it, within [min, max].
int HexValue(const std::string& text, int min, int max, const char* what)
{
    size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used, 16);
    } catch (...) {
        used = 0;
    }
    if (text.empty() || used != text.size() || value < min || value > max) Refuse(std::string("bad ") + what + ": " + text);
    return value;
}

std::string ShownText(char16_t key, int octave)
{
    const String notes = TextFromChar(key);
    const String octaves = TextFromInt(octave);
    return TextEncodeUtf8(NoteCellText(notes, 0, octaves));
}

// The note key and octave digit whose cell the grid shows as `text`: for a note the highest
// octave digit that reaches it (so its key lies on the lower keyboard rows), for the marks,
// which look the same in every octave, the digit 0 that the editor writes with them.
void NoteCellOfText(const std::string& text, char16_t& key, int& octave)
{
    bool found = false;
    for (int d = 3; d >= 0; --d) {
        for (const NoteKey& k : noteKeyMap) {
            if (ShownText(k.key, d) != text) continue;
            key = k.key;
            octave = d;
            found = true;
            if (k.value < noteSlideDown) return;
        }
    }
    if (!found) Refuse("no note cell shows as \"" + text + "\"");
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

void SetCell(String& column, int cell, const String& text) { column = ReplaceCharAt(column, cell + 1, text); }

// "RR: " and four groups of note text, volume and instrument, as the pattern grid shows a row.
void ReadPatternRow(int pattern, const std::string& line)
{
    if (line.size() != 27 || line[2] != ':' || line[3] != ' ') Refuse("a row reads \"RR: CCCCC CCCCC CCCCC CCCCC\"");
    const int row = HexValue(line.substr(0, 2), 0, kPatternRows - 1, "row");
    const int cell = pattern * kPatternRows + row;
    for (int v = 1; v <= kVoices; ++v) {
        const std::string group = line.substr(4 + 6 * (v - 1), 5);
        if (v < kVoices && line[4 + 6 * (v - 1) + 5] != ' ') Refuse("voice groups are apart by one blank");
        if (!IsHexDigit(group[3]) || !IsHexDigit(group[4])) Refuse("volume and instrument are hex digits: " + group);
        char16_t key = u'.';
        int octave = 0;
        NoteCellOfText(group.substr(0, 3), key, octave);
        SetCell(NoteColumn(v), cell, TextFromChar(key));
        SetCell(VolumeColumn(v), cell, TextFromChar(group[3]));
        SetCell(InstrumentColumn(v), cell, TextFromChar(group[4]));
        SetCell(OctaveColumn(v), cell, TextFromInt(octave));
    }
}

// The panel's fields, each within the range its spin control keeps, so that showing the
// instrument in the panel changes nothing.
void ReadInstrument(std::istringstream& words)
{
    std::string number;
    words >> number;
    const int instrument = HexValue(number, 1, 15, "instrument number");
    auto field = [&](int f) -> int& { return InstrumentParam(instrument, f); };
    int swp = 0, amt = 0, arp = 0;
    struct Field {
        const char* label;
        int* value;
        int min, max;
    };
    const Field fields[] = {
        {"WAV:", &field(kWav), 1, 7},  {"PWM:", &field(kPwm), 0, 15}, {"SWP:", &swp, 0, 15},
        {"ENV:", &field(kEnv), 1, 255}, {"E2P:", &field(kE2p), 0, 15}, {"ARP:", &arp, 0, 0xCC},
        {"SPD:", &field(kSpd), 0, 15},  {"AMT:", &amt, 0, 15},
    };
    for (const Field& f : fields) {
        std::string word;
        words >> word;
        if (word.rfind(f.label, 0) != 0) Refuse(std::string("expected ") + f.label + " next");
        *f.value = HexValue(word.substr(4), f.min, f.max, f.label);
    }
    // ARP: shows the two intervals as one digit each.
    field(kArp1) = arp / 16;
    field(kArp2) = arp % 16;
    if (field(kArp1) > 12 || field(kArp2) > 12) Refuse("an ARP: interval is 0 to C");
    field(kSwpAmt) = PackSwpAmt({swp, amt});

    std::string description, word;
    while (words >> word) description += (description.empty() ? "" : " ") + word;
    if (static_cast<int>(description.size()) > kDescriptionLength) Refuse("a description has at most 21 characters");
    instrumentDescriptions[instrument] = TextFromLiteral(description);
}

void ReadDescription(std::ifstream& in)
{
    int pattern = -1;
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        if (pattern >= 0 && line.size() > 2 && line[2] == ':') {
            ReadPatternRow(pattern, line);
            continue;
        }
        std::istringstream words(line);
        std::string keyword, value;
        words >> keyword;
        if (keyword == "speed") {
            words >> value;
            songSpeed = HexValue(value, 1, 16, "speed");
        } else if (keyword == "length") {
            words >> value;
            songLengthRows = HexValue(value, 1, 99, "length") * 32;
        } else if (keyword == "order") {
            int position = 0;
            while (words >> value) {
                if (position == kOrderEntries) Refuse("the order list has 256 positions");
                orderList[position++] = HexValue(value, 0, kPatternCount - 1, "pattern number");
            }
        } else if (keyword == "instrument") {
            ReadInstrument(words);
        } else if (keyword == "pattern") {
            words >> value;
            pattern = HexValue(value, 0, kPatternCount - 1, "pattern number");
        } else {
            Refuse("unknown line: " + line);
        }
    }
}

bool AlwaysOk(const String&, const String&, bool) { return true; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_demo_song <description> <data folder> <song name>\n");
        return 2;
    }
    descriptionPath = argv[1];
    const std::string folder = argv[2];
    std::ifstream in(descriptionPath);
    if (!in) {
        std::fprintf(stderr, "make_demo_song: cannot read %s\n", descriptionPath.c_str());
        return 1;
    }

    // The empty song of a fresh start, then the description over it.
    InitGlobals();
    for (int k = 0; k < kSongColumns; ++k) songColumns[k] = EmptyColumn(k);
    ReadDescription(in);

    // The tracker's save, its confirmation answered with OK.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder) / "songs", error);
    FileSetDataFolder(folder);
    FileSetDialogAnswers({nullptr, AlwaysOk});
    c_SoundEngine engine;
    songFileName = TextFromLiteral(argv[3]);
    const std::string status = TextEncodeUtf8(engine.SaveSong(songFileName));
    if (status != "File Saved...") {
        std::fprintf(stderr, "make_demo_song: saving %s/songs/%s: %s\n", folder.c_str(), argv[3], status.c_str());
        return 1;
    }
    return 0;
}

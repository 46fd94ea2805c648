// Makes the README's picture from the real program: starts the tracker in a folder of its
// own with the demo song in its songs folder, loads the song through the open dialog,
// checks that the grid shows it, plays it for a while and writes the window as a PNG.
//
//   klox_screenshot <picture.png>      (DISPLAY: an X server with no window manager, e.g. scripts/with-xvfb)
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/cell_format.h"
#include "frontend/sound_engine.h"
#include "frontend/startup.h"
#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "song/song_tables.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pattern_text.h"

namespace fs = std::filesystem;

namespace {

const char* const kRequestTitle = "Select a File from DATA/SONGS/ to Load!";
const fs::path kDemo = fs::path(KLOX_DEMO_FOLDER) / "songs" / "demo.dat";

int Fail(const std::string& why, const KloxProcess* klox = nullptr)
{
    std::fprintf(stderr, "klox_screenshot: %s\n", why.c_str());
    if (klox != nullptr) std::fprintf(stderr, "%s", klox->StdErr().c_str());
    return 1;
}

String ChooseDemo(const String&, const String&, bool, const String&) { return TextFromLiteral(kDemo.string()); }

// The first line of the grid once the demo is loaded, from the same file read here by the
// tracker's own load.
std::string FirstGridLine()
{
    InitGlobals();
    FileSetDataFolder(KLOX_DEMO_FOLDER);
    FileSetDialogAnswers({ChooseDemo, nullptr});
    c_SoundEngine engine;
    if (TextEncodeUtf8(engine.LoadSong()) != "File Loaded...") return "";
    FileSetDialogAnswers({});
    const int cell = orderList[0] * kPatternRows;
    std::string line = "00:";
    for (int v = 1; v <= 4; ++v) {
        line += ' ';
        line += TextEncodeUtf8(NoteCellText(NoteColumn(v), cell, OctaveColumn(v)));
        line += TextEncodeUtf8(TextSlice(VolumeColumn(v), cell, cell + 1));
        line += TextEncodeUtf8(TextSlice(InstrumentColumn(v), cell, cell + 1));
    }
    return line;
}

bool FocusDialog()
{
    if (FindWindowNamed(kRequestTitle, 0, 10.0) == 0) return false;
    return RunXdotool({"search", "--sync", "--onlyvisible", "--name", std::string("^") + kRequestTitle + "$",
                       "windowfocus", "--sync"});
}

int MakePicture(const std::string& folder, const std::string& picturePath)
{
    const std::string firstLine = FirstGridLine();
    if (firstLine.empty()) return Fail("cannot load " + kDemo.string());
    c_Font* font = LoadPatternFont(std::string(KLOX_BUILD_DIR) + "/data");
    if (font == nullptr) return Fail("no font picture in the build's data folder");

    const std::string exe = CopyKloxTo(folder);
    std::error_code error;
    fs::create_directories(fs::path(folder) / "data" / "songs", error);
    fs::copy_file(kDemo, fs::path(folder) / "data" / "songs" / "demo.dat", error);
    if (exe.empty() || error) return Fail("cannot copy the tracker and the demo song into " + folder);

    // Made in silence: no sound backend, whatever the machine has.
    KloxProcess klox;
    KloxStartOptions options{exe, {{"ALSOFT_DRIVERS", "no-such-backend"}}, folder};
    if (!klox.Start(options) || !klox.WaitForWindow()) return Fail("the tracker's window did not open", &klox);
    if (!WaitUntil([&] { return klox.Capture().At(1, 200) == (KloxRgb{86, 60, 106}); }, 15.0))
        return Fail("the tracker draws no frame", &klox);
    klox.WaitFrames(10);

    // F12, then the file typed into the open dialog's location field, as a user would.
    if (!klox.Key("F12") || !FocusDialog()) return Fail("no open dialog", &klox);
    if (!RunXdotool({"key", "ctrl+l"}) ||
        !RunXdotool({"type", "--delay", "30", (fs::path(folder) / "data" / "songs" / "demo.dat").string()}) ||
        !RunXdotool({"key", "Return"}))
        return Fail("xdotool failed", &klox);
    if (!WaitUntil([&] { return FindWindowNamed(kRequestTitle, 0, 0.0) == 0; }, 10.0))
        return Fail("the open dialog stayed", &klox);
    klox.WaitFrames(10);
    // The text cursor lies over the first character of the first note: compared from the second on.
    const std::string shown = CompareText(klox.Capture(), *font, firstLine.substr(5), 5 * 11, 12);
    if (!shown.empty()) return Fail("the demo song is not shown after loading: " + shown, &klox);

    // F1 plays from the first position; after about 4.5 s the second position (all four voices) plays.
    if (!klox.Key("F1")) return Fail("xdotool failed", &klox);
    klox.WaitFrames(230);
    const KloxPicture shot = klox.Capture();
    if (shot.width != kKloxWindowWidth || shot.height != kKloxWindowHeight) return Fail("the window is not 640 x 475");
    if (!klox.RequestClose() || klox.WaitExit() != 0) return Fail("the tracker did not close cleanly", &klox);

    const fs::path picture(picturePath);
    if (picture.has_parent_path()) fs::create_directories(picture.parent_path(), error);
    if (stbi_write_png(picturePath.c_str(), shot.width, shot.height, 3, shot.rgb.data(), shot.width * 3) == 0)
        return Fail("cannot write " + picturePath);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: klox_screenshot <picture.png>\n");
        return 2;
    }
    const std::string folder = MakeTempFolder("klox-screenshot");
    if (folder.empty()) return Fail("no temporary folder");
    const int result = MakePicture(folder, argv[1]);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}

// Saving and loading in the real program through the real native dialogs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pattern_text.h"

namespace fs = std::filesystem;

namespace {

const char* const kConfirmTitle = "File Operation";
const char* const kRequestTitle = "Select a File from DATA/SONGS/ to Load!";

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A song file of P = 1 built field by field; instrument 1 as the panel keeps it (WAV and ENV 1).
std::string SongBytes(char positions, char speed, const std::string& firstRow)
{
    std::string bytes = "TRZ1";
    bytes += positions;
    bytes += speed;
    bytes += '\x01';
    for (int k = 0; k < 16; ++k) {
        std::string cells(32, k < 4 ? '.' : '0');
        if (!firstRow.empty()) cells[0] = firstRow[static_cast<size_t>(k)];
        bytes += cells;
    }
    bytes += std::string(256, '\0');
    std::string instruments(249, '\0');
    instruments[8 + 0] = 1;
    instruments[8 + 4] = 1;
    bytes += instruments;
    for (int i = 1; i <= 31; ++i) bytes += std::string(21, ' ');
    return bytes;
}

// The first row of the columns: voice 1 plays "y" (C-2) at volume F with instrument 1.
std::string FirstRowWithNote()
{
    std::string row = "....0000" "00000000";
    row[0] = 'y';
    row[4] = 'F';
    row[8] = '1';
    row[12] = '2';
    return row;
}

// Whether the status line (at x 473 of the top bar, drawn from y -1) shows the text: lit where
// the font's glyphs are, the bar's own grey where they are clear.
bool StatusShows(const KloxPicture& shot, const c_Font& font, const std::string& text)
{
    for (size_t n = 0; n < text.size(); ++n) {
        for (int dy = 1; dy < font.cellHeight && dy < 14; ++dy) {
            for (int dx = 0; dx < font.cellWidth; ++dx) {
                const float ink = GlyphInk(font, static_cast<unsigned char>(text[n]), dx, dy);
                const int red = shot.At(473 + 11 * static_cast<int>(n) + dx, dy - 1).r;
                if ((ink >= 0.8f && red < 120) || (ink <= 0.2f && red > 60)) return false;
            }
        }
    }
    return true;
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTempFolder(folderStem);
        ASSERT_FALSE(folder.empty());
        const std::string exe = CopyKloxTo(folder);
        ASSERT_FALSE(exe.empty());
        songs = fs::path(folder) / "data" / "songs";
        fs::create_directories(songs);
        font = LoadPatternFont((fs::path(folder) / "data").string());
        // The chooser opens in data/songs/ below the working directory: the copy's folder.
        ASSERT_TRUE(klox.Start({exe, {}, folder}));
        ASSERT_TRUE(klox.WaitForWindow()) << klox.StdErr();
        klox.WaitFrames(10);
    }
    void TearDown() override
    {
        if (klox.Running()) {
            klox.RequestClose();
            EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void TypeSongName(const std::string& name)
    {
        ASSERT_TRUE(klox.Click(100, 450));
        klox.WaitFrames(4);
        // The name entry takes one character per update: a slow pace loses none when a frame is late.
        ASSERT_TRUE(klox.Type(name, 150));
        ASSERT_TRUE(klox.Key("Return"));
        klox.WaitFrames(6);
    }
    // Line 00 of the grid shows the note of FirstRowWithNote; its first character lies under the
    // cursor box. A failing frame is kept under this name.
    void ExpectLineZeroShowsTheNote(const char* failureFile)
    {
        const KloxPicture shot = klox.Capture();
        const std::string shown = CompareText(shot, *font, "-2F1 ---00 ---00 ---00", 5 * 11, 12);
        EXPECT_EQ(shown, "");
        if (!shown.empty()) shot.SavePpm(::testing::TempDir() + failureFile);
    }
    // F11 and OK in the box, with the file removed first, so that its coming back is the save.
    void SaveAgainThroughTheBox(const fs::path& file)
    {
        ASSERT_TRUE(klox.Key("F11"));
        ASSERT_TRUE(FocusDialog(kConfirmTitle));
        fs::remove(file);
        ASSERT_TRUE(RunXdotool({"key", "Return"}));
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(file); }, 10.0)) << SongsListing();
    }
    // F12, then the path typed into the chooser's location field and taken with Enter.
    void PickInChooser(const fs::path& path)
    {
        ASSERT_TRUE(klox.Key("F12"));
        ASSERT_TRUE(FocusDialog(kRequestTitle)) << "no open dialog";
        ASSERT_TRUE(RunXdotool({"key", "ctrl+l"}));
        ASSERT_TRUE(RunXdotool({"type", "--delay", "30", path.string()}));
        ASSERT_TRUE(RunXdotool({"key", "Return"}));
        ASSERT_TRUE(DialogGone(kRequestTitle));
    }
    // F12, then the first file of the chooser's list taken with Enter: a name whose bytes are no
    // UTF-8 cannot be typed. The list fills after the dialog shows, so Home and Enter are sent
    // until the dialog closes.
    void PickFirstListedInChooser()
    {
        ASSERT_TRUE(klox.Key("F12"));
        ASSERT_TRUE(FocusDialog(kRequestTitle)) << "no open dialog";
        bool gone = false;
        for (int attempt = 0; attempt < 10 && !gone; ++attempt) {
            ASSERT_TRUE(RunXdotool({"key", "Home", "Return"}));
            gone = WaitUntil([&] { return FindWindowNamed(kRequestTitle, 0, 0.0) == 0; }, 1.0);
        }
        ASSERT_TRUE(gone) << "nothing picked in the chooser's list";
    }
    // No window manager runs: the dialog gets the keyboard only when given the focus.
    static bool FocusDialog(const std::string& title)
    {
        if (FindWindowNamed(title, 0, 10.0) == 0) return false;
        return RunXdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$", "windowfocus", "--sync"});
    }
    std::string SongsListing() const
    {
        std::string names = "songs folder:";
        for (const auto& entry : fs::directory_iterator(songs)) names.append(" ").append(entry.path().filename().string());
        return names;
    }
    // The WM_TRANSIENT_FOR owner of a window, read with xprop; 0 when it has none.
    static unsigned long TransientFor(unsigned long window)
    {
        const std::string command = "xprop -id " + std::to_string(window) + " WM_TRANSIENT_FOR";
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) return 0;
        char line[256] = {};
        const bool read = fgets(line, sizeof line, out) != nullptr;
        pclose(out);
        const char* id = read ? std::strstr(line, "window id # ") : nullptr;
        return id != nullptr ? std::strtoul(id + 12, nullptr, 16) : 0;
    }
    static bool DialogGone(const std::string& title)
    {
        return WaitUntil([&] { return FindWindowNamed(title, 0, 0.0) == 0; }, 10.0);
    }

    KloxProcess klox;
    std::string folderStem = "klox-dialogs";
    std::string folder;
    fs::path songs;
    c_Font* font = nullptr;
};

TEST_F(DialogsTest, SaveThroughTheBoxThenLoadThroughTheChooser)
{
    TypeSongName("first.dat");
    ASSERT_TRUE(klox.Key("F11"));
    ASSERT_TRUE(FocusDialog(kConfirmTitle)) << "no confirmation box";
    ASSERT_TRUE(RunXdotool({"key", "Return"}));
    ASSERT_TRUE(DialogGone(kConfirmTitle));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(songs / "first.dat"); }, 10.0)) << SongsListing();
    EXPECT_TRUE(ReadBytes(songs / "first.dat") == SongBytes('\x01', '\x04', ""));

    // A song of our own, loaded through the chooser's location field.
    const std::string other = SongBytes('\x03', '\x09', FirstRowWithNote());
    std::ofstream(songs / "other.dat", std::ios::binary) << other;
    ASSERT_NO_FATAL_FAILURE(PickInChooser(songs / "other.dat"));
    klox.WaitFrames(10);

    ASSERT_NE(font, nullptr);
    ExpectLineZeroShowsTheNote("dialogs_test_failure.ppm");

    // The load took the name too: the next save writes the loaded song back, byte for byte.
    ASSERT_NO_FATAL_FAILURE(SaveAgainThroughTheBox(songs / "other.dat"));
    EXPECT_TRUE(ReadBytes(songs / "other.dat") == other);
}

// A backslash is a character of a file name: "a\b.dat" picked in the chooser is the song loaded
// and the file the next save writes, and the folder "a" beside it keeps its own "b.dat".
TEST_F(DialogsTest, AFilePickedWithABackslashIsTheFileLoadedAndSaved)
{
    ASSERT_NE(font, nullptr);
    const std::string picked = SongBytes('\x03', '\x09', FirstRowWithNote());
    const std::string inFolder = SongBytes('\x02', '\x05', "");
    fs::create_directory(songs / "a");
    std::ofstream(songs / "a" / "b.dat", std::ios::binary) << inFolder;
    std::ofstream(songs / "a\\b.dat", std::ios::binary) << picked;
    // A save renames a new file into place: the same inode later means the file was not touched.
    struct stat before {};
    ASSERT_EQ(stat((songs / "a" / "b.dat").c_str(), &before), 0);

    ASSERT_NO_FATAL_FAILURE(PickInChooser(songs / "a\\b.dat"));
    klox.WaitFrames(10);

    // Line 00 shows the picked song's note; the song in the folder has none.
    ExpectLineZeroShowsTheNote("dialogs_backslash_failure.ppm");

    ASSERT_NO_FATAL_FAILURE(SaveAgainThroughTheBox(songs / "a\\b.dat"));
    EXPECT_TRUE(ReadBytes(songs / "a\\b.dat") == picked);
    EXPECT_TRUE(ReadBytes(songs / "a" / "b.dat") == inFolder);
    struct stat after {};
    ASSERT_EQ(stat((songs / "a" / "b.dat").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// The songs folder below a folder whose name is no UTF-8 either, so that the start folder, the
// executable's folder and the chosen path all hold such bytes.
class DialogsInALatin1FolderTest : public DialogsTest {
protected:
    DialogsInALatin1FolderTest() { folderStem = "klox-dialogs-caf\xE9"; }
};

// "caf\xE9.dat", a Latin-1 name as old archives hold, picked in the chooser's list: the song loaded
// is that file, and the next save writes that file again, with no second file beside it.
TEST_F(DialogsInALatin1FolderTest, AFileWhoseNameIsNoUtf8IsTheFileLoadedAndSaved)
{
    ASSERT_NE(font, nullptr);
    const std::string name = "caf\xE9.dat";
    const std::string picked = SongBytes('\x03', '\x09', FirstRowWithNote());
    std::ofstream(songs / name, std::ios::binary) << picked;

    ASSERT_NO_FATAL_FAILURE(PickFirstListedInChooser());
    KloxPicture shot;
    EXPECT_TRUE(WaitUntil([&] { return StatusShows(shot = klox.Capture(), *font, "File Loaded..."); }, 5.0))
        << klox.StdErr();
    if (HasFailure()) shot.SavePpm(::testing::TempDir() + "dialogs_latin1_status_failure.ppm");
    ExpectLineZeroShowsTheNote("dialogs_latin1_failure.ppm");

    ASSERT_NO_FATAL_FAILURE(SaveAgainThroughTheBox(songs / name));
    EXPECT_TRUE(ReadBytes(songs / name) == picked);
    EXPECT_EQ(SongsListing(), "songs folder: " + name);
    EXPECT_FALSE(fs::exists(songs / "caf\xEF\xBF\xBD.dat"));
}

// A FIFO opened for reading blocks until a writer comes: picked in the chooser it must be refused
// at once, the window going on drawing and closing on request.
TEST_F(DialogsTest, AFifoPickedInTheChooserIsRefusedAtOnce)
{
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(mkfifo((songs / "pipe.dat").c_str(), 0644), 0);
    ASSERT_NO_FATAL_FAILURE(PickInChooser(songs / "pipe.dat"));
    KloxPicture shot;
    EXPECT_TRUE(WaitUntil([&] { return StatusShows(shot = klox.Capture(), *font, "Loading Failed!"); }, 5.0))
        << klox.StdErr();
    if (HasFailure()) shot.SavePpm(::testing::TempDir() + "dialogs_fifo_failure.ppm");
    EXPECT_TRUE(fs::is_fifo(songs / "pipe.dat"));
    ASSERT_TRUE(klox.RequestClose());
    EXPECT_EQ(klox.WaitExit(), 0) << klox.StdErr();
}

TEST_F(DialogsTest, EscapeInTheBoxSavesNothing)
{
    TypeSongName("never.dat");
    ASSERT_TRUE(klox.Key("F11"));
    ASSERT_TRUE(FocusDialog(kConfirmTitle));
    // The box belongs to the tracker's window.
    EXPECT_EQ(TransientFor(FindWindowNamed(kConfirmTitle, 0, 1.0)), klox.Window());
    ASSERT_TRUE(RunXdotool({"key", "Escape"}));
    ASSERT_TRUE(DialogGone(kConfirmTitle));
    klox.WaitFrames(10);
    EXPECT_FALSE(fs::exists(songs / "never.dat"));
    EXPECT_TRUE(klox.Running());
}

}  // namespace

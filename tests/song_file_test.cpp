// Saving and loading song files through the real file module, with the dialogs answered by the seam.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/tracker_state.h"
#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "platform/loop/input.h"
#include "platform/loop/input_glfw.h"
#include "song/song_tables.h"
#include "song/song_text.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// What the dialogs answer, and what they were asked.
bool confirmAnswer = true;
int confirmCalls = 0;
std::string confirmTitle, confirmText;
bool confirmSerious = true;
String requestPath;
int requestCalls = 0;
std::string requestTitle, requestFilter, requestStart;
bool requestSave = true;

bool AnswerConfirm(const String& title, const String& text, bool serious)
{
    ++confirmCalls;
    confirmTitle = U(title);
    confirmText = U(text);
    confirmSerious = serious;
    return confirmAnswer;
}

String AnswerRequest(const String& title, const String& filter, bool save, const String& start)
{
    ++requestCalls;
    requestTitle = U(title);
    requestFilter = U(filter);
    requestSave = save;
    requestStart = U(start);
    return requestPath;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// One 16-bit code as the file holds it.
std::string Utf8(char16_t code) { return FileEncodeText(TextFromChar(code)); }

// Every song table a file touches, plus the name, as they stand.
struct SongState {
    String columns[kSongColumns];
    std::vector<int> order, instruments;
    std::vector<std::u16string> descriptions;
    int lengthRows = 0, speed = 0;
    std::u16string fileName;

    static SongState Now()
    {
        SongState s;
        for (int k = 0; k < kSongColumns; ++k) s.columns[k] = songColumns[k];
        for (int j = 0; j < kOrderEntries; ++j) s.order.push_back(orderList[j]);
        for (int j = 0; j < kInstrumentEntries; ++j) s.instruments.push_back(instrumentTable[j]);
        for (int i = 0; i < kDescriptionEntries; ++i) s.descriptions.emplace_back(instrumentDescriptions[i].View());
        s.lengthRows = songLengthRows;
        s.speed = songSpeed;
        s.fileName = std::u16string(songFileName.View());
        return s;
    }
};

// The song as a file gives it back: descriptions 1 to 31 filled with spaces to 21 characters.
SongState AsStored(SongState s)
{
    for (size_t i = 1; i < s.descriptions.size(); ++i)
        if (s.descriptions[i].size() < 21) s.descriptions[i].resize(21, u' ');
    return s;
}

void ExpectSameSong(const SongState& a, const SongState& b)
{
    for (int k = 0; k < kSongColumns; ++k) EXPECT_TRUE(a.columns[k].View() == b.columns[k].View()) << "column " << k;
    EXPECT_EQ(a.order, b.order);
    EXPECT_EQ(a.instruments, b.instruments);
    EXPECT_EQ(a.descriptions, b.descriptions);
    EXPECT_EQ(a.lengthRows, b.lengthRows);
    EXPECT_EQ(a.speed, b.speed);
}

// A song that differs from the empty one in every table a file holds.
void MakeSomeSong()
{
    orderList[0] = 2;
    orderList[1] = 1;
    songLengthRows = 2 * 32;
    songSpeed = 6;
    SetCell(noteColumn2, 64, u'q');
    SetCell(volumeColumn2, 64, u'C');
    SetCell(instrumentColumn2, 64, u'3');
    SetCell(octaveColumn2, 64, u'2');
    InstrumentParam(3, kEnv) = 40;
    instrumentDescriptions[3] = TextFromLiteral("lead                 ");
}

class SongFileTest : public TrackerTest {
protected:
    void SetUp() override
    {
        data = MakeTempFolder("klox-song-file");
        ASSERT_FALSE(data.empty());
        songs = data / "songs";
        fs::create_directory(songs);
        Restart();
        confirmAnswer = true;
        confirmCalls = requestCalls = 0;
        requestPath = String();
        FileSetDialogAnswers({AnswerRequest, AnswerConfirm});
    }
    void TearDown() override
    {
        FileSetDialogAnswers({});
        FileSetWriteFailureAfter(-1);
        UseBuildDataFolder();
        std::error_code ignored;
        fs::permissions(songs, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(data, ignored);
    }

    // A fresh tracker that keeps this test's data folder.
    void Restart()
    {
        engine = &StartTracker();
        FileSetDataFolder(data.string());
    }

    String Save(const char* name) { return engine->SaveSong(T(name)); }
    // The open dialog answers with this path.
    String Load(const std::string& chosenPath)
    {
        requestPath = T(chosenPath.c_str());
        return engine->LoadSong();
    }
    String LoadFromSongs(const std::string& name) { return Load((songs / name).string()); }

    std::vector<std::string> SongsFolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(songs)) names.push_back(entry.path().string());
        return names;
    }

    fs::path data, songs;
};

TEST_F(SongFileTest, TheFirstSaveAfterStartIs1675BytesOfTheEmptySong)
{
    songFileName = T("start.dat");
    InputKeyPressed(kKeyF11);
    Tick();
    EXPECT_EQ(U(statusText), "File Saved...");

    std::string expected = "TRZ1";
    expected += '\x01';  // one position
    expected += '\x04';  // speed 4
    expected += '\x01';  // P
    for (int k = 0; k < kSongColumns; ++k) expected += std::string(32, k < 4 ? '.' : '0');
    expected += std::string(256, '\0');
    // The panel's spin controls run after the editor: in this first update instrument 1 is still all 0.
    expected += std::string(249, '\0');
    for (int i = 1; i <= 31; ++i) expected += std::string(21, ' ');
    ASSERT_EQ(expected.size(), 1675u);

    const std::string bytes = ReadBytes(songs / "start.dat");
    EXPECT_EQ(bytes.size(), 1675u);
    EXPECT_TRUE(bytes == expected);
    EXPECT_EQ(TextLength(FileLoadText(T("tolvaran://data/songs/start.dat"))), 1675);
}

TEST_F(SongFileTest, SaveAsksTheConfirmationEveryTimeWithItsTexts)
{
    EXPECT_EQ(U(Save("twice.dat")), "File Saved...");
    EXPECT_EQ(U(Save("twice.dat")), "File Saved...");
    EXPECT_EQ(confirmCalls, 2);
    EXPECT_EQ(confirmTitle, "File Operation");
    EXPECT_EQ(confirmText, "There might be an existing File ! Do you really want to continue ?");
    EXPECT_FALSE(confirmSerious);
    // No extension is added, and a save changes nothing in memory.
    EXPECT_TRUE(fs::exists(songs / "twice.dat"));
    EXPECT_EQ(TextLength(songFileName), 0);
}

TEST_F(SongFileTest, LoadAsksTheOpenDialogWithItsTexts)
{
    Load("");
    EXPECT_EQ(requestCalls, 1);
    EXPECT_EQ(requestTitle, "Select a File from DATA/SONGS/ to Load!");
    EXPECT_EQ(requestFilter, "SongData:dat");
    EXPECT_FALSE(requestSave);
    EXPECT_EQ(requestStart, "data/songs/");
}

// Sets up a song, saves it, starts afresh, loads it back and checks what came back.
struct RoundTrip {
    const char* what;
    void (*setUp)();
    int characters;
    int bytes;
    // What the load must have changed against the song as saved (the rest must be equal).
    void (*expectAfterLoad)(SongState& saved);
    // Extra checks of the file's bytes, and of the tables after the load.
    void (*checkBytes)(const std::string& bytes);
    void (*checkLoaded)(c_SoundEngine& engine);
};

const RoundTrip roundTrips[] = {
    {"P = 4 from order entries 0, 3, 1",
     [] {
         orderList[1] = 3;
         orderList[2] = 1;
         SetCell(noteColumn1, 2 * 32 + 5, u'w');  // pattern 2: stored although no position names it
         SetCell(noteColumn4, 4 * 32 + 0, u'e');  // pattern 4: at P, not stored
         SetCell(octaveColumn3, 200 * 32 + 31, u'1');
     },
     1163 + 512 * 4, 1163 + 512 * 4,
     [](SongState& saved) {
         saved.columns[3] = EmptyColumn(3);
         saved.columns[14] = EmptyColumn(14);
     },
     [](const std::string& bytes) { EXPECT_EQ(bytes[6], '\x04'); },
     [](c_SoundEngine&) { EXPECT_EQ(TextCharAt(noteColumn1, 2 * 32 + 5), u'w'); }},
    {"largest entry 255: P = 256",
     [] {
         orderList[77] = 255;
         SetCell(volumeColumn1, 8191, u'F');
     },
     132235, 132235 + 2,  // P and the entry 255 take two bytes each
     [](SongState&) {},
     [](const std::string& bytes) {
         EXPECT_EQ(bytes.substr(6, 2), "\xC4\x80");
         EXPECT_EQ(bytes.substr(8 + 512 * 256 + 77, 2), "\xC3\xBF");
     },
     [](c_SoundEngine&) {
         for (int k = 0; k < kSongColumns; ++k) EXPECT_EQ(TextLength(songColumns[k]), 8192) << k;
     }},
    {"numbers above 127 and the codes 10 and 13",
     [] {
         InstrumentParam(1, kEnv) = 200;
         orderList[3] = 128;
         orderList[4] = 10;
         orderList[5] = 13;
         instrumentTable[248] = 0x800;  // three bytes
     },
     1163 + 512 * 129, 1163 + 512 * 129 + 1 + 1 + 1 + 2,
     [](SongState&) {},
     [](const std::string& bytes) {
         const size_t order = 8 + 512 * 129;  // P takes two bytes
         EXPECT_EQ(bytes.substr(order + 3, 4), Utf8(128) + "\x0A\x0D");
     },
     [](c_SoundEngine&) {}},
    {"descriptions of 4, 0 and 21 characters",
     [] {
         instrumentDescriptions[1] = TextFromLiteral("kick");
         instrumentDescriptions[2] = String();
         instrumentDescriptions[31] = TextFromLiteral("snare (tight) & more");
         instrumentDescriptions[30] = TextFromLiteral("abcdefghijklmnopqrstu");
         instrumentDescriptions[0] = TextFromLiteral("not in the file");
     },
     1675, 1675,
     [](SongState& saved) {
         saved.descriptions[0] = u"";  // the fresh song's entry 0 stays as it was
         EXPECT_EQ(saved.descriptions[1], u"kick                 ");
         EXPECT_EQ(saved.descriptions[2], std::u16string(21, u' '));
         EXPECT_EQ(saved.descriptions[30], u"abcdefghijklmnopqrstu");
     },
     [](const std::string& bytes) { EXPECT_EQ(bytes.substr(1024, 21), "kick                 "); },
     [](c_SoundEngine&) {}},
    {"speed 0 loads as 5",
     [] { songSpeed = 0; },
     1675, 1675,
     [](SongState& saved) { saved.speed = 5; },
     [](const std::string& bytes) { EXPECT_EQ(bytes[5], '\0'); },
     [](c_SoundEngine&) {}},
    {"length 0 loads as 0 rows and the spin control makes it one position",
     [] { songLengthRows = 0; },
     1675, 1675,
     [](SongState&) {},
     [](const std::string& bytes) { EXPECT_EQ(bytes[4], '\0'); },
     [](c_SoundEngine& engine) {
         engine.Update();
         InputClearHits();
         EXPECT_EQ(songLengthRows, 32);
     }},
};

TEST_F(SongFileTest, SongsComeBackAsTheyWereSaved)
{
    for (const RoundTrip& c : roundTrips) {
        SCOPED_TRACE(c.what);
        Restart();
        c.setUp();
        SongState saved = AsStored(SongState::Now());
        ASSERT_EQ(U(Save("round.dat")), "File Saved...");
        const std::string bytes = ReadBytes(songs / "round.dat");
        EXPECT_EQ(bytes.size(), static_cast<size_t>(c.bytes));
        EXPECT_EQ(TextLength(FileLoadText(T("tolvaran://data/songs/round.dat"))), c.characters);
        c.checkBytes(bytes);

        Restart();
        MakeSomeSong();
        ASSERT_EQ(U(LoadFromSongs("round.dat")), "File Loaded...");
        EXPECT_EQ(U(songFileName), "round.dat");
        c.expectAfterLoad(saved);
        ExpectSameSong(SongState::Now(), saved);
        c.checkLoaded(*engine);
    }
}

TEST_F(SongFileTest, ALoadLeavesWhatTheFileDoesNotHold)
{
    ASSERT_EQ(U(Save("plain.dat")), "File Saved...");
    MakeSomeSong();
    instrumentTable[249] = 5;
    instrumentTable[254] = 6;
    instrumentDescriptions[0] = T("zero");
    ASSERT_EQ(U(LoadFromSongs("plain.dat")), "File Loaded...");
    EXPECT_EQ(instrumentTable[249], 5);
    EXPECT_EQ(instrumentTable[254], 6);
    EXPECT_EQ(U(instrumentDescriptions[0]), "zero");
    EXPECT_EQ(InstrumentParam(3, kEnv), 0);
}

TEST_F(SongFileTest, AFileInASubfolderKeepsItsNameForTheNextSave)
{
    fs::create_directory(songs / "drums");
    MakeSomeSong();
    ASSERT_EQ(U(Save("drums/beat.dat")), "File Saved...");
    const SongState saved = AsStored(SongState::Now());
    Restart();
    ASSERT_EQ(U(LoadFromSongs("drums/beat.dat")), "File Loaded...");
    EXPECT_EQ(U(songFileName), "drums/beat.dat");
    ExpectSameSong(SongState::Now(), saved);
}

TEST_F(SongFileTest, TheFileReadIsTheNamesakeInTheSongsFolder)
{
    // Chosen in another folder named "songs": the data folder's file of that name is read.
    MakeSomeSong();
    ASSERT_EQ(U(Save("tune.dat")), "File Saved...");
    const SongState saved = AsStored(SongState::Now());
    Restart();
    ASSERT_EQ(U(Load("/elsewhere/songs/tune.dat")), "File Loaded...");
    ExpectSameSong(SongState::Now(), saved);
}

// The file picked is the file read and then saved, whatever a folder of the same prefix holds: a
// backslash is a character of the name.
TEST_F(SongFileTest, ABackslashInThePickedNameBelongsToTheName)
{
    struct Case {
        const char* picked;
        const char* other;  // the file a backslash taken as a separator would reach
    } cases[] = {{"a\\b.dat", "a/b.dat"}, {"songs\\x.dat", "x.dat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        fs::remove_all(songs);
        fs::create_directories(songs / "a");
        Restart();
        const std::string other = FileEncodeText(BuildSongText());
        WriteBytes(songs / c.other, other);
        MakeSomeSong();
        WriteBytes(songs / c.picked, FileEncodeText(BuildSongText()));
        const SongState stored = AsStored(SongState::Now());

        Restart();
        ASSERT_EQ(U(LoadFromSongs(c.picked)), "File Loaded...");
        EXPECT_EQ(U(songFileName), c.picked);
        ExpectSameSong(SongState::Now(), stored);

        orderList[9] = 40;
        ASSERT_EQ(U(engine->SaveSong(songFileName)), "File Saved...");
        EXPECT_TRUE(ReadBytes(songs / c.picked) == FileEncodeText(BuildSongText()));
        EXPECT_TRUE(ReadBytes(songs / c.other) == other);
    }
}

TEST_F(SongFileTest, TextsEndingAtTheInstrumentTableLoadAndOneShorterIsRefused)
{
    MakeSomeSong();
    const std::u16string whole(BuildSongText().View());
    const size_t end = 512 + 512 * 3;  // P = 3
    ASSERT_EQ(whole[6], 3);
    WriteBytes(songs / "cut.dat", FileEncodeText(String(whole.substr(0, end))));
    WriteBytes(songs / "short.dat", FileEncodeText(String(whole.substr(0, end - 1))));
    const SongState saved = SongState::Now();

    Restart();
    instrumentDescriptions[5] = T("gone after the load");
    ASSERT_EQ(U(LoadFromSongs("cut.dat")), "File Loaded...");
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(TextLength(instrumentDescriptions[i]), 0) << i;
    for (int k = 0; k < kSongColumns; ++k) EXPECT_TRUE(songColumns[k].View() == saved.columns[k].View()) << k;

    const SongState before = SongState::Now();
    EXPECT_EQ(U(LoadFromSongs("short.dat")), "Loading Failed!");
    ExpectSameSong(SongState::Now(), before);
}

// A failed save writes nothing and changes nothing in memory.
struct SaveFailure {
    const char* what;
    const char* name;
    bool confirm;
    const char* status;
    int confirmCalls;
};

TEST_F(SongFileTest, FailedSavesLeaveTheSongAndTheFolder)
{
    fs::create_directory(songs / "folder.dat");
    WriteBytes(songs / "old.dat", "the earlier song");
    const SaveFailure cases[] = {
        {"empty name", "", true, "Enter a Name...", 0},
        {"confirmation cancelled", "old.dat", false, "Save Failed...", 1},
        {"missing subfolder", "nosuch/tune.dat", true, "Saving Failed!", 1},
        {"a name that is a folder", "folder.dat", true, "Saving Failed!", 1},
    };
    MakeSomeSong();
    songFileName = T("kept.dat");
    const SongState before = SongState::Now();
    for (const SaveFailure& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> entries = SongsFolderEntries();
        confirmCalls = 0;
        confirmAnswer = c.confirm;
        EXPECT_EQ(U(Save(c.name)), c.status);
        EXPECT_EQ(confirmCalls, c.confirmCalls);
        EXPECT_EQ(SongsFolderEntries(), entries);
        EXPECT_EQ(ReadBytes(songs / "old.dat"), "the earlier song");
        ExpectSameSong(SongState::Now(), before);
        EXPECT_EQ(U(songFileName), "kept.dat");
    }
}

TEST_F(SongFileTest, AWriteFailingPartWayKeepsTheEarlierFile)
{
    MakeSomeSong();
    ASSERT_EQ(U(Save("tune.dat")), "File Saved...");
    const std::string earlier = ReadBytes(songs / "tune.dat");
    const std::vector<std::string> entries = SongsFolderEntries();

    orderList[9] = 40;  // a bigger song, so that the new text differs
    const SongState before = SongState::Now();
    FileSetWriteFailureAfter(1000);
    EXPECT_EQ(U(Save("tune.dat")), "Saving Failed!");
    EXPECT_TRUE(ReadBytes(songs / "tune.dat") == earlier);
    EXPECT_EQ(SongsFolderEntries(), entries) << "no temporary file is left behind";
    ExpectSameSong(SongState::Now(), before);

    // The program goes on: the next save works.
    EXPECT_EQ(U(Save("tune.dat")), "File Saved...");
    EXPECT_EQ(ReadBytes(songs / "tune.dat").size(), 1163u + 512u * 41u);
}

TEST_F(SongFileTest, AReadOnlyFileIsNotReplaced)
{
    if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop writes";
    WriteBytes(songs / "locked.dat", "locked song");
    fs::permissions(songs / "locked.dat", fs::perms::owner_read);
    EXPECT_EQ(U(Save("locked.dat")), "Saving Failed!");
    EXPECT_EQ(ReadBytes(songs / "locked.dat"), "locked song");
}

TEST_F(SongFileTest, AMissingSongsFolderCreatesNothing)
{
    fs::remove_all(songs);
    EXPECT_EQ(U(Save("tune.dat")), "Saving Failed!");
    EXPECT_FALSE(fs::exists(songs));
}

// A refused load changes only the name.
struct LoadFailure {
    const char* what;
    const char* chosen;  // the dialog's answer, below the songs folder unless absolute
    std::string fileBytes;  // written to songs/<file> first when not empty
    const char* file;
    const char* nameAfter;
};

std::string SongTextBytes(int patterns, size_t length, int orderEntryAt0 = 0)
{
    std::u16string text = u"TRZ1";
    text += static_cast<char16_t>(1);
    text += static_cast<char16_t>(4);
    text += static_cast<char16_t>(patterns);
    text.resize(length, u'0');
    const size_t order = static_cast<size_t>(7 + 512 * patterns);
    for (size_t j = order; j < order + 256 && j < text.size(); ++j) text[j] = 0;
    if (order < text.size()) text[order] = static_cast<char16_t>(orderEntryAt0);
    return FileEncodeText(String(text));
}

TEST_F(SongFileTest, RefusedLoadsChangeOnlyTheName)
{
    const std::string big = FileEncodeText(BuildSongText()) + std::string((1 << 20) - 1675 + 1, ' ');
    const LoadFailure cases[] = {
        {"dialog cancelled", "", "", "", ""},
        {"missing file", "SONGS/missing.dat", "", "", "missing.dat"},
        {"empty file", "SONGS/empty.dat", "", "empty.dat", "empty.dat"},
        {"6 characters", "SONGS/six.dat", "TRZ1\x01\x04", "six.dat", "six.dat"},
        {"shorter than 512 + 512P", "SONGS/p2.dat", SongTextBytes(2, 512 + 1024 - 1), "p2.dat", "p2.dat"},
        {"P above 256", "SONGS/p257.dat", SongTextBytes(257, 1163 + 512 * 257), "p257.dat", "p257.dat"},
        {"order entry above 255", "SONGS/o256.dat", SongTextBytes(1, 1675, 256), "o256.dat", "o256.dat"},
        {"file above 1 MiB", "SONGS/big.dat", big, "big.dat", "big.dat"},
        {"chosen in a Songs folder", "/music/Songs/tune.dat", "", "", "music/Songs/tune.dat"},
        {"chosen in no songs folder", "/music/tune.dat", "", "", "music/tune.dat"},
    };
    ASSERT_GT(big.size(), static_cast<size_t>(1 << 20));
    MakeSomeSong();
    const SongState before = SongState::Now();
    for (const LoadFailure& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file[0] != '\0') WriteBytes(songs / c.file, c.fileBytes);
        std::string chosen = c.chosen;
        if (chosen.rfind("SONGS/", 0) == 0) chosen = (songs / chosen.substr(6)).string();
        songFileName = T("before.dat");
        EXPECT_EQ(U(Load(chosen)), "Loading Failed!");
        EXPECT_EQ(U(songFileName), c.nameAfter);
        ExpectSameSong(SongState::Now(), before);
    }
}

// A name beyond 16 bits reaches the system as proper UTF-8, a name that is no UTF-8 as its own
// bytes, and the longest names keep within the limit: each loads and then saves back over the same
// file, with no second file beside it.
TEST_F(SongFileTest, UnusualNamesLoadAndSaveBackToTheSameFile)
{
    const std::string note = "\xF0\x9F\x8E\xB5";  // U+1F3B5
    const std::string names[] = {
        "tune-" + note + ".dat",
        std::string(246, 'n') + ".dat",
        note + std::string(247, 'x') + ".dat",
        "caf\xE9.dat",  // Latin-1, as old archives hold
        "\xED\xB2\x80.dat",  // the three bytes of U+DC80, no UTF-8 either
        "cut" + note.substr(0, 3) + ".dat",
        std::string(251, '\xE9') + ".dat",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::remove_all(songs);
        fs::create_directory(songs);
        Restart();
        MakeSomeSong();
        WriteBytes(songs / name, FileEncodeText(BuildSongText()));
        const SongState stored = AsStored(SongState::Now());

        Restart();
        ASSERT_EQ(U(LoadFromSongs(name)), "File Loaded...");
        EXPECT_EQ(U(songFileName), name);
        ExpectSameSong(SongState::Now(), stored);

        orderList[9] = 40;
        ASSERT_EQ(U(engine->SaveSong(songFileName)), "File Saved...");
        EXPECT_EQ(SongsFolderEntries(), std::vector<std::string>{(songs / name).string()});
        EXPECT_TRUE(ReadBytes(songs / name) == FileEncodeText(BuildSongText()));
    }
}

// A FIFO picked in the dialog: refused at once, as a file that cannot be opened, and no save replaces it.
TEST_F(SongFileTest, AFifoIsNeitherReadNorReplaced)
{
    ASSERT_EQ(mkfifo((songs / "pipe.dat").c_str(), 0644), 0);
    MakeSomeSong();
    const SongState before = SongState::Now();
    EXPECT_EQ(U(LoadFromSongs("pipe.dat")), "Loading Failed!");
    EXPECT_EQ(U(songFileName), "pipe.dat");
    ExpectSameSong(SongState::Now(), before);

    EXPECT_EQ(U(engine->SaveSong(songFileName)), "Saving Failed!");
    EXPECT_TRUE(fs::is_fifo(songs / "pipe.dat"));
    EXPECT_EQ(SongsFolderEntries(), std::vector<std::string>{(songs / "pipe.dat").string()});
}

// Held into a dialog and let go over it: the tracker never hears the release, and GLFW, which
// still holds the key, reports the next press as a repeat. That press must count.
TEST_F(SongFileTest, AKeyHeldIntoADialogCountsAgainOnItsNextPress)
{
    constexpr int kGlfwPress = 1, kGlfwRepeat = 2, kGlfwF11 = 300, kGlfwF12 = 301;
    songFileName = T("held.dat");
    const struct {
        int glfwKey;
        int key;
        const int* dialogCalls;
    } cases[] = {{kGlfwF11, kKeyF11, &confirmCalls}, {kGlfwF12, kKeyF12, &requestCalls}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = *c.dialogCalls;
        InputGlfwKeyEvent(c.glfwKey, kGlfwPress);
        Tick();
        EXPECT_EQ(*c.dialogCalls, before + 1);
        EXPECT_FALSE(InputKeyDown(c.key));
        InputGlfwKeyEvent(c.glfwKey, kGlfwRepeat);
        Tick();
        EXPECT_EQ(*c.dialogCalls, before + 2);
    }
}

TEST_F(SongFileTest, ASongFileJustBelowTheSizeLimitStillLoads)
{
    // Trailing characters beyond the descriptions are no failure.
    const std::string text = FileEncodeText(BuildSongText()) + std::string((1 << 20) - 1675, ' ');
    WriteBytes(songs / "long.dat", text);
    EXPECT_EQ(U(LoadFromSongs("long.dat")), "File Loaded...");
}

}  // namespace

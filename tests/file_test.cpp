// The file module: data paths, text decoding, the UTF-8 writer and the safe save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "tests/test_support.h"

namespace {
// Copies the text into a std::u16string so EXPECT_EQ compares and prints it code unit by code
// unit.
std::u16string Chars(const String& s) { return std::u16string(s.View()); }

TEST(FileDataPath, SchemesAndRootedPathsStayOthersGoIntoTheDataFolder)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // As the cases show, a path stays as it is when it starts with "/" or "./", or when its first
    // "/" comes straight after a ":". For example, "a:b/c" has "b" before its first "/", so it
    // goes into the data folder.
    const Case cases[] = {
        {"tolvaran://data/songs/a.dat", "tolvaran://data/songs/a.dat"},
        {"http://host/x", "http://host/x"},
        {"C:/music/tune.dat", "C:/music/tune.dat"},
        {"/abs/file", "/abs/file"},
        {"./here.png", "./here.png"},
        {"tavifont.png", "tolvaran://data/tavifont.png"},
        {"songs/drums/beat.dat", "tolvaran://data/songs/drums/beat.dat"},
        {"a:b/c", "tolvaran://data/a:b/c"},  // the first "/" does not follow the ":"
        {"x/y:/z", "tolvaran://data/x/y:/z"},
        {"../up", "tolvaran://data/../up"},
        {".hidden", "tolvaran://data/.hidden"},
        {"", "tolvaran://data/"},
        // Only "/" counts: a backslash is an ordinary character here.
        {"\\abs", "tolvaran://data/\\abs"},
        {".\\here", "tolvaran://data/.\\here"},
        {"C:\\music", "tolvaran://data/C:\\music"},
        {"C:\\music/tune.dat", "tolvaran://data/C:\\music/tune.dat"},
        {"x\\:/y", "x\\:/y"},
        {"songs\\drums/beat.dat", "tolvaran://data/songs\\drums/beat.dat"},
    };
    // The path is streamed with each failure so the failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(U(FileDataPath(T(c.path))), c.expected) << c.path;
}

TEST(FileDataPath, DataSchemeNamesTheFolderBesideTheExecutableWhateverTheWorkingFolder)
{
    // An empty folder makes FileDataFolder fall back to the folder beside the running executable,
    // read here from /proc/self/exe.
    FileSetDataFolder("");
    const std::string exe = std::filesystem::canonical("/proc/self/exe").string();
    const std::string expected = exe.substr(0, exe.rfind('/')) + "/data";
    const std::string before = std::filesystem::current_path();
    // Moving to /tmp shows that the result does not depend on the working folder. The EXPECTs do
    // not return early, so the working folder is always restored below.
    std::filesystem::current_path("/tmp");
    EXPECT_EQ(FileDataFolder(), expected);
    EXPECT_EQ(FileNativePath(T("tolvaran://data/songs/drums/a.dat")), expected + "/songs/drums/a.dat");
    std::filesystem::current_path(before);

    // Once a folder is set, a scheme path maps to that folder followed by the rest of the path,
    // unchanged.
    FileSetDataFolder("/elsewhere");
    EXPECT_EQ(FileNativePath(T("tolvaran://data/x.wav")), "/elsewhere/x.wav");
    // A backslash reaches the system as the character it is.
    EXPECT_EQ(FileNativePath(T("tolvaran://data/songs\\drums\\a.dat")), "/elsewhere/songs\\drums\\a.dat");
    // A rooted path is passed through untouched, backslash included.
    EXPECT_EQ(FileNativePath(T("/abs\\b")), "/abs\\b");
    // A byte that is no UTF-8 reaches the system as that byte.
    EXPECT_EQ(FileNativePath(T("tolvaran://data/songs/caf\xE9.dat")), "/elsewhere/songs/caf\xE9.dat");
    EXPECT_EQ(FileNativePath(T("/m\xFCsik/\xED\xB2\x80.dat")), "/m\xFCsik/\xED\xB2\x80.dat");
    // Restores the data folder that later tests load the program's files from.
    UseBuildDataFolder();
}

TEST(FileDecodeText, EachRule)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string chars;
    };
    using namespace std::string_literals;
    // The rules the cases pin down: UTF-8 of one to three bytes, lone surrogate codes included, is
    // decoded. A leading UTF-8 mark is dropped. Any invalid sequence turns the whole input into
    // one character per byte. A UTF-16 mark selects that byte order and drops an odd last byte.
    // For example, "\xC3" "A" lacks a continuation byte, so both bytes come back as the characters
    // 0xC3 and 0x41.
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII with zero, LF and CR", "TRZ1\0\n\r"s, u"TRZ1\0\n\r"s},
        {"two bytes", "\xC3\xBF\xC4\x80", u"\u00FF\u0100"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"a surrogate code alone", "\xED\xA0\x80\xED\xBF\xBF", std::u16string{0xD800, 0xDFFF}},
        {"highest code", "\xEF\xBF\xBF", u"\uFFFF"},
        {"UTF-8 mark skipped", "\xEF\xBB\xBF" "A", u"A"},
        {"UTF-8 mark only", "\xEF\xBB\xBF", u""},
        // Any invalid sequence: the whole file, one character per byte.
        {"continuation byte first", "A\x80", std::u16string{0x41, 0x80}},
        {"four-byte sequence", "\xF0\x9F\x98\x80", std::u16string{0xF0, 0x9F, 0x98, 0x80}},
        {"byte FF", "ab\xFF", std::u16string{0x61, 0x62, 0xFF}},
        {"missing continuation", "\xC3" "A", std::u16string{0xC3, 0x41}},
        {"cut off by the end", "\xC3\xBF\xE2\x82", std::u16string{0xC3, 0xBF, 0xE2, 0x82}},
        {"mark kept when invalid", "\xEF\xBB\xBF\x80", std::u16string{0xEF, 0xBB, 0xBF, 0x80}},
        {"single FE", "\xFE", std::u16string{0xFE}},
        // UTF-16 from the third byte; an odd last byte dropped.
        {"UTF-16 big-endian", "\xFE\xFF\x00\x41\x20\xAC"s, u"A\u20AC"},
        {"UTF-16 big-endian odd", "\xFE\xFF\x00\x41\x20"s, u"A"},
        {"UTF-16 little-endian", "\xFF\xFE\x41\x00\xAC\x20"s, u"A\u20AC"},
        {"UTF-16 little-endian odd", "\xFF\xFE\x41\x00\xAC"s, u"A"},
        {"UTF-16 mark only", "\xFF\xFE", u""},
        {"UTF-16 mark and one byte", "\xFE\xFF\x41", u""},
    };
    // The case name is streamed so the failing rule is identified.
    for (const Case& c : cases) EXPECT_EQ(Chars(FileDecodeText(c.bytes)), c.chars) << c.name;
}

// A folder of its own for each test, as the data folder.
class FileFolder : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        // Resets the injected write failure, here and in TearDown, so a count set by one test
        // cannot make another test's writes fail.
        FileSetWriteFailureAfter(-1);
    }
    void TearDown() override
    {
        // Closes the FIFO writer and the socket that MakeOddFiles opened. A descriptor still at -1
        // was never opened and is skipped.
        TearDownOddFiles();
        FileSetWriteFailureAfter(-1);
        DataFolderTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes) { WriteFile(name, bytes); }
    std::string Read(const std::string& name)
    {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names are sorted so comparisons do not depend on directory order. A temporary file left
    // behind shows up here.
    std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Opens, writes and closes; the results of the write and of the close.
    std::pair<bool, bool> Save(const std::string& name, const String& text)
    {
        c_FileStream* stream = FileOpenStream(T(("tolvaran://data/" + name).c_str()), T("w"));
        // A failed open gives false for both results, which tests compare against to tell a
        // refused open from a failed write.
        if (stream == nullptr) return {false, false};
        const bool written = FileWriteText(stream, text, T("utf8"));
        return {written, FileCloseStream(stream)};
    }
    // A FIFO, a socket, a link to a FIFO: kinds of file that a person may pick and none of which is read.
    void MakeOddFiles()
    {
        ASSERT_EQ(mkfifo((folder + "/pipe.dat").c_str(), 0644), 0);
        ASSERT_EQ(mkfifo((folder + "/fed.dat").c_str(), 0644), 0);
        // A FIFO with a writer that has sent a whole text: still not read.
        feeder = open((folder + "/fed.dat").c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(feeder, 0);
        ASSERT_EQ(write(feeder, "TRZ1", 4), 4);
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socketFd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = folder + "/socket.dat";
        // The address was zero-filled, so copying at most one byte fewer than sun_path holds
        // leaves it terminated.
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        socketPath.copy(address.sun_path, socketPath.size());
        // bind is what creates socket.dat as an entry of the folder.
        ASSERT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // link.dat points at the FIFO, not at a regular file.
        std::filesystem::create_symlink(folder + "/pipe.dat", folder + "/link.dat");
    }
    void TearDownOddFiles()
    {
        if (feeder >= 0) close(feeder);
        if (socketFd >= 0) close(socketFd);
    }
    // -1 marks a descriptor that was never opened.
    int feeder = -1, socketFd = -1;
};

// The four names that MakeOddFiles creates, each of a kind other than a regular file.
const char* const kOddFiles[] = {"pipe.dat", "fed.dat", "socket.dat", "link.dat"};

TEST_F(FileFolder, LoadTextReadsTheWholeFileDecoded)
{
    Write("tune.dat", "TRZ1\xC3\xBF");
    EXPECT_EQ(Chars(FileLoadText(T("tune.dat"))), u"TRZ1\u00FF");
    // The bare name and the scheme path name the same file, and its last two bytes decode as UTF-8
    // to U+00FF.
    EXPECT_EQ(Chars(FileLoadText(T("tolvaran://data/tune.dat"))), u"TRZ1\u00FF");
}

TEST_F(FileFolder, LoadTextIsEmptyForWhatCannotBeRead)
{
    Write("empty.dat", "");
    std::filesystem::create_directory(folder + "/songs");
    // A missing file, an empty file, a folder, a folder named with a trailing slash and a missing
    // parent folder all give an empty text.
    for (const char* path : {"missing.dat", "empty.dat", "songs", "tolvaran://data/songs/", "nofolder/x.dat"})
        EXPECT_EQ(FileLoadText(T(path)).Length(), 0) << path;
}

// Each returns at once, as for a file that cannot be opened.
TEST_F(FileFolder, OnlyRegularFilesAreRead)
{
    MakeOddFiles();
    Write("real.dat", "TRZ1");
    std::filesystem::create_symlink(folder + "/real.dat", folder + "/to-real.dat");
    // Seeded with leftover bytes, so the check below shows that a refused load also clears its
    // output.
    std::string bytes = "left over";
    for (const char* name : kOddFiles) {
        EXPECT_EQ(FileLoadText(T(name)).Length(), 0) << name;
        EXPECT_FALSE(FileLoadBytes(T(name), -1, bytes)) << name;
        EXPECT_EQ(bytes, "") << name;
    }
    // A device gives no end of its own: without a limit it is refused all the same.
    EXPECT_FALSE(FileLoadBytes(T("/dev/zero"), -1, bytes));
    // A link to a regular file is followed and read; only the kind of the file linked to matters.
    EXPECT_EQ(Chars(FileLoadText(T("to-real.dat"))), u"TRZ1");
}

TEST_F(FileFolder, OnlyRegularFilesAreReplaced)
{
    MakeOddFiles();
    const std::vector<std::string> before = Entries();
    for (const char* name : kOddFiles) EXPECT_EQ(Save(name, T("TRZ1")), std::make_pair(false, false)) << name;
    // The unchanged listing shows that no temporary file was left, and the checks below show that
    // the FIFO and the link were not replaced.
    EXPECT_EQ(Entries(), before);
    EXPECT_TRUE(std::filesystem::is_fifo(folder + "/pipe.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.dat"));
}

// The temporary file has a short name of its own, so the longest name the system takes also saves.
TEST_F(FileFolder, TemporaryFileHasAShortHiddenNameWhateverTheTargetsLength)
{
    // 251 'n's plus ".dat" makes 255 characters, the usual longest name on Linux file systems.
    const std::string longest = std::string(251, 'n') + ".dat";
    ASSERT_EQ(longest.size(), 255u);
    Write(longest, "old");
    c_FileStream* stream = FileOpenStream(T(("tolvaran://data/" + longest).c_str()), T("w"));
    ASSERT_NE(stream, nullptr);
    const std::vector<std::string> during = Entries();
    ASSERT_EQ(during.size(), 2u);
    // While the stream is open, the temporary file sits beside the target and sorts first because
    // '.' comes before 'n'. Its name is ".save-" plus six characters, twelve in all.
    EXPECT_EQ(during[0].substr(0, 6), ".save-");
    EXPECT_EQ(during[0].size(), 12u);
    EXPECT_TRUE(FileWriteText(stream, T("new"), T("utf8")));
    EXPECT_TRUE(FileCloseStream(stream));
    // Closing moves the new content over the target, leaving only that one name.
    EXPECT_EQ(Entries(), std::vector<std::string>{longest});
    EXPECT_EQ(Read(longest), "new");
    std::string another = longest;
    another[0] = 'm';
    EXPECT_EQ(Save(another, T("x")), std::make_pair(true, true));
}

TEST(FileDialogFilter, TheExtensionMatchesInAnyCase)
{
    FileSetDialogModuleFolder(KLOX_BUILD_DIR);
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {
        {"tune.dat", true},  {"TUNE.DAT", true},    {"Tune.Dat", true},   {"x.dAt", true},
        {"tune.da", false},  {"tune.dat.bak", false}, {"tunedat", false}, {"tune.txt", false},
        // A name that is no UTF-8 is judged on its own characters, not on the chooser's display name.
        {"caf\xE9.dat", true}, {"\xE9.DAT", true}, {"caf\xE9.txt", false}, {"caf.d\xE9t", false},
    };
    // Only the last extension counts, compared without regard to case, so "tune.dat.bak" and
    // "tune.da" are not listed.
    for (const Case& c : cases) EXPECT_EQ(FileFilterLists(T("SongData:dat"), T(c.name)), c.listed) << c.name;
}

TEST_F(FileFolder, LoadTextRefusesAFileBeyondTheLimit)
{
    // The text is all ASCII, so one byte decodes to one character and the length can be compared
    // with the byte limit.
    Write("limit.dat", std::string(static_cast<size_t>(kFileLoadTextMaxBytes), 'a'));
    Write("over.dat", std::string(static_cast<size_t>(kFileLoadTextMaxBytes) + 1, 'a'));
    EXPECT_EQ(FileLoadText(T("limit.dat")).Length(), kFileLoadTextMaxBytes);
    EXPECT_EQ(FileLoadText(T("over.dat")).Length(), 0);
    // An endless device is not read at all.
    EXPECT_EQ(FileLoadText(T("/dev/zero")).Length(), 0);
}

TEST_F(FileFolder, LoadTextWithoutReadAccessIsEmpty)
{
    // Root can read the file despite mode 0, so the check would not hold there.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Write("secret.dat", "TRZ1");
    chmod((folder + "/secret.dat").c_str(), 0);
    EXPECT_EQ(FileLoadText(T("secret.dat")).Length(), 0);
}

TEST_F(FileFolder, WriterEncodesEachCodeOnItsOwn)
{
    struct Case {
        char16_t code;
        std::string bytes;
    };
    using namespace std::string_literals;
    // Each UTF-16 code is written as one UTF-8 sequence of one to three bytes, surrogates
    // included. For example, 0xD800 becomes the three bytes ED A0 80, which the decoder accepts
    // back as the same code.
    const Case cases[] = {
        {0, "\0"s},           {10, "\n"},           {13, "\r"},           {127, "\x7F"},
        {128, "\xC2\x80"},    {2047, "\xDF\xBF"},   {2048, "\xE0\xA0\x80"}, {0xD800, "\xED\xA0\x80"},
        {0xDFFF, "\xED\xBF\xBF"}, {0xFFFF, "\xEF\xBF\xBF"},
        // A song text's U+DC80 to U+DCFF are codes like any other, not the bytes a name's escapes are.
        {0xDC80, "\xED\xB2\x80"}, {0xDCE9, "\xED\xB3\xA9"},
    };
    std::u16string all;
    std::string allBytes;
    for (const Case& c : cases) {
        const std::u16string one(1, c.code);
        // Saving to one.dat each time also replaces the previous case's file.
        EXPECT_EQ(Save("one.dat", String(one)), std::make_pair(true, true));
        EXPECT_EQ(Read("one.dat"), c.bytes) << static_cast<int>(c.code);
        EXPECT_EQ(Chars(FileLoadText(T("one.dat"))), one) << static_cast<int>(c.code);
        all += c.code;
        allBytes += c.bytes;
    }
    // A surrogate followed by its partner is still written as two codes, and read back so.
    all += u"\xD83D\xDE00";
    // The pair is written as two three-byte sequences and not as one four-byte sequence. The
    // decoder treats a four-byte sequence as invalid and would fall back to single bytes.
    allBytes += "\xED\xA0\xBD\xED\xB8\x80";
    EXPECT_EQ(Save("all.dat", String(all)), std::make_pair(true, true));
    EXPECT_EQ(Read("all.dat"), allBytes);
    EXPECT_EQ(Chars(FileLoadText(T("all.dat"))), all);
}

TEST_F(FileFolder, SaveReplacesTheOldFileAndLeavesNothingElse)
{
    Write("tune.dat", "an older and longer song");
    // The shorter new text shows that nothing of the longer old one is left at the end.
    EXPECT_EQ(Save("tune.dat", T("TRZ1")), std::make_pair(true, true));
    EXPECT_EQ(Read("tune.dat"), "TRZ1");
    EXPECT_EQ(Entries(), std::vector<std::string>{"tune.dat"});
}

TEST_F(FileFolder, NewFileGetsOrdinaryPermissionsAndAnOldFileKeepsItsOwn)
{
    // With a umask of 022, a new file gets 0666 & ~022 = 0644. The old umask is restored before
    // the asserts that may return.
    const mode_t before = umask(022);
    EXPECT_EQ(Save("new.dat", T("x")), std::make_pair(true, true));
    Write("private.dat", "old");
    chmod((folder + "/private.dat").c_str(), 0600);
    EXPECT_EQ(Save("private.dat", T("y")), std::make_pair(true, true));
    umask(before);
    struct stat info {};
    ASSERT_EQ(stat((folder + "/new.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ASSERT_EQ(stat((folder + "/private.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A write that fails part way (a full disk) leaves the old file as it was and no temporary file.
TEST_F(FileFolder, FailedWriteKeepsTheOldFile)
{
    // Failing after 0, 1 and 5 bytes covers a failure before any byte and part way through. The
    // file is rewritten each round, so each round starts from the old text.
    for (long long after : {0LL, 1LL, 5LL}) {
        SCOPED_TRACE(after);
        Write("tune.dat", "the old song");
        FileSetWriteFailureAfter(after);
        // The write and the close both report failure. The checks below show the target unchanged
        // and no temporary file left.
        EXPECT_EQ(Save("tune.dat", T("TRZ1 and the new song")), std::make_pair(false, false));
        EXPECT_EQ(Read("tune.dat"), "the old song");
        EXPECT_EQ(Entries(), std::vector<std::string>{"tune.dat"});
    }
    // The failure was injected once: the next save goes through.
    EXPECT_EQ(Save("tune.dat", T("new")), std::make_pair(true, true));
    EXPECT_EQ(Read("tune.dat"), "new");
}

TEST_F(FileFolder, InjectedFailureCountsTheBytesOfEveryWrite)
{
    // Six bytes are allowed in total across every write to the stream.
    FileSetWriteFailureAfter(6);
    c_FileStream* stream = FileOpenStream(T("tolvaran://data/two.dat"), T("w"));
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(FileWriteText(stream, T("abc"), T("utf8")));
    // "abc" used 3 of the 6 bytes. The euro sign is 3 bytes and "xyz" 3 more, which is 6 against
    // the 3 still allowed, so this write fails.
    EXPECT_FALSE(FileWriteText(stream, TextFromChar(0x20AC) + T("xyz"), T("utf8")));  // 3 + 3 bytes, 3 allowed
    // Once a write has failed, later writes and the close fail too, and no file is created at all.
    EXPECT_FALSE(FileWriteText(stream, T("more"), T("utf8")));
    EXPECT_FALSE(FileCloseStream(stream));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(FileFolder, StreamCannotBeOpenedWhereTheFileCannotBeWritten)
{
    std::filesystem::create_directory(folder + "/songs");
    // A missing parent folder, a target that is a folder, and a missing folder deeper down each
    // refuse the open.
    for (const char* name : {"missing/tune.dat", "songs", "songs/deeper/tune.dat"})
        EXPECT_EQ(FileOpenStream(T(("tolvaran://data/" + std::string(name)).c_str()), T("w")), nullptr) << name;
    // The stream is for writing only: mode "r" gives no stream.
    EXPECT_EQ(FileOpenStream(T("tolvaran://data/tune.dat"), T("r")), nullptr);
    EXPECT_EQ(Entries(), std::vector<std::string>{"songs"});
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/songs"));
    // A null stream is refused by both the write and the close.
    EXPECT_FALSE(FileWriteText(nullptr, T("x"), T("utf8")));
    EXPECT_FALSE(FileCloseStream(nullptr));
}

TEST_F(FileFolder, ReadOnlyFileIsNotReplaced)
{
    // Root may write the file despite mode 0444, so the check would not hold there.
    if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
    Write("locked.dat", "old");
    chmod((folder + "/locked.dat").c_str(), 0444);
    // The open itself is refused, and the old content stays.
    EXPECT_EQ(FileOpenStream(T("tolvaran://data/locked.dat"), T("w")), nullptr);
    EXPECT_EQ(Read("locked.dat"), "old");
}

// "a\b.dat" is a file of the data folder, whatever the folder "a" beside it holds.
TEST_F(FileFolder, ANameWithABackslashIsItsOwnFileBesideAFolderOfThatPrefix)
{
    std::filesystem::create_directory(folder + "/a");
    Write("a/b.dat", "in the folder");
    // Two distinct files: "b.dat" inside folder "a", and "a\b.dat" directly in the data folder.
    Write("a\\b.dat", "beside it");
    EXPECT_EQ(Chars(FileLoadText(T("a\\b.dat"))), u"beside it");
    EXPECT_EQ(Chars(FileLoadText(T("tolvaran://data/a\\b.dat"))), u"beside it");
    EXPECT_EQ(Save("a\\b.dat", T("saved")), std::make_pair(true, true));
    EXPECT_EQ(Read("a\\b.dat"), "saved");
    // A name that is new is made beside the folder too.
    EXPECT_EQ(Save("a\\c.dat", T("new")), std::make_pair(true, true));
    EXPECT_EQ(Read("a\\c.dat"), "new");
    EXPECT_EQ(Read("a/b.dat"), "in the folder");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "a\\b.dat", "a\\c.dat"}));
    // Folder "a" still holds only its own b.dat, untouched by both saves.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/a"), {}), 1);
}

// A path without a scheme names the data folder's file for writing as for reading, whatever the
// working folder holds.
TEST_F(FileFolder, ARelativePathNamesTheSameFileForReadingAndWriting)
{
    const std::string work = folder + "/work";
    std::filesystem::create_directories(work + "/songs");
    std::filesystem::create_directory(folder + "/songs");
    // The destructor restores the working folder even when an ASSERT below returns early.
    struct WorkingFolder {
        const std::filesystem::path before = std::filesystem::current_path();
        ~WorkingFolder() { std::filesystem::current_path(before); }
    } kept;
    // The working folder has a songs folder of its own, so a write that resolved against the
    // working folder would succeed there. The last check shows that it did not.
    std::filesystem::current_path(work);
    for (const char* path : {"tune.dat", "songs/tune.dat"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileNativePath(T(path)), folder + "/" + path);
        c_FileStream* stream = FileOpenStream(T(path), T("w"));
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(FileWriteText(stream, T(path), T("utf8")));
        EXPECT_TRUE(FileCloseStream(stream));
        EXPECT_EQ(Read(path), path);
        EXPECT_EQ(Chars(FileLoadText(T(path))), std::u16string(T(path).View()));
        EXPECT_FALSE(std::filesystem::exists(work + "/" + path));
    }
}

TEST_F(FileFolder, SaveThroughALinkReplacesTheFileLinkedTo)
{
    std::filesystem::create_directory(folder + "/real");
    Write("real/tune.dat", "old");
    std::filesystem::create_symlink(folder + "/real/tune.dat", folder + "/link.dat");
    // The name stays a link, and the content lands in the file it points to.
    EXPECT_EQ(Save("link.dat", T("new")), std::make_pair(true, true));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.dat"));
    EXPECT_EQ(Read("real/tune.dat"), "new");
}
}  // namespace

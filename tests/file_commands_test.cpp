// The save and load commands, driven through whole updates with the dialogs answered by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/file_commands.h"
#include "frontend/tracker_state.h"
#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "platform/loop/input.h"
#include "player/sequencer.h"
#include "song/song_tables.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// The dialogs' calls in the order they came, and their answers.
std::vector<std::string> dialogCalls;
// The path that RequestChosen hands back. SetUp empties it, so a load that a test has not prepared
// gets an empty path.
String chosenPath;

// Stands in for the confirm dialog: it logs the call and always answers yes.
bool ConfirmYes(const String&, const String&, bool)
{
    dialogCalls.push_back("confirm");
    return true;
}
// Stands in for the file request: it logs the call and returns chosenPath, so the test picks the
// file that a load opens.
String RequestChosen(const String&, const String&, bool, const String&)
{
    dialogCalls.push_back("request");
    return chosenPath;
}

class FileCommandsTest : public TrackerTest {
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        // Each test saves into a fresh temporary data folder. Saves land in its songs folder, as
        // the path checks below expect.
        data = MakeTempFolder("klox-file-commands");
        ASSERT_FALSE(data.empty());
        fs::create_directory(data / "songs");
        FileSetDataFolder(data.string());
        // The dialog log and the chosen path are namespace globals, so each test starts them over.
        dialogCalls.clear();
        chosenPath = String();
        FileSetDialogAnswers({RequestChosen, ConfirmYes});
    }
    void TearDown() override
    {
        FileSetDialogAnswers({});
        UseBuildDataFolder();
        std::error_code ignored;
        // Removal errors are swallowed, so a folder that cannot be removed does not fail a test
        // that passed.
        fs::remove_all(data, ignored);
    }

    fs::path data;
};

TEST_F(FileCommandsTest, SaveWithoutANameOnlyAsksForOne)
{
    Tap(kKeyF11);
    Tick();
    EXPECT_EQ(U(statusText), "Enter a Name...");
    EXPECT_TRUE(dialogCalls.empty());
}

TEST_F(FileCommandsTest, TheButtonsSaveAndLoadAndTheGapBetweenThemDoesNothing)
{
    songFileName = T("button.dat");
    Click(468, 450);
    Tick();
    EXPECT_EQ(U(statusText), "File Saved...");
    EXPECT_TRUE(fs::exists(data / "songs" / "button.dat"));

    Click(441, 450);
    Tick();
    // After the save and the click in the gap, the log holds a single confirm: the gap added no
    // dialog call of its own.
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"confirm"}));

    chosenPath = T((data / "songs" / "button.dat").c_str());
    Click(414, 450);
    Tick();
    EXPECT_EQ(U(statusText), "File Loaded...");
    // The load adds only the request. Its answer must be set before the click for the status to
    // read loaded.
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"confirm", "request"}));
}

TEST_F(FileCommandsTest, F11AndF12InOneUpdateSaveFirstThenLoad)
{
    songFileName = T("both.dat");
    orderList[0] = 2;
    chosenPath = T((data / "songs" / "both.dat").c_str());
    Tap(kKeyF11);
    Tap(kKeyF12);
    Tick();
    // The file exists only once the save has run, so the loaded status shows that F11 was handled
    // before F12 within the one update.
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"confirm", "request"}));
    EXPECT_EQ(U(statusText), "File Loaded...");
    EXPECT_EQ(orderList[0], 2);
}

TEST_F(FileCommandsTest, ALoadReturnsToTheFirstPositionWhateverItGave)
{
    struct Case {
        const char* chosen;
        const char* status;
    };
    songFileName = T("here.dat");
    ASSERT_EQ(U(engine->SaveSong(songFileName)), "File Saved...");
    const std::string here = (data / "songs" / "here.dat").string();
    const Case cases[] = {{"", "Loading Failed!"}, {here.c_str(), "File Loaded..."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        chosenPath = T(c.chosen);
        patternRow = 12;
        orderPosition = 7;
        Tap(kKeyF12);
        // The step is driven directly instead of through Tick, and the hits are cleared so the
        // next case's tap starts fresh. Both the failed load from an empty path and the good one
        // must reset row and position to zero.
        LoadCommandStep(*engine);
        InputClearHits();
        EXPECT_EQ(U(statusText), c.status);
        EXPECT_EQ(patternRow, 0);
        EXPECT_EQ(orderPosition, 0);
    }
}

TEST_F(FileCommandsTest, SavingDuringANameEntryPassesTheNameSoFar)
{
    songFileName = T("part");
    fileNameEntryActive = 1;
    Tap(kKeyF11);
    Tick();
    EXPECT_EQ(U(statusText), "File Saved...");
    EXPECT_TRUE(fs::exists(data / "songs" / "part"));
    // The name is used as typed, with no extension added, and the name entry is left active.
    EXPECT_EQ(fileNameEntryActive, 1);
}

}  // namespace

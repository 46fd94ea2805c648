/*
 * Puts the tracker back into its start-up state and runs editor calls and updates the way the game
 * loop does, with input fed through the platform's input functions.
 */
#include "tests/test_support.h"

#include <filesystem>
#include <fstream>

#include "frontend/startup.h"
#include "platform/audio/audio.h"
#include "platform/files/file.h"
#include "platform/loop/input.h"
#include "song/song_tables.h"

c_SoundEngine& StartTracker()
{
    // One engine object for the whole test program; each StartTracker re-runs Create on it.
    static c_SoundEngine engine;
    InitGlobals();
    InputReset();
    AudioResetChannels();
    // Points back at the build's data so a folder lent by an earlier test is not used.
    UseBuildDataFolder();
    engine.Create();
    return engine;
}

void DataFolderTest::SetUp()
{
    folder = MakeTempFolder("klox-data");
    ASSERT_FALSE(folder.empty());
    FileSetDataFolder(folder);
}

void DataFolderTest::TearDown()
{
    std::error_code ignored;
    // The error_code overload does not throw, so a failed removal cannot fail the test.
    std::filesystem::remove_all(folder, ignored);
    UseBuildDataFolder();
}

void DataFolderTest::WriteFile(const std::string& name, std::string_view bytes) const
{
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before use.
    std::ofstream(folder + "/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void UseBuildDataFolder() { FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data"); }

void SetCell(String& column, int index, char16_t ch)
{
    std::u16string cells(column.View());
    cells[static_cast<size_t>(index)] = ch;
    // A new String rather than a write into the old text, so copies sharing the old characters
    // keep them.
    column = String(std::move(cells));
}

void KeepColumns(String (&store)[kSongColumns])
{
    for (int k = 0; k < kSongColumns; ++k) store[k] = songColumns[k];
}

void ExpectColumnsUntouched(const String (&before)[kSongColumns])
{
    // Sharing, not equal text: a column rewritten with the same cells still fails.
    for (int k = 0; k < kSongColumns; ++k) EXPECT_TRUE(songColumns[k].SharesWith(before[k])) << "column " << k;
}

namespace {
// What the game loop (AppRunPass) wraps around each update: the channel changes of the update
// applied together, then the hits and typed characters cleared.
template <class F>
void AsTheLoopRunsAnUpdate(F&& update)
{
    AudioBeginBatch();
    update();
    AudioEndBatch();
    // Hits are cleared after the update, so a tap counts for one update only.
    InputClearHits();
}
}  // namespace

void TrackerTest::Edit()
{
    AsTheLoopRunsAnUpdate([this] { engine->EditorUpdate(); });
}

void TrackerTest::Tick()
{
    AsTheLoopRunsAnUpdate([this] { engine->Update(); });
}

void TrackerTest::Ticks(int n)
{
    for (int i = 0; i < n; ++i) Tick();
}

void TrackerTest::TypeAndEdit(int ch)
{
    InputCharTyped(ch);
    Edit();
}

void TrackerTest::TapAndEdit(int key)
{
    Tap(key);
    Edit();
}

void TrackerTest::ClickThroughUpdate(float x, float y)
{
    InputMouseMoved(x, y);
    InputKeyPressed(kKeyMouseLeft);
    Tick();
    InputKeyReleased(kKeyMouseLeft);
}

void TrackerTest::Tap(int key)
{
    InputKeyPressed(key);
    InputKeyReleased(key);
}

void TrackerTest::Click(float x, float y)
{
    InputMouseMoved(x, y);
    Tap(kKeyMouseLeft);
}

// Shared fixture code: a fresh tracker as after start-up, without a window.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/screen_layout.h"
#include "frontend/sound_engine.h"
#include "platform/files/text.h"
#include "song/song_tables.h"
#include "tests/temp_folder.h"

// InitGlobals, clean platform seams (input, audio channels, data folder = the build's), then Create.
c_SoundEngine& StartTracker();
// Shorthand for literals in tests.
inline String T(const char* utf8) { return TextFromLiteral(utf8); }
inline std::string U(const String& s) { return TextEncodeUtf8(s); }

// The data folder back to the build's own, for tests that lent it one of their own.
void UseBuildDataFolder();

// The middle of a box, where a test clicks it.
inline float MiddleX(const ScreenBox& box) { return static_cast<float>(box.x0 + box.x1) / 2.0f; }
inline float MiddleY(const ScreenBox& box) { return static_cast<float>(box.y0 + box.y1) / 2.0f; }

// A new empty folder as the data folder for each test, removed afterwards; the build's data
// folder comes back.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file of these bytes into the folder.
    void WriteFile(const std::string& name, std::string_view bytes) const;

    std::string folder;
};

// Writes one character of a column text in place (index 0-based).
void SetCell(String& column, int index, char16_t ch);
// The sixteen song columns as they are now, to see later that nothing was written.
void KeepColumns(String (&store)[kSongColumns]);
// Every song column keeps the very text it had: nothing at all was written.
void ExpectColumnsUntouched(const String (&before)[kSongColumns]);

// A fresh tracker for each test, driven through the input feed as the game loop does.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override { engine = &StartTracker(); }

    // One editor call on the input fed so far, inside what the loop puts around an update: the
    // audio batch, then the clearing of hits and characters.
    void Edit();
    // One whole update of the tracker, as the game loop runs it: Update inside the audio batch,
    // then the clearing of hits and characters.
    void Tick();
    void Ticks(int n);
    void TypeAndEdit(int ch);
    void TapAndEdit(int key);
    // The left button pressed on (x, y), one whole update, then let go.
    void ClickThroughUpdate(float x, float y);

    // A key pressed and let go within one update: a hit, not held.
    static void Tap(int key);
    static void Click(float x, float y);

    c_SoundEngine* engine = nullptr;
};

// The song text without files: the field layout, the checks of a text, and names from paths.
#include <gtest/gtest.h>

#include <string>

#include "song/song_tables.h"
#include "song/song_text.h"
#include "tests/test_support.h"

namespace {

std::u16string Chars(const String& s) { return std::u16string(s.View()); }

// A text of the song file's shape: header with P, then `length` characters in all, every one
// after the header 'x' unless set later.
std::u16string ShapedText(int patterns, int length)
{
    std::u16string text = u"TRZ1";
    text += static_cast<char16_t>(2);
    text += static_cast<char16_t>(6);
    text += static_cast<char16_t>(patterns);
    if (length > 7) text.append(static_cast<size_t>(length - 7), u'x');
    text.resize(static_cast<size_t>(length));
    // Order entries in range: the characters of the order list become 0.
    const size_t order = static_cast<size_t>(7 + 512 * patterns);
    for (size_t j = order; j < order + 256 && j < text.size(); ++j) text[j] = 0;
    return text;
}

TEST(SongNameFromPath, TakesWhatFollowsTheLastSongsFolder)
{
    struct Case {
        const char16_t* path;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"/home/user/klox/data/songs/tune.dat", u"tune.dat"},
        {u"/home/user/klox/data/songs/drums/beat.dat", u"drums/beat.dat"},
        {u"songs/drums/beat.dat", u"drums/beat.dat"},
        {u"/home/user/mysongs/tune.dat", u"tune.dat"},
        {u"/a/songs/b/songs/c.dat", u"c.dat"},
        // A backslash is a character of a name, never a separator.
        {u"/home/user/klox/data/songs/songs\\x.dat", u"songs\\x.dat"},
        {u"/home/user/klox/data/songs/a\\b.dat", u"a\\b.dat"},
        {u"/home/user/klox/data/songs/a\\b/c.dat", u"a\\b/c.dat"},
        {u"tolvaran://data/songs/sub/songs\\inner.dat", u"sub/songs\\inner.dat"},
        {u"/home/songs\\/tune.dat", u"home/songs\\/tune.dat"},
        {u"songs\\tune.dat", u"ongs\\tune.dat"},
        {u"C:\\klox\\data\\songs\\tune.dat", u":\\klox\\data\\songs\\tune.dat"},
        {u"/home/user/klox/data/songs/", u""},
        // Case counts: a "Songs" folder is no songs folder.
        {u"/home/user/Songs/tune.dat", u"home/user/Songs/tune.dat"},
        {u"/home/user/music/tune.dat", u"home/user/music/tune.dat"},
        {u"D:\\music\\tune.dat", u":\\music\\tune.dat"},
        // A separator needs five characters before it to count.
        {u"ongs/tune.dat", u"ngs/tune.dat"},
        {u"songs/tune.dat", u"tune.dat"},
        {u"x", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chars(SongNameFromPath(TextFromLiteral(std::u16string_view(c.path)))), c.name)
            << U(TextFromLiteral(std::u16string_view(c.path)));
    }
}

// A path from the dialog as the system's bytes: the name taken from it keeps every byte, also
// those that are no UTF-8, so it names the file picked.
TEST(SongNameFromPath, KeepsTheBytesOfANameThatIsNoUtf8)
{
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/home/user/klox/data/songs/caf\xE9.dat", "caf\xE9.dat"},
        {"/home/m\xFCsik/songs/drums/\xE9t\xE9.dat", "drums/\xE9t\xE9.dat"},
        {"/data/songs/\xED\xB2\x80.dat", "\xED\xB2\x80.dat"},
        {"/data/songs/cut\xF0\x9F\x8E.dat", "cut\xF0\x9F\x8E.dat"},
        {"/data/songs/\xC3\xA9\xE9.dat", "\xC3\xA9\xE9.dat"},
        // An escaped byte is one character: "songs\xE9" is no songs folder, and the path less its
        // first character loses that byte alone.
        {"/home/songs\xE9/tune.dat", "home/songs\xE9/tune.dat"},
        {"\xE9/tune.dat", "/tune.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextEncodeUtf8(SongNameFromPath(TextDecodeStrictUtf8(c.path))), c.name) << c.path;
}

class SongTextTest : public TrackerTest {};

TEST_F(SongTextTest, FieldsSitWhereTheStoredPatternCountPutsThem)
{
    // P = 3: patterns 0 to 2 stored, 96 cells per column.
    orderList[0] = 1;
    orderList[200] = 2;
    songLengthRows = 3 * 32;
    songSpeed = 9;
    SetCell(noteColumn1, 0, u'a');
    SetCell(octaveColumn4, 95, u'3');
    SetCell(octaveColumn4, 96, u'2');  // pattern 3: not stored
    instrumentTable[0] = 11;
    instrumentTable[248] = 300;
    instrumentTable[249] = 77;
    instrumentDescriptions[0] = TextFromLiteral("never stored");
    instrumentDescriptions[1] = TextFromLiteral("bass");
    instrumentDescriptions[31] = TextFromLiteral("abcdefghijklmnopqrstu");

    EXPECT_EQ(StoredPatternCount(), 3);
    const std::u16string text = Chars(BuildSongText());
    ASSERT_EQ(text.size(), 1163u + 512u * 3u);
    EXPECT_EQ(text.substr(0, 4), u"TRZ1");
    EXPECT_EQ(text[4], 3);
    EXPECT_EQ(text[5], 9);
    EXPECT_EQ(text[6], 3);
    EXPECT_EQ(text[7], u'a');                        // column 0, cell 0
    EXPECT_EQ(text[7 + 96], u'.');                   // column 1, cell 0
    EXPECT_EQ(text[7 + 96 * 4], u'0');               // the first volume column
    EXPECT_EQ(text[7 + 96 * 15 + 95], u'3');         // column 15, last stored cell
    EXPECT_EQ(text[7 + 512 * 3], 1);                 // order entry 0, right after cell 95 of column 15
    EXPECT_EQ(text[7 + 512 * 3 + 200], 2);           // order entry 200
    EXPECT_EQ(text[263 + 512 * 3], 11);              // instrument entry 0
    EXPECT_EQ(text[263 + 512 * 3 + 248], 300);       // instrument entry 248, the last stored
    EXPECT_EQ(text.substr(512 + 512 * 3, 21), u"bass                 ");
    EXPECT_EQ(text.substr(512 + 512 * 3 + 21, 21), std::u16string(21, u' '));
    EXPECT_EQ(text.substr(512 + 512 * 3 + 21 * 30), u"abcdefghijklmnopqrstu");
}

TEST_F(SongTextTest, NumbersAreStoredByTheirLow16Bits)
{
    instrumentTable[5] = 65536 + 42;
    const std::u16string text = Chars(BuildSongText());
    EXPECT_EQ(text[263 + 512 + 5], 42);
}

TEST(ParseSongText, RefusesTextsASaveCannotHaveWritten)
{
    struct Case {
        const char* what;
        std::u16string text;
        bool accepted;
    };
    std::u16string bigOrder = ShapedText(1, 1675);
    bigOrder[7 + 512 + 17] = 255;
    std::u16string tooBigOrder = ShapedText(1, 1675);
    tooBigOrder[7 + 512 + 255] = 256;
    const Case cases[] = {
        {"empty", u"", false},
        {"6 characters", ShapedText(1, 7).substr(0, 6), false},
        {"7 characters, P = 0 asks for 512", ShapedText(0, 7), false},
        {"P = 0 with 512 characters", ShapedText(0, 512), true},
        {"P = 1, one short of the instrument table's end", ShapedText(1, 1023), false},
        {"P = 1, ending right after the instrument table", ShapedText(1, 1024), true},
        {"P = 2, whole", ShapedText(2, 1163 + 1024), true},
        {"P = 256, one short", ShapedText(256, 512 + 512 * 256 - 1), false},
        {"P = 256, whole", ShapedText(256, 1163 + 512 * 256), true},
        {"P = 257", ShapedText(257, 1163 + 512 * 257), false},
        {"P = 65535", ShapedText(65535, 600), false},
        {"order entry 255", bigOrder, true},
        {"order entry 256", tooBigOrder, false},
    };
    for (const Case& c : cases) {
        LoadedSong song;
        EXPECT_EQ(ParseSongText(String(c.text), song), c.accepted) << c.what;
    }
}

TEST(ParseSongText, PadsTheColumnsBackTo256Patterns)
{
    struct Case {
        int patterns;
        int cellsAfterLoad;
    };
    const Case cases[] = {{0, 8192}, {1, 8192}, {255, 8192}, {256, 8192}};
    for (const Case& c : cases) {
        std::u16string text = ShapedText(c.patterns, 1163 + 512 * c.patterns);
        LoadedSong song;
        ASSERT_TRUE(ParseSongText(String(text), song)) << c.patterns;
        for (int k = 0; k < kSongColumns; ++k) {
            ASSERT_EQ(TextLength(song.columns[k]), c.cellsAfterLoad) << "P " << c.patterns << " column " << k;
            const std::u16string_view cells = song.columns[k].View();
            const size_t stored = static_cast<size_t>(32 * c.patterns);
            EXPECT_EQ(cells.substr(0, stored).find_first_not_of(u'x'), std::u16string_view::npos);
            EXPECT_EQ(cells.substr(stored).find_first_not_of(k < 4 ? u'.' : u'0'), std::u16string_view::npos);
        }
    }
}

TEST(ParseSongText, DescriptionsTakeWhatTheTextReaches)
{
    // P = 1: descriptions start at 1024; the text ends 5 characters into the second field.
    std::u16string text = ShapedText(1, 1024 + 21 + 5);
    text.replace(1024, 21, u"first field   spaces ");
    LoadedSong song;
    ASSERT_TRUE(ParseSongText(String(text), song));
    EXPECT_EQ(Chars(song.descriptions[0]), u"first field   spaces ");
    EXPECT_EQ(Chars(song.descriptions[1]), u"xxxxx");
    for (int i = 2; i < 31; ++i) EXPECT_EQ(TextLength(song.descriptions[i]), 0) << i;
}

TEST(ParseSongText, SpeedZeroPlaysAtFiveAndLengthIsInPositions)
{
    std::u16string text = ShapedText(1, 1675);
    text[4] = 7;
    text[5] = 0;
    LoadedSong song;
    ASSERT_TRUE(ParseSongText(String(text), song));
    EXPECT_EQ(song.lengthRows, 7 * 32);
    EXPECT_EQ(song.speed, 5);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/test_support.h"

TEST(Text, SliceClampsAndCountsNegativeIndicesFromTheEnd)
{
    struct Case {
        const char* text;
        int from, to;
        const char* expected;
    } cases[] = {
        {"abcdef", 0, 3, "abc"},   {"abcdef", 2, 2, ""},     {"abcdef", 4, 2, ""},   {"abcdef", 4, 99, "ef"},
        {"abcdef", 6, 7, ""},      {"abcdef", 9, 12, ""},    {"abcdef", -2, 6, "ef"}, {"abcdef", 0, -1, "abcde"},
        {"abcdef", -99, 2, "ab"},  {"abcdef", -3, -1, "de"}, {"", 0, 1, ""},         {"abcdef", 0, 6, "abcdef"},
    };
    for (const Case& c : cases) EXPECT_EQ(U(TextSlice(T(c.text), c.from, c.to)), c.expected) << c.text << " " << c.from << " " << c.to;
    EXPECT_EQ(U(TextSlice(T("abcdef"), 4)), "ef");
}

TEST(Text, ToIntReadsLeadingDigitsOfTheFirst63CharactersByTheirLowByte)
{
    struct Case {
        std::u16string text;
        int expected;
    } cases[] = {
        {u"7", 7},       {u"B", 0},      {u"+", 0},       {u" ", 0},     {u"", 0},        {u"  42x", 42},
        {u"-12", -12},   {u"+5", 5},     {u"a5", 0},      {u"12", 12},   {u"\t\n9", 9},   {u"--3", 0},
        // Each character by its low 8 bits: U+0137 reads as "7".
        {u"\u0137", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToInt(String(c.text)), c.expected);
    // Only the first 63 characters are read.
    std::u16string long62(62, u' ');
    EXPECT_EQ(TextToInt(String(long62 + u"5")), 5);
    EXPECT_EQ(TextToInt(String(long62 + u" 5")), 0);
}

TEST(Text, ConversionsAndComparisons)
{
    EXPECT_EQ(U(TextFromInt(0)), "0");
    EXPECT_EQ(U(TextFromInt(-45)), "-45");
    EXPECT_EQ(U(TextFromInt(2147483647)), "2147483647");
    EXPECT_EQ(TextFromChar(0x10041).CharAt(0), 0x41);  // low 16 bits
    EXPECT_EQ(TextLength(TextFromChar(0)), 1);
    Array<int> codes(3);
    codes[0] = 'a';
    codes[1] = 0xFC;
    codes[2] = 0x20062;
    String chars = TextFromChars(codes);
    ASSERT_EQ(TextLength(chars), 3);
    EXPECT_EQ(TextCharAt(chars, 1), 0xFC);
    EXPECT_EQ(TextCharAt(chars, 2), 'b');
    EXPECT_TRUE(TextEquals(T("abc"), T("abc")));
    EXPECT_FALSE(TextEquals(T("abc"), T("ABC")));
    EXPECT_FALSE(TextEquals(T("abc"), T("abcd")));
    EXPECT_EQ(U(TextToUpper(T("az09-f"))), "AZ09-F");
    EXPECT_EQ(U(TextConcat(T("ab"), T("cd"))), "abcd");
    EXPECT_EQ(TextCharAt(T("ü"), 0), 252);
}

TEST(Text, CopiesShareTheirCharacters)
{
    String a = T("pattern");
    String b = a;
    EXPECT_TRUE(a.SharesWith(b));
    // A slice of the whole text and a concatenation with an empty text are the text itself.
    EXPECT_TRUE(TextSlice(a, 0, 7).SharesWith(a));
    EXPECT_TRUE(TextConcat(a, String()).SharesWith(a));
    Array<int> x(4);
    Array<int> y = x;
    y[2] = 9;
    EXPECT_EQ(x[2], 9);
    EXPECT_EQ(Array<String>(2)[1].Length(), 0);
}

// Names go to the system as proper UTF-8: a surrogate pair is one four-byte character.
TEST(Text, Utf8EncodingJoinsSurrogatePairsAndKeepsALoneSurrogateAsItsOwnCode)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::u16string chars;
        std::string bytes;
    } cases[] = {
        {"ASCII and zero", u"a\0/"s, "a\0/"s},
        {"two and three bytes", u"\u00FC\u07FF\u0800\uFFFF", "\xC3\xBC\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {"a pair: U+1F3B5", u"\U0001F3B5", "\xF0\x9F\x8E\xB5"},
        {"first and last pair", u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // Without its partner a surrogate is written as the three bytes of its own code.
        {"lone high", std::u16string{0xD83C, u'x'}, "\xED\xA0\xBCx"},
        {"lone low", std::u16string{0xDFB5}, "\xED\xBE\xB5"},
        {"high at the end", std::u16string{u'x', 0xD83C}, "x\xED\xA0\xBC"},
        {"low before high", std::u16string{0xDFB5, 0xD83C}, "\xED\xBE\xB5\xED\xA0\xBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextEncodeUtf8(String(c.chars)), c.bytes);
        // And each reads back to the very codes it came from.
        EXPECT_EQ(std::u16string(TextDecodeUtf8(c.bytes).View()), c.chars);
    }
    EXPECT_EQ(std::u16string(T("tune-\xF0\x9F\x8E\xB5.dat").View()), u"tune-\U0001F3B5.dat");
}

TEST(Text, Utf8DecodingGivesReplacementCharactersForBytesThatStartNoSequence)
{
    using namespace std::string_literals;
    const std::u16string bad = u"\uFFFD";
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string chars;
    } cases[] = {
        {"continuation first", "\x80x", bad + u"x"},
        {"overlong two bytes", "\xC0\xAF", bad + bad},
        {"overlong three bytes", "\xE0\x9F\xBF", bad + bad + bad},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", bad + bad + bad + bad},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"F5", "\xF5", bad},
        {"missing continuation", "\xC3x", bad + u"x"},
        {"cut off by the end", "a\xF0\x9F\x8E", u"a" + bad + bad + bad},
        // A pair written code by code, as the song file would: two surrogates, joined on the next write.
        {"surrogates one by one", "\xED\xA0\xBC\xED\xBE\xB5", u"\U0001F3B5"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::u16string(TextDecodeUtf8(c.bytes).View()), c.chars) << c.what;
}

#include <gtest/gtest.h>

#include "platform/files/text.h"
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

// Names go to the system as UTF-8: a surrogate pair is one four-byte character, an escaped byte
// is that byte.
TEST(Text, Utf8EncodingJoinsSurrogatePairsAndWritesAnEscapedByteAsItself)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::u16string chars;
        std::string bytes;
        bool readsBack;  // the bytes decode to these very codes
    } cases[] = {
        {"ASCII and zero", u"a\0/"s, "a\0/"s, true},
        {"two and three bytes", u"\u00FC\u07FF\u0800\uFFFF", "\xC3\xBC\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", true},
        {"a pair: U+1F3B5", u"\U0001F3B5", "\xF0\x9F\x8E\xB5", true},
        {"first and last pair", u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
        {"escaped bytes", std::u16string{u'c', 0xDCE9, 0xDC80, 0xDCFF}, "c\xE9\x80\xFF", true},
        {"a high surrogate before an escape is a pair", std::u16string{0xD800, 0xDC80}, "\xF0\x90\x82\x80", true},
        // Any other lone surrogate is written as the three bytes of its own code, which are no
        // UTF-8: they read back as three escaped bytes.
        {"lone high", std::u16string{0xD83C, u'x'}, "\xED\xA0\xBCx", false},
        {"lone low", std::u16string{0xDFB5}, "\xED\xBE\xB5", false},
        {"high at the end", std::u16string{u'x', 0xD83C}, "x\xED\xA0\xBC", false},
        {"low before high", std::u16string{0xDFB5, 0xD83C}, "\xED\xBE\xB5\xED\xA0\xBC", false},
        {"just below the escapes", std::u16string{0xDC7F}, "\xED\xB1\xBF", false},
        {"just above the escapes", std::u16string{0xDD00}, "\xED\xB4\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextEncodeUtf8(String(c.chars)), c.bytes);
        const String read = TextDecodeStrictUtf8(c.bytes);
        if (c.readsBack) {
            EXPECT_EQ(std::u16string(read.View()), c.chars);
        }
        EXPECT_EQ(TextEncodeUtf8(read), c.bytes);
    }
    EXPECT_EQ(std::u16string(T("tune-\xF0\x9F\x8E\xB5.dat").View()), u"tune-\U0001F3B5.dat");
}

// A file name is bytes: each byte that starts no valid sequence is carried as U+DC00 + byte, so
// every name comes back from the system and goes back to it as it was.
TEST(Text, Utf8DecodingEscapesEachByteThatStartsNoSequenceAndEncodingGivesItBack)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string chars;
    } cases[] = {
        {"Latin-1", "caf\xE9.dat", u"caf\xDCE9.dat"},
        {"continuation first", "\x80x", u"\xDC80x"},
        {"FE and FF", "\xFE\xFF", u"\xDCFE\xDCFF"},
        {"F5", "\xF5", u"\xDCF5"},
        {"overlong two bytes", "\xC0\xAF", u"\xDCC0\xDCAF"},
        {"overlong zero", "\xC0\x80", u"\xDCC0\xDC80"},
        {"overlong three bytes", "\xE0\x9F\xBF", u"\xDCE0\xDC9F\xDCBF"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\xDCF0\xDC8F\xDCBF\xDCBF"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        {"missing continuation", "\xC3x", u"\xDCC3x"},
        {"an escape, then a valid sequence", "\xE9\xC3\xA9", u"\xDCE9\u00E9"},
        {"two bytes cut by the end", "a\xC3", u"a\xDCC3"},
        {"three bytes cut by the end", "\xE2\x82", u"\xDCE2\xDC82"},
        {"four bytes cut by the end", "a\xF0\x9F\x8E", u"a\xDCF0\xDC9F\xDC8E"},
        {"four bytes cut before a dot", "a\xF0\x9F\x8E.dat", u"a\xDCF0\xDC9F\xDC8E.dat"},
        // A surrogate's own three bytes are no UTF-8, also those of an escape's code or of a pair
        // written code by code, as the song file writes it.
        {"the three bytes of U+DC80", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
        {"the three bytes of U+D800", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"surrogates one by one", "\xED\xA0\xBC\xED\xBE\xB5", u"\xDCED\xDCA0\xDCBC\xDCED\xDCBE\xDCB5"},
        // The codes around the surrogates stay characters.
        {"U+D7FF and U+E000", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const String read = TextDecodeStrictUtf8(c.bytes);
        EXPECT_EQ(std::u16string(read.View()), c.chars);
        EXPECT_EQ(TextEncodeUtf8(read), c.bytes);
    }
    // So does every string of two bytes.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(TextEncodeUtf8(TextDecodeStrictUtf8(bytes)), bytes) << a << " " << b;
        }
    }
}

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

TEST(Text, SystemUtf8JoinsSurrogatePairsBothWays)
{
    const struct {
        std::u16string chars;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"a/\u00fc/\u20ac", "a/\xC3\xBC/\xE2\x82\xAC"},
        {u"\U0001F3B5.dat", "\xF0\x9F\x8E\xB5.dat"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToSystemUtf8(String(c.chars)), c.utf8);
        EXPECT_TRUE(TextFromSystemUtf8(c.utf8).View() == c.chars) << c.utf8;
    }
    // A lone surrogate keeps its own three bytes; the pair beside it is still joined.
    EXPECT_EQ(TextToSystemUtf8(String(std::u16string{u'x', char16_t(0xD800), u'y', char16_t(0xDC01)})),
              "x\xED\xA0\x80y\xED\xB0\x81");
    EXPECT_EQ(TextToSystemUtf8(String(std::u16string{char16_t(0xDBFF), char16_t(0xDFFF), char16_t(0xD83C)})),
              "\xF4\x8F\xBF\xBF\xED\xA0\xBC");
}

TEST(Text, SystemUtf8ThatIsNotValidIsReadAsALiteral)
{
    const std::string invalid[] = {
        "a\xFF",               // never a lead byte
        "\x80z",               // a continuation where a sequence begins
        "\xC3",                // cut short
        "\xE2\x82z",           // a sequence broken off
        "\xC0\xAF",            // overlong
        "\xF0\x82\x82\xAC",    // overlong in four bytes
        "\xED\xA0\x80",        // an encoded surrogate
        "\xF4\x90\x80\x80",    // beyond 0x10FFFF
        "ok \xF0\x9F\x8E\xB5 \xFE",
    };
    for (const std::string& bytes : invalid)
        EXPECT_TRUE(TextFromSystemUtf8(bytes).View() == TextFromLiteral(std::string_view(bytes)).View()) << bytes;
}

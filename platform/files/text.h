// The text runtime: immutable 16-bit texts whose copies share the characters.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/array.h"

class String {
public:
    String() = default;
    explicit String(std::u16string chars);

    int Length() const { return chars_ ? static_cast<int>(chars_->size()) : 0; }
    int CharAt(int i) const { return (*chars_)[static_cast<size_t>(i)]; }
    std::u16string_view View() const { return chars_ ? std::u16string_view(*chars_) : std::u16string_view(); }
    bool SharesWith(const String& other) const { return chars_ == other.chars_; }

private:
    std::shared_ptr<const std::u16string> chars_;
};

// A literal written in UTF-8 source, read as TextDecodeStrictUtf8 reads it.
String TextFromLiteral(std::string_view utf8);
String TextFromLiteral(std::u16string_view chars);

// A literal as a template argument, for TextShared.
template <std::size_t N>
struct TextLiteral {
    char chars[N];
    constexpr TextLiteral(const char (&literal)[N])
    {
        for (std::size_t i = 0; i < N; ++i) chars[i] = literal[i];
    }
};
// The literal made into a String at its first use and shared from then on: a text set or drawn
// on every update costs no allocation. TextShared<"Playing...">().
template <TextLiteral literal>
const String& TextShared()
{
    static const String text = TextFromLiteral(std::string_view(literal.chars));
    return text;
}
String TextFromInt(int n);
String TextFromChar(int code);
String TextFromChars(const Array<int>& codes);
String TextConcat(const String& a, const String& b);
String TextSlice(const String& s, int from, int to);
String TextSlice(const String& s, int from);  // from `from` to the end
bool TextEquals(const String& a, const String& b);
int TextToInt(const String& s);
String TextToUpper(const String& s);
int TextCharAt(const String& s, int i);
int TextLength(const String& s);

// Appends one code point (at most 0x10FFFF) as the one to four bytes of UTF-8; the writer under
// both encodings, the names' (TextEncodeUtf8) and the song file's (FileEncodeText).
void TextAppendUtf8(std::string& out, unsigned codePoint);
// A file name is bytes: a byte of a name that is no part of valid UTF-8 is carried as the lone
// code kTextByteEscape + byte (U+DC80 to U+DCFF) and written back as that byte.
constexpr unsigned kTextByteEscape = 0xDC00;
// A name as the system and the dialogs take it: UTF-8, a surrogate pair as one four-byte
// character, a lone U+DC80 to U+DCFF as the byte it carries. Any other lone surrogate is written
// as the three bytes of its own code, which read back as three escaped bytes that write the same
// three bytes again.
std::string TextEncodeUtf8(const String& s);
// A name from the system, read strictly (a song file is read laxly, by FileDecodeText): UTF-8 of
// one to four bytes, beyond 0xFFFF as a surrogate pair. A byte that starts no valid sequence (an
// overlong form, a code past 0x10FFFF or of a surrogate, a sequence cut short) is carried escaped,
// so TextEncodeUtf8 gives back every byte string as it was.
String TextDecodeStrictUtf8(std::string_view utf8);

inline String operator+(const String& a, const String& b) { return TextConcat(a, b); }
inline bool operator==(const String& a, const String& b) { return TextEquals(a, b); }

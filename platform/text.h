// The text runtime: immutable 16-bit texts whose copies share the characters.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/array.h"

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

// A literal written in UTF-8 source, read as TextDecodeUtf8 reads it.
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
// both encodings, this proper one and the song file's (FileEncodeText).
void TextAppendUtf8(std::string& out, unsigned codePoint);
// Proper UTF-8, for names handed to the system, the terminal and the dialogs: a surrogate pair is
// one four-byte character. A surrogate without its partner is written as the three bytes of its
// own code (as the song file writes every code), which TextDecodeUtf8 reads back to the same code.
std::string TextEncodeUtf8(const String& s);
// UTF-8 of one to four bytes; beyond 0xFFFF as a surrogate pair. The three-byte form of a
// surrogate code gives that code; a byte that starts no valid sequence gives U+FFFD.
String TextDecodeUtf8(std::string_view utf8);

inline String operator+(const String& a, const String& b) { return TextConcat(a, b); }
inline bool operator==(const String& a, const String& b) { return TextEquals(a, b); }

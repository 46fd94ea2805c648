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

// A literal written in UTF-8 source; every code point must lie below 0x10000.
String TextFromLiteral(std::string_view utf8);
String TextFromLiteral(std::u16string_view chars);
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

// For tests and diagnostics: the text as UTF-8, each 16-bit code on its own.
std::string TextToUtf8(const String& s);
// UTF-8 as the system and its libraries take it: a surrogate pair as the one code point it
// stands for; a lone surrogate, which has no such form, on its own.
std::string TextToSystemUtf8(const String& s);
// The reverse: code points above 0xFFFF become surrogate pairs. Bytes that are not valid UTF-8
// (overlong forms and encoded surrogates included) make the whole text read as TextFromLiteral.
String TextFromSystemUtf8(std::string_view utf8);

inline String operator+(const String& a, const String& b) { return TextConcat(a, b); }
inline bool operator==(const String& a, const String& b) { return TextEquals(a, b); }

/*
 * Builds String texts from literals, integers, character codes and UTF-8, and slices, joins,
 * compares and upper-cases them. Results are new Strings, except that an operand handed back whole
 * shares its characters. TextFromLiteral and TextToUtf8 take each 16-bit unit alone in at most
 * three bytes. TextToSystemUtf8 and TextFromSystemUtf8 join surrogate pairs into four-byte
 * sequences, and a malformed system string is re-read whole by TextFromLiteral.
 */
#include "platform/text.h"

#include <cwctype>

// Empty input leaves chars_ null, so no empty String holds an allocation, and Length and View read
// 0 for it.
String::String(std::u16string chars)
{
    if (!chars.empty()) chars_ = std::make_shared<const std::u16string>(std::move(chars));
}

String TextFromLiteral(std::u16string_view chars) { return String(std::u16string(chars)); }

// Sequences are chosen by their lead bits alone, and continuation bytes are not checked. Any other
// lead, or a sequence cut short by the end of input, becomes one character of that byte's value.
// C3 A9 gives 0xE9.
String TextFromLiteral(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F)));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            out.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F)));
            i += 3;
        } else {
            out.push_back(b);
            i += 1;
        }
    }
    return String(std::move(out));
}

String TextFromInt(int n)
{
    std::string digits = std::to_string(n);
    return String(std::u16string(digits.begin(), digits.end()));
}

// Only the low 16 bits survive, so 0x1F600 becomes 0xF600.
String TextFromChar(int code) { return String(std::u16string(1, static_cast<char16_t>(code & 0xFFFF))); }

String TextFromChars(const Array<int>& codes)
{
    std::u16string out;
    out.reserve(static_cast<size_t>(codes.Length()));
    for (int i = 0; i < codes.Length(); ++i) out.push_back(static_cast<char16_t>(codes[i] & 0xFFFF));
    return String(std::move(out));
}

String TextConcat(const String& a, const String& b)
{
    if (a.Length() == 0) return b;
    if (b.Length() == 0) return a;
    std::u16string out;
    out.reserve(static_cast<size_t>(a.Length() + b.Length()));
    out.append(a.View());
    out.append(b.View());
    return String(std::move(out));
}

// Negative bounds count from the end, then both clamp to 0..length: length 5, from -2, to 10 gives
// 3..5, the last two characters. The full range returns s itself, sharing its characters.
String TextSlice(const String& s, int from, int to)
{
    const int length = s.Length();
    if (from < 0) from += length;
    if (from < 0) from = 0;
    if (to < 0) to += length;
    if (to < 0) to = 0;
    if (from > length) from = length;
    if (to > length) to = length;
    if (to <= from) return String();
    if (from == 0 && to == length) return s;
    return String(std::u16string(s.View().substr(static_cast<size_t>(from), static_cast<size_t>(to - from))));
}

String TextSlice(const String& s, int from) { return TextSlice(s, from, s.Length()); }

bool TextEquals(const String& a, const String& b) { return a.View() == b.View(); }

int TextToInt(const String& s)
{
    // Read like C's atoi over the first 63 characters, each by its low byte.
    const int n = s.Length() < 63 ? s.Length() : 63;
    int i = 0;
    auto byte = [&](int k) { return static_cast<unsigned char>(s.CharAt(k) & 0xFF); };
    while (i < n && (byte(i) == ' ' || (byte(i) >= '\t' && byte(i) <= '\r'))) ++i;
    bool negative = false;
    if (i < n && (byte(i) == '+' || byte(i) == '-')) {
        negative = byte(i) == '-';
        ++i;
    }
    long long value = 0;
    while (i < n && byte(i) >= '0' && byte(i) <= '9') {
        // Past 2^33, further digits are consumed but ignored, which keeps the value well inside
        // long long.
        if (value < (1LL << 33)) value = value * 10 + (byte(i) - '0');
        ++i;
    }
    if (negative) value = -value;
    // The result wraps modulo 2^32: "4294967297" gives 1, and "-5" gives -5.
    return static_cast<int>(static_cast<unsigned int>(value));
}

// ASCII letters are shifted down by 32. Units from 0x80 go through std::towupper, so they follow
// the current C locale, and everything else stays.
String TextToUpper(const String& s)
{
    std::u16string out(s.View());
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - 32);
        } else if (c >= 0x80) {
            c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
        }
    }
    return String(std::move(out));
}

int TextCharAt(const String& s, int i) { return s.CharAt(i); }

int TextLength(const String& s) { return s.Length(); }

// Each 16-bit unit is written on its own in one to three bytes, so a surrogate pair becomes two
// three-byte sequences. 0xE9 gives C3 A9.
std::string TextToUtf8(const String& s)
{
    std::string out;
    for (char16_t c : s.View()) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {
void AppendCodePoint(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
        return;
    }
    // tail counts the continuation bytes and kLead[tail] marks the lead: 0x1F600 gives tail 3 and
    // the bytes F0 9F 98 80.
    const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(kLead[tail] | (code >> (6 * tail))));
    for (int k = tail - 1; k >= 0; --k) out.push_back(static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F)));
}

bool IsHighSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(unsigned c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

std::string TextToSystemUtf8(const String& s)
{
    const std::u16string_view chars = s.View();
    std::string out;
    out.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        unsigned code = chars[i];
        // A high surrogate joins a following low one, and ++i skips the low: D83D DE00 gives
        // 0x1F600. A lone surrogate is written as its own code.
        if (IsHighSurrogate(code) && i + 1 < chars.size() && IsLowSurrogate(chars[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[++i] - 0xDC00u);
        AppendCodePoint(out, code);
    }
    return out;
}

String TextFromSystemUtf8(std::string_view utf8)
{
    // The least code each sequence length may carry, indexed by length. A smaller one is an
    // overlong form, such as C0 80 for 0.
    static constexpr unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // Length 0 marks a continuation byte (0x80 to 0xBF) or a byte from 0xF8 up in lead
        // position.
        const size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) return TextFromLiteral(utf8);
        // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        unsigned code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return TextFromLiteral(utf8);
            code = (code << 6) | (next & 0x3F);
        }
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return TextFromLiteral(utf8);
        // Codes beyond 0xFFFF are stored as a surrogate pair: 0x1F600 gives D83D DE00.
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return String(std::move(out));
}

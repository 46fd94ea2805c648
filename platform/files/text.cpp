/*
 * Builds and takes apart the program's String, a sequence of 16-bit codes: conversions from
 * literals, numbers and code lists, slicing, comparison, case and integer reading. The UTF-8 pair
 * at the end links text to the system's bytes: TextDecodeStrictUtf8 turns each byte that starts no
 * valid sequence into one escape code, kTextByteEscape plus the byte, and TextEncodeUtf8 writes
 * such a code back as that single byte, so names in any encoding pass through a String.
 * TextAppendUtf8 is the encoder of a single code, used here and by the file module's song
 * encoding.
 */
#include "platform/files/text.h"

#include <cwctype>

String::String(std::u16string chars)
{
    // Empty text allocates nothing and leaves chars_ null; a buffer, once made, is const and never
    // changed.
    if (!chars.empty()) chars_ = std::make_shared<const std::u16string>(std::move(chars));
}

String TextFromLiteral(std::u16string_view chars) { return String(std::u16string(chars)); }

String TextFromLiteral(std::string_view utf8) { return TextDecodeStrictUtf8(utf8); }

String TextFromInt(int n)
{
    std::string digits = std::to_string(n);
    return String(std::u16string(digits.begin(), digits.end()));
}

// Only the low 16 bits are kept: 0x1F600 becomes 0xF600.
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
    // An empty side returns the other operand itself, with no new buffer.
    if (a.Length() == 0) return b;
    if (b.Length() == 0) return a;
    std::u16string out;
    out.reserve(static_cast<size_t>(a.Length() + b.Length()));
    out.append(a.View());
    out.append(b.View());
    return String(std::move(out));
}

String TextSlice(const String& s, int from, int to)
{
    const int length = s.Length();
    // Negative bounds count from the end, then both are clamped to 0..length: for "abcde" with
    // from -2, from becomes 3 and to stays 5, giving "de"; to <= from gives the empty string, and
    // the whole range returns s itself.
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
        // Growth stops once value reaches 2^33, so it cannot overflow however many digits follow;
        // the remaining digits are still consumed.
        if (value < (1LL << 33)) value = value * 10 + (byte(i) - '0');
        ++i;
    }
    if (negative) value = -value;
    // Keeps the low 32 bits as two's complement: "4294967297" gives 1, "-5" gives -5.
    return static_cast<int>(static_cast<unsigned int>(value));
}

String TextToUpper(const String& s)
{
    std::u16string out(s.View());
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - 32);
        } else if (c >= 0x80) {
            // Beyond ASCII, the case comes from the C library's towupper and so from the current
            // locale; 0x5B to 0x7F are left as they are.
            c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
        }
    }
    return String(std::move(out));
}

int TextCharAt(const String& s, int i) { return s.CharAt(i); }

int TextLength(const String& s) { return s.Length(); }

void TextAppendUtf8(std::string& out, unsigned codePoint)
{
    // Plain UTF-8 chosen by the code's size, with no check for surrogates: 0xD800 becomes ED A0
    // 80, the three-byte form FileEncodeText relies on.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string TextEncodeUtf8(const String& s)
{
    const std::u16string_view chars = s.View();
    std::string out;
    out.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        unsigned code = chars[i];
        // A high surrogate followed by a low one is joined into one code and written as four
        // bytes; a lone surrogate falls through to its own three bytes.
        const bool pair = code >= 0xD800 && code <= 0xDBFF && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 &&
                          chars[i + 1] <= 0xDFFF;
        if (pair) {
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[++i] - 0xDC00u);
        } else if (code >= kTextByteEscape + 0x80 && code <= kTextByteEscape + 0xFF) {
            out.push_back(static_cast<char>(code - kTextByteEscape));
            continue;
        }
        TextAppendUtf8(out, code);
    }
    return out;
}

String TextDecodeStrictUtf8(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned lead = static_cast<unsigned char>(utf8[i]);
        // The length by the lead byte; the second byte's range rules out overlong forms, codes
        // past 0x10FFFF and ED A0 to ED BF, a surrogate's own code, which UTF-8 has no place for.
        size_t length = 0;
        unsigned code = 0, secondLow = 0x80, secondHigh = 0xBF;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            if (lead == 0xE0) secondLow = 0xA0;
            if (lead == 0xED) secondHigh = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            if (lead == 0xF0) secondLow = 0x90;
            if (lead == 0xF4) secondHigh = 0x8F;
        }
        bool valid = length > 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned b = static_cast<unsigned char>(utf8[i + k]);
            valid = k == 1 ? b >= secondLow && b <= secondHigh : b >= 0x80 && b <= 0xBF;
            code = (code << 6) | (b & 0x3F);
        }
        // A bad lead or continuation byte: only the lead is escaped and decoding resumes at the
        // next byte, so C3 28 gives the escape of C3, then "(".
        if (!valid) {
            out.push_back(static_cast<char16_t>(kTextByteEscape + lead));
            i += 1;
            continue;
        }
        // Codes past 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving D83D,
        // then DE00.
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

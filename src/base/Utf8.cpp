/*
 * Converts between UTF-8 bytes and UTF-16 code units one code point at a time, with U+FFFD
 * standing in for whatever cannot be decoded. The decoder reads a lead byte to learn the sequence
 * length and gathers the continuation bits. It then rejects results that are short, overlong, a
 * surrogate or beyond U+10FFFF. AppendCodePoint splits anything above U+FFFF into a surrogate
 * pair. The encoder joins valid pairs back into one code point and writes one to four bytes.
 */
#include "base/Utf8.h"

namespace {
constexpr char16_t kReplacement = 0xFFFD;

// U+1F600 becomes 0xF600 after the subtraction, giving the high unit 0xD83D (0xD800 + 0x3D) and
// the low unit 0xDE00 (0xDC00 + 0x200).
void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}
} // namespace

std::u16string Utf8ToUtf16(std::string_view in)
{
    std::u16string out;
    // No code point takes more UTF-16 units than it had bytes, and a replacement always stands for
    // at least one byte, so the input size is enough.
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2; cp = lead & 0x1F; minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3; cp = lead & 0x0F; minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4; cp = lead & 0x07; minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Consume as many continuation bytes as are valid; a broken sequence
        // becomes one replacement character and decoding resumes at the bad byte.
        int taken = 1;
        while (taken < length && i + taken < in.size()
               && (static_cast<unsigned char>(in[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(in[i + taken]) & 0x3F);
            ++taken;
        }
        // Only the bytes that fitted are consumed: E2 82 41 gives one replacement, and the 41 is
        // then read again as "A".
        i += taken;
        // C0 80 decodes to 0, below the minimum 0x80, and is refused as overlong; ED A0 80 decodes
        // to 0xD800, a surrogate, and is refused too.
        if (taken < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            out.push_back(kReplacement);
        else
            AppendCodePoint(out, cp);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view in)
{
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        // A high surrogate followed by a low one joins into a single code point: 0xD83D 0xDE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

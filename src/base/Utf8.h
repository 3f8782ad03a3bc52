// UTF-8 to UTF-16 and back; invalid or truncated sequences (a lone
// surrogate on the way back) become U+FFFD.
#pragma once
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// UTF-8 to UTF-16; invalid or truncated sequences become U+FFFD.
#pragma once
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);

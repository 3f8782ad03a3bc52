// UTF-8 and UTF-16 conversions: text survives the trip both ways, and what
// cannot be encoded becomes U+FFFD instead of garbage.
#include <string>

#include <gtest/gtest.h>

#include "base/Utf8.h"

TEST(Utf8Test, TextSurvivesTheRoundTrip)
{
    // One, two, three and four bytes a character; the last is a surrogate pair.
    for (const std::string text : {"", "Gloom", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x91\xBB boo"}) {
        SCOPED_TRACE(text);
        const std::u16string wide = Utf8ToUtf16(text);
        EXPECT_EQ(Utf16ToUtf8(wide), text);
    }
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x91\xBB"), (std::u16string{0xD83D, 0xDC7B}));
}

TEST(Utf8Test, LoneSurrogatesBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD83D}), "a" + replacement);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC7B, u'b'}), replacement + "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, 0xD83D, 0xDC7B}), replacement + "\xF0\x9F\x91\xBB");
}

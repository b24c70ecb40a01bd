// The ASCII classes and folds over bytes and over UTF-16 units: the "C" locale's answers for ASCII, and no
// letter, digit or fold beyond it, whatever the unit's low byte.
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "ascii.h"

namespace ascii = standin::ascii;

namespace {

template <class Unit>
void expect_c_locale_in_ascii_only(int count) {
    for (int c = 0; c < count; ++c) {
        Unit u = static_cast<Unit>(c);
        bool in = c < 128;
        EXPECT_EQ(ascii::is_upper(u), in && std::isupper(c) != 0) << c;
        EXPECT_EQ(ascii::is_lower(u), in && std::islower(c) != 0) << c;
        EXPECT_EQ(ascii::is_alpha(u), in && std::isalpha(c) != 0) << c;
        EXPECT_EQ(ascii::is_digit(u), in && std::isdigit(c) != 0) << c;
        EXPECT_EQ(ascii::is_alnum(u), in && std::isalnum(c) != 0) << c;
        EXPECT_EQ(ascii::lower(u), in ? static_cast<Unit>(std::tolower(c)) : u) << c;
        EXPECT_EQ(ascii::upper(u), in ? static_cast<Unit>(std::toupper(c)) : u) << c;
    }
}

}  // namespace

TEST(Ascii, ClassesAndFoldsOfBytesAreTheCLocalesInAsciiAndNoneBeyond) {
    expect_c_locale_in_ascii_only<unsigned char>(256);
    expect_c_locale_in_ascii_only<char>(256);
}

TEST(Ascii, ClassesAndFoldsOfUnitsAreTheCLocalesInAsciiAndNoneBeyond) {
    expect_c_locale_in_ascii_only<char16_t>(0x10000);
}

TEST(Ascii, TextsEqualWithoutCaseByAsciiLettersAlone) {
    EXPECT_TRUE(ascii::equal_nocase("GeogCS", "GEOGcs"));
    EXPECT_TRUE(ascii::equal_nocase(std::u16string_view(u"Keyword"), std::u16string_view(u"kEYWORD")));
    EXPECT_FALSE(ascii::equal_nocase("ab", "abc"));
    EXPECT_FALSE(ascii::equal_nocase("@", "`"));  // a capital's and a small letter's neighbours
    EXPECT_FALSE(ascii::equal_nocase("[", "{"));
    // Ł and ł, whose low bytes are 'A' and 'B', and I beside the dotless ı, whose low byte is '1'.
    EXPECT_FALSE(ascii::equal_nocase(std::u16string_view(u"\u0141"), std::u16string_view(u"\u0142")));
    EXPECT_FALSE(ascii::equal_nocase(std::u16string_view(u"\u0141"), std::u16string_view(u"a")));
    EXPECT_FALSE(ascii::equal_nocase(std::u16string_view(u"I"), std::u16string_view(u"\u0131")));
}

// Letters, digits, white space and case as ASCII has them, whatever the process's locale: keywords, header
// words, element and encoding names are ASCII, and a locale that folds 'I' to a dotless 'ı' (Turkish, Azeri) or
// classes a high byte as a letter must not change how a file reads. Nothing in the stand-in classifies or folds a
// character of a file's text through <cctype> or strcasecmp; it does here. Header only, for the runtime and the
// assembly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {
namespace ascii {

// Each test and fold is a template over the unit, so that a text of bytes and one of UTF-16 units read alike: a
// unit outside ASCII is no letter or digit and keeps its case.

template <class Unit>
inline bool is_upper(Unit c) { return c >= 'A' && c <= 'Z'; }
template <class Unit>
inline bool is_lower(Unit c) { return c >= 'a' && c <= 'z'; }
template <class Unit>
inline bool is_alpha(Unit c) { return is_upper(c) || is_lower(c); }
template <class Unit>
inline bool is_digit(Unit c) { return c >= '0' && c <= '9'; }
/// A letter or a digit.
template <class Unit>
inline bool is_alnum(Unit c) { return is_alpha(c) || is_digit(c); }
/// White space as the "C" locale has it (space, tab, line feed, vertical tab, form feed, carriage return).
template <class Unit>
inline bool is_space(Unit c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The unit with an ASCII capital made small (and only those).
template <class Unit>
inline Unit lower(Unit c) { return is_upper(c) ? static_cast<Unit>(c - 'A' + 'a') : c; }
/// The unit with an ASCII small letter made capital (and only those).
template <class Unit>
inline Unit upper(Unit c) { return is_lower(c) ? static_cast<Unit>(c - 'a' + 'A') : c; }

/// The text with its ASCII capitals made small.
inline std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lower(c);
    return out;
}

/// Whether two texts are equal once their ASCII capitals are made small.
template <class Unit>
inline bool equal_nocase(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}
inline bool equal_nocase(std::string_view a, std::string_view b) { return equal_nocase<char>(a, b); }
inline bool equal_nocase(std::u16string_view a, std::u16string_view b) { return equal_nocase<char16_t>(a, b); }

}  // namespace ascii
}  // namespace standin

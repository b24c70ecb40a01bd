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

inline bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_alpha(char c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
/// White space as the "C" locale has it (space, tab, line feed, vertical tab, form feed, carriage return), in a
/// text of bytes or of UTF-16 units alike.
template <class Unit>
inline bool is_space(Unit c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The character with an ASCII capital made small (and only those).
inline char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
/// The character with an ASCII small letter made capital (and only those).
inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// The text with its ASCII capitals made small.
inline std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lower(c);
    return out;
}

/// Whether two texts are equal once their ASCII capitals are made small.
inline bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

}  // namespace ascii
}  // namespace standin

// Numbers in texts, read and written the one way whatever the process's locale: a program that sets a
// locale whose decimal separator is a comma reads and writes the same texts as one under "C". Everything
// here goes through std::from_chars / std::to_chars, which no locale touches, and nothing else in the
// stand-in reads or writes a number by itself. Header only: the runtime writes its log's numbers through it,
// the assembly every text's.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "ascii.h"

namespace standin {
namespace numbers {

namespace detail {

inline bool is_digit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

/// Whether a finite number that lies beyond a double's range (`digits`: its text, without sign or 0x) is
/// too large rather than too small: where its first significant digit stands, plus its exponent.
inline bool too_large(std::string_view digits, bool hex) {
    size_t i = 0, n = digits.size();
    long long place = 0;  // in digits (of 4 bits each for hex) before the point of the first non-zero one
    bool seen = false;
    for (; i < n && is_digit(digits[i], hex); ++i) {
        if (seen || digits[i] != '0') {
            seen = true;
            ++place;
        }
    }
    if (i < n && digits[i] == '.') {
        for (++i; i < n && is_digit(digits[i], hex); ++i) {
            if (!seen && digits[i] == '0')
                --place;
            else
                seen = true;
        }
    }
    long long exponent = 0;
    if (i + 1 < n) {
        bool negative = digits[i + 1] == '-';
        for (i += digits[i + 1] == '-' || digits[i + 1] == '+' ? 2 : 1; i < n && is_digit(digits[i], false); ++i)
            exponent = exponent < 100000000 ? exponent * 10 + (digits[i] - '0') : exponent;  // saturated
        exponent = negative ? -exponent : exponent;
    }
    return (hex ? place * 4 : place) + exponent > 0;
}

}  // namespace detail

/// Reads the number that begins `text` as the C library's strtod reads one in the "C" locale: white space
/// skipped, a sign, decimal digits with '.' for the point and an 'e' exponent, or 0x hex digits with a 'p'
/// exponent, or "inf", "infinity", "nan", "nan(...)" in any case; beyond a double's range it is
/// +-infinity, below it +-0. Answers how many characters were read (the white space among them), 0 when no
/// number begins the text (`*out` is then 0).
inline size_t read(std::string_view text, double* out) {
    *out = 0;
    const char *first = text.data(), *last = first + text.size(), *p = first;
    while (p < last && ascii::is_space(*p))
        ++p;
    bool negative = p < last && *p == '-';
    if (p < last && (*p == '-' || *p == '+'))
        ++p;
    if (p == last || *p == '-' || *p == '+')
        return 0;
    bool hex = last - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
               (detail::is_digit(p[2], true) || (p[2] == '.' && last - p > 3 && detail::is_digit(p[3], true)));
    const char* digits = hex ? p + 2 : p;
    double v = 0;
    std::from_chars_result r =
        std::from_chars(digits, last, v, hex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        v = detail::too_large(std::string_view(digits, static_cast<size_t>(r.ptr - digits)), hex) ? HUGE_VAL : 0.0;
    else if (r.ec != std::errc())
        return 0;
    *out = negative ? -v : v;
    return static_cast<size_t>(r.ptr - first);
}

/// Whether `text` is one number and nothing after it (white space before it allowed, as strtod skips it).
inline bool read_all(std::string_view text, double* out) {
    size_t used = read(text, out);
    return used != 0 && used == text.size();
}

namespace detail {

/// How many bytes of a character the managed char.IsWhiteSpace takes (Unicode's white space) begin `text`, 0 when
/// none does: the C locale's six, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000
/// in UTF-8. `at_end`: the character that ends `text` instead.
inline size_t unicode_space(std::string_view text, bool at_end) {
    static constexpr std::string_view wide[] = {"\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\xA8",
                                                "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    if (text.empty())
        return 0;
    if (ascii::is_space(at_end ? text.back() : text.front()))
        return 1;
    for (std::string_view w : wide)
        if (text.size() >= w.size() && text.substr(at_end ? text.size() - w.size() : 0, w.size()) == w)
            return w.size();
    std::string_view three = text.size() >= 3 ? text.substr(at_end ? text.size() - 3 : 0, 3) : std::string_view();
    bool en_quad_to_hair = three.size() == 3 && three[0] == '\xE2' && three[1] == '\x80' &&
                           static_cast<unsigned char>(three[2]) >= 0x80 && static_cast<unsigned char>(three[2]) <= 0x8A;
    return en_quad_to_hair ? 3 : 0;
}

/// "Infinity", "-Infinity" and "NaN" in any case, Unicode's white space around them, a '+' before the first and
/// the last, a '-' before the last: the words the managed reading takes where no number is.
inline bool named_value(std::string_view text, double* out) {
    for (size_t n; (n = unicode_space(text, false)) != 0;)
        text.remove_prefix(n);
    for (size_t n; (n = unicode_space(text, true)) != 0;)
        text.remove_suffix(n);
    bool plus = !text.empty() && text[0] == '+', minus = !text.empty() && text[0] == '-';
    std::string_view word = plus || minus ? text.substr(1) : text;
    if (ascii::equal_nocase(word, "infinity"))
        *out = minus ? -HUGE_VAL : HUGE_VAL;
    else if (ascii::equal_nocase(word, "nan"))
        *out = std::numeric_limits<double>::quiet_NaN();
    return ascii::equal_nocase(word, "infinity") || ascii::equal_nocase(word, "nan");
}

}  // namespace detail

/// Whether `text` is one number as the managed Double.Parse reads one with the invariant culture (its styles
/// Float and AllowThousands), whatever the locale: white space (space, tab to carriage return, and no other)
/// before and after, a '+' or '-' straight before the digits, decimal digits with a '.' and ',' among those before
/// it (thousands, dropped), an 'e' exponent, NUL characters after it all; or one of the words `named_value` takes.
/// No hexadecimal form, no "inf". Beyond a double's range it is +-infinity, below it +-0 (`*out` is 0 when not).
inline bool read_managed(std::string_view text, double* out) {
    *out = 0;
    size_t i = 0, n = text.size();
    while (i < n && ascii::is_space(text[i]))
        ++i;
    std::string plain;  // the number as `read` takes it: its sign, digits, point and exponent
    if (i < n && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (ascii::is_digit(c) || (c == '.' && !point))
            plain += c;
        else if (c != ',' || !digits || point)
            break;
        digits = digits || ascii::is_digit(c);
        point = point || c == '.';
    }
    if (digits) {
        if (i < n && (text[i] == 'e' || text[i] == 'E')) {
            size_t e = i + 1 < n && (text[i + 1] == '+' || text[i + 1] == '-') ? i + 2 : i + 1;
            if (e < n && ascii::is_digit(text[e])) {  // else the 'e' is no part of the number
                plain += text.substr(i, e - i);
                for (i = e; i < n && ascii::is_digit(text[i]); ++i)
                    plain += text[i];
            }
        }
        while (i < n && ascii::is_space(text[i]))
            ++i;
        while (i < n && text[i] == '\0')
            ++i;
        if (i == n)
            return read_all(plain, out);
    }
    return detail::named_value(text, out);
}

/// `v` as printf's "%.<precision>g" writes it in the "C" locale.
inline std::string general(double v, int precision) {
    char buf[64];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    return std::string(buf, r.ptr);
}

/// Reads the decimal integer that begins `text` (a '-' allowed, no white space): how many characters were
/// read, 0 when none begins it or it lies outside `Int` (`*out` is then untouched).
template <class Int>
inline size_t read_integer(std::string_view text, Int* out) {
    std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), *out);
    return r.ec == std::errc() ? static_cast<size_t>(r.ptr - text.data()) : 0;
}

namespace detail {

/// Where the digits (or the '-') of a decimal integer as strtol reads one begin in `text`: past the white space
/// before it and a '+' that stands before a digit, which `read_integer` does not take.
inline size_t integer_start(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && ascii::is_space(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '+' && ascii::is_digit(text[i + 1]))
        ++i;
    return i;
}

}  // namespace detail

/// Whether `text` is one decimal integer within `Int` and nothing after it, as the C library's strtol reads
/// one in the "C" locale: white space skipped before it, a '+' or '-' sign, digits (`*out` is untouched when
/// it is not).
template <class Int>
inline bool read_all_integer(std::string_view text, Int* out) {
    text.remove_prefix(detail::integer_start(text));
    Int v = 0;
    if (text.empty() || read_integer(text, &v) != text.size())
        return false;  // a number with more after it is read in part: none of it is given
    *out = v;
    return true;
}

/// The next field of a fixed layout at `*at` of `text` (a date's "2024-05-01"): at most `width` characters of a
/// decimal integer (a '-' allowed, no white space), then the separator `sep` unless it is 0; false when there is
/// none there. `*at` moves past what was read.
inline bool read_field(std::string_view text, size_t* at, size_t width, char sep, int* out) {
    size_t n = *at <= text.size() ? read_integer(text.substr(*at, width), out) : 0;
    if (!n || (sep && (*at + n >= text.size() || text[*at + n] != sep)))
        return false;
    *at += n + (sep ? 1 : 0);
    return true;
}

/// The decimal integer that begins `text` (a test's behaviour value), as atoi and strtoll read one in the "C"
/// locale: white space and a sign before its digits; 0 when none begins it or it lies outside `Int`.
template <class Int = int32_t>
inline Int leading_integer(std::string_view text) {
    Int v = 0;
    return read_integer(text.substr(detail::integer_start(text)), &v) ? v : 0;
}

namespace detail {

/// The least value of the integer type `Int` and the one past its greatest, as doubles: powers of two (or 0),
/// which a double holds exactly.
template <class Int>
inline double least() {
    return std::numeric_limits<Int>::is_signed ? -std::ldexp(1.0, std::numeric_limits<Int>::digits) : 0.0;
}
template <class Int>
inline double past_greatest() {
    return std::ldexp(1.0, std::numeric_limits<Int>::digits);
}

}  // namespace detail

/// The integer of `Int` nearest `v`, a half going to the even one, as the managed Convert.ToInt32 of a double
/// rounds: false (`*out` untouched) when that lies outside `Int` or `v` is NaN, where that conversion throws
/// OverflowException. Every integer the stand-in reads from a number goes through it or `truncated`: a cast of a
/// double beyond the integer's range is undefined.
template <class Int>
inline bool nearest_integer(double v, Int* out) {
    double r = std::round(v);  // a half away from zero
    if (std::fabs(r - v) == 0.5)
        r = 2 * std::round(v / 2);  // exact: a half lies below 2^52, where halving loses nothing
    if (!(r >= detail::least<Int>() && r < detail::past_greatest<Int>()))
        return false;
    *out = static_cast<Int>(r);
    return true;
}

/// `v` toward zero as an `Int`, as a managed cast of a double to an integer has it (it never throws): a NaN 0,
/// a value beyond the range the nearer end of it.
template <class Int>
inline Int truncated(double v) {
    if (std::isnan(v))
        return 0;
    if (v <= detail::least<Int>())
        return std::numeric_limits<Int>::min();
    if (v >= detail::past_greatest<Int>())
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

namespace detail {

/// The shortest digits that read back as finite `v`, its sign and the decimal exponent of the first digit.
struct Shortest {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

inline Shortest shortest_digits(double v) {
    char buf[64];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    size_t e = text.find('e');
    Shortest out;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), out.exponent);
    for (size_t i = 0; i < e; ++i)
        if (text[i] == '-')
            out.negative = true;
        else if (text[i] != '.')
            out.digits += text[i];
    return out;
}

/// The digits laid out as printf's %g lays out that many: an exponent below -4 or from their count on in
/// the exponent form (at least two exponent digits), otherwise plain.
inline std::string general_layout(const Shortest& s) {
    std::string out = s.negative ? "-" : "";
    const std::string& digits = s.digits;
    int n = static_cast<int>(digits.size()), exponent = s.exponent;
    if (exponent < -4 || exponent >= n) {
        int magnitude = exponent < 0 ? -exponent : exponent;
        out += digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + (exponent < 0 ? "e-" : "e+") +
               (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
        return out;
    }
    if (exponent >= 0)
        return out + digits.substr(0, exponent + 1) + (n > exponent + 1 ? "." + digits.substr(exponent + 1) : "");
    return out + "0." + std::string(-exponent - 1, '0') + digits;
}

/// inf, -inf, nan, -nan as %g writes them.
inline std::string not_finite(double v) { return std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan") : v < 0 ? "-inf" : "inf"; }

}  // namespace detail

/// The shortest text that reads back as the same double, laid out as printf's %g lays out that many
/// digits; whole numbers below 1e15 in full (30, not 3e+01). The digits are the shortest that read back,
/// which a correctly rounded %g of as many digits is not always (2^-24: 5.960464477539063e-08, not
/// ...062e-08). Every text the stand-in writes a double in goes through it.
inline std::string shortest(double v) {
    if (!std::isfinite(v))
        return detail::not_finite(v);
    if (v > -1e15 && v < 1e15 && v == std::trunc(v)) {
        char buf[64];
        std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return std::string(buf, r.ptr);  // "%.0f" of a whole number
    }
    return detail::general_layout(detail::shortest_digits(v));
}

/// The log's form of a double: the digits of `shortest`, laid out as %g lays out that many, whole numbers
/// too (100 is "1e+02").
inline std::string logged(double v) {
    return std::isfinite(v) ? detail::general_layout(detail::shortest_digits(v)) : detail::not_finite(v);
}

}  // namespace numbers
}  // namespace standin

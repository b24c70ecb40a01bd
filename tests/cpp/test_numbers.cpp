// Numbers in texts against the C library in the "C" locale (this program never sets another): the reader reads
// what strtod reads, as far as strtod reads; the writers write what printf's %g writes, and the shortest text
// reads back as the same double. Integers taken from doubles against the C library's own rounding and the wide
// long double, which holds every 64-bit integer.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ascii.h"
#include "numbers.h"

namespace {

namespace numbers = standin::numbers;

// Holds numbers::read to strtod in both the value and the count of characters used. Where strtod
// finds no number it gives 0 and leaves `end` at the start, so read must return 0 and also store a
// zero: `got` starts at 1, and an untouched one would fail.
void expect_as_strtod(const std::string& text) {
    char* end = nullptr;
    double expected = std::strtod(text.c_str(), &end);
    double got = 1;
    size_t used = numbers::read(text, &got);
    EXPECT_EQ(used, static_cast<size_t>(end - text.c_str())) << text;
    if (std::isnan(expected)) {
        // A NaN equals nothing, itself included, so only its being one and its sign are compared,
        // not its other bits.
        EXPECT_TRUE(std::isnan(got)) << text;
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
    } else {
        // Bytes are compared because == would take -0 for 0.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got << " " << expected;
    }
}

// Many of these stop early: "1e+" gives 1 from one character, as an exponent without digits is
// left unread, and "0x" gives 0 from one. Others sit at rounding limits: 2.4703282292062327e-324
// lies just under half the least subnormal and reads as 0, while the same ending in 28 lies just
// over and reads as that subnormal.
TEST(NumberReading, ReadsWhatStrtodReads) {
    for (const char* text :
         {"0", "-0", "+1.5", "  \t\n4.48 51.9", "1e5", "1E-5", "1e", "1e+", ".5", "5.", ".", "-", "+-1", "--1", "- 1",
          "1,5", "0x1p3", "0X1.8P-2", "0x", "0x.8", "0xg", "-0x10", "inf", "-Infinity", "INFx", "nan", "-nan",
          "nan(123)", "NaN(", "1e400", "-1e400", "1e-400", "-1e-400", "1e99999999999999999999", "1e-99999999999999999999",
          "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000001",
          "0x1p99999", "0x1p-99999", "2.4703282292062327e-324", "2.4703282292062328e-324", "4.9406564584124654e-324",
          "1.7976931348623157e308", "1.7976931348623158e308", "1.797693134862315807e308", "123abc", "", "e5", "x1"})
        expect_as_strtod(text);
}

/// Finite doubles drawn from every bit pattern (any sign, any exponent, subnormals among them).
std::vector<double> finite_doubles(uint64_t seed, int count) {
    // A fixed seed draws the same doubles on every run, so a failure can be repeated.
    std::mt19937_64 bits(seed);
    std::vector<double> out;
    // Counts the doubles kept, not those drawn, as infinities and NaNs are thrown away.
    while (static_cast<int>(out.size()) < count) {
        uint64_t b = bits();
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v))
            out.push_back(v);
    }
    return out;
}

TEST(NumberReading, ReadsEveryDoubleItsTextsWrite) {
    for (double v : finite_doubles(75, 20000)) {
        char text[64];
        // Seventeen significant digits are enough to tell any double from its neighbours; the
        // longest such text, with sign and exponent, is 24 characters and fits the buffer.
        std::snprintf(text, sizeof text, "%.17g", v);
        expect_as_strtod(text);
        std::string shortest = numbers::shortest(v);
        double back = 0;
        ASSERT_TRUE(numbers::read_all(shortest, &back)) << shortest;
        EXPECT_EQ(back, v) << shortest;
        for (int precision : {1, 6, 17}) {
            std::snprintf(text, sizeof text, "%.*g", precision, v);
            EXPECT_EQ(numbers::general(v, precision), text);
        }
    }
}

// White space is taken before the number but not after it.
TEST(NumberReading, ReadAllTakesOneNumberAndNothingAfter) {
    double v = 0;
    EXPECT_TRUE(numbers::read_all(" -2.5", &v));
    EXPECT_EQ(v, -2.5);
    EXPECT_FALSE(numbers::read_all("2.5 ", &v));
    EXPECT_FALSE(numbers::read_all("", &v));
    EXPECT_FALSE(numbers::read_all("2,5", &v));
    // The literal is in two pieces because "\05" would be a single octal escape; the length 3
    // keeps the NUL and the 5 in the string, and they must make it refused.
    EXPECT_FALSE(numbers::read_all(std::string("2\0" "5", 3), &v));
}

// value, its shortest text: %g's layout of the fewest digits that read back, whole numbers below 1e15 in full
const std::pair<double, const char*> SHORTEST[] = {
    {0.0, "0"}, {-0.0, "-0"}, {30, "30"}, {-250, "-250"}, {999999999999999.0, "999999999999999"}, {1e15, "1e+15"},
    {2.5e17, "2.5e+17"}, {0.1, "0.1"}, {0.30000000000000004, "0.30000000000000004"}, {1e-4, "0.0001"},
    {1.5e-5, "1.5e-05"}, {5.960464477539063e-08, "5.960464477539063e-08"}, {123456.789, "123456.789"},
    {1234567.5, "1234567.5"}, {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
    {INFINITY, "inf"}, {-INFINITY, "-inf"}, {NAN, "nan"}, {-NAN, "-nan"}};

TEST(NumberWriting, ShortestIsTheFewestDigitsInPrintfLayout) {
    for (const auto& [v, text] : SHORTEST)
        EXPECT_EQ(numbers::shortest(v), text);
}

// The log's form keeps %g's layout of as many digits as the shortest text has, whole numbers too, and
// takes its digits from the shortest text: 2^-24's shortest digits are no correctly rounded %.16g.
const std::pair<double, const char*> LOGGED[] = {
    {100.0, "1e+02"}, {30.0, "3e+01"}, {0.0, "0"}, {-0.0, "-0"}, {123456.0, "123456"}, {1e15, "1e+15"},
    {0.1, "0.1"}, {1e-4, "0.0001"}, {1e-5, "1e-05"}, {5.960464477539063e-08, "5.960464477539063e-08"},
    {-2.5e17, "-2.5e+17"}, {5e-324, "5e-324"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}, {NAN, "nan"}};

// The precision is the count of shortest digits, and %g turns to an exponent once the decimal
// exponent reaches the precision. 100 has one digit and exponent 2, so it is logged as 1e+02;
// 123456 has six digits and exponent 5, so it stays plain.
TEST(NumberWriting, TheLogLaysOutTheShortestDigitsAsPrintfsG) {
    for (const auto& [v, text] : LOGGED)
        EXPECT_EQ(numbers::logged(v), text);
    for (double v : finite_doubles(83, 20000)) {
        std::string logged = numbers::logged(v), shortest = numbers::shortest(v);
        ASSERT_EQ(std::strtod(logged.c_str(), nullptr), v) << logged;
        // Checked one way only: a whole number such as 100 may have an exponent in the log and
        // none in its shortest text.
        if (shortest.find('e') != std::string::npos) {
            EXPECT_EQ(logged, shortest);
        }
    }
}

// The result is the count of characters read, 3 for "-42 x", and 0 for a refusal. Unlike
// read_all_integer, this takes no leading space or plus sign. A number one past the type is
// refused whole, not cut to the limit.
TEST(NumberReading, IntegersAreReadAsFromCharsReadsThem) {
    int32_t v = 7;
    EXPECT_EQ(numbers::read_integer("-42 x", &v), 3u);
    EXPECT_EQ(v, -42);
    EXPECT_EQ(numbers::read_integer("2147483647", &v), 10u);
    EXPECT_EQ(v, 2147483647);
    for (const char* refused : {"", " 1", "+1", "2147483648", "x"})
        EXPECT_EQ(numbers::read_integer(refused, &v), 0u) << refused;
    // Still the last number read: the refusals above have not written to it.
    EXPECT_EQ(v, 2147483647);
}

TEST(NumberReading, AWholeTextIsOneIntegerAsStrtolReadsIt) {
    long long v = 7;
    const std::pair<const char*, long long> read[] = {
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN}, {" \t+12", 12}, {"-0", 0}, {"+0", 0}};
    for (const auto& [text, value] : read) {
        EXPECT_TRUE(numbers::read_all_integer(text, &v)) << text;
        EXPECT_EQ(v, value) << text;
    }
    // Set again so that the check after the refusals shows that none of them stored anything.
    v = 7;
    for (const char* refused : {"", " ", "+", "-", "+-1", "-+1", "1 ", "1x", "0x1", "9223372036854775808",
                                "-9223372036854775809"})
        EXPECT_FALSE(numbers::read_all_integer(refused, &v)) << refused;
    EXPECT_FALSE(numbers::read_all_integer(std::string_view("12\0", 3), &v));  // the whole text, past a NUL too
    EXPECT_EQ(v, 7);
    // The limits follow the type of the target: 2147483648, which fits the long long above, is
    // refused for this one.
    int32_t narrow = 7;
    EXPECT_TRUE(numbers::read_all_integer("-2147483648", &narrow));
    EXPECT_EQ(narrow, INT32_MIN);
    EXPECT_FALSE(numbers::read_all_integer("2147483648", &narrow));
}

// Text after the number is ignored, so " \t+12x" gives 12. No number and a number beyond the type
// both give 0, so a caller cannot tell either from a written 0.
TEST(NumberReading, ALeadingIntegerIsWhatStrtollReadsWithinTheType) {
    for (const char* text : {" \t+12x", "-5", "+-1", "-+1", "+", " ", "", "x1", "007", "2147483647", "2147483648",
                             "  -2147483648", "-2147483649", "99999999999999999999", "12 34"}) {
        // strtoll sets errno on overflow but never clears it, so an earlier overflow would
        // otherwise count against the next text.
        errno = 0;
        char* end = nullptr;
        long long expected = std::strtoll(text, &end, 10);
        bool within = end != text && errno == 0 && expected >= INT32_MIN && expected <= INT32_MAX;
        EXPECT_EQ(numbers::leading_integer(text), within ? expected : 0) << text;
    }
    EXPECT_EQ(numbers::leading_integer<int64_t>(" +9223372036854775807"), INT64_MAX);
}

TEST(Ascii, WhiteSpaceIsTheCLocalesInBytesAndInUnits) {
    // Where char is signed, the bytes from 128 up reach is_space as negative values, while
    // std::isspace must be given 0 to 255.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(standin::ascii::is_space(static_cast<char>(c)), std::isspace(c) != 0) << c;
    // std::isspace is defined only for the values of an unsigned char and EOF, so the test of c
    // comes first and keeps larger units from it. Units from 128 up, the no-break space among
    // them, are not white space here.
    for (int c = 0; c < 0x10000; ++c)
        EXPECT_EQ(standin::ascii::is_space(static_cast<char16_t>(c)), c < 128 && std::isspace(c) != 0) << c;
}

/// Doubles at and about the ends of `Int` and at the halves between integers, with random ones of every size.
template <class Int>
std::vector<double> integer_edges() {
    const double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the greatest double below a half: rounding by adding 0.5 and taking
    // the floor would make it 1, not 0.
    std::vector<double> out = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, 1e300, -1e300, inf,
                               -inf, std::nan(""), 5e-324};
    // The step to either neighbour catches a limit compared the wrong way round. For int64_t the
    // upper end is not a double: 2^63 - 1 becomes 2^63, already one past the type, and its
    // neighbour below is 2^63 - 1024.
    for (double end : {static_cast<double>(std::numeric_limits<Int>::min()), static_cast<double>(std::numeric_limits<Int>::max())})
        for (double d : {-1.0, -0.5, 0.0, 0.5, 1.0})
            for (double v : {end + d, std::nextafter(end + d, -inf), std::nextafter(end + d, inf)})
                out.push_back(v);
    std::mt19937_64 bits(7);
    for (int i = 0; i < 2000; ++i) {
        uint64_t b = bits();
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        out.push_back(v);
        // Bit patterns taken as doubles are mostly huge or tiny, so these fill the sizes between:
        // quarters of a 64-bit integer, at most 2^61 in size, halved up to 69 times.
        out.push_back(std::ldexp(static_cast<double>(static_cast<int64_t>(b)) / 4, -(i % 70)));
    }
    return out;
}

template <class Int>
void expect_nearest_and_truncated() {
    // nearbyint follows the rounding mode in force, and the expected values are right only when
    // that is to nearest, ties to even.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    const long double lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
    for (double v : integer_edges<Int>()) {
        Int got = 7;
        long double r = std::nearbyint(static_cast<long double>(v));  // a half to the even integer
        // The limits are tested after rounding. For int32_t, 2147483647.5 goes to the even
        // 2147483648 and is refused, while -2147483648.5 goes to the even -2147483648 and is
        // taken.
        bool within = std::isfinite(v) && r >= lo && r <= hi;
        EXPECT_EQ(numbers::nearest_integer(v, &got), within) << v;
        if (within)
            EXPECT_EQ(static_cast<long double>(got), r) << v;
        else
            EXPECT_EQ(got, Int(7)) << v;
        // truncated never refuses: it drops the fraction and stops at the ends, so for uint8_t
        // 300.9 gives 255 and -3 gives 0. NaN is set apart as 0, because fmin passes over a NaN
        // and would yield the upper limit.
        long double t = std::isnan(v) ? 0 : std::fmax(lo, std::fmin(hi, std::trunc(static_cast<long double>(v))));
        EXPECT_EQ(static_cast<long double>(numbers::truncated<Int>(v)), t) << v;
    }
}

TEST(NumberConversion, TheNearestIntegerIsTheEvenOneAtAHalfAndNoneBeyondTheType) {
    expect_nearest_and_truncated<int32_t>();
    expect_nearest_and_truncated<int64_t>();
    expect_nearest_and_truncated<int16_t>();
    expect_nearest_and_truncated<uint8_t>();
    expect_nearest_and_truncated<uint32_t>();
}

}  // namespace

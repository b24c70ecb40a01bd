// Exact numbers of any degree against integers: products and sums of doubles that are whole numbers below 2^31
// are exact in 128 bits, and scaled by powers of two from the subnormals' to the largest double's they must
// come out as the same integers so scaled; their values rounded once to a double, ties to even.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "core/geometry/exact.h"

namespace {

using standin::exact::Number;

/// The number's value as m 2^e with m a double, for comparing with an integer scaled by 2^k.
double scaled_value(const Number& n, int k) {
    int e;
    double m = n.value(e);
    return std::ldexp(m, e - k);
}

TEST(ExactNumber, SumsAndProductsOfScaledIntegersAreTheScaledIntegers) {
    std::mt19937_64 draw(7);
    std::uniform_int_distribution<int64_t> digits(-(int64_t(1) << 30), int64_t(1) << 30);
    for (int k : {-1074, -600, -40, 0, 40, 600, 960}) {
        for (int i = 0; i < 200; ++i) {
            int64_t a = digits(draw), b = digits(draw), c = digits(draw), d = digits(draw);
            Number x = std::ldexp(double(a), k), y = std::ldexp(double(b), k);
            Number z = std::ldexp(double(c), k), w = std::ldexp(double(d), k);
            // (a b - c d) (a + d) 2^3k, below 2^95: exact in 128 bits and as a double where it has 53 bits.
            __int128 want = (__int128(a) * b - __int128(c) * d) * (a + d);
            Number got = (x * y - z * w) * (x + w);
            EXPECT_EQ(got.sign(), (want > 0) - (want < 0)) << a << " " << b << " " << c << " " << d << " " << k;
            EXPECT_EQ(scaled_value(got, 3 * k), static_cast<double>(want)) << a << " " << b << " " << k;
        }
    }
}

TEST(ExactNumber, KeepsWhatADoubleLosesAndRoundsOnceTiesToEven) {
    Number one = 1.0, half_ulp = std::ldexp(1.0, -53), far = std::ldexp(1.0, -1074);
    int e;
    EXPECT_EQ(((one + half_ulp) - one).value(e), 0.5);  // kept: 2^-53 exactly
    EXPECT_EQ(e, -52);
    EXPECT_EQ((one + half_ulp).value(e), 0.5);  // a tie: to even, 1
    EXPECT_EQ(e, 1);
    EXPECT_EQ((one + half_ulp + far).value(e), std::nextafter(0.5, 1.0));  // past the tie by 2^-1074: up
    EXPECT_EQ((one + half_ulp - far).value(e), 0.5);
    EXPECT_EQ(((one + far) - one - far).sign(), 0);
    // Beyond the doubles both ways: 2^1023 cubed and the least subnormal cubed.
    Number big = std::ldexp(1.0, 1023), tiny = std::ldexp(1.0, -1074);
    EXPECT_EQ((big * big * big).value(e), 0.5);
    EXPECT_EQ(e, 3070);
    EXPECT_EQ((-(tiny * tiny * tiny)).value(e), -0.5);
    EXPECT_EQ(e, -3221);
    EXPECT_EQ(Number(INFINITY).sign(), 0);  // what is not finite is no number
}

}  // namespace

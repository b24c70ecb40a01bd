// The decimal builders on their own: digit extraction, grouped digit input with its one-digit
// rounding, and the 96-bit limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/marshal/decimal_builders.h"

namespace {

std::string digits_of(uint32_t lo, uint32_t mid, uint32_t hi, uint32_t flags, int* scale = nullptr, int* sign = nullptr)
{
    uint32_t words[4] = {lo, mid, hi, flags};
    DecimalArgInBuilder in(words);
    std::string text;
    for (int i = 0; i < in.mantissa_length(); ++i)
        text += static_cast<char>('0' + in.mantissa_cbegin()[i]);
    if (scale)
        *scale = in.exponent();
    if (sign)
        *sign = in.sign();
    EXPECT_EQ(words[0] | words[1] | words[2], 0u); // the mantissa is consumed
    return text;
}

TEST(DecimalArgInBuilder, Digits)
{
    int scale, sign;
    EXPECT_EQ(digits_of(0, 0, 0, 2u << 16, &scale), "0");
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(digits_of(1000, 0, 0, 3u << 16 | 1u << 31, &scale, &sign), "1000");
    EXPECT_EQ(scale, 3);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(digits_of(~0u, ~0u, ~0u, 0), "79228162514264337593543950335");
    EXPECT_EQ(digits_of(0, 1, 0, 0), "4294967296");
}

TEST(TenPow, Powers)
{
    uint64_t p = 1;
    for (int n = 0; n <= 19; ++n, p *= 10)
        EXPECT_EQ(TenPow::pow(n), p) << n;
}

/// Feeds `digits` in groups of nine, as the tuple converter does.
bool feed(uint32_t* words, const std::string& digits, int sign, int64_t exponent, int rounding)
{
    DecimalArgOutBuilder out(words);
    out.begin_accept_decimal(sign, exponent, rounding);
    for (size_t begin = 0; begin < digits.size(); begin += 9) {
        std::string group = digits.substr(begin, 9);
        out.accept_decimal_mantissa(std::stoull(group), static_cast<int>(group.size()));
    }
    return out.end_accept_decimal();
}

TEST(DecimalArgOutBuilder, PlainValues)
{
    uint32_t w[4];
    ASSERT_TRUE(feed(w, "1000", 0, -3, -1));
    EXPECT_EQ(w[0], 1000u);
    EXPECT_EQ(w[3], 3u << 16);
    ASSERT_TRUE(feed(w, "000", 1, -2, -1)); // a zero loses its sign and scale
    EXPECT_EQ(w[3], 0u);
    ASSERT_TRUE(feed(w, "1", 0, 28, -1));
    EXPECT_EQ(w[2], 0x204FCE5Eu); // 10^28 = 0x204FCE5E3E25026110000000
    EXPECT_EQ(w[1], 0x3E250261u);
    EXPECT_EQ(w[0], 0x10000000u);
    EXPECT_FALSE(feed(w, "1", 0, 29, -1));
}

TEST(DecimalArgOutBuilder, MaximumAndOneBeyond)
{
    uint32_t w[4];
    ASSERT_TRUE(feed(w, "79228162514264337593543950335", 0, 0, -1));
    EXPECT_EQ(w[0] & w[1] & w[2], ~0u);
    EXPECT_FALSE(feed(w, "79228162514264337593543950336", 0, 0, -1));
}

TEST(DecimalArgOutBuilder, GivesUpTheLastDigitNearTheLimit)
{
    uint32_t w[4];
    ASSERT_TRUE(feed(w, "79228162514264337593543950336", 0, -28, -1));
    uint32_t expected[4];
    ASSERT_TRUE(feed(expected, "7922816251426433759354395034", 0, -27, -1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w[i], expected[i]) << i;
}

TEST(DecimalArgOutBuilder, RoundsOnTheRoundingDigitOnly)
{
    uint32_t w[4];
    ASSERT_TRUE(feed(w, "15", 0, -28, 2)); // keep 1, round on 5: 1 is odd
    EXPECT_EQ(w[0], 2u);
    ASSERT_TRUE(feed(w, "25", 0, -28, 2)); // 2 is even
    EXPECT_EQ(w[0], 2u);
    ASSERT_TRUE(feed(w, "26", 0, -28, 2));
    EXPECT_EQ(w[0], 3u);
    ASSERT_TRUE(feed(w, "99", 0, -28, 2)); // the carry of a rounding is absorbed
    EXPECT_EQ(w[0], 10u);
    // The rounding digit alone in its group: the parity is that of the mantissa's last digit.
    ASSERT_TRUE(feed(w, "0000000035", 0, -28, 10));
    EXPECT_EQ(w[0], 4u);
    ASSERT_TRUE(feed(w, "0000000025", 0, -28, 10));
    EXPECT_EQ(w[0], 2u);
}

TEST(DecimalArgOutBuilder, Helpers)
{
    uint32_t w[4];
    DecimalArgOutBuilder out(w);
    out.accept_long(UINT64_MAX, 1);
    EXPECT_EQ(w[0], ~0u);
    EXPECT_EQ(w[1], ~0u);
    EXPECT_EQ(w[2], 0u);
    EXPECT_EQ(w[3], 1u << 31);
    EXPECT_FALSE(out.is_zero());
    EXPECT_EQ(out.accept_double(1.5), 0);
    EXPECT_EQ(w[3], 1u);
    EXPECT_EQ(out.accept_double(1e30), 1);
    EXPECT_EQ(out.accept_double(std::nan("")), -1);

    DecimalArgOutBuilder limit(w);
    limit.begin_accept_decimal(0, 0, -1);
    for (uint64_t group : {792281625ull, 142643375ull, 935439503ull})
        limit.accept_decimal_mantissa(group, 9);
    EXPECT_TRUE(limit.is_overflow_estimated(36));
    EXPECT_FALSE(limit.is_overflow_estimated(35));
    uint64_t group = 36;
    limit.round_last(group, 4); // 3.6 rounds to 4, the limit: one is carried into the mantissa
    EXPECT_EQ(group, 0u);
    EXPECT_EQ(w[0], 687194768u);
}

} // namespace

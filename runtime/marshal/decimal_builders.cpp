/* The managed decimal in both directions. */
#include "runtime/marshal/decimal_builders.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int max_digits_out = 29;
constexpr int max_scale = 28;

} // namespace

// Squares the base once per bit of n: for 9 (binary 1001) the result takes 10 and then 10^8. n = 0
// gives 1, which happens when a group held only the rounding digit.
uint64_t TenPow::pow(int n)
{
    uint64_t result = 1, base = 10;
    for (; n > 0; n >>= 1) {
        if (n & 1)
            result *= base;
        base *= base;
    }
    return result;
}

void DecimalArgInBuilder::assign()
{
    uint8_t reversed[max_digits];
    m_length = 0;
    uint32_t* w = m_words;
    // Each pass divides the 96-bit mantissa by ten, high word first, and yields its lowest digit.
    // The remainder is below 10, so each partial quotient fits 32 bits. The flags word is not
    // touched and is decoded afterwards.
    while (w[DecimalWord_Hi] | w[DecimalWord_Mid] | w[DecimalWord_Lo]) {
        uint64_t remainder = 0;
        for (int i : {DecimalWord_Hi, DecimalWord_Mid, DecimalWord_Lo}) {
            uint64_t current = remainder << 32 | w[i];
            w[i] = static_cast<uint32_t>(current / 10);
            remainder = current % 10;
        }
        reversed[m_length++] = static_cast<uint8_t>(remainder);
    }
    if (m_length == 0)
        reversed[m_length++] = 0;
    for (int i = 0; i < m_length; ++i)
        m_digits[i] = reversed[m_length - 1 - i];
    m_exponent = static_cast<int32_t>(w[DecimalWord_Flags] >> 16 & 0xFF);
    m_sign = static_cast<int32_t>(w[DecimalWord_Flags] >> 31);
}

DecimalArgOutBuilder::DecimalArgOutBuilder(uint32_t* words) : m_words(words)
{
    std::memset(words, 0, 4 * sizeof(uint32_t));
}

// Neither the mantissa nor the overflow flag is reset here, so each value needs a new builder.
void DecimalArgOutBuilder::begin_accept_decimal(int sign, int64_t exponent, int rounding_position)
{
    m_sign = sign;
    m_exponent = exponent;
    m_rounding_position = rounding_position;
    m_count = 0;
}

// 25 gives 2 and 35 gives 4, as ties go to the even digit; 26 gives 3.
uint64_t DecimalArgOutBuilder::round_off_digit(uint64_t value, bool odd)
{
    uint64_t q = value / 10, r = value % 10;
    return r > 5 || (r == 5 && odd) ? q + 1 : q;
}

void DecimalArgOutBuilder::accept_decimal_mantissa(uint64_t value, int count)
{
    // With the rounding digit at 30 and 27 digits taken, the group 125 of three digits becomes 12
    // with count 2. Rounding 995 gives 100, still with count 2: the extra one carries into the
    // mantissa through the addition below.
    if (m_rounding_position >= 0 && m_count + count == m_rounding_position) {
        // The digit kept last is the group's previous digit, or the mantissa's last one when the
        // rounding digit is alone in its group.
        bool odd = count > 1 ? (value / 10) & 1 : mantissa_odd();
        value = round_off_digit(value, odd);
        --count;
    }
    m_count += count;
    // Some 29-digit numbers exceed 96 bits, so one decimal is given up. For
    // 7.9228162514264337593543950336 the last group 36 is above 35: it becomes 4 with count 1, and
    // the exponent goes from -28 to -27. The estimate assumes this last group has two digits.
    // Without decimals to drop, the multiplication sets the overflow flag instead.
    if (m_count == max_digits_out && m_exponent < 0 && is_overflow_estimated(value)) {
        ++m_exponent;
        value = round_off_digit(value, (value / 10) & 1);
        --count;
    }
    imul_and_add(static_cast<uint32_t>(TenPow::pow(count)), static_cast<uint32_t>(value));
}

bool DecimalArgOutBuilder::end_accept_decimal()
{
    if (m_overflow)
        return false;
    // Zero loses its sign and scale. This must come before the exponent is applied, since a zero
    // mantissa never overflows and so would never stop the scaling loop early.
    if (is_zero()) {
        m_exponent = 0;
        m_sign = 0;
    }
    // A managed scale cannot be negative, so 5E+3 is stored as mantissa 5000 with scale 0.
    if (m_exponent > 0) {
        move_exponent_to_mantissa();
        if (m_overflow)
            return false;
        m_exponent = 0;
    }
    if (m_exponent < -max_scale) // only a caller that skipped the digit plan gets here
        return false;
    m_words[DecimalWord_Flags] =
        static_cast<uint32_t>(m_sign != 0) << 31 | static_cast<uint32_t>(-m_exponent) << 16;
    return true;
}

void DecimalArgOutBuilder::imul_and_add(uint32_t m, uint32_t a)
{
    uint64_t carry = a;
    for (int i : {DecimalWord_Lo, DecimalWord_Mid, DecimalWord_Hi}) {
        // The largest product plus the largest carry still fits 64 bits. The overflow flag is only
        // ever set here, never cleared, so callers may test it after several steps.
        uint64_t product = static_cast<uint64_t>(m_words[i]) * m + carry;
        m_words[i] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry)
        m_overflow = true;
}

void DecimalArgOutBuilder::round_last(uint64_t& group, uint64_t limit)
{
    group = round_off_digit(group, (group / 10) & 1);
    if (group == limit) {
        imul_and_add(1, 1);
        group = 0;
    }
}

bool DecimalArgOutBuilder::is_overflow_estimated(uint64_t value) const
{
    const uint32_t* w = m_words;
    const uint32_t est[3] = {est_max_value::lo, est_max_value::mid, est_max_value::hi};
    // The highest differing word decides. When all three are equal, mantissa * 100 + value fits
    // only up to a value of 35.
    for (int i = DecimalWord_Hi; i >= DecimalWord_Lo; --i)
        if (w[i] != est[i])
            return w[i] > est[i];
    return value > est_max_value::last_group;
}

bool DecimalArgOutBuilder::is_zero() const
{
    return !(m_words[DecimalWord_Lo] | m_words[DecimalWord_Mid] | m_words[DecimalWord_Hi]);
}

void DecimalArgOutBuilder::move_exponent_to_mantissa()
{
    // Stops at the first overflow: a huge exponent must not loop for long.
    int64_t e = m_exponent;
    // The multiplier must fit 32 bits, so 10^20 is applied as 10^9, 10^9 and 10^2.
    for (; e >= 9 && !m_overflow; e -= 9)
        imul_and_add(1000000000u, 0);
    if (e > 0 && !m_overflow)
        imul_and_add(static_cast<uint32_t>(TenPow::pow(static_cast<int>(e))), 0);
}

void DecimalArgOutBuilder::accept_long(uint64_t value, int sign)
{
    m_words[DecimalWord_Lo] = static_cast<uint32_t>(value);
    m_words[DecimalWord_Mid] = static_cast<uint32_t>(value >> 32);
    m_words[DecimalWord_Hi] = 0;
    m_words[DecimalWord_Flags] = static_cast<uint32_t>(sign != 0) << 31;
}

int DecimalArgOutBuilder::accept_double(double x)
{
    if (std::isnan(x))
        return -1;
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    std::memcpy(m_words, &bits, sizeof bits);
    // The biased exponent 0x45E is 1023 + 95, so anything above it means at least 2^96 in
    // magnitude, infinities included. The words then hold raw double bytes, not a decimal
    // mantissa.
    if ((bits >> 52 & 0x7FF) > 0x45E)
        return 1;
    m_words[DecimalWord_Flags] = 1;
    return 0;
}

/* The managed decimal in both directions: a 96-bit mantissa (lo, mid, hi) and a flags word (scale in
 * bits 16-23, sign in bit 31). Arithmetic on three 32-bit words with 64-bit intermediates; no
 * interpreter needed. */
#ifndef TARNEX_MARSHAL_DECIMAL_BUILDERS_H
#define TARNEX_MARSHAL_DECIMAL_BUILDERS_H

#include <stdint.h>

enum { DecimalWord_Lo = 0, DecimalWord_Mid = 1, DecimalWord_Hi = 2, DecimalWord_Flags = 3 };

struct TenPow {
    /// 10^n as an unsigned 64-bit value (n at most 19).
    static uint64_t pow(int n);
};

/// Managed to Python: the decimal digits of the mantissa. Consumes the words it is given (their
/// mantissa ends as zero), so callers hand it a copy.
struct DecimalArgInBuilder {
    static constexpr int max_digits = 29; // 2^96 - 1 has 29 digits

    explicit DecimalArgInBuilder(uint32_t* words) : m_words(words) { assign(); }

    /// Extracts the digits, most significant first; a zero mantissa gives the one digit 0.
    void assign();
    const uint8_t* mantissa_cbegin() const { return m_digits; }
    int mantissa_length() const { return m_length; }
    /// The scale.
    int exponent() const { return m_exponent; }
    int sign() const { return m_sign; }

  private:
    uint32_t* m_words;
    uint8_t m_digits[max_digits];
    int32_t m_length = 0;
    int32_t m_exponent = 0;
    int32_t m_sign = 0;
};

/// Python to managed: digits arrive in groups, most significant first, and are rounded half to even
/// on one digit where more than 28 decimals or 29 digits would be needed.
struct DecimalArgOutBuilder {
    /// floor((2^96 - 1) / 100) and the last two-digit group that still fits after it.
    struct est_max_value {
        static constexpr uint32_t lo = 687194767u, mid = 4123168604u, hi = 42949672u;
        static constexpr uint64_t last_group = 35;
    };

    /// Zeroes the four words.
    explicit DecimalArgOutBuilder(uint32_t* words);

    /// sign 0 or 1, the decimal exponent, and the 1-based position of the rounding digit (-1: none).
    void begin_accept_decimal(int sign, int64_t exponent, int rounding_position);
    /// One group of `count` digits read as the number `value`.
    void accept_decimal_mantissa(uint64_t value, int count);
    /// Scales a positive exponent into the mantissa and writes the flags; false on overflow.
    bool end_accept_decimal();

    /// mantissa = mantissa * m + a; a carry beyond 96 bits sets the overflow flag.
    void imul_and_add(uint32_t m, uint32_t a);
    /// group / 10 half to even; when it then equals `limit`, one is carried into the mantissa.
    void round_last(uint64_t& group, uint64_t limit);
    /// Whether taking a last two-digit group `value` would overflow the mantissa.
    bool is_overflow_estimated(uint64_t value) const;
    bool is_zero() const;
    /// mantissa *= 10^exponent (overflow flag), the exponent unchanged.
    void move_exponent_to_mantissa();
    /// A 64-bit mantissa with scale 0.
    void accept_long(uint64_t value, int sign);
    /// -1 for a NaN; else the double's bytes in words 0-1 and 1 when |x| >= 2^96, or flags 1 and 0.
    int accept_double(double x);

    bool overflow() const { return m_overflow; }
    int64_t exponent() const { return m_exponent; }

  private:
    bool mantissa_odd() const { return m_words[DecimalWord_Lo] & 1; }
    /// value / 10 rounded half to even, `odd` telling the parity of the digit kept last.
    static uint64_t round_off_digit(uint64_t value, bool odd);

    uint32_t* m_words;
    bool m_overflow = false;
    int32_t m_rounding_position = -1;
    int64_t m_exponent = 0;
    int32_t m_sign = 0;
    int32_t m_count = 0;
};

#endif

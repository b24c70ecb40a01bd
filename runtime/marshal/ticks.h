/* .NET tick arithmetic: a DateTime is 100 ns ticks since 0001-01-01 (proleptic Gregorian) with the
 * kind in bits 62-63; a TimeSpan is signed ticks. Integer arithmetic only, no interpreter needed. */
#ifndef TARNEX_MARSHAL_TICKS_H
#define TARNEX_MARSHAL_TICKS_H

#include <stdint.h>

namespace ticks {
constexpr int64_t per_microsecond = 10;
constexpr int64_t per_second = 10000000;
constexpr int64_t per_minute = 600000000;
constexpr int64_t per_hour = 36000000000;
constexpr int64_t per_day = 864000000000;
/// 9999-12-31 23:59:59.9999999
constexpr int64_t max_date_time = 3155378975999999999;
constexpr uint64_t value_mask = (uint64_t(1) << 62) - 1;
} // namespace ticks

/// DateTime kinds; 3 reads as local.
enum { DateTimeKind_Unspecified = 0, DateTimeKind_Utc = 1, DateTimeKind_Local = 2 };

/// A broken-down date and time, the fields of a Python datetime plus the kind.
struct DateTimeArgBuilder {
    int32_t kind = DateTimeKind_Unspecified;
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t microsecond = 0;

    /// Days before each month, common and leap years.
    static const int32_t m_days_to_month365[13];
    static const int32_t m_days_to_month366[13];

    DateTimeArgBuilder() = default;
    explicit DateTimeArgBuilder(int64_t value) { from_ticks(value); }

    /// Kind and fields of a DateTime; the tick digit below a microsecond is dropped.
    void from_ticks(int64_t value);
    /// The DateTime with its kind; false for an invalid date or beyond the last tick.
    bool to_ticks(int64_t& out) const;
    /// The same without the kind bits.
    bool to_ticks_non_kind(int64_t& out) const;
    /// The fields read as local clock at `offset` ticks east of UTC: the UTC instant, which must be
    /// in range, with the kind.
    bool to_utc_ticks(int64_t offset, int64_t& out) const;
    /// The time of day shifted by -offset and wrapped within one day, with the kind.
    void to_time_ticks(int64_t offset, int64_t& out) const;
    bool is_leap_year() const;
    /// ORs the kind into bits 62-63.
    void add_shift(int64_t& value) const;
};

/// A time span in the layout of a Python timedelta.
struct TimeSpanArgBuilder {
    int32_t days = 0;
    int32_t seconds = 0;
    int32_t microseconds = 0;

    TimeSpanArgBuilder() = default;
    TimeSpanArgBuilder(int32_t d, int32_t s, int32_t us) : days(d), seconds(s), microseconds(us) {}
    explicit TimeSpanArgBuilder(int64_t value) { from_ticks(value); }

    /// Every part with the sign of the ticks, truncated towards zero.
    void from_ticks(int64_t value);
    /// The ticks; false beyond the TimeSpan range (to the microsecond).
    bool to_ticks(int64_t& out);
    /// Folds a negative day count so that all parts share its sign.
    void normalize();
    /// True when the span is beyond +-922337203685.477580 s.
    static bool is_overflow(int64_t seconds, int64_t microseconds);
};

#endif

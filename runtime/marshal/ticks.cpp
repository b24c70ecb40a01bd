/* .NET tick arithmetic (the cycle constants of the Gregorian calendar: 400, 100, 4 and 1 years). */
#include "runtime/marshal/ticks.h"

// Converts dates and time spans to and from tick counts. Reading a date strips the kind bits, then
// peels off 400, 100, 4 and 1-year cycles until a day of the year is left for the month tables.
// Writing goes through to_ticks_non_kind, which validates the date and yields plain ticks; the
// kind is added last, because the range checks need a value without it. Spans are first folded to
// a single sign, then checked for range before they are multiplied out.
const int32_t DateTimeArgBuilder::m_days_to_month365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int32_t DateTimeArgBuilder::m_days_to_month366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

namespace {

constexpr int64_t days_per_400_years = 146097;
constexpr int64_t days_per_100_years = 36524;
constexpr int64_t days_per_4_years = 1461;
constexpr int64_t max_span_seconds = 922337203685; // TimeSpan.MaxValue is 922337203685.4775807 s
// The fraction .4775807 s cut to whole microseconds.
constexpr int64_t max_span_microseconds = 477580;

bool leap(int32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

void DateTimeArgBuilder::from_ticks(int64_t value)
{
    // Shifted as unsigned, so that a set bit 63 is not copied down as a sign.
    kind = static_cast<int32_t>(static_cast<uint64_t>(value) >> 62);
    int64_t t = static_cast<int64_t>(static_cast<uint64_t>(value) & ticks::value_mask);
    int64_t n = t / ticks::per_day;
    int64_t y400 = n / days_per_400_years;
    n %= days_per_400_years;
    int64_t y100 = n / days_per_100_years;
    // A 400-year cycle has 4 * 36524 + 1 days, so its last day, 146096, divides to 4 and belongs
    // to the fourth century.
    if (y100 == 4) // the last day of a 400-year cycle
        y100 = 3;
    n -= y100 * days_per_100_years;
    int64_t y4 = n / days_per_4_years;
    n %= days_per_4_years;
    int64_t y1 = n / 365;
    if (y1 == 4) // the last day of a leap cycle
        y1 = 3;
    n -= y1 * 365;
    year = static_cast<int32_t>(400 * y400 + 100 * y100 + 4 * y4 + y1 + 1);
    // The fourth year of a cycle is leap unless it closes a century other than the fourth: 1900
    // has y4 24 and y100 2 (common), 2000 has y100 3 (leap).
    const int32_t* table = y1 == 3 && (y4 != 24 || y100 == 3) ? m_days_to_month366 : m_days_to_month365;
    // No month exceeds 31 days, so this guess is never too late and the loop only moves forward.
    // Day 59 of a common year starts at month 2, moves to 3 and gives March 1.
    int32_t m = static_cast<int32_t>(n / 32) + 1;
    while (n >= table[m])
        ++m;
    month = m;
    day = static_cast<int32_t>(n - table[m - 1] + 1);
    hour = static_cast<int32_t>(t / ticks::per_hour % 24);
    minute = static_cast<int32_t>(t / ticks::per_minute % 60);
    second = static_cast<int32_t>(t / ticks::per_second % 60);
    microsecond = static_cast<int32_t>(t / ticks::per_microsecond % 1000000);
}

bool DateTimeArgBuilder::is_leap_year() const
{
    return leap(year);
}

void DateTimeArgBuilder::add_shift(int64_t& value) const
{
    // An OR cannot replace a kind already present, so bits 62-63 of the value must be clear on
    // entry.
    value = static_cast<int64_t>(static_cast<uint64_t>(value) | static_cast<uint64_t>(kind & 3) << 62);
}

bool DateTimeArgBuilder::to_ticks_non_kind(int64_t& out) const
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return false;
    const int32_t* table = is_leap_year() ? m_days_to_month366 : m_days_to_month365;
    if (day < 1 || day > table[month] - table[month - 1])
        return false;
    int64_t a = year - 1;
    // Whole years before this one plus their leap days: year 5, January 1 gives 1460 + 1 = 1461.
    int64_t days = 365 * a + a / 4 - a / 100 + a / 400 + table[month - 1] + day - 1;
    int64_t s = second == 60 ? 59 : second; // a leap second counts as the one before it
    int64_t t = days * ticks::per_day + hour * ticks::per_hour + minute * ticks::per_minute + s * ticks::per_second +
                microsecond * ticks::per_microsecond;
    if (t < 0 || t > ticks::max_date_time)
        return false;
    out = t;
    return true;
}

bool DateTimeArgBuilder::to_ticks(int64_t& out) const
{
    if (!to_ticks_non_kind(out))
        return false;
    add_shift(out);
    return true;
}

bool DateTimeArgBuilder::to_utc_ticks(int64_t offset, int64_t& out) const
{
    int64_t local;
    if (!to_ticks_non_kind(local))
        return false;
    // Offsets come from timedeltas within the TimeSpan range, so the difference cannot overflow.
    int64_t utc = local - offset;
    // Midnight of 0001-01-01 at an offset of one hour east falls before tick 0 and is refused.
    if (utc < 0 || utc > ticks::max_date_time)
        return false;
    out = utc;
    add_shift(out);
    return true;
}

void DateTimeArgBuilder::to_time_ticks(int64_t offset, int64_t& out) const
{
    int64_t t = hour * ticks::per_hour + minute * ticks::per_minute + second * ticks::per_second +
                microsecond * ticks::per_microsecond;
    // The remainder keeps the offset under one day either way, and the added day keeps the sum
    // positive: 01:00 at +2 h gives 23:00.
    out = (t - offset % ticks::per_day + ticks::per_day) % ticks::per_day;
    add_shift(out);
}

void TimeSpanArgBuilder::from_ticks(int64_t value)
{
    int64_t d = value / ticks::per_day;
    // Seconds are counted over the whole span, then the days are taken off: -1.5 s becomes 0 days,
    // -1 s, -500000 us.
    int64_t s = value / ticks::per_second;
    days = static_cast<int32_t>(d);
    seconds = static_cast<int32_t>(s - d * 86400);
    microseconds = static_cast<int32_t>(value / ticks::per_microsecond - s * 1000000);
}

void TimeSpanArgBuilder::normalize()
{
    // Moves one day into the smaller parts, leaving the total unchanged: -1 day, 86399 s, 999999
    // us becomes 0, 0, -1.
    days += 1;
    int64_t total = int64_t(seconds) * 1000000 + microseconds - int64_t(86400) * 1000000;
    seconds = static_cast<int32_t>(total / 1000000);
    microseconds = static_cast<int32_t>(total % 1000000);
}

bool TimeSpanArgBuilder::is_overflow(int64_t s, int64_t us)
{
    int64_t abs_s = s < 0 ? -s : s;
    int64_t abs_us = us < 0 ? -us : us;
    // Compares magnitudes part by part, which holds only when both parts share a sign; hence the
    // folding beforehand.
    return abs_s > max_span_seconds || (abs_s == max_span_seconds && abs_us > max_span_microseconds);
}

bool TimeSpanArgBuilder::to_ticks(int64_t& out)
{
    if (days < 0)
        normalize();
    int64_t s = int64_t(days) * 86400 + seconds;
    if (is_overflow(s, microseconds))
        return false;
    // The largest span let through gives 9223372036854775800, just inside the signed 64-bit range.
    out = (s * 1000000 + microseconds) * ticks::per_microsecond;
    return true;
}

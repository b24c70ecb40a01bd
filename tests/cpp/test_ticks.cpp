// The .NET tick arithmetic against dates whose ticks are known, and its range limits.
#include <gtest/gtest.h>

#include "runtime/marshal/ticks.h"

namespace {

// A date and time in plain parts, in the order the brace lists below fill them. `builder` turns
// one into a `DateTimeArgBuilder`; the kind is left out because it is no part of the civil time
// and is passed separately.
struct Civil {
    int year, month, day, hour, minute, second, microsecond;
};

DateTimeArgBuilder builder(const Civil& c, int kind = 0)
{
    DateTimeArgBuilder b;
    b.kind = kind;
    b.year = c.year;
    b.month = c.month;
    b.day = c.day;
    b.hour = c.hour;
    b.minute = c.minute;
    b.second = c.second;
    b.microsecond = c.microsecond;
    return b;
}

// One instant in both forms, so that the same row checks the conversion to ticks and back.
struct Known {
    Civil civil;
    int64_t ticks;
};

// Ticks of these instants as the managed DateTime gives them.
const Known known[] = {
    {{1, 1, 1, 0, 0, 0, 0}, 0},
    {{1, 12, 31, 0, 0, 0, 0}, 364 * ticks::per_day},
    {{4, 12, 31, 0, 0, 0, 0}, (3 * 365 + 365) * ticks::per_day},           // year 4 is a leap year
    {{100, 3, 1, 0, 0, 0, 0}, 36218 * ticks::per_day},                     // year 100 is not
    {{400, 12, 31, 0, 0, 0, 0}, 146096 * ticks::per_day},                  // the last day of a 400-year cycle
    {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
    {{2000, 2, 29, 0, 0, 0, 0}, 630873792000000000},
    {{2024, 1, 1, 10, 0, 0, 0}, 638397000000000000},
    {{9999, 12, 31, 23, 59, 59, 999999}, 3155378975999999990},
};

TEST(DateTimeArgBuilder, KnownTicksBothWays)
{
    for (const Known& k : known) {
        // Starts at -1 because the first row expects 0: a conversion that wrote nothing would
        // otherwise pass it.
        int64_t out = -1;
        ASSERT_TRUE(builder(k.civil).to_ticks(out)) << k.civil.year;
        EXPECT_EQ(out, k.ticks) << k.civil.year;
        DateTimeArgBuilder back(k.ticks);
        EXPECT_EQ(back.year, k.civil.year);
        EXPECT_EQ(back.month, k.civil.month);
        EXPECT_EQ(back.day, k.civil.day);
        EXPECT_EQ(back.hour, k.civil.hour);
        EXPECT_EQ(back.microsecond, k.civil.microsecond);
    }
}

TEST(DateTimeArgBuilder, EveryDayOfFourHundredYearsRoundTrips)
{
    // A 400-year cycle has 400 * 365 + 97 = 146097 days; the 366 more carry the loop over the
    // boundary into the next cycle.
    for (int64_t day = 0; day < 146097 + 366; ++day) {
        DateTimeArgBuilder b(day * ticks::per_day + 1234567890);
        int64_t out = -1;
        ASSERT_TRUE(b.to_ticks(out));
        ASSERT_EQ(out, day * ticks::per_day + 1234567890) << day; // 123.456789 s: no digit below a microsecond
    }
}

TEST(DateTimeArgBuilder, KindBitsAndTheLastTick)
{
    // The kind sits in the top two bits and the ticks in the 62 below. The shift is done unsigned,
    // as 2 << 62 does not fit a signed 64-bit value.
    DateTimeArgBuilder b(static_cast<int64_t>(3155378975999999999ull | 2ull << 62));
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.year, 9999);
    EXPECT_EQ(b.microsecond, 999999); // the last tick digit is dropped
    EXPECT_EQ(DateTimeArgBuilder(static_cast<int64_t>(3ull << 62)).kind, 3);

    int64_t out = 0;
    ASSERT_TRUE(builder({2024, 1, 1, 0, 0, 0, 0}, 1).to_ticks(out));
    // Cast to unsigned before shifting so that the sign bit is not copied down; kind 1 then reads
    // as 1, and as 0 once `to_ticks_non_kind` leaves it out.
    EXPECT_EQ(static_cast<uint64_t>(out) >> 62, 1u);
    ASSERT_TRUE(builder({2024, 1, 1, 0, 0, 0, 0}, 1).to_ticks_non_kind(out));
    EXPECT_EQ(static_cast<uint64_t>(out) >> 62, 0u);
}

TEST(DateTimeArgBuilder, InvalidDates)
{
    int64_t out;
    EXPECT_FALSE(builder({2023, 2, 29, 0, 0, 0, 0}).to_ticks(out));
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    EXPECT_FALSE(builder({1900, 2, 29, 0, 0, 0, 0}).to_ticks(out));
    EXPECT_TRUE(builder({2000, 2, 29, 0, 0, 0, 0}).to_ticks(out));
    EXPECT_FALSE(builder({0, 1, 1, 0, 0, 0, 0}).to_ticks(out));
    EXPECT_FALSE(builder({10000, 1, 1, 0, 0, 0, 0}).to_ticks(out));
    EXPECT_FALSE(builder({2024, 13, 1, 0, 0, 0, 0}).to_ticks(out));
    // A leap second counts as the second before it.
    int64_t a, b;
    ASSERT_TRUE(builder({2016, 12, 31, 23, 59, 60, 0}).to_ticks(a));
    ASSERT_TRUE(builder({2016, 12, 31, 23, 59, 59, 0}).to_ticks(b));
    EXPECT_EQ(a, b);
}

TEST(DateTimeArgBuilder, UtcAndTimeOfDayShifts)
{
    int64_t out;
    // The offset is subtracted: 12:00 at two hours ahead is 10:00 UTC, the ticks of the 2024 row
    // above, with the kind bits kept.
    ASSERT_TRUE(builder({2024, 1, 1, 12, 0, 0, 0}, 1).to_utc_ticks(2 * ticks::per_hour, out));
    EXPECT_EQ(out, static_cast<int64_t>(638397000000000000ull | 1ull << 62));
    // Half past midnight on the first day, less an hour, falls before year 1, and the next case
    // passes the end of 9999; both are refused, not wrapped.
    EXPECT_FALSE(builder({1, 1, 1, 0, 30, 0, 0}, 1).to_utc_ticks(ticks::per_hour, out));
    EXPECT_FALSE(builder({9999, 12, 31, 23, 30, 0, 0}, 1).to_utc_ticks(-ticks::per_hour, out));

    // A time of day wraps round midnight instead of failing: 1:00 less two hours is 23:00, which
    // is 828000000000 ticks. Below, 22:00 plus three hours gives 1:00.
    builder({1, 1, 1, 1, 0, 0, 0}, 1).to_time_ticks(2 * ticks::per_hour, out);
    EXPECT_EQ(out, static_cast<int64_t>(828000000000ull | 1ull << 62));
    builder({1, 1, 1, 22, 0, 0, 0}).to_time_ticks(-3 * ticks::per_hour, out);
    EXPECT_EQ(out, ticks::per_hour);
    // 5 - 30 = -25 hours, and two whole days added give 23.
    builder({1, 1, 1, 5, 0, 0, 0}).to_time_ticks(30 * ticks::per_hour, out); // offsets beyond a day wrap too
    EXPECT_EQ(out, 23 * ticks::per_hour);
}

TEST(TimeSpanArgBuilder, FromTicksTruncatesTowardsZero)
{
    // A microsecond is ten ticks, so -15 ticks are -1.5 microseconds and give -1; rounding down
    // would give -2.
    TimeSpanArgBuilder minus15(int64_t(-15));
    EXPECT_EQ(minus15.days, 0);
    EXPECT_EQ(minus15.seconds, 0);
    EXPECT_EQ(minus15.microseconds, -1);
    // The lowest value has no positive counterpart, so negating it first would overflow. Days,
    // seconds and microseconds all come out negative or zero, unlike Python's normalised form.
    TimeSpanArgBuilder min(INT64_MIN);
    EXPECT_EQ(min.days, -10675199);
    EXPECT_EQ(min.seconds, -10085);
    EXPECT_EQ(min.microseconds, -477580);
}

TEST(TimeSpanArgBuilder, ToTicksAtTheRangeLimits)
{
    int64_t out;
    // The largest whole microsecond that fits: it ends in 5800 where INT64_MAX ends in 5807, so
    // one microsecond more, ending in 5810, must fail.
    TimeSpanArgBuilder max(10675199, 10085, 477580);
    ASSERT_TRUE(max.to_ticks(out));
    EXPECT_EQ(out, 9223372036854775800);
    TimeSpanArgBuilder beyond(10675199, 10085, 477581);
    EXPECT_FALSE(beyond.to_ticks(out));
    // Python's form of -max: days -10675200 with positive seconds and microseconds.
    TimeSpanArgBuilder negative(-10675200, 76314, 522420);
    // The seconds and microseconds count forward from the negative day: 86400 - 76314.522420 =
    // 10085.477580, so the total is exactly the negated maximum.
    ASSERT_TRUE(negative.to_ticks(out));
    EXPECT_EQ(out, -9223372036854775800);
    TimeSpanArgBuilder huge(999999999, 0, 0);
    EXPECT_FALSE(huge.to_ticks(out));
    TimeSpanArgBuilder minus_day(-1, 0, 0);
    ASSERT_TRUE(minus_day.to_ticks(out));
    EXPECT_EQ(out, -ticks::per_day);
    // Takes whole seconds and microseconds. The second pair is the negated maximum and fits; one
    // second further down does not, even with no microseconds.
    EXPECT_TRUE(TimeSpanArgBuilder::is_overflow(-922337203686, 0));
    EXPECT_FALSE(TimeSpanArgBuilder::is_overflow(-922337203685, -477580));
}

} // namespace

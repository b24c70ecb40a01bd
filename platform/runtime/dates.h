// Dates and times of day in texts, read the one way by every reader of the stand-in: each field checked against
// the proleptic Gregorian calendar a managed DateTime holds (years 1 to 9999, a day within its month, February 29
// in leap years only, hours 0 to 23, minutes and seconds 0 to 59), so that a day that does not exist is refused
// and never carried into the next month. The readers differ in the forms they take (`Form`), not in what a date
// is; a writer of dates writes them through `text`, the calendar's other direction. Header only, beside
// numbers.h, whose field reader it uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ascii.h"
#include "numbers.h"

namespace standin {
namespace dates {

constexpr int64_t TICKS_PER_SECOND = 10000000, TICKS_PER_DAY = 86400 * TICKS_PER_SECOND;
/// The kind a DateTime's word carries in its two top bits (none: unspecified).
constexpr uint64_t KIND_UTC = uint64_t(1) << 62, KIND_LOCAL = uint64_t(2) << 62;
/// The farthest a local time's offset lies from UTC, in minutes, as a DateTimeOffset takes it.
constexpr int MOST_OFFSET_MINUTES = 14 * 60;

inline bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

/// Whether y-m-d is a day of the calendar a DateTime holds.
inline bool is_day(int y, int m, int d) {
    static const int last[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= last[m - 1] + (m == 2 && is_leap(y));
}

/// Days from 0001-01-01 to the day y-m-d of the calendar (`is_day`).
inline int64_t days_from_civil(int y, int m, int d) {
    int64_t yy = y - (m <= 2), era = yy / 400, yoe = yy - era * 400;  // yy >= 0: the division rounds down
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 306;
}

/// The day y-m-d that lies `days` (0 or more) after 0001-01-01: days_from_civil read backwards, by the same
/// eras of 400 years that begin on a March 1st.
inline void civil_from_days(int64_t days, int* y, int* m, int* d) {
    int64_t z = days + 306, era = z / 146097, doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365, doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *d = int(doy - (153 * mp + 2) / 5 + 1), *m = int(mp < 10 ? mp + 3 : mp - 9), *y = int(yoe + era * 400 + (*m <= 2));
}

/// What a reader takes besides "YYYY-MM-DD": the time of day after `between` ("HH:MM:SS", or "HH:MM" when
/// `minutes`), which may be left out when `day_alone` (the day's midnight); a time of day alone when
/// `clock_alone`; a fraction of a second (".fffffff", digits past the seventh dropped) when `fraction`; then
/// "Z" for UTC when `utc`, "+HH:MM" or "-HH:MM" for a local time when `offset`, nothing for an unspecified one.
struct Form {
    char between;
    bool day_alone, clock_alone, fraction, utc, offset;
    bool minutes = false;
};

namespace detail {

/// "HH:MM:SS" (or "HH:MM" when `minutes`, `*to_seconds` false then) at `*at` as seconds of the day; false
/// when there is none there or it is no time of day.
inline bool read_clock(std::string_view text, size_t* at, bool minutes, int64_t* seconds,
                       bool* to_seconds = nullptr) {
    using numbers::read_field;
    int h = 0, m = 0, s = 0;
    size_t i = *at;
    if (!read_field(text, &i, 2, ':', &h) || !read_field(text, &i, 2, 0, &m))
        return false;
    bool timed = i < text.size() && text[i] == ':';
    if (!timed && !minutes)
        return false;
    if (timed && (++i, !read_field(text, &i, 2, 0, &s)))
        return false;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return false;
    *at = i;
    *seconds = (h * 60 + m) * 60 + s;
    if (to_seconds)
        *to_seconds = timed;
    return true;
}

}  // namespace detail

/// Reads the whole of `text` as a moment of `form` into the two words of a DateTime: `out[0]` its ticks since
/// 0001-01-01 with its kind, `out[1]` a local time's offset in ticks (else 0). False (`out` untouched) when the
/// text is no such moment: another form, a day or time that does not exist, an offset beyond 14 hours.
inline bool read(std::string_view text, const Form& form, int64_t out[2]) {
    using numbers::read_field;
    int y = 0, m = 0, d = 0;
    int64_t seconds = 0, fraction = 0, offset = 0;
    uint64_t kind = 0;
    size_t at = 0;
    if (form.clock_alone && detail::read_clock(text, &at, form.minutes, &seconds) && at == text.size()) {
        y = m = d = 1;
    } else {
        at = 0, seconds = 0;
        if (!read_field(text, &at, 4, '-', &y) || !read_field(text, &at, 2, '-', &m) ||
            !read_field(text, &at, 2, 0, &d) || !is_day(y, m, d))
            return false;
        bool timed = at < text.size() && text[at] == form.between, to_seconds = false;
        size_t clock = at + 1;
        if (timed && detail::read_clock(text, &clock, form.minutes, &seconds, &to_seconds))
            at = clock;
        else if (timed || !form.day_alone)
            return false;
        // A fraction is a second's: it follows the seconds only.
        if (form.fraction && to_seconds && at < text.size() && text[at] == '.') {
            int64_t scale = TICKS_PER_SECOND;
            for (++at; at < text.size() && ascii::is_digit(text[at]); ++at)
                if (scale /= 10)
                    fraction += (text[at] - '0') * scale;
        }
    }
    std::string_view zone = text.substr(at);
    if (form.utc && zone == "Z") {
        kind = KIND_UTC;
    } else if (form.offset && !zone.empty() && (zone[0] == '+' || zone[0] == '-')) {
        int oh = 0, om = 0;
        size_t used = 1;
        if (!read_field(zone, &used, 2, ':', &oh) || !read_field(zone, &used, 2, 0, &om) || used != zone.size() ||
            oh < 0 || om < 0 || om > 59 || oh * 60 + om > MOST_OFFSET_MINUTES)
            return false;
        kind = KIND_LOCAL;
        offset = (zone[0] == '-' ? -1 : 1) * (oh * 60 + om) * 60 * TICKS_PER_SECOND;
    } else if (!zone.empty()) {
        return false;
    }
    int64_t ticks = days_from_civil(y, m, d) * TICKS_PER_DAY + seconds * TICKS_PER_SECOND + fraction;
    out[0] = int64_t(uint64_t(ticks) | kind);
    out[1] = offset;
    return true;
}

/// The text of the two words of a DateTime (`read`'s `out`) in the fullest form a reader of `between` and
/// fractions reads, "YYYY-MM-DD<between>HH:MM:SS.fffffff", then "Z" for UTC, the offset "+HH:MM" or "-HH:MM"
/// for a local time, nothing for an unspecified one; reading it back gives the same words.
inline std::string text(const int64_t word[2], char between) {
    constexpr uint64_t TICKS = (uint64_t(1) << 62) - 1;
    uint64_t kind = uint64_t(word[0]) & ~TICKS;
    int64_t ticks = int64_t(uint64_t(word[0]) & TICKS), rest = ticks % TICKS_PER_DAY;
    int y = 0, m = 0, d = 0;
    civil_from_days(ticks / TICKS_PER_DAY, &y, &m, &d);
    int64_t seconds = rest / TICKS_PER_SECOND;
    char out[64];
    int n = std::snprintf(out, sizeof out, "%04d-%02d-%02d%c%02d:%02d:%02d.%07lld", y, m, d, between,
                          int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60),
                          static_cast<long long>(rest % TICKS_PER_SECOND));
    std::string written(out, size_t(n));
    if (kind == KIND_UTC) {
        written += 'Z';
    } else if (kind) {
        int64_t minutes = word[1] / (60 * TICKS_PER_SECOND), whole = minutes < 0 ? -minutes : minutes;
        std::snprintf(out, sizeof out, "%c%02d:%02d", minutes < 0 ? '-' : '+', int(whole / 60), int(whole % 60));
        written += out;
    }
    return written;
}

}  // namespace dates
}  // namespace standin

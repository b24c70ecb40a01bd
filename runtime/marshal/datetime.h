/* Dates, times and time spans between Python and the managed side, as .NET ticks.
 *
 * Every use of the interpreter's datetime C API goes through datetime.cpp, which imports it once. */
#ifndef TARNEX_MARSHAL_DATETIME_H
#define TARNEX_MARSHAL_DATETIME_H

#include <stdint.h>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/ticks.h"

/// What a tzinfo says of a datetime or time.
struct PyUtcOffset {
    bool failed;       ///< an error is set
    bool has_offset;
    int64_t offset;    ///< ticks east of UTC
};

/// The offset of an aware datetime or time: none when tzinfo is None or utcoffset() gives None;
/// failed (error set) when utcoffset() raises or gives neither None nor a timedelta in range.
PyUtcOffset get_utc_offset(PyObject* value);

/// "O&": a datetime (aware: the UTC instant, kind 1; naive: kind 0), a date (midnight) or a time (on
/// 0001-01-01; aware: shifted to UTC within the day, kind 1). Else the refusal naming DateTime.
int fn_conv_py_datetime_to_clr_datetime(PyObject* value, int64_t* out);
/// The datetime branch alone (other types: the same TypeError).
int fn_conv_py_datetime_ex_to_clr_datetime(PyObject* value, int64_t* out);
/// The date branch alone: midnight, kind 0.
int fn_conv_py_date_to_clr_datetime(PyObject* value, int64_t* out);
/// The time branch alone.
int fn_conv_py_time_to_clr_datetime(PyObject* value, int64_t* out);
/// "O&": an aware datetime or time into {local clock ticks, offset ticks}; naive: ValueError.
int fn_conv_py_datetime_to_clr_datetimeoffset(PyObject* value, int64_t* out);
/// The datetime branch alone.
int fn_conv_py_datetime_ex_to_clr_datetimeoffset(PyObject* value, int64_t* out);
/// The time branch alone.
int fn_conv_py_time_to_clr_datetimeoffset(PyObject* value, int64_t* out);
/// "O&": a timedelta into TimeSpan ticks; else the refusal naming TimeSpan.
int fn_conv_py_datetimedelta_to_clr_timespan(PyObject* value, int64_t* out);
/// The same (the type is tested here too).
int fn_conv_py_datetimedelta_to_clr_timespan_value(PyObject* value, int64_t* out);

/// {DateTime, offset ticks} into a datetime: kind 0 naive, kind 1 in timezone.utc, kind 2 or 3 in a
/// timezone of the offset. New reference or NULL.
PyObject* fn_conv_clr_datetime_to_py_datetime(const int64_t* pair);
/// {clock ticks, offset ticks} into an aware datetime.
PyObject* fn_conv_clr_datetimeoffset_to_py_datetime(const int64_t* pair);
/// TimeSpan ticks into a timedelta (below a microsecond dropped towards zero).
PyObject* fn_conv_clr_timespan_to_py_datetimedelta(int64_t value);
/// The builder's fields in `tzinfo` (borrowed).
PyObject* create_py_datetime_from_zone(const DateTimeArgBuilder& builder, PyObject* tzinfo);
/// The builder's fields in a timezone of `offset` ticks.
PyObject* create_py_datetime_from_tz_ticks(const DateTimeArgBuilder& builder, int64_t offset);

/// Read table 6: an aware datetime gives {clock ticks, offset} and 2, a naive one {ticks} and 1; 0 on failure.
int fn_read_py_vers_datetime(PyObject* value, int64_t* pair);
/// Read table 7: midnight ticks, 1; or 0.
int fn_read_py_vers_date(PyObject* value, int64_t* out);
/// Read table 8: {ticks on 0001-01-01} and 1, with the offset in pair[1] and 2 when aware; or 0.
int fn_read_py_vers_time(PyObject* value, int64_t* pair);
/// Read table 9: TimeSpan ticks, 1; or 0.
int fn_read_py_datetimedelta(PyObject* value, int64_t* out);

/// Write table 8-11.
PyObject* fn_write_py_date_time(const int64_t* pair);
PyObject* fn_write_py_date_time_offset(const int64_t* pair);
PyObject* fn_write_py_datetimedelta(int64_t value);
/// A timezone of `offset` ticks named by `length` UTF-16 code units, or unnamed when length is -1.
PyObject* fn_write_py_timezone(const char16_t* name, int32_t length, int64_t offset);

#endif

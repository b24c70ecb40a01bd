/* Dates, times and time spans between Python and the managed side, as .NET ticks.
 *
 * The only translation unit that uses the datetime C API: PyDateTimeAPI is a per-file static, imported
 * at the first conversion and kept. */
#include "runtime/marshal/datetime.h"

#include <datetime.h>

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/marshal/arg_tests.h"

namespace {

const char* const too_large_date_time = "value too large or too small for .Net DateTime";
const char* const too_large_date_time_offset = "value too large or too small for .Net DateTimeOffSet";
const char* const too_large_time_span = "value too large or too small for .Net TimeSpan";

bool datetime_api()
{
    if (!PyDateTimeAPI)
        PyDateTime_IMPORT;
    return PyDateTimeAPI != nullptr;
}

int fail(PyObject* type, const char* text)
{
    PyErr_SetString(type, text);
    return 0;
}

void copy_py_date(DateTimeArgBuilder& b, PyObject* v)
{
    b.year = PyDateTime_GET_YEAR(v);
    b.month = PyDateTime_GET_MONTH(v);
    b.day = PyDateTime_GET_DAY(v);
}

void copy_py_time(DateTimeArgBuilder& b, PyObject* v)
{
    b.hour = PyDateTime_TIME_GET_HOUR(v);
    b.minute = PyDateTime_TIME_GET_MINUTE(v);
    b.second = PyDateTime_TIME_GET_SECOND(v);
    b.microsecond = PyDateTime_TIME_GET_MICROSECOND(v);
}

void copy_py_datetime(DateTimeArgBuilder& b, PyObject* v)
{
    copy_py_date(b, v);
    b.hour = PyDateTime_DATE_GET_HOUR(v);
    b.minute = PyDateTime_DATE_GET_MINUTE(v);
    b.second = PyDateTime_DATE_GET_SECOND(v);
    b.microsecond = PyDateTime_DATE_GET_MICROSECOND(v);
}

TimeSpanArgBuilder copy_py_datetimedelta(PyObject* v)
{
    return TimeSpanArgBuilder(PyDateTime_DELTA_GET_DAYS(v), PyDateTime_DELTA_GET_SECONDS(v),
                              PyDateTime_DELTA_GET_MICROSECONDS(v));
}

// Bodies of the converters, for objects of the right type and with the C API imported.

int datetime_ticks(PyObject* value, int64_t* out)
{
    PyUtcOffset offset = get_utc_offset(value);
    if (offset.failed)
        return 0;
    DateTimeArgBuilder b;
    copy_py_datetime(b, value);
    bool ok;
    if (offset.has_offset) {
        b.kind = DateTimeKind_Utc;
        ok = b.to_utc_ticks(offset.offset, *out);
    } else {
        ok = b.to_ticks(*out);
    }
    return ok ? 1 : fail(PyExc_OverflowError, too_large_date_time);
}

int date_ticks(PyObject* value, int64_t* out)
{
    DateTimeArgBuilder b;
    copy_py_date(b, value);
    return b.to_ticks(*out) ? 1 : fail(PyExc_OverflowError, too_large_date_time);
}

/// The time on 0001-01-01 with its offset; pair[1] is written only when there is one.
int time_ticks(PyObject* value, int64_t* out, PyUtcOffset& offset)
{
    offset = get_utc_offset(value);
    if (offset.failed)
        return 0;
    DateTimeArgBuilder b;
    copy_py_time(b, value);
    b.to_ticks(*out); // always valid: within the first day
    return 1;
}

int aware_time_ticks(PyObject* value, int64_t* out)
{
    PyUtcOffset offset;
    if (!time_ticks(value, out, offset))
        return 0;
    if (offset.has_offset) {
        DateTimeArgBuilder b;
        b.kind = DateTimeKind_Utc;
        copy_py_time(b, value);
        b.to_time_ticks(offset.offset, *out);
    }
    return 1;
}

int datetime_offset_pair(PyObject* value, const PyUtcOffset& offset, int64_t* pair, const char* too_large)
{
    if (offset.failed)
        return 0;
    if (!offset.has_offset)
        return fail(PyExc_ValueError, "The tzinfo property of a given datetime should not be None");
    DateTimeArgBuilder b;
    copy_py_datetime(b, value);
    if (!b.to_ticks_non_kind(pair[0]))
        return fail(PyExc_OverflowError, too_large);
    pair[1] = offset.offset;
    return 1;
}

int time_offset_pair(PyObject* value, int64_t* pair)
{
    PyUtcOffset offset;
    if (!time_ticks(value, pair, offset))
        return 0;
    if (!offset.has_offset)
        return fail(PyExc_ValueError, "The tzinfo property of a given time should not be None");
    pair[1] = offset.offset;
    return 1;
}

int timedelta_ticks(PyObject* value, int64_t* out)
{
    TimeSpanArgBuilder span = copy_py_datetimedelta(value);
    return span.to_ticks(*out) ? 1 : fail(PyExc_OverflowError, too_large_time_span);
}

PyObject* timedelta_of(int64_t value)
{
    TimeSpanArgBuilder span(value);
    return PyDelta_FromDSU(span.days, span.seconds, span.microseconds);
}

PyObject* timezone_utc()
{
    static PyObject* utc = nullptr; // kept for the process
    if (!utc)
        utc = Py_NewRef(PyDateTime_TimeZone_UTC);
    return utc;
}

} // namespace

PyUtcOffset get_utc_offset(PyObject* value)
{
    PyUtcOffset result{true, false, 0};
    PyOwnedRef tzinfo(PyObject_GetAttr(value, PyWrpIdDateTime_Tzinfo));
    if (!tzinfo)
        return result;
    if (tzinfo.get() == Py_None) {
        result.failed = false;
        return result;
    }
    // The tzinfo is asked as datetime.utcoffset() asks it (a time passes None), so that a result of
    // the wrong type gets this module's message rather than the interpreter's.
    PyObject* argument = PyTime_Check(value) ? Py_None : value;
    PyObject* delta = PyObject_CallMethodObjArgs(tzinfo.get(), PyWrpIdDateTime_UtcOffset, argument, nullptr);
    if (!delta)
        return result;
    if (delta == Py_None) {
        result.failed = false;
    } else if (PyDelta_Check(delta)) {
        TimeSpanArgBuilder span = copy_py_datetimedelta(delta);
        if (span.to_ticks(result.offset)) {
            result.failed = false;
            result.has_offset = true;
        } else {
            PyErr_SetString(PyExc_OverflowError, "value too large or too small utc offset");
        }
    } else {
        PyErr_SetString(PyExc_TypeError, "instance utcoffset() return wrong value");
    }
    Py_DECREF(delta);
    return result;
}

int fn_conv_py_datetime_to_clr_datetime(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    if (PyDateTime_Check(value))
        return datetime_ticks(value, out);
    if (PyDate_Check(value))
        return date_ticks(value, out);
    if (PyTime_Check(value))
        return aware_time_ticks(value, out);
    return PyShlErr_CannotBuild("DateTime", value);
}

int fn_conv_py_datetime_ex_to_clr_datetime(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    return PyDateTime_Check(value) ? datetime_ticks(value, out) : PyShlErr_CannotBuild("DateTime", value);
}

int fn_conv_py_date_to_clr_datetime(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    return PyDate_Check(value) ? date_ticks(value, out) : PyShlErr_CannotBuild("DateTime", value);
}

int fn_conv_py_time_to_clr_datetime(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    return PyTime_Check(value) ? aware_time_ticks(value, out) : PyShlErr_CannotBuild("DateTime", value);
}

int fn_conv_py_datetime_to_clr_datetimeoffset(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    if (PyDateTime_Check(value))
        return datetime_offset_pair(value, get_utc_offset(value), out, too_large_date_time);
    if (PyTime_Check(value))
        return time_offset_pair(value, out);
    return PyShlErr_CannotBuild("DateTime", value);
}

int fn_conv_py_datetime_ex_to_clr_datetimeoffset(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    if (!PyDateTime_Check(value))
        return PyShlErr_CannotBuild("DateTime", value);
    return datetime_offset_pair(value, get_utc_offset(value), out, too_large_date_time);
}

int fn_conv_py_time_to_clr_datetimeoffset(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    return PyTime_Check(value) ? time_offset_pair(value, out) : PyShlErr_CannotBuild("DateTime", value);
}

int fn_conv_py_datetimedelta_to_clr_timespan(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    return PyDelta_Check(value) ? timedelta_ticks(value, out) : PyShlErr_CannotBuild("TimeSpan", value);
}

int fn_conv_py_datetimedelta_to_clr_timespan_value(PyObject* value, int64_t* out)
{
    return fn_conv_py_datetimedelta_to_clr_timespan(value, out);
}

PyObject* create_py_datetime_from_zone(const DateTimeArgBuilder& b, PyObject* tzinfo)
{
    if (!datetime_api())
        return nullptr;
    return PyDateTimeAPI->DateTime_FromDateAndTime(b.year, b.month, b.day, b.hour, b.minute, b.second,
                                                   b.microsecond, tzinfo, PyDateTimeAPI->DateTimeType);
}

PyObject* create_py_datetime_from_tz_ticks(const DateTimeArgBuilder& b, int64_t offset)
{
    if (!datetime_api())
        return nullptr;
    PyObject* delta = timedelta_of(offset);
    if (!delta)
        return nullptr;
    PyObject* zone = PyTimeZone_FromOffset(delta);
    Py_DECREF(delta);
    if (!zone)
        return nullptr;
    PyObject* result = create_py_datetime_from_zone(b, zone);
    Py_DECREF(zone);
    return result;
}

PyObject* fn_conv_clr_datetime_to_py_datetime(const int64_t* pair)
{
    if (!datetime_api())
        return nullptr;
    DateTimeArgBuilder b(pair[0]);
    switch (b.kind) {
    case DateTimeKind_Unspecified: return create_py_datetime_from_zone(b, Py_None);
    case DateTimeKind_Utc: return create_py_datetime_from_zone(b, timezone_utc());
    default: return create_py_datetime_from_tz_ticks(b, pair[1]); // local, and 3 read as local
    }
}

PyObject* fn_conv_clr_datetimeoffset_to_py_datetime(const int64_t* pair)
{
    return create_py_datetime_from_tz_ticks(DateTimeArgBuilder(pair[0]), pair[1]);
}

PyObject* fn_conv_clr_timespan_to_py_datetimedelta(int64_t value)
{
    if (!datetime_api())
        return nullptr;
    return timedelta_of(value);
}

int fn_read_py_vers_datetime(PyObject* value, int64_t* pair)
{
    if (!datetime_api())
        return 0;
    if (!PyDateTime_Check(value))
        return PyShlErr_CannotBuild("DateTime", value);
    PyUtcOffset offset = get_utc_offset(value);
    if (offset.failed)
        return 0;
    if (offset.has_offset)
        return datetime_offset_pair(value, offset, pair, too_large_date_time_offset) ? 2 : 0;
    DateTimeArgBuilder b;
    copy_py_datetime(b, value);
    return b.to_ticks(pair[0]) ? 1 : fail(PyExc_OverflowError, too_large_date_time);
}

int fn_read_py_vers_date(PyObject* value, int64_t* out)
{
    if (!datetime_api())
        return 0;
    return PyDate_Check(value) ? date_ticks(value, out) : PyShlErr_CannotBuild("DateTime", value);
}

int fn_read_py_vers_time(PyObject* value, int64_t* pair)
{
    if (!datetime_api())
        return 0;
    if (!PyTime_Check(value))
        return PyShlErr_CannotBuild("DateTime", value);
    PyUtcOffset offset;
    if (!time_ticks(value, pair, offset))
        return 0;
    if (!offset.has_offset)
        return 1;
    pair[1] = offset.offset;
    return 2;
}

int fn_read_py_datetimedelta(PyObject* value, int64_t* out)
{
    return fn_conv_py_datetimedelta_to_clr_timespan(value, out);
}

PyObject* fn_write_py_date_time(const int64_t* pair)
{
    return fn_conv_clr_datetime_to_py_datetime(pair);
}

PyObject* fn_write_py_date_time_offset(const int64_t* pair)
{
    return fn_conv_clr_datetimeoffset_to_py_datetime(pair);
}

PyObject* fn_write_py_datetimedelta(int64_t value)
{
    return fn_conv_clr_timespan_to_py_datetimedelta(value);
}

PyObject* fn_write_py_timezone(const char16_t* name, int32_t length, int64_t offset)
{
    if (!datetime_api())
        return nullptr;
    PyOwnedRef delta(timedelta_of(offset));
    if (!delta)
        return nullptr;
    if (length < 0) // a zone without a name
        return PyTimeZone_FromOffset(delta.get());
    int byteorder = -1; // little-endian
    PyOwnedRef text(PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(name), Py_ssize_t(length) * 2, nullptr,
                                          &byteorder));
    return text ? PyTimeZone_FromOffsetAndName(delta.get(), text.get()) : nullptr;
}

/* ---- acceptance tests ----------------------------------------------------------------------------- */

PyBndAccept fn_test_py_datetime(PyObject* value)
{
    if (!PyDateTimeAPI)
        return PyBndAccept_Unknown; // imported at the first conversion
    if (PyDateTime_Check(value) || PyDate_Check(value) || PyTime_Check(value))
        return PyBndAccept_Unknown; // the range and the offset are the converter's to judge
    return PyBndAccept_Refused;
}

PyBndAccept fn_test_py_timedelta(PyObject* value)
{
    if (!PyDateTimeAPI)
        return PyBndAccept_Unknown;
    return PyDelta_Check(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
}

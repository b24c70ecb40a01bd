/* Integers, floating-point numbers and booleans between Python and the managed side. */
#include "runtime/marshal/scalars.h"

#include <cfloat>
#include <cmath>

#include "runtime/host/errors.h"
#include "runtime/host/import_helpers.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/arg_tests.h"

namespace {

// The enumeration metaclass, looked up at the first int subclass and kept for the process. A failed
// lookup is not kept, so the next conversion tries again and fails with the lookup's own error.
PyObject* enum_metaclass()
{
    static PyObject* metaclass = nullptr;
    if (!metaclass) {
        // EnumMeta is the metaclass's name on every supported version (EnumType is 3.11+ only).
        static PyObject* name = nullptr;
        if (!name && !(name = PyUnicode_InternFromString("EnumMeta")))
            return nullptr;
        metaclass = PyShImport_ImportTypeEx("enum", name);
    }
    return metaclass;
}

// The exact int an overload group's tests read last from its positional arguments, and what they read:
// the group's later tests of the same argument and the converter of the attempt they let through take it
// from here, so that the Int16, Int32 and Int64 attempts of one group read the argument once. The record
// names its int without a reference of its own (two more writes of the int's count on every call): only a
// group keeps a reading, of an item of its call's argument tuple, which holds the int until the group drops
// the record as its call ends, however it ends. So while the record names an object it names that very
// one, and an exact int never changes, whoever reads it and whenever. A keyword's value is never kept:
// Python code run by a converter could make its dict let it go. A group run inside a converter drops the
// outer one's record, which then reads again.
struct IntRead {
    PyObject* of;
    int overflow; ///< as PyLong_AsLongLongAndOverflow gives it: -1 below, 1 above the signed 64-bit range
    long long value;
};
IntRead last_read = {nullptr, 0, 0};

// The reading of an exact int: the kept one when it names `value`, else made now, and kept when `keep`.
IntRead read_exact(PyObject* value, bool keep)
{
    if (last_read.of == value)
        return last_read;
    IntRead read = {value, 0, 0};
    read.value = PyLong_AsLongLongAndOverflow(value, &read.overflow);
    if (keep)
        last_read = read;
    return read;
}

/// The acceptance rule with its TypeError: 1 accepted, 0 with an error set.
int accept_integer(PyObject* value, const char* expected)
{
    int accepted = PyShLong_Check(value);
    if (accepted == 0)
        PyErr_Format(PyExc_TypeError, "%s argument expected, got '%s'", expected, Py_TYPE(value)->tp_name);
    return accepted > 0;
}

template <typename T>
int to_signed(PyObject* value, T* out, const char* range)
{
    if (!accept_integer(value, "integer"))
        return 0;
    long x;
    if (value == last_read.of && !last_read.overflow) {
        x = static_cast<long>(last_read.value);
    } else {
        x = PyLong_AsLong(value);
        if (x == -1 && PyErr_Occurred())
            return 0;
    }
    if (static_cast<long>(static_cast<T>(x)) != x) {
        PyErr_Format(PyExc_OverflowError, "value '%li' is out of the %s range", x, range);
        return 0;
    }
    *out = static_cast<T>(x);
    return 1;
}

template <typename T>
int to_unsigned(PyObject* value, T* out, const char* range, unsigned long limit)
{
    if (!accept_integer(value, "integer"))
        return 0;
    unsigned long x = PyLong_AsUnsignedLong(value);
    if (x == static_cast<unsigned long>(-1) && PyErr_Occurred())
        return 0;
    if (x >= limit) {
        PyErr_Format(PyExc_OverflowError, "value '%lu' is out of the %s range", x, range);
        return 0;
    }
    *out = static_cast<T>(x);
    return 1;
}

// Round-to-nearest narrowing, written out because a double beyond the single range does not convert
// to float in portable C++: magnitudes from FLT_MAX plus half its last place up become infinities.
float narrow_to_single(double d)
{
    if (std::isnan(d) || std::fabs(d) <= FLT_MAX)
        return static_cast<float>(d);
    const double half_up = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    float magnitude = std::fabs(d) < half_up ? FLT_MAX : INFINITY;
    return d < 0 ? -magnitude : magnitude;
}

} // namespace

int PyShLong_Check(PyObject* value)
{
    if (PyLong_CheckExact(value))
        return 1;
    if (!PyLong_Check(value) || PyBool_Check(value))
        return 0;
    PyObject* metaclass = enum_metaclass();
    if (!metaclass)
        return -1;
    return PyObject_IsInstance(reinterpret_cast<PyObject*>(Py_TYPE(value)), metaclass);
}

int fn_conv_py_long_to_clr_int8(PyObject* value, int8_t* out) { return to_signed(value, out, "INT8"); }
int fn_conv_py_long_to_clr_int16(PyObject* value, int16_t* out) { return to_signed(value, out, "INT16"); }
int fn_conv_py_long_to_clr_int32(PyObject* value, int32_t* out) { return to_signed(value, out, "INT32"); }

int fn_conv_py_ulong_to_clr_uint8(PyObject* value, uint8_t* out)
{
    return to_unsigned(value, out, "UINT8", 256ul);
}

int fn_conv_py_ulong_to_clr_uint16(PyObject* value, uint16_t* out)
{
    return to_unsigned(value, out, "UINT16", 65536ul);
}

int fn_conv_py_ulong_to_clr_uint32(PyObject* value, uint32_t* out)
{
    return to_unsigned(value, out, "UINT32", 4294967296ul);
}

int fn_conv_py_long_to_clr_int64(PyObject* value, int64_t* out)
{
    if (!accept_integer(value, "integer"))
        return 0;
    // The overflow form reads several digits without the byte-array road PyLong_AsLongLong takes; only
    // out of range is PyLong_AsLongLong asked, for the interpreter's own error.
    int overflow = last_read.overflow;
    long long x = value == last_read.of ? last_read.value : PyLong_AsLongLongAndOverflow(value, &overflow);
    if (overflow)
        x = PyLong_AsLongLong(value);
    if (x == -1 && PyErr_Occurred())
        return 0;
    *out = x;
    return 1;
}

int fn_conv_py_ulong_to_clr_uint64(PyObject* value, uint64_t* out)
{
    if (!accept_integer(value, "integer"))
        return 0;
    unsigned long long x = PyLong_AsUnsignedLongLong(value);
    if (x == static_cast<unsigned long long>(-1) && PyErr_Occurred())
        return 0;
    *out = x;
    return 1;
}

int fn_conv_py_float_to_clr_double(PyObject* value, double* out)
{
    if (PyFloat_Check(value)) {
        double d = PyFloat_AsDouble(value);
        if (d == -1.0 && PyErr_Occurred())
            return 0;
        *out = d;
        return 1;
    }
    if (!accept_integer(value, "numeric"))
        return 0;
    long long x = PyLong_AsLongLong(value);
    if (x != -1 || !PyErr_Occurred()) {
        *out = static_cast<double>(x);
        return 1;
    }
    // Beyond the signed range: the unsigned range still fits, with the usual rounding.
    PyErr_Clear();
    unsigned long long u = PyLong_AsUnsignedLongLong(value);
    if (u == static_cast<unsigned long long>(-1) && PyErr_Occurred())
        return 0;
    *out = static_cast<double>(u);
    return 1;
}

int fn_conv_py_float_to_clr_float(PyObject* value, float* out)
{
    double d;
    if (!fn_conv_py_float_to_clr_double(value, &d))
        return 0;
    *out = narrow_to_single(d);
    return 1;
}

int fn_conv_py_bool_to_clr_bool(PyObject* value, bool* out)
{
    if (!PyBool_Check(value)) {
        return PyShlErr_CannotBuild("bool", value);
    }
    *out = value == Py_True;
    return 1;
}

int fn_read_py_bool(PyObject* object)
{
    // No failure result: a failed test reads as true, and its error outlives the managed call.
    return PyObject_IsTrue(object) != 0;
}

int fn_read_py_vers_long(PyObject* value, int64_t* out)
{
    long x = PyLong_AsLong(value);
    if (!(x == -1 && PyErr_Occurred()) && x >= INT32_MIN && x <= INT32_MAX) {
        *out = x;
        return PyVersLong_Int32;
    }
    PyErr_Clear();
    long long y = PyLong_AsLongLong(value);
    if (!(y == -1 && PyErr_Occurred())) {
        *out = y;
        return PyVersLong_Int64;
    }
    PyErr_Clear();
    unsigned long long u = PyLong_AsUnsignedLongLong(value);
    if (!(u == static_cast<unsigned long long>(-1) && PyErr_Occurred())) {
        *out = static_cast<int64_t>(u);
        return PyVersLong_UInt64;
    }
    PyErr_Clear();
    PyShlErr_CannotBuild("integer", value, PyShlBuilt_Value);
    return PyVersLong_Failed;
}

int fn_read_py_double(PyObject* value, double* out)
{
    double d = PyFloat_AsDouble(value);
    if (d == -1.0 && PyErr_Occurred())
        return 0;
    *out = d;
    return 1;
}

PyObject* fn_write_py_bool(uint32_t value) { return PyBool_FromLong(value != 0); }
PyObject* fn_write_py_long(int32_t value) { return PyLong_FromLong(value); }
PyObject* fn_write_py_ulong(uint32_t value) { return PyLong_FromUnsignedLong(value); }
PyObject* fn_write_py_longlong(int64_t value) { return PyLong_FromLongLong(value); }
PyObject* fn_write_py_ulonglong(uint64_t value) { return PyLong_FromUnsignedLongLong(value); }
PyObject* fn_write_py_double(double value) { return PyFloat_FromDouble(value); }

/* ---- acceptance tests ----------------------------------------------------------------------------- */

PyBndAccept fn_test_py_scalar(PyObject* value, int family, bool keep)
{
    if (family == PyBndTest_Bool)
        return PyBool_Check(value) ? PyBndAccept_Accepted : PyBndAccept_Refused;
    if (!PyLong_CheckExact(value)) {
        if (PyBool_Check(value))
            return PyBndAccept_Refused;
        if (PyLong_Check(value))
            return PyBndAccept_Unknown; // enumeration members convert
        return family == PyBndTest_Float && PyFloat_Check(value) ? PyBndAccept_Accepted : PyBndAccept_Refused;
    }
    const IntRead r = read_exact(value, keep);
    if (r.overflow) // above the signed range only the unsigned read and the double's tell; below it nothing holds it
        return r.overflow > 0 && (family == PyBndTest_UInt64 || family == PyBndTest_Float) ? PyBndAccept_Unknown
                                                                                           : PyBndAccept_Refused;
    if (family == PyBndTest_Float)
        return PyBndAccept_Accepted;
    // The integer families in their numbering, Int8 to UInt64.
    static constexpr long long lows[] = {INT8_MIN, 0, INT16_MIN, 0, INT32_MIN, 0, INT64_MIN, 0};
    static constexpr long long highs[] = {INT8_MAX, UINT8_MAX, INT16_MAX, UINT16_MAX,
                                          INT32_MAX, UINT32_MAX, INT64_MAX, INT64_MAX};
    static_assert(PyBndTest_UInt64 - PyBndTest_Int8 == 7 && PyBndTest_Int32 - PyBndTest_Int8 == 4,
                  "the integer families are numbered from Int8 to UInt64");
    const unsigned k = static_cast<unsigned>(family - PyBndTest_Int8);
    if (k >= sizeof(lows) / sizeof(lows[0]))
        return PyBndAccept_Unknown; // no scalar family: converting tells
    return r.value >= lows[k] && r.value <= highs[k] ? PyBndAccept_Accepted : PyBndAccept_Refused;
}

void fn_forget_py_integer_read()
{
    last_read.of = nullptr;
}


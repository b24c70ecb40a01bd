/* decimal.Decimal and decimal.DecimalTuple to and from the managed decimal. */
#include "runtime/marshal/decimal.h"

#include <algorithm>

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/marshal/decimal_builders.h"

namespace {

// A group of nine digits stays below 10^9, so both the group and its power of ten fit the 32-bit
// operands of the builder's imul_and_add.
constexpr int group_digits = 9;
constexpr int64_t max_digits = 29;
constexpr int64_t max_scale = 28;

/// decimal.Decimal or decimal.DecimalTuple, looked up once and kept for the process.
PyObject* decimal_type(PyObject*& slot, PyObject* name)
{
    // Only a successful lookup fills the slot. When the import gives NULL, the next call tries
    // again.
    if (!slot)
        slot = PyShImport_ImportTypeEx("decimal", name);
    return slot;
}

PyObject* decimal_class()
{
    static PyObject* type = nullptr;
    return decimal_type(type, PyWrpIdTypeName_Decimal);
}

PyObject* decimal_tuple_class()
{
    static PyObject* type = nullptr;
    return decimal_type(type, PyWrpIdTypeName_DecimalTuple);
}

int too_large()
{
    PyErr_SetString(PyExc_OverflowError, "value too large for .Net decimal");
    return 0;
}

/// The fields of a decimal tuple; false with the reading's error.
bool read_fields(PyObject* tuple, int* sign, int64_t* exponent, PyObject** digits)
{
    // The exponent is tested before it is converted, because infinity and NaN carry a str there
    // and get their own messages. An integer outside int64 fails in PyLong_AsLongLong with
    // Python's own OverflowError.
    PyOwnedRef e(PyObject_GetAttr(tuple, PyWrpIdDecimal_Exponent));
    if (!e || is_non_convertable_py_decimal(e.get(), "Decimal"))
        return false;
    *exponent = PyLong_AsLongLong(e.get());
    // -1 is also an ordinary exponent (1.5 is the digits 1, 5 with exponent -1), so only a pending
    // error makes it a failure.
    if (*exponent == -1 && PyErr_Occurred())
        return false;
    PyObject* s = PyObject_GetAttr(tuple, PyWrpIdDecimal_Sign);
    if (!s)
        return false;
    long sign_value = PyLong_AsLong(s);
    Py_DECREF(s);
    if (sign_value == -1 && PyErr_Occurred())
        return false;
    *sign = sign_value != 0;
    // The digits are read last: every earlier failure returns with nothing for the caller to
    // release. On success the caller owns the new tuple.
    PyObject* d = PyObject_GetAttr(tuple, PyWrpIdDecimal_Digits);
    if (!d)
        return false;
    *digits = PySequence_Tuple(d); // a hand-made tuple may hold another sequence
    Py_DECREF(d);
    return *digits != nullptr;
}

} // namespace

bool is_non_convertable_py_decimal(PyObject* exponent, const char* label)
{
    if (PyLong_Check(exponent))
        return false;
    if (!PyUnicode_Check(exponent)) {
        PyErr_Format(PyExc_TypeError, "unknown exponent type '%s'", Py_TYPE(exponent)->tp_name);
        return true;
    }
    if (PyUnicode_CompareWithASCIIString(exponent, "F") == 0)
        PyErr_Format(PyExc_OverflowError, "value too large for .Net '%s'", label);
    else if (PyUnicode_CompareWithASCIIString(exponent, "n") == 0 ||
             PyUnicode_CompareWithASCIIString(exponent, "N") == 0)
        PyErr_SetString(PyExc_OverflowError, "value is not a number");
    else
        PyErr_Format(PyExc_TypeError, "can't build '%s' from exponent value '%U'", label, exponent);
    return true;
}

// Returns a non-negative number, which leaves -1 free to mean an error. `digits` must be a real
// tuple and `end` within its size, because PyTuple_GET_ITEM checks neither.
int64_t get_mantissa_group(PyObject* digits, const int64_t& begin, const int64_t& end)
{
    int64_t value = 0;
    for (int64_t i = begin; i < end; ++i) {
        long digit = PyLong_AsLong(PyTuple_GET_ITEM(digits, i));
        if (digit == -1 && PyErr_Occurred())
            return -1;
        if (digit < 0 || digit > 9) { // only hand-made tuples; Decimal refuses them the same way
            PyErr_SetString(PyExc_ValueError, "coefficient must be a tuple of digits");
            return -1;
        }
        value = value * 10 + digit;
    }
    return value;
}

int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject* tuple, uint32_t* words)
{
    DecimalArgOutBuilder builder(words);
    int sign;
    int64_t e;
    PyObject* read = nullptr;
    if (!read_fields(tuple, &sign, &e, &read))
        return 0;
    PyOwnedRef digits(read);
    const int64_t n = PyTuple_GET_SIZE(digits.get());
    // For example 10E+28 has n = 2 and e = 28, and 28 > 27 refuses it. A single digit is let
    // through because it may be 0: Decimal("0E+50") is still zero, which the builder settles in
    // end_accept_decimal.
    if (n >= 2 && e > max_digits - n) // the integer part alone needs more than 29 digits
        return too_large();

    // Which digits are read, and where the one rounding digit sits (at most 28 decimals, 29 digits).
    int64_t exp = e, d = n, rounding = -1;
    if (e < -max_scale) {
        exp = -max_scale;
        if (n + e < -max_scale) {
            d = 0; // every digit lies beyond the 28th decimal
        } else {
            // For 6E-29, n = 1 and e = -29 give d = 0 and rounding = 1: no digit is kept, but the
            // 6 is read to round up, giving 1E-28. With 5E-29 the tie goes to the even 0.
            d = n + e + max_scale;
            rounding = d + 1;
        }
    }
    // Each integer or decimal place dropped here raises the exponent by one. With n = 31 and e =
    // -5, exp becomes -3, 29 digits are kept and the 30th rounds. The size test above keeps exp at
    // or below zero in this branch.
    if (d > max_digits) {
        exp += d - max_digits;
        d = max_digits;
        rounding = max_digits + 1;
    }
    const int64_t t = std::max(d, rounding);

    builder.begin_accept_decimal(sign, exp, static_cast<int>(rounding));
    // The last group is cut at t so that the rounding digit ends its group, which is the only
    // place the builder looks for it. 29 digits go in as 9, 9, 9 and 2.
    for (int64_t begin = 0; begin < t; begin += group_digits) {
        int64_t end = std::min(begin + group_digits, t);
        int64_t group = get_mantissa_group(digits.get(), begin, end);
        if (group < 0)
            return 0;
        builder.accept_decimal_mantissa(static_cast<uint64_t>(group), static_cast<int>(end - begin));
    }
    return builder.end_accept_decimal() ? 1 : too_large();
}

int fn_read_py_decimal_tuple(PyObject* tuple, uint32_t* words)
{
    return fn_conv_py_decimal_tuple_to_clr_decimal(tuple, words);
}

int fn_conv_py_decimal_obj_to_clr_decimal(PyObject* value, uint32_t* words)
{
    PyObject* tuple = PyObject_CallMethodObjArgs(value, PyWrpIdDecimal_AsTuple, nullptr);
    if (!tuple)
        return 0;
    int result = fn_conv_py_decimal_tuple_to_clr_decimal(tuple, words);
    Py_DECREF(tuple);
    return result;
}

// Instances of subclasses are accepted too, but a plain (sign, digits, exponent) tuple is neither
// type and is refused. IsInstance can itself raise, hence the tests for a negative result.
int fn_conv_py_decimal_to_clr_decimal(PyObject* value, uint32_t* words)
{
    PyObject* tuple_type = decimal_tuple_class();
    if (!tuple_type)
        return 0;
    int is_tuple = PyObject_IsInstance(value, tuple_type);
    if (is_tuple < 0)
        return 0;
    if (is_tuple)
        return fn_conv_py_decimal_tuple_to_clr_decimal(value, words);
    PyObject* type = decimal_class();
    if (!type)
        return 0;
    int is_decimal = PyObject_IsInstance(value, type);
    if (is_decimal < 0)
        return 0;
    if (is_decimal)
        return fn_conv_py_decimal_obj_to_clr_decimal(value, words);
    return PyShlErr_CannotBuild("Decimal", value);
}

int fn_read_py_decimal(PyObject* value, uint32_t* words)
{
    return fn_conv_py_decimal_to_clr_decimal(value, words);
}

PyObject* fn_conv_clr_decimal_to_py_decimal(const uint32_t* words)
{
    // The digit extraction consumes its words: work on a copy, the managed side keeps its value.
    uint32_t copy[4] = {words[0], words[1], words[2], words[3]};
    DecimalArgInBuilder builder(copy);
    PyObject* type = decimal_class();
    if (!type)
        return nullptr;
    PyObject* digits = PyTuple_New(builder.mantissa_length());
    if (!digits)
        return nullptr;
    for (int i = 0; i < builder.mantissa_length(); ++i) {
        PyObject* digit = PyLong_FromLong(builder.mantissa_cbegin()[i]);
        if (!digit) {
            // Releasing a partly filled tuple is fine: the slots not yet set are NULL and are
            // skipped.
            Py_DECREF(digits);
            return nullptr;
        }
        PyTuple_SET_ITEM(digits, i, digit);
    }
    // The inner parentheses make Decimal receive one tuple instead of three arguments. "N" hands
    // over the reference to digits, so it must not be released here. The scale is positive and is
    // negated: mantissa 150 with scale 2 gives (0, (1, 5, 0), -2), or Decimal("1.50").
    return PyObject_CallFunction(type, "((iNi))", builder.sign(), digits, -builder.exponent());
}

PyObject* fn_write_py_decimal(const uint32_t* words)
{
    return fn_conv_clr_decimal_to_py_decimal(words);
}

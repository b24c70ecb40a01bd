/* decimal.Decimal and decimal.DecimalTuple to and from the managed decimal (four uint32 words:
 * lo, mid, hi, flags). Rounds half to even at 28 decimals; a value that needs more than 96 bits fails
 * with OverflowError "value too large for .Net decimal". */
#ifndef TARNEX_MARSHAL_DECIMAL_H
#define TARNEX_MARSHAL_DECIMAL_H

#include <stdint.h>

#include "runtime/host/py_compat.h"

/// "O&" and read table 4: a DecimalTuple or a Decimal; else the refusal naming Decimal (PyShlErr_CannotBuild).
int fn_conv_py_decimal_to_clr_decimal(PyObject* value, uint32_t* words);
/// Read table 4.
int fn_read_py_decimal(PyObject* value, uint32_t* words);
/// Read table 5: a (sign, digits, exponent) tuple, read by attribute.
int fn_conv_py_decimal_tuple_to_clr_decimal(PyObject* tuple, uint32_t* words);
int fn_read_py_decimal_tuple(PyObject* tuple, uint32_t* words);
/// A Decimal: its as_tuple(), then the tuple converter.
int fn_conv_py_decimal_obj_to_clr_decimal(PyObject* value, uint32_t* words);

/// Write table 7: a new Decimal keeping the scale's trailing zeros. The words are left unchanged.
PyObject* fn_conv_clr_decimal_to_py_decimal(const uint32_t* words);
PyObject* fn_write_py_decimal(const uint32_t* words);

/// True, with the error set, when a decimal tuple's exponent is not an integer: "F" (infinity),
/// "n"/"N" (NaN), another str, or another type. `label` names the managed type in the messages.
bool is_non_convertable_py_decimal(PyObject* exponent, const char* label);
/// The digits [begin, end) of a digits tuple read as one decimal number; -1 with an error set.
int64_t get_mantissa_group(PyObject* digits, const int64_t& begin, const int64_t& end);

#endif

/* Integers, floating-point numbers and booleans between Python and the managed side.
 *
 * The converters are "O&" converters: int f(PyObject* value, T* out), 1 after writing `out`, or 0 with
 * a Python exception set. Integers are exact ints or members of int-based enumerations, never bools. */
#ifndef TARNEX_MARSHAL_SCALARS_H
#define TARNEX_MARSHAL_SCALARS_H

#include <stdint.h>

#include "runtime/host/py_compat.h"

/// 1 when `value` is an exact int or a member of an int-based enumeration, 0 when not, -1 when the
/// enumeration metaclass could not be looked up (ImportError set). Raises no TypeError of its own.
int PyShLong_Check(PyObject* value);

/// -128 to 127; OverflowError "value '%li' is out of the INT8 range".
int fn_conv_py_long_to_clr_int8(PyObject* value, int8_t* out);
/// 0 to 255; OverflowError "value '%lu' is out of the UINT8 range" (negative: the interpreter's).
int fn_conv_py_ulong_to_clr_uint8(PyObject* value, uint8_t* out);
/// -32768 to 32767.
int fn_conv_py_long_to_clr_int16(PyObject* value, int16_t* out);
/// 0 to 65535.
int fn_conv_py_ulong_to_clr_uint16(PyObject* value, uint16_t* out);
/// -2^31 to 2^31-1.
int fn_conv_py_long_to_clr_int32(PyObject* value, int32_t* out);
/// 0 to 2^32-1.
int fn_conv_py_ulong_to_clr_uint32(PyObject* value, uint32_t* out);
/// The signed 64-bit range; beyond it the interpreter's OverflowError.
int fn_conv_py_long_to_clr_int64(PyObject* value, int64_t* out);
/// The unsigned 64-bit range; beyond it the interpreter's OverflowError.
int fn_conv_py_ulong_to_clr_uint64(PyObject* value, uint64_t* out);
/// Floats (subclasses too) and integers of the 64-bit signed or unsigned range.
int fn_conv_py_float_to_clr_double(PyObject* value, double* out);
/// As the double converter, narrowed without a range check (beyond the single range: infinities).
int fn_conv_py_float_to_clr_float(PyObject* value, float* out);
/// Exact bool only: 1 for True, 0 for False; anything else the refusal naming bool (PyShlErr_CannotBuild).
int fn_conv_py_bool_to_clr_bool(PyObject* value, bool* out);

/// Read table 1: the truth value; a failing test reads as 1 and leaves its error pending.
int fn_read_py_bool(PyObject* object);
/// Read table 2: the integer in its narrowest form: PyVersLong_Int32, _Int64, _UInt64, or 0 (TypeError).
int fn_read_py_vers_long(PyObject* value, int64_t* out);
/// Read table 3: PyFloat_AsDouble; 1, or 0 with its error.
int fn_read_py_double(PyObject* value, double* out);

/// Write table 1-6: new bool, int or float.
PyObject* fn_write_py_bool(uint32_t value);
PyObject* fn_write_py_long(int32_t value);
PyObject* fn_write_py_ulong(uint32_t value);
PyObject* fn_write_py_longlong(int64_t value);
PyObject* fn_write_py_ulonglong(uint64_t value);
PyObject* fn_write_py_double(double value);

#endif

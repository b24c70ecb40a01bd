/* Acceptance tests of the argument converters: what an overload group asks of each argument before it
 * lets an attempt parse.
 *
 * A test never raises, never leaves an exception set and never calls the managed side. It answers for
 * one converter: refused (the converter would fail, so the attempt cannot parse), accepted (the converter
 * would succeed), or unknown (only converting tells: a foreign wrapper the managed side must judge, an
 * enumeration member, an object with `__fspath__`). Refused and accepted are promises the converter
 * keeps; when in doubt a test answers unknown. Each family's test sits beside its converter. */
#ifndef TARNEX_MARSHAL_ARG_TESTS_H
#define TARNEX_MARSHAL_ARG_TESTS_H

#include <stdint.h>

#include "gen/arg_families.h"
#include "runtime/host/py_compat.h"

enum PyBndAccept { PyBndAccept_Refused = 0, PyBndAccept_Accepted = 1, PyBndAccept_Unknown = 2 };

struct PyGnStub;

/// The test of one parameter: its family, whether None stands for no value (nullable) or the argument is a
/// by-reference list, the wrapper type for the class, value-type and interface families, and the
/// converter's record for the generic collections.
struct PyBndArgTest {
    uint8_t family; ///< PyBndTest
    uint8_t form; ///< PyBndForm
    PyTypeObject* type;
    const PyGnStub* collection;
};

enum PyBndForm : uint8_t { PyBndForm_Plain = 0, PyBndForm_Nullable = 1, PyBndForm_ByRef = 2 };


/* The families, beside their converters. */
/// The scalar families: Bool, the integers and Float, whose tests one function answers.
constexpr uint32_t PyBnd_family_bit(int family) { return uint32_t(1) << family; }
constexpr uint32_t PyBndTest_Integers =
    PyBnd_family_bit(PyBndTest_Int8) | PyBnd_family_bit(PyBndTest_UInt8) | PyBnd_family_bit(PyBndTest_Int16) |
    PyBnd_family_bit(PyBndTest_UInt16) | PyBnd_family_bit(PyBndTest_Int32) | PyBnd_family_bit(PyBndTest_UInt32) |
    PyBnd_family_bit(PyBndTest_Int64) | PyBnd_family_bit(PyBndTest_UInt64);
constexpr uint32_t PyBndTest_Scalars =
    PyBndTest_Integers | PyBnd_family_bit(PyBndTest_Bool) | PyBnd_family_bit(PyBndTest_Float);

/// The test of a scalar family: Bool takes only bools; the integers take exact ints in their range, never a
/// bool; UInt64 and Float leave an int above the signed 64-bit range to converting, and every integer
/// family an enumeration member. `keep`: the value is a positional argument of an overload group's call,
/// whose tuple holds it; its reading, if it is an exact int, is kept for the group's later tests and its
/// converter until the group ends with fn_forget_py_integer_read.
PyBndAccept fn_test_py_scalar(PyObject* value, int family, bool keep);
/// Ends an overload group's call: drops the reading of an int its tests kept (scalars.cpp keeps it, so that
/// the group's later tests of the same argument and its converter read it no more).
void fn_forget_py_integer_read();
PyBndAccept fn_test_py_string(PyObject* value);
PyBndAccept fn_test_py_strorpath(PyObject* value);
PyBndAccept fn_test_py_char(PyObject* value);
PyBndAccept fn_test_py_uuid(PyObject* value);
PyBndAccept fn_test_py_version(PyObject* value);
PyBndAccept fn_test_py_bytes(PyObject* value);
PyBndAccept fn_test_py_datetime(PyObject* value);
PyBndAccept fn_test_py_timedelta(PyObject* value);
PyBndAccept wrpPye_test_py_stream(PyObject* value);
PyBndAccept PyBnd_test_class(PyObject* value, PyTypeObject* type);
PyBndAccept PyBnd_test_struct(PyObject* value, PyTypeObject* type);
PyBndAccept PyBnd_test_interface(PyObject* value, PyTypeObject* type);
PyBndAccept PyBnd_test_enum(PyObject* value);
PyBndAccept PyGn_test(const PyGnStub* rec, PyObject* value); ///< runtime/interop/generic_wrappers.h

/// True for objects of the plain built-in types (None, bool, int, float, str, bytes, list, tuple, dict):
/// no `isinstance` against a class of the standard library can be true for them.
bool fn_is_plain_builtin(PyObject* value);

/// The answer of `test` for `value`.
PyBndAccept PyBnd_test_arg(const PyBndArgTest& test, PyObject* value);

/// True when `test` is the test of a scalar family for `value` (not a by-reference list, not None given for
/// a nullable parameter): then fn_test_py_scalar answers it.
inline bool PyBnd_reads_scalar(const PyBndArgTest& test, PyObject* value)
{
    return test.family < 32 && (PyBndTest_Scalars & PyBnd_family_bit(test.family)) &&
           (test.form == PyBndForm_Plain || (test.form == PyBndForm_Nullable && value != Py_None));
}

#endif

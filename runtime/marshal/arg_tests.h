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
/// An integer within [low, high]; enumeration members are left to their converter.
PyBndAccept fn_test_py_integer(PyObject* value, long long low, long long high);
/// The same for the unsigned 64-bit range, whose upper half only converting tells.
PyBndAccept fn_test_py_uint64(PyObject* value);
PyBndAccept fn_test_py_float(PyObject* value);
/// Ends an overload group's call: drops the integer its tests read last (scalars.cpp keeps it, so that the
/// group's later tests of the same argument and its converter read it no more).
void fn_forget_py_integer_read();
PyBndAccept fn_test_py_bool(PyObject* value);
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
PyBndAccept PyGn_test(const PyGnStub* rec, PyObject* value); ///< bindings/generic, beside PyGn_convert

/// True for objects of the plain built-in types (None, bool, int, float, str, bytes, list, tuple, dict):
/// no `isinstance` against a class of the standard library can be true for them.
bool fn_is_plain_builtin(PyObject* value);

/// The answer of `test` for `value`.
PyBndAccept PyBnd_test_arg(const PyBndArgTest& test, PyObject* value);

#endif

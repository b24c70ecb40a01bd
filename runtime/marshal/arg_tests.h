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

/// An argument's integer as the tests of one overload group read it: read by the first test that asks and
/// kept for the group's later tests of the same argument, which the group's argument tuple holds (an exact
/// int never changes). Starts with no `of`.
struct PyBndIntRead {
    PyObject* of; ///< the int read, or null
    int overflow; ///< as PyLong_AsLongLongAndOverflow gives it: -1 below, 1 above the signed 64-bit range
    long long value;
};

/* The families, beside their converters. */
/// An integer within [low, high]; enumeration members are left to their converter.
PyBndAccept fn_test_py_integer(PyObject* value, PyBndIntRead* read, long long low, long long high);
/// The same for the unsigned 64-bit range, whose upper half only converting tells.
PyBndAccept fn_test_py_uint64(PyObject* value, PyBndIntRead* read);
PyBndAccept fn_test_py_float(PyObject* value, PyBndIntRead* read);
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

#include "gen/arg_test_dispatch.h" // PyBnd_test_family, over the tests above

/// The answer of `test` for `value`; `read` is `value`'s integer read, shared by the tests of one group.
/// Inline: a group asks it of every argument of every attempt before the one that parses.
__attribute__((always_inline)) inline PyBndAccept PyBnd_test_arg(const PyBndArgTest& test, PyObject* value,
                                                                 PyBndIntRead* read)
{
    switch (test.form) {
    case PyBndForm_Nullable:
        return value == Py_None ? PyBndAccept_Accepted : PyBnd_test_family(test, value, read);
    case PyBndForm_ByRef:
        // The list's element converts during parsing; only the list itself is judged here.
        return PyList_CheckExact(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
    default:
        return PyBnd_test_family(test, value, read);
    }
}

#endif

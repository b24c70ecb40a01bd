/* The dispatch of acceptance tests to their families. */
#include "runtime/marshal/arg_tests.h"

#include "gen/arg_test_dispatch.h" // PyBnd_test_family, over the tests arg_tests.h declares

bool fn_is_plain_builtin(PyObject* value)
{
    return value == Py_None || PyBool_Check(value) || PyLong_CheckExact(value) || PyFloat_CheckExact(value) ||
           PyUnicode_CheckExact(value) || PyBytes_CheckExact(value) || PyList_CheckExact(value) ||
           PyTuple_CheckExact(value) || PyDict_CheckExact(value);
}

PyBndAccept PyBnd_test_arg(const PyBndArgTest& test, PyObject* value)
{
    switch (test.form) {
    case PyBndForm_Nullable:
        return value == Py_None ? PyBndAccept_Accepted : PyBnd_test_family(test, value);
    case PyBndForm_ByRef:
        // The list's element converts during parsing; only the list itself is judged here.
        return PyList_CheckExact(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
    default:
        return PyBnd_test_family(test, value);
    }
}

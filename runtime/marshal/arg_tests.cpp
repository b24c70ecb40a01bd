/* The acceptance tests' own helpers. */
#include "runtime/marshal/arg_tests.h"

bool fn_is_plain_builtin(PyObject* value)
{
    return value == Py_None || PyBool_Check(value) || PyLong_CheckExact(value) || PyFloat_CheckExact(value) ||
           PyUnicode_CheckExact(value) || PyBytes_CheckExact(value) || PyList_CheckExact(value) ||
           PyTuple_CheckExact(value) || PyDict_CheckExact(value);
}

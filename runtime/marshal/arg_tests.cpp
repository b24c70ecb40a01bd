/* The dispatch of acceptance tests to their families. */
#include "runtime/marshal/arg_tests.h"

bool fn_is_plain_builtin(PyObject* value)
{
    return value == Py_None || PyBool_Check(value) || PyLong_CheckExact(value) || PyFloat_CheckExact(value) ||
           PyUnicode_CheckExact(value) || PyBytes_CheckExact(value) || PyList_CheckExact(value) ||
           PyTuple_CheckExact(value) || PyDict_CheckExact(value);
}

namespace {

__attribute__((always_inline)) inline PyBndAccept test_plain(const PyBndArgTest& test, PyObject* value)
{
    switch (test.family) {
    case PyBndTest_String:
        return fn_test_py_string(value);
    case PyBndTest_Path:
        return fn_test_py_strorpath(value);
    case PyBndTest_Bool:
        return fn_test_py_bool(value);
    case PyBndTest_Int8:
    case PyBndTest_UInt8:
    case PyBndTest_Int16:
    case PyBndTest_UInt16:
    case PyBndTest_Int32:
    case PyBndTest_UInt32:
    case PyBndTest_Int64:
    case PyBndTest_UInt64:
        return fn_test_py_integer(value, test.family);
    case PyBndTest_Float:
        return fn_test_py_float(value);
    case PyBndTest_Char:
        return fn_test_py_char(value);
    case PyBndTest_DateTime:
        return fn_test_py_datetime(value);
    case PyBndTest_TimeSpan:
        return fn_test_py_timedelta(value);
    case PyBndTest_Guid:
        return fn_test_py_uuid(value);
    case PyBndTest_Version:
        return fn_test_py_version(value);
    case PyBndTest_Bytes:
        return fn_test_py_bytes(value);
    case PyBndTest_Stream:
        return wrpPye_test_py_stream(value);
    case PyBndTest_Class:
        return PyBnd_test_class(value, test.type);
    case PyBndTest_Struct:
        return PyBnd_test_struct(value, test.type);
    case PyBndTest_Interface:
        return PyBnd_test_interface(value, test.type);
    case PyBndTest_Enum:
        return PyBnd_test_enum(value);
    case PyBndTest_Collection:
        return PyGn_test(test.collection, value);
    default:
        return PyBndAccept_Unknown;
    }
}

} // namespace

PyBndAccept PyBnd_test_arg(const PyBndArgTest& test, PyObject* value)
{
    switch (test.form) {
    case PyBndForm_Nullable:
        return value == Py_None ? PyBndAccept_Accepted : test_plain(test, value);
    case PyBndForm_ByRef:
        // The list's element converts during parsing; only the list itself is judged here.
        return PyList_CheckExact(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
    default:
        return test_plain(test, value);
    }
}

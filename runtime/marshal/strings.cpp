/* Strings lent to the managed side without copying. */
#include "runtime/marshal/strings.h"

int fn_read_py_string(PyObject* text, PyStringArg* out)
{
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(text) < 0) {
        PyErr_Clear();
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
#endif
    int kind = PyUnicode_KIND(text);
    if (kind != PyUnicode_1BYTE_KIND && kind != PyUnicode_2BYTE_KIND && kind != PyUnicode_4BYTE_KIND) {
        PyErr_Format(PyExc_TypeError, "unknown unicode encoding '%i'", kind);
        return 0;
    }
    out->kind = kind;
    out->length = (int32_t)PyUnicode_GET_LENGTH(text);
    out->data = PyUnicode_DATA(text);
    return 1;
}

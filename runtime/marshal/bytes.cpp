/* Byte buffers lent to the managed side. */
#include "runtime/marshal/bytes.h"

#include <cstring>

#include "runtime/host/errors.h"
#include "runtime/marshal/arg_tests.h"

int fn_read_py_buffer(PyObject* value, Py_buffer* view, PyBytesArg* out)
{
    if (PyObject_GetBuffer(value, view, PyBUF_SIMPLE) < 0) {
        // The exporter's own exception is replaced, so callers see a BufferError whatever type it
        // raised. `acquired` is not set on this path, because there is no view to release.
        PyErr_Clear();
        PyErr_SetString(PyExc_BufferError, "can't get internal buffer");
        return 0;
    }
    out->acquired = 1; // from here on the view is released by its owner, even on failure
    if (!PyBuffer_IsContiguous(view, 'C')) {
        PyErr_SetString(PyExc_BufferError, "buffer is not contiguous");
        return 0;
    }
    // Tested before the cast below, where 3000000000 bytes would turn into a length of
    // -1294967296.
    if (view->len > INT32_MAX) {
        PyErr_SetString(PyExc_BufferError, "buffer is too long");
        return 0;
    }
    // Written only once every test has passed, so a refused view leaves the record's data and
    // length as they were.
    out->data = view->buf;
    out->length = static_cast<int32_t>(view->len);
    return 1;
}

int fn_conv_py_bytes_to_clr_bytes_value(PyObject* value, Py_buffer* view, PyBytesArg* out)
{
    if (value == Py_None) {
        // Distinguishes None from an empty buffer, whose length is 0. No view is taken, so
        // `acquired` stays unset.
        out->length = -1;
        return 1;
    }
    if (!PyObject_CheckBuffer(value)) {
        return PyShlErr_CannotBuild("byte[]", value);
    }
    return fn_read_py_buffer(value, view, out);
}

int fn_conv_py_bytes_to_clr_bytes(PyObject* value, PyBytesArgBuilder* out)
{
    return fn_conv_py_bytes_to_clr_bytes_value(value, out->get_view(), out->get_info());
}

int fn_get_sizeof_py_byffer()
{
    return static_cast<int>(sizeof(Py_buffer));
}

void* fn_create_py_byffer(void* memory)
{
    std::memset(memory, 0, sizeof(Py_buffer));
    return memory;
}

int fn_read_py_buffer_view(PyObject* value, void* view, PyBytesArg* out)
{
    return fn_read_py_buffer(value, static_cast<Py_buffer*>(view), out);
}

void fn_release_py_buffer(void* view)
{
    PyBuffer_Release(static_cast<Py_buffer*>(view));
}

/* ---- acceptance tests ----------------------------------------------------------------------------- */

PyBndAccept fn_test_py_bytes(PyObject* value)
{
    if (value == Py_None)
        return PyBndAccept_Accepted;
    // Buffer support alone does not settle it: the export can still fail or be too long, which
    // shows only on conversion.
    return PyObject_CheckBuffer(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
}

/* Callbacks handed to the managed side. Each runs with the interpreter lock held, on the thread that
 * made the managed call, and lets no C++ exception out. */
#include "runtime/host/clr_callbacks.h"

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/marshal/strings.h"

namespace {

// The traceback module's text of the error: the joined lines, or NULL with the failure pending.
PyObject* traceback_text(PyObject* type, PyObject* value, PyObject* tb)
{
    PyObject* module = PyImport_ImportModule("traceback");
    if (!module)
        return nullptr;
    PyObject* lines = tb ? PyObject_CallMethodObjArgs(module, PyWrpIdTraceBack_FormatException, type, value, tb,
                                                      nullptr)
                         : PyObject_CallMethodObjArgs(module, PyWrpIdTraceBack_FormatExceptionOnly, type, value,
                                                      nullptr);
    Py_DECREF(module);
    if (!lines)
        return nullptr;
    PyObject* text = PyUnicode_Join(PyWrpIdStr_Empty, lines);
    Py_DECREF(lines);
    return text;
}

// "<qualname>: <str(value)>", or "<qualname>:" without a value; NULL with an error pending.
PyObject* fallback_text(PyObject* type, PyObject* value)
{
    PyOwnedRef name;
    if (type) {
        name.reset(PyObject_GetAttr(type, PyWrpIdType_Qualname));
        if (!name || !PyUnicode_Check(name.get())) {
            PyErr_Clear();
            name.reset(PyObject_Str(type));
        }
    } else {
        name.reset(PyUnicode_FromString("<unknown>"));
    }
    if (!name)
        return nullptr;
    if (!value)
        return PyUnicode_FromFormat("%U:", name.get());
    PyOwnedRef str(PyObject_Str(value));
    return str ? PyUnicode_FromFormat("%U: %U", name.get(), str.get()) : nullptr;
}

} // namespace

void on_clr_exception(PyObject* first, PyObject* second)
{
    PyObject* a = first ? first : PyWrpIdTraceBack_Unknown;
    PyObject* b = second ? second : PyWrpIdTraceBack_Unknown;
    PyErr_Format(PyExc_RuntimeError, "Proxy error(%U): %U", a, b);
    Py_XDECREF(first);
    Py_XDECREF(second);
}

int fn_catch_and_clear_py_error(PyObject** text_out, PyStringArg* out)
{
    if (!PyErr_Occurred())
        return -1;
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);

    PyObject* text = nullptr;
    PyObject *aside_type = nullptr, *aside_value = nullptr, *aside_tb = nullptr;
    if (value) {
        text = traceback_text(type, value, tb);
        if (!text)
            PyErr_Fetch(&aside_type, &aside_value, &aside_tb);
    }
    if (!text)
        text = fallback_text(type, value);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);

    int result = -1;
    if (text) {
        if (fn_read_py_string(text, out)) {
            *text_out = text;
            result = 0;
        } else {
            Py_DECREF(text);
        }
    }
    if (aside_type || aside_value) {
        if (!PyErr_Occurred())
            PyErr_Restore(aside_type, aside_value, aside_tb);
        else {
            Py_XDECREF(aside_type);
            Py_XDECREF(aside_value);
            Py_XDECREF(aside_tb);
        }
    }
    if (PyErr_Occurred())
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    return result;
}

void* fn_create_u16_buffer(const char16_t* data, int length)
{
    try {
        return new U16Buffer(data, length > 0 ? (size_t)length : 0);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* fn_conv_clr_string_to_py_string(const char16_t* data, int length)
{
    int byteorder = -1; // little-endian; a byte order mark stays a character
    return PyUnicode_DecodeUTF16((const char*)data, (Py_ssize_t)length * 2, "", &byteorder);
}

PyObject* fn_conv_clr_string_to_py_unraisable(const char16_t* data, int length)
{
    PyObject* text = fn_conv_clr_string_to_py_string(data, length);
    if (!text)
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    return text;
}

PyObject* fn_conv_clr_bytes_to_py_bytes(const void* data, int length)
{
    return PyByteArray_FromStringAndSize((const char*)data, length);
}

PyObject* fn_conv_clr_string_to_py_string_value(const char16_t* data, int64_t length)
{
    int byteorder = -1;
    return PyUnicode_DecodeUTF16((const char*)data, (Py_ssize_t)length * 2, "", &byteorder);
}

PyObject* fn_get_py_none()
{
    Py_RETURN_NONE;
}

void fn_xinc_ref(PyObject* object)
{
    Py_XINCREF(object);
}

void fn_xdec_ref(PyObject* object)
{
    Py_XDECREF(object);
}

void* m_py_obj_api_callbacks[PyObjApi_Count] = {
    (void*)fn_get_py_none,
    (void*)fn_xinc_ref,
    (void*)fn_xdec_ref,
};

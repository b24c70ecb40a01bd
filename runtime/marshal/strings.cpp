/* Strings lent to the managed side without copying, path strings, and the UTF-16 view of a str. */
#include "runtime/marshal/strings.h"

#include "runtime/host/errors.h"
#include "runtime/marshal/arg_tests.h"

namespace {

// A longer str would not fit the record's 32-bit length and would cross truncated.
int string_too_long()
{
    PyErr_SetString(PyExc_OverflowError, "string is too long");
    return 0;
}

// Before 3.12 a legacy str has no canonical storage until PyUnicode_READY builds it, so this must
// succeed before kind, length or data is read. Whatever error it raised, such as a MemoryError, is
// replaced by one TypeError.
int ready([[maybe_unused]] PyObject* text)  // read before 3.12 only
{
#if PY_VERSION_HEX < 0x030C0000
    if (PyUnicode_READY(text) < 0) {
        PyErr_Clear();
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
#endif
    return 1;
}

} // namespace

// Reads the str through macros that do not test its type, so callers check that first. The record
// is written only after every check has passed, and it borrows the data pointer without taking a
// reference. For "abc" it holds the one-byte kind and length 3.
int fn_conv_py_string_to_clr_string_value(PyObject* text, PyStringArg* out)
{
    if (!ready(text))
        return 0;
    int kind = PyUnicode_KIND(text);
    if (kind != PyUnicode_1BYTE_KIND && kind != PyUnicode_2BYTE_KIND && kind != PyUnicode_4BYTE_KIND) {
        PyErr_Format(PyExc_TypeError, "unknown unicode encoding '%i'", kind);
        return 0;
    }
    Py_ssize_t length = PyUnicode_GET_LENGTH(text);
    if (length > INT32_MAX)
        return string_too_long();
    out->kind = kind;
    out->length = static_cast<int32_t>(length);
    out->data = PyUnicode_DATA(text);
    return 1;
}

int fn_read_py_string(PyObject* text, PyStringArg* out)
{
    return fn_conv_py_string_to_clr_string_value(text, out);
}

int fn_conv_py_string_to_clr_string(PyObject* value, PyStringArg* out)
{
    if (value == Py_None) {
        // The length alone marks None: kind and data keep what the caller put there, so a reader
        // must test for -1 first. An empty str gives 0 and stays distinct.
        out->length = -1;
        return 1;
    }
    if (!PyUnicode_Check(value)) {
        return PyShlErr_CannotBuild("String", value);
    }
    return fn_conv_py_string_to_clr_string_value(value, out);
}

int fn_conv_py_strorpath_to_clr_string(PyObject* value, PyEphStrArg* out)
{
    if (value == Py_None || PyUnicode_Check(value))
        return fn_conv_py_string_to_clr_string(value, &out->value);
    PyObject* decoded = nullptr;
    if (!PyUnicode_FSDecoder(value, &decoded))
        return 0;
    // The record points into the decoded str, so its reference must outlive this call: it moves to
    // the temporary on success and is dropped here on failure.
    if (!fn_conv_py_string_to_clr_string_value(decoded, &out->value)) {
        Py_DECREF(decoded);
        return 0;
    }
    out->temporary = decoded;
    return 1;
}

PyObject* fn_conv_py_string_to_utf16_bytes(PyObject* text)
{
    if (!PyUnicode_Check(text)) {
        PyShlErr_CannotBuild("Char", text);
        return nullptr;
    }
    if (!ready(text))
        return nullptr;
    PyObject* encoded = PyUnicode_AsUTF16String(text);
    if (!encoded) {
        // Callers treat NULL as "exception set", so one is supplied if the encoder left none.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "cannot convert unicode object to byte string");
        return nullptr;
    }
    if (!PyBytes_Check(encoded)) {
        PyErr_Format(PyExc_TypeError, "converted string must be bytes-like object, not '%s'",
                     Py_TYPE(encoded)->tp_name);
        Py_DECREF(encoded);
        return nullptr;
    }
    return encoded;
}

int fn_clbk_ucol_get_unicode_bytes(PyObject* text, PyObject** owner, int32_t* count, const char16_t** units)
{
    // Checked before encoding too, so a huge str is refused before a second huge copy is made.
    if (PyUnicode_Check(text) && PyUnicode_GET_LENGTH(text) > INT32_MAX)
        return string_too_long();
    PyObject* encoded = fn_conv_py_string_to_utf16_bytes(text);
    if (!encoded)
        return 0;
    // For "a" followed by U+1F600 the bytes object holds 2 + 2 + 4 = 8 bytes, which gives 3 units.
    Py_ssize_t n = (PyBytes_GET_SIZE(encoded) - 2) / 2; // after the byte-order mark
    // Needed besides the check on code points, since each one above U+FFFF takes two units and can
    // double the count.
    if (n > INT32_MAX) {
        Py_DECREF(encoded);
        return string_too_long();
    }
    *count = static_cast<int32_t>(n);
    *units = reinterpret_cast<const char16_t*>(PyBytes_AS_STRING(encoded) + 2);
    *owner = encoded;
    return 1;
}

/* ---- acceptance tests ----------------------------------------------------------------------------- */

Py_ssize_t fn_ready_text_length(PyObject* text)
{
#if PY_VERSION_HEX < 0x030C0000
    // Only looks at the state, where ready() would build the storage and might raise.
    if (!PyUnicode_IS_READY(text))
        return -1;
#endif
    return PyUnicode_GET_LENGTH(text);
}

PyBndAccept fn_test_py_string(PyObject* value)
{
    if (value == Py_None)
        return PyBndAccept_Accepted;
    if (!PyUnicode_Check(value))
        return PyBndAccept_Refused;
    Py_ssize_t length = fn_ready_text_length(value);
    // Applies the converter's own length limit. A str that is not ready answers Unknown, leaving
    // the decision to the conversion.
    return length < 0 ? PyBndAccept_Unknown : length <= INT32_MAX ? PyBndAccept_Accepted : PyBndAccept_Refused;
}

PyBndAccept fn_test_py_strorpath(PyObject* value)
{
    if (value == Py_None || PyUnicode_Check(value))
        return fn_test_py_string(value);
    // bytes and buffers decode, path-likes answer through their own code: only converting tells.
    static PyObject* fspath = nullptr;
    // The interned name is created once and kept for later calls. A failure is cleared, because an
    // acceptance test must not leave an error set.
    if (!fspath && !(fspath = PyUnicode_InternFromString("__fspath__"))) {
        PyErr_Clear();
        return PyBndAccept_Unknown;
    }
    // The attribute is looked up on the type, not the instance, as the path protocol does.
    if (PyBytes_Check(value) || PyObject_CheckBuffer(value) ||
        PyObject_HasAttr(reinterpret_cast<PyObject*>(Py_TYPE(value)), fspath))
        return PyBndAccept_Unknown;
    return PyBndAccept_Refused;
}

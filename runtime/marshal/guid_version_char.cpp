/* GUID, version and character conversion. */
#include "runtime/marshal/guid_version_char.h"

#include <cstring>

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/marshal/arg_tests.h"
#include "runtime/marshal/strings.h"

namespace {

// Both the length demanded of `bytes_le` and the number of bytes copied or read, so a GUID buffer
// passed to these functions must hold 16 bytes.
constexpr Py_ssize_t guid_size = 16;
constexpr Py_ssize_t max_version_parts = 4;

/// uuid.UUID, looked up once and kept for the process.
PyObject* uuid_class()
{
    // Callers borrow this pointer and must not release it. A failed lookup leaves it null, so the
    // next call tries the import again.
    static PyObject* type = nullptr;
    if (!type)
        type = PyShImport_ImportTypeEx("uuid", PyWrpIdTypeName_Uuid);
    return type;
}

/// Its bytes_le; 1, or 0 with an error (a bytes_le that is not 16 bytes is refused like a non-UUID).
int copy_bytes_le(PyObject* value, uint8_t* out)
{
    PyOwnedRef bytes(PyObject_GetAttr(value, PyWrpIdUuid_BytesLe));
    if (!bytes)
        return 0;
    // The copy below reads a fixed 16 bytes, so type and length are settled first; a UUID subclass
    // may answer `bytes_le` with something else.
    if (!PyBytes_Check(bytes.get()) || PyBytes_GET_SIZE(bytes.get()) != guid_size) {
        return PyShlErr_CannotBuild("Guid", value);
    }
    std::memcpy(out, PyBytes_AS_STRING(bytes.get()), guid_size);
    return 1;
}

} // namespace

PyObject* fn_conv_clr_guid_to_py_uuid(const uint8_t* bytes_le)
{
    PyObject* type = uuid_class();
    if (!type)
        return nullptr;
    PyOwnedRef bytes(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes_le), guid_size));
    // Each object is created only if the one before it succeeded, so the single test of `kwargs`
    // covers a failure of all three.
    PyOwnedRef args(bytes ? PyTuple_New(0) : nullptr);
    PyOwnedRef kwargs(args ? PyDict_New() : nullptr);
    // Passed by keyword because the first positional parameter of `uuid.UUID` is the hex string.
    if (!kwargs || PyDict_SetItem(kwargs.get(), PyWrpIdUuid_BytesLe, bytes.get()) < 0)
        return nullptr;
    return PyObject_Call(type, args.get(), kwargs.get());
}

PyObject* fn_write_py_guid(const uint8_t* bytes_le)
{
    return fn_conv_clr_guid_to_py_uuid(bytes_le);
}

int fn_conv_py_uuid_to_clr_guid(PyObject* value, uint8_t* bytes_le)
{
    PyObject* type = uuid_class();
    if (!type)
        return 0;
    int is_uuid = PyObject_IsInstance(value, type);
    // A negative answer means the instance check itself raised; that exception is kept instead of
    // being replaced by the refusal.
    if (is_uuid < 0)
        return 0;
    if (!is_uuid) {
        return PyShlErr_CannotBuild("Guid", value);
    }
    return copy_bytes_le(value, bytes_le);
}

// Makes no `isinstance` test: whatever object offers a 16-byte `bytes_le` is copied, so the class
// must be checked beforehand if it matters.
void fn_conv_py_uuid_to_clr_guid_value(PyObject* value, uint8_t* bytes_le)
{
    copy_bytes_le(value, bytes_le); // no failure result: the error outlives the managed call
}

void fn_read_py_guid(PyObject* value, uint8_t* bytes_le)
{
    fn_conv_py_uuid_to_clr_guid_value(value, bytes_le);
}

int fn_conv_py_tuple_to_clr_version(PyObject* value, PySysVersionArg* out)
{
    if (value == Py_None) {
        out->count = -1;
        return 1;
    }
    if (!PyTuple_Check(value)) {
        PyErr_Format(PyExc_TypeError, "a tuple or None is required, not '%.200s'", Py_TYPE(value)->tp_name);
        return 0;
    }
    Py_ssize_t n = PyTuple_GET_SIZE(value);
    if (n < 2 || n > max_version_parts) {
        PyErr_Format(PyExc_ValueError,
                     "a version number tuple must contains at least 2 and at most %zd elements (%zd given)",
                     max_version_parts, n);
        return 0;
    }
    // Written before the elements are checked: after a failure `out` may hold the count and some
    // of the parts, so use it only when 1 is returned.
    out->count = static_cast<int32_t>(n);
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = PyTuple_GET_ITEM(value, i);
        // Subclasses of int pass, bool among them: `(True, 2)` becomes 1 and 2.
        if (!PyLong_Check(item)) {
            PyErr_Format(PyExc_ValueError, "an element of a version number tuple must be integer, not %.200s",
                         Py_TYPE(item)->tp_name);
            return 0;
        }
        long part = PyLong_AsLong(item);
        // -1 is also a legitimate reading, so only a pending exception means failure; the element
        // -1 itself goes on to the negative test below.
        if (part == -1 && PyErr_Occurred())
            return 0;
        if (part < 0) {
            PyErr_Format(PyExc_ValueError,
                         "an element of a version number tuple must be greater or equal zero, not %zd",
                         static_cast<Py_ssize_t>(part));
            return 0;
        }
        // With a 64-bit long, 2147483647 passes and 2147483648 is refused here; a 32-bit long
        // would already have overflowed in the read above.
        if (part > INT32_MAX) { // would not fit its 32-bit part
            PyErr_Format(PyExc_OverflowError, "value '%li' is out of the INT32 range", part);
            return 0;
        }
        out->parts[i] = static_cast<int32_t>(part);
    }
    return 1;
}

PyObject* fn_conv_clr_version_to_py_tuple(const PySysVersionArg& version)
{
    if (version.count < 0)
        Py_RETURN_NONE;
    // Keeps the loop inside `parts`. There is no lower bound as in the opposite direction: a count
    // of 0 gives an empty tuple.
    if (version.count > max_version_parts) {
        PyErr_Format(PyExc_SystemError, "a managed version has %d parts", static_cast<int>(version.count));
        return nullptr;
    }
    PyObject* tuple = PyTuple_New(version.count);
    if (!tuple)
        return nullptr;
    for (int32_t i = 0; i < version.count; ++i) {
        PyObject* part = PyLong_FromLong(version.parts[i]);
        if (!part) {
            // Slots not yet filled are NULL, which tuple deallocation accepts.
            Py_DECREF(tuple);
            return nullptr;
        }
        // Takes over the reference to `part`, so it is not released here.
        PyTuple_SET_ITEM(tuple, i, part);
    }
    return tuple;
}

int fn_conv_py_string_to_clr_char(PyObject* value, uint16_t* out)
{
    PyObject* encoded = fn_conv_py_string_to_utf16_bytes(value);
    if (!encoded)
        return 0;
    // An empty string gives 2 bytes and a character beyond U+FFFF gives 6, its surrogate pair;
    // both are refused.
    int ok = PyBytes_GET_SIZE(encoded) == 4; // the byte-order mark and one code unit
    if (ok)
        std::memcpy(out, PyBytes_AS_STRING(encoded) + 2, sizeof *out);
    else
        PyErr_SetString(PyExc_TypeError, "string must contain one UTF-16 code unit");
    Py_DECREF(encoded);
    return ok;
}

PyObject* fn_conv_clr_char_to_py_string(uint16_t unit)
{
    // Low byte first whatever the host order: 0x20AC becomes AC 20.
    const char bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    // A fixed order also keeps U+FEFF as a character; with order 0 the decoder would consume it as
    // a byte-order mark and return an empty string.
    int byteorder = -1; // little-endian
    return PyUnicode_DecodeUTF16(bytes, 2, nullptr, &byteorder);
}

PyObject* fn_write_py_char(uint32_t unit)
{
    // For example, 0x10041 is cut to 0x0041 and gives "A".
    return fn_conv_clr_char_to_py_string(static_cast<uint16_t>(unit & 0xFFFF));
}

/* ---- acceptance tests ----------------------------------------------------------------------------- */

PyBndAccept fn_test_py_char(PyObject* value)
{
    if (!PyUnicode_Check(value))
        return PyBndAccept_Refused;
    // One UTF-16 code unit: one character of the basic plane that is not a lone surrogate.
    Py_ssize_t length = fn_ready_text_length(value);
    // A negative length settles nothing about the value, so it is left undecided instead of
    // refused.
    if (length != 1)
        return length < 0 ? PyBndAccept_Unknown : PyBndAccept_Refused;
    Py_UCS4 c = PyUnicode_READ_CHAR(value, 0);
    // U+1F600 has length 1 as a str but needs two code units, so the length test alone would let
    // it through.
    return c < 0x10000 && (c < 0xD800 || c > 0xDFFF) ? PyBndAccept_Accepted : PyBndAccept_Refused;
}

PyBndAccept fn_test_py_uuid(PyObject* value)
{
    // isinstance() also believes a `__class__` attribute; the plain built-ins have none to offer.
    return fn_is_plain_builtin(value) ? PyBndAccept_Refused : PyBndAccept_Unknown;
}

PyBndAccept fn_test_py_version(PyObject* value)
{
    if (value == Py_None)
        return PyBndAccept_Accepted;
    // A tuple stays undecided because its length and elements are checked only by the converter,
    // which refuses `(1,)` or `(1, "a")`.
    return PyTuple_Check(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
}

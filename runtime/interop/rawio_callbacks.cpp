/* The raw I/O callbacks over a Python file object. */
#include "runtime/interop/rawio_callbacks.h"

#include <cstring>

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/interop/stream_wrapper.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/scalars.h"

namespace {

/// The count a raw file's `readinto` or `write` returned for a loan of `lent` bytes: None gives 0 (nothing
/// possible now), an int its 32-bit value. The managed side addresses its buffer by the count, so a count
/// outside the loan fails as buffered I/O fails it. -1 with an error set on failure.
int32_t count_result(PyObject* result, int32_t lent, const char* method)
{
    if (!result)
        return -1;
    if (result == Py_None)
        return 0;
    int32_t count;
    if (!fn_conv_py_long_to_clr_int32(result, &count))
        return -1;
    if (count < 0 || count > lent) {
        PyErr_Format(PyExc_OSError, "raw %s() returned invalid length %zd (should have been between 0 and %zd)",
                     method, static_cast<Py_ssize_t>(count), static_cast<Py_ssize_t>(lent));
        return -1;
    }
    return count;
}

/// Calls `file.<method>(view)` over the bytes a `_ShlBufferView` owns (borrowed), and ends the loan
/// before returning, whether the file returned or raised: the view stops lending, and a file object that still
/// holds a buffer of it (a kept memoryview, slice or cast) makes a call that returned fail with BufferError. A new
/// reference, or NULL with an error set.
PyObject* call_lending(PyObject* file, PyObject* method, PyObject* view)
{
    PyOwnedRef result(PyObject_CallMethodObjArgs(file, method, view, nullptr));
    if (fn_end_shlbuffer_loan(view) > 0 && result) {
        PyErr_Format(PyExc_BufferError, "the file object kept a view of the managed buffer after '%U' returned",
                     method);
        return nullptr;
    }
    return result.release();
}

/// The bytes a `_ShlBufferView` owns.
const void* lent_bytes(PyObject* view)
{
    return reinterpret_cast<PyShlBufferView*>(view)->memory;
}

/// A position a raw file's `seek` or `tell` returned: >= 0, or -1 with an error set (a negative
/// position would read as one of the table's failure codes).
int64_t position_result(PyObject* result)
{
    int64_t position;
    if (!result || !fn_conv_py_long_to_clr_int64(result, &position))
        return -1;
    if (position < 0) {
        PyErr_Format(PyExc_OSError, "Raw stream returned invalid position %lld", static_cast<long long>(position));
        return -1;
    }
    return position;
}

PyObject* call_no_args(PyObject* file, PyObject* method)
{
    return PyObject_CallMethodObjArgs(file, method, nullptr);
}

PyObject* call_seek(PyObject* file, int64_t offset, int whence)
{
    PyOwnedRef py_offset(PyLong_FromLongLong(offset));
    PyOwnedRef py_whence(PyLong_FromLong(whence));
    if (!py_offset || !py_whence)
        return nullptr;
    return PyObject_CallMethodObjArgs(file, PyWrpIdRawIo_Seek, py_offset.get(), py_whence.get(), nullptr);
}

/// 1 when `value` is True, 0 when False, -1 with the converters' refusal of a non-bool (PyShlErr_CannotBuild) otherwise.
int exact_bool(PyObject* value)
{
    bool flag;
    return fn_conv_py_bool_to_clr_bool(value, &flag) ? (flag ? 1 : 0) : -1;
}

/// The file's `closed` attribute: 1 closed, 0 open, -1 with the chained TypeError.
int closed_state(PyObject* file)
{
    PyOwnedRef closed(PyObject_GetAttr(file, PyWrpIdRawIo_Closed));
    int state = closed ? exact_bool(closed.get()) : -1;
    if (state < 0)
        PyShlErr_ChainFormat(PyExc_TypeError, "An error occurred while checking if the stream is closed");
    return state;
}

/// readable, writable, seekable: 0 for a closed file, else the method's bool; -1 on failure.
int32_t capability(PyObject* file, PyObject* method)
{
    try {
        int closed = closed_state(file);
        if (closed != 0)
            return closed > 0 ? 0 : -1;
        PyOwnedRef result(call_no_args(file, method));
        return result ? exact_bool(result.get()) : -1;
    }
    TARNEX_CATCH_ALL(-1)
}

/// The length of a seekable file, leaving its position where it was: >= 0, or -1 with an error.
int64_t measured_length(PyObject* file)
{
    int64_t position = position_result(PyOwnedRef(call_seek(file, 0, 1)).get());
    if (position < 0)
        return -1;
    int64_t end = position_result(PyOwnedRef(call_seek(file, 0, 2)).get());
    if (end < 0)
        return -1;
    PyOwnedRef py_position(PyLong_FromLongLong(position));
    if (!py_position)
        return -1;
    PyOwnedRef restored(PyObject_CallMethodObjArgs(file, PyWrpIdRawIo_Seek, py_position.get(), nullptr));
    return restored ? end : -1;
}

} // namespace

extern "C" {

int32_t fn_clbk_rawio_write(PyObject* file, const void* buffer, int32_t count)
{
    try {
        PyOwnedRef view(fn_create_shlbuffer_view(buffer, count, 1));
        if (!view)
            return -1;
        PyOwnedRef result(call_lending(file, PyWrpIdRawIo_Write, view.get()));
        return count_result(result.get(), count, "write");
    }
    TARNEX_CATCH_ALL(-1)
}

int32_t fn_clbk_rawio_write_byte(PyObject* file, int32_t value)
{
    unsigned char byte = static_cast<unsigned char>(value & 0xFF);
    return fn_clbk_rawio_write(file, &byte, 1);
}

int32_t fn_clbk_rawio_read(PyObject* file, void* buffer, int32_t count)
{
    try {
        // Read into bytes of the view's own, then copied: the file may keep a view past the call.
        PyOwnedRef view(fn_create_shlbuffer_view(buffer, count, 0));
        if (!view)
            return -1;
        PyOwnedRef result(call_lending(file, PyWrpIdRawIo_ReadInto, view.get()));
        int32_t n = count_result(result.get(), count, "readinto");
        if (n > 0)
            std::memcpy(buffer, lent_bytes(view.get()), static_cast<size_t>(n));
        return n;
    }
    TARNEX_CATCH_ALL(-1)
}

int32_t fn_clbk_rawio_readbyte(PyObject* file)
{
    try {
        unsigned char byte = 0;
        PyOwnedRef view(fn_create_shlbuffer_view(&byte, 1, 0));
        if (!view)
            return -2;
        PyOwnedRef result(call_lending(file, PyWrpIdRawIo_ReadInto, view.get()));
        if (!result)
            return -2;
        if (result.get() == Py_None) {
            PyErr_SetString(PyExc_OSError, "no bytes are available for reading");
            return -2;
        }
        int32_t count = count_result(result.get(), 1, "readinto");
        if (count < 0)
            return -2;
        std::memcpy(&byte, lent_bytes(view.get()), 1);
        return count == 0 ? -1 : byte;
    }
    TARNEX_CATCH_ALL(-2)
}

int64_t fn_clbk_rawio_seek(PyObject* file, int64_t offset, int32_t whence)
{
    try {
        return position_result(PyOwnedRef(call_seek(file, offset, whence)).get());
    }
    TARNEX_CATCH_ALL(-1)
}

int32_t fn_clbk_rawio_truncate(PyObject* file, int64_t size)
{
    try {
        PyOwnedRef py_size(PyLong_FromLongLong(size));
        if (!py_size)
            return -1;
        PyOwnedRef result(PyObject_CallMethodObjArgs(file, PyWrpIdRawIo_Truncate, py_size.get(), nullptr));
        if (!result)
            return -1;
        // A file that kept its position beyond the new end is moved to it; a failure to do so does not
        // undo the truncation, so it is not reported.
        int64_t position = position_result(PyOwnedRef(call_no_args(file, PyWrpIdRawIo_Tell)).get());
        if (!PyErr_Occurred() && size >= 0 && position > size)
            Py_XDECREF(call_seek(file, size, 0));
        PyErr_Clear();
        return 0;
    }
    TARNEX_CATCH_ALL(-1)
}

int32_t fn_clbk_rawio_flush(PyObject* file)
{
    try {
        return PyOwnedRef(call_no_args(file, PyWrpIdRawIo_Flush)) ? 0 : -1;
    }
    TARNEX_CATCH_ALL(-1)
}

void fn_clbk_rawio_close(PyObject* file)
{
    try {
        PyErrScope pending;
        PyOwnedRef result(call_no_args(file, PyWrpIdRawIo_Close));
        if (!result)
            PyErr_WriteUnraisable(file);
    }
    TARNEX_CATCH_ANY(PyShlErr_FromCxxException(); PyErr_WriteUnraisable(file);)
}

int32_t fn_clbk_rawio_readable(PyObject* file)
{
    return capability(file, PyWrpIdRawIo_Readable);
}

int32_t fn_clbk_rawio_writable(PyObject* file)
{
    return capability(file, PyWrpIdRawIo_Writable);
}

int32_t fn_clbk_rawio_seekable(PyObject* file)
{
    return capability(file, PyWrpIdRawIo_Seekable);
}

int64_t fn_clbk_rawio_tell(PyObject* file)
{
    try {
        return position_result(PyOwnedRef(call_no_args(file, PyWrpIdRawIo_Tell)).get());
    }
    TARNEX_CATCH_ALL(-1)
}

int64_t fn_clbk_rawio_length(PyObject* file)
{
    try {
        int closed = closed_state(file);
        if (closed != 0)
            return closed > 0 ? -3 : -1;
        PyOwnedRef seekable(call_no_args(file, PyWrpIdRawIo_Seekable));
        int can_seek = seekable ? exact_bool(seekable.get()) : -1;
        if (can_seek <= 0)
            return can_seek == 0 ? -2 : -1;
        int64_t length = measured_length(file);
        if (length < 0 && PyErr_Occurred()) {
            PyShlErr_ChainFormat(PyExc_TypeError, "While calculating the length of the stream, an error occurred.");
            return -1;
        }
        return length;
    }
    TARNEX_CATCH_ALL(-1)
}

} // extern "C"

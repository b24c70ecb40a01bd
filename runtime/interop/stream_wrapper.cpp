/* `_StreamWrapper`: the Python file protocol over a managed System.IO.Stream, through the managed
 * adapter Tarnex.WrpGen.Interop.SiApiStream; and the converter of Stream parameters.
 *
 * Transfers are split into managed calls of at most 2147483647 bytes (the adapter counts in 32 bits);
 * Python buffers are lent to the adapter, never copied. After every managed call a pending Python error
 * (set by the exception callback) fails the operation. */
#include "runtime/interop/stream_wrapper.h"

#include <cstdint>
#include <cstring>

#include "runtime/host/arg_helpers.h"
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/host/markers.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/marshal/arg_tests.h"
#include "runtime/marshal/scalars.h"

namespace {

/* ---- host stub and validity ------------------------------------------------------------------------ */

#define TX_PH_STREAM_ENTRIES(X)                  \
    X(CanRead, can_read, SiStream_Query)         \
    X(CanSeek, can_seek, SiStream_Query)         \
    X(CanWrite, can_write, SiStream_Query)       \
    X(Length, length, SiStream_Size)             \
    X(Position, position, SiStream_Size)         \
    X(Close, close, SiStream_Action)             \
    X(Flush, flush, SiStream_Action)             \
    X(Read, read, SiStream_Read)                 \
    X(Seek, seek, SiStream_Seek)                 \
    X(SetLength, set_length, SiStream_SetLength) \
    X(Write, write, SiStream_Write)              \
    TX_PH_BTP_CLASS(X)

TX_PH_DEFINE_STUB(PyHost_ph_Stream, "Tarnex.WrpGen.Interop.SiApiStream", TX_PH_STREAM_ENTRIES)

/// A class kind whose validity is its own stub's alone. Its converter is not the pattern's (file objects
/// pass through), so the name and pass-through fields are not used.
PyPhKind stream_kind = {&PyPh_stub_of<PyHost_ph_Stream>, {}, 0, true, false, PyHost_ph_Stream::slot_btp_IsAssignable,
                        "Stream", PyPhPass_None};

const PyHost_ph_Stream& stub()
{
    return PyHost_ph_Stream::get_instance();
}

/* ---- common steps --------------------------------------------------------------------------------- */

constexpr int64_t max_chunk = INT32_MAX;

PyShStreamObject* as_stream(PyObject* self)
{
    return reinterpret_cast<PyShStreamObject*>(self);
}

void* handle_of(PyObject* self)
{
    return PyClrObject_Handle(self);
}

/// True, with ValueError set, when this wrapper was closed.
bool closed_fails(PyObject* self)
{
    if (!as_stream(self)->closed)
        return false;
    PyErr_SetString(PyExc_ValueError, "I/O operation on closed stream");
    return true;
}

/// The result of a managed call that returns nothing: None, or NULL when it raised.
PyObject* none_unless_raised()
{
    if (PyErr_Occurred())
        return nullptr;
    Py_RETURN_NONE;
}

PyObject* bool_unless_raised(int value)
{
    if (PyErr_Occurred())
        return nullptr;
    return PyBool_FromLong(value != 0);
}

PyObject* int_unless_raised(int64_t value)
{
    if (PyErr_Occurred())
        return nullptr;
    return PyLong_FromLongLong(value);
}

/// One managed Read into `buffer`: the count read, or -1 with an error set. A count outside 0..count
/// would make the callers read or write beyond their buffer, so it counts as a failure.
int64_t managed_read(PyObject* self, char* buffer, int64_t count)
{
    int32_t n = stub().read(handle_of(self), buffer, static_cast<int32_t>(count));
    if (PyErr_Occurred())
        return -1;
    if (n < 0 || n > count) {
        PyErr_Format(PyExc_SystemError, "the managed stream read %d bytes into a buffer of %lld", n,
                     static_cast<long long>(count));
        return -1;
    }
    return n;
}

/// The seekability test of the operations that read ahead and seek back: false with TypeError set.
bool seekable_or_fail(PyObject* self)
{
    int seekable = stub().can_seek(handle_of(self));
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(PyExc_TypeError, "the operation supported only for seekable inner streams. an "
                                              "exception was thrown during 'CanSeek' check");
        return false;
    }
    if (!seekable) {
        PyErr_SetString(PyExc_TypeError,
                        "the operation supported only for seekable inner streams. the inner stream is not seekable");
        return false;
    }
    return true;
}

/// The buffer size after a full one of `filled` bytes when reading on (never beyond `limit` when >= 0).
/// -1 with OverflowError when nothing more can be held.
int64_t grown_size(int64_t filled, int64_t limit)
{
    if (filled == INT64_MAX) {
        PyErr_SetString(PyExc_OverflowError, "unbounded read returned more bytes than a Python bytes buffer can hold");
        return -1;
    }
    int64_t step = filled <= 8192 ? 4096 : filled <= 65536 ? 2 * filled : (filled / 8 > 65536 ? filled / 8 : 65536);
    int64_t size = step > INT64_MAX - filled ? INT64_MAX : filled + step;
    return limit >= 0 && size > limit ? limit : size;
}

/// The optional size argument of read, readline and readlines: -1 when absent or None.
bool parse_size(PyObject* args, const char* name, Py_ssize_t* size)
{
    Py_ssize_t nargs = PyTuple_GET_SIZE(args);
    *size = -1;
    if (fn_check_args_count_out_of_range(nargs, name, 0, 1))
        return false;
    return nargs == 0 || fn_conv_py_optional_to_ssize_t(args, size);
}

/* ---- reading -------------------------------------------------------------------------------------- */

/// Reads to the end (limit -1) or up to `limit` bytes; a new bytes object or NULL.
PyObject* fn_stream_read_bytes_impl(PyObject* self, int64_t limit)
{
    int64_t size = limit >= 0 ? limit : 1024;
    PyOwnedRef bytes(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)));
    if (!bytes)
        return nullptr;
    int64_t filled = 0;
    for (;;) {
        int64_t free_space = size - filled;
        int64_t n = managed_read(self, PyBytes_AS_STRING(bytes.get()) + filled, free_space < max_chunk ? free_space : max_chunk);
        if (n < 0)
            return nullptr;
        if (n == 0)
            break;
        filled += n;
        if (limit >= 0 && filled >= limit)
            break;
        if (filled == size) {
            size = grown_size(filled, limit);
            if (size < 0 || _PyBytes_Resize(&bytes.ptr, static_cast<Py_ssize_t>(size)) < 0)
                return nullptr;  // a failed resize let go of the bytes
        }
    }
    if (filled != size && _PyBytes_Resize(&bytes.ptr, static_cast<Py_ssize_t>(filled)) < 0)
        return nullptr;
    return bytes.release();
}

/// One line (newline included) of at most `limit` bytes (-1: no limit). The stream is read ahead in
/// blocks; what was read beyond the line is given back with a relative Seek.
PyObject* fn_stream_read_line_impl(PyObject* self, int64_t limit)
{
    // Compared as unsigned: no limit gives 1024, a limit of 0 an empty buffer.
    int64_t size = static_cast<uint64_t>(limit) < 1024 ? limit : 1024;
    PyOwnedRef bytes(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size)));
    if (!bytes)
        return nullptr;
    int64_t filled = 0;
    int64_t line_end;
    for (;;) {
        int64_t free_space = size - filled;
        char* start = PyBytes_AS_STRING(bytes.get()) + filled;
        int64_t n = managed_read(self, start, free_space < max_chunk ? free_space : max_chunk);
        if (n < 0)
            return nullptr;
        if (n == 0) {
            line_end = filled;
            break;
        }
        if (const void* newline = std::memchr(start, '\n', static_cast<size_t>(n))) {
            line_end = filled + (static_cast<const char*>(newline) - start) + 1;
            filled += n;
            break;
        }
        filled += n;
        if (filled == limit) {
            line_end = filled;
            break;
        }
        if (filled == size) {
            size = grown_size(filled, limit);
            if (size < 0 || _PyBytes_Resize(&bytes.ptr, static_cast<Py_ssize_t>(size)) < 0)
                return nullptr;  // a failed resize let go of the bytes
        }
    }
    if (filled > line_end) {
        stub().seek(handle_of(self), -(filled - line_end), 1);
        if (PyErr_Occurred())
            return nullptr;
    }
    if (line_end != size && _PyBytes_Resize(&bytes.ptr, static_cast<Py_ssize_t>(line_end)) < 0)
        return nullptr;
    return bytes.release();
}

/// A Python buffer lent to the managed side for one method, released on leaving.
struct LentBuffer {
    Py_buffer view{};
    bool held = false;
    ~LentBuffer()
    {
        if (held && tx_thread_may_use_python())
            PyBuffer_Release(&view);
    }
    /// Requests the buffer; false with TypeError (the method's own texts) when `object` has none.
    bool acquire(PyObject* object, int flags, const char* missing, const char* not_contiguous)
    {
        if (PyObject_GetBuffer(object, &view, flags) < 0) {
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, missing, object == Py_None ? "None" : Py_TYPE(object)->tp_name);
            return false;
        }
        held = true;
        if (!PyBuffer_IsContiguous(&view, 'C')) {
            PyErr_Format(PyExc_TypeError, not_contiguous, object == Py_None ? "None" : Py_TYPE(object)->tp_name);
            return false;
        }
        return true;
    }
};

/* ---- methods -------------------------------------------------------------------------------------- */

PyObject* wrpPye_bltp_stream_close(PyObject* self, PyObject*)
{
    try {
        if (as_stream(self)->closed)
            Py_RETURN_NONE;
        stub().close(handle_of(self));
        as_stream(self)->closed = 1;
        return none_unless_raised();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_flush(PyObject* self, PyObject*)
{
    try {
        if (closed_fails(self))
            return nullptr;
        stub().flush(handle_of(self));
        return none_unless_raised();
    }
    TARNEX_CATCH_ALL(nullptr)
}

/// readable, seekable, writable: the adapter's answer as a bool.
PyObject* capability(PyObject* self, int (PyHost_ph_Stream::*query)(void*) const)
{
    try {
        return closed_fails(self) ? nullptr : bool_unless_raised((stub().*query)(handle_of(self)));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_readable(PyObject* self, PyObject*)
{
    return capability(self, &PyHost_ph_Stream::can_read<void*>);
}

PyObject* wrpPye_bltp_stream_seekable(PyObject* self, PyObject*)
{
    return capability(self, &PyHost_ph_Stream::can_seek<void*>);
}

PyObject* wrpPye_bltp_stream_writable(PyObject* self, PyObject*)
{
    return capability(self, &PyHost_ph_Stream::can_write<void*>);
}

PyObject* wrpPye_bltp_stream_tell(PyObject* self, PyObject*)
{
    try {
        return closed_fails(self) ? nullptr : int_unless_raised(stub().position(handle_of(self)));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_seek(PyObject* self, PyObject* args)
{
    try {
        int64_t offset = 0;
        int whence = 0;
        if (!PyArg_ParseTuple(args, "O&|i", fn_conv_py_long_to_clr_int64, &offset, &whence))
            return nullptr;
        if (whence < 0 || whence > 2) {
            PyErr_Format(PyExc_ValueError, "invalid whence (%i, should be 0, 1 or 2)", whence);
            return nullptr;
        }
        if (whence == 0 && offset < 0) {
            PyErr_Format(PyExc_ValueError, "negative seek value %zd", static_cast<Py_ssize_t>(offset));
            return nullptr;
        }
        if (closed_fails(self))
            return nullptr;
        return int_unless_raised(stub().seek(handle_of(self), offset, whence));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_truncate(PyObject* self, PyObject* args)
{
    try {
        Py_ssize_t nargs = PyTuple_GET_SIZE(args);
        if (fn_check_args_count_out_of_range(nargs, "truncate", 0, 1))
            return nullptr;
        int32_t use_position = 1;
        int64_t length = 0;
        if (nargs == 1 && PyTuple_GET_ITEM(args, 0) != Py_None) {
            if (!fn_conv_py_long_to_clr_int64(PyTuple_GET_ITEM(args, 0), &length))
                return nullptr;
            use_position = 0;
        }
        if (closed_fails(self))
            return nullptr;
        return int_unless_raised(stub().set_length(handle_of(self), use_position, length));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_write(PyObject* self, PyObject* data)
{
    try {
        if (closed_fails(self))
            return nullptr;
        LentBuffer lent;
        if (!lent.acquire(data, PyBUF_SIMPLE, "write argument must be bytes-like object, not '%s'",
                          "write argument must be contiguous buffer, not '%s'"))
            return nullptr;
        const char* bytes = static_cast<const char*>(lent.view.buf);
        int64_t total = lent.view.len;
        int64_t written = 0;
        do {
            int64_t chunk = total - written < max_chunk ? total - written : max_chunk;
            stub().write(handle_of(self), bytes + written, static_cast<int32_t>(chunk));
            if (PyErr_Occurred())
                return nullptr;
            written += chunk;
        } while (written < total);
        return PyLong_FromLongLong(total);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_writelines(PyObject* self, PyObject* lines)
{
    try {
        if (closed_fails(self))
            return nullptr;
        PyOwnedRef iterator(PyObject_GetIter(lines));
        if (!iterator)
            return nullptr;
        while (PyOwnedRef line{PyIter_Next(iterator.get())}) {
            if (!PyOwnedRef(wrpPye_bltp_stream_write(self, line.get())))
                return nullptr;
        }
        return none_unless_raised();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_readinto(PyObject* self, PyObject* target)
{
    try {
        if (closed_fails(self))
            return nullptr;
        LentBuffer lent;
        if (!lent.acquire(target, PyBUF_WRITABLE, "readinto argument must be read-write bytes-like object, not '%s'",
                          "readinto argument must be read-write contiguous buffer, not '%s'"))
            return nullptr;
        char* bytes = static_cast<char*>(lent.view.buf);
        int64_t total = lent.view.len;
        int64_t filled = 0;
        while (filled < total) {
            int64_t chunk = total - filled < max_chunk ? total - filled : max_chunk;
            int64_t n = managed_read(self, bytes + filled, chunk);
            if (n < 0)
                return nullptr;
            filled += n;
            if (n < chunk)
                break;
        }
        return PyLong_FromLongLong(filled);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_read(PyObject* self, PyObject* args)
{
    try {
        Py_ssize_t size;
        if (!parse_size(args, "read", &size) || closed_fails(self))
            return nullptr;
        if (size < 0 || size > max_chunk)
            return fn_stream_read_bytes_impl(self, size < 0 ? -1 : size);
        PyOwnedRef bytes(PyBytes_FromStringAndSize(nullptr, size));
        if (!bytes)
            return nullptr;
        int64_t n = managed_read(self, PyBytes_AS_STRING(bytes.get()), size);
        if (n < 0)
            return nullptr;
        if (n != size && _PyBytes_Resize(&bytes.ptr, static_cast<Py_ssize_t>(n)) < 0)
            return nullptr;
        return bytes.release();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_readall(PyObject* self, PyObject*)
{
    try {
        return closed_fails(self) ? nullptr : fn_stream_read_bytes_impl(self, -1);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_readline(PyObject* self, PyObject* args)
{
    try {
        Py_ssize_t size;
        if (!parse_size(args, "readline", &size) || closed_fails(self) || !seekable_or_fail(self))
            return nullptr;
        return fn_stream_read_line_impl(self, size < 0 ? -1 : size);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_iternext(PyObject* self);

PyObject* wrpPye_bltp_stream_readlines(PyObject* self, PyObject* args)
{
    try {
        Py_ssize_t hint;
        if (!parse_size(args, "readlines", &hint) || closed_fails(self) || !seekable_or_fail(self))
            return nullptr;
        PyOwnedRef lines(PyList_New(0));
        if (!lines)
            return nullptr;
        if (hint < 1) {
            if (!PyOwnedRef(PyObject_CallMethodObjArgs(lines.get(), PyWrpIdList_Extend, self, nullptr)))
                return nullptr;
            return lines.release();
        }
        Py_ssize_t total = 0;
        while (total < hint) {
            PyOwnedRef line(wrpPye_bltp_stream_iternext(self));
            if (!line) {
                if (PyErr_Occurred())
                    return nullptr;
                break;
            }
            if (PyList_Append(lines.get(), line.get()) < 0)
                return nullptr;
            total += PyBytes_GET_SIZE(line.get());
        }
        return lines.release();
    }
    TARNEX_CATCH_ALL(nullptr)
}

/// io.UnsupportedOperation, looked up at its first use and kept for the process (a failed lookup is not kept,
/// so the next call reports it again).
PyObject* unsupported_operation = nullptr;

/// A managed stream has no file descriptor. The refusal is io.UnsupportedOperation (a ValueError and an
/// OSError), the one that the text wrappers and other clients asking for a descriptor expect and pass over.
PyObject* wrpPye_bltp_stream_fileno(PyObject*, PyObject*)
{
    if (!unsupported_operation) {
        PyOwnedRef name(PyUnicode_InternFromString("UnsupportedOperation"));
        PyOwnedRef found(name ? PyShImport_ImportTypeEx("io", name.get()) : nullptr);
        if (!found)
            return nullptr;
        // Kept only as what it is in io; anything else put there raises the plain ValueError.
        if (PyExceptionClass_Check(found.get()) && PyObject_IsSubclass(found.get(), PyExc_ValueError) == 1)
            unsupported_operation = found.release();
        PyErr_Clear();
    }
    PyErr_SetString(unsupported_operation ? unsupported_operation : PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject* wrpPye_bltp_stream_isatty(PyObject* self, PyObject*)
{
    if (closed_fails(self))
        return nullptr;
    Py_RETURN_FALSE;
}

PyObject* wrpPye_bltp_stream_exit(PyObject* self, PyObject*)
{
    try {
        ObjectHost::get_instance().dispose(handle_of(self));
        as_stream(self)->closed = 1;
        return none_unless_raised();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_closed(PyObject* self, void*)
{
    return PyBool_FromLong(as_stream(self)->closed);
}

PyObject* wrpPye_bltp_stream_iter(PyObject* self)
{
    try {
        if (closed_fails(self) || !seekable_or_fail(self))
            return nullptr;
        return Py_NewRef(self);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_iternext(PyObject* self)
{
    PyOwnedRef no_args(PyTuple_New(0));
    if (!no_args)
        return nullptr;
    PyObject* line = wrpPye_bltp_stream_readline(self, no_args.get());
    if (line && PyBytes_GET_SIZE(line) == 0)
        Py_CLEAR(line); // the end: no exception
    return line;
}

/* ---- cast methods ------------------------------------------------------------------------------- */

PyObject* wrpPye_bltp_stream_type_of(PyObject*, PyObject*)
{
    return PyPh_type_of(stream_kind);
}

PyObject* wrpPye_bltp_stream_cast_to(PyObject*, PyObject* value)
{
    return PyPh_cast(stream_kind, &PyShStreamType, value, false);
}

PyObject* wrpPye_bltp_stream_cast_as(PyObject*, PyObject* value)
{
    return PyPh_cast(stream_kind, &PyShStreamType, value, true);
}

PyObject* wrpPye_bltp_stream_cast_from(PyObject*, PyObject*)
{
    return PyPh_cast_from();
}

PyObject* wrpPygn_bltp_stream_is_assignable(PyObject*, PyObject* value)
{
    return PyPh_is_assignable(stream_kind, value);
}

PyObject* wrpPye_bltp_stream_reinterpret_obj(PyObject*, PyObject* value)
{
    return PyPh_reinterpret_obj(stream_kind, &PyShStreamType, value);
}

/* ---- the type ------------------------------------------------------------------------------------- */

PyMethodDef stream_methods[] = {
    {"close", wrpPye_bltp_stream_close, METH_NOARGS, nullptr},
    {"flush", wrpPye_bltp_stream_flush, METH_NOARGS, nullptr},
    {"readable", wrpPye_bltp_stream_readable, METH_NOARGS, nullptr},
    {"seekable", wrpPye_bltp_stream_seekable, METH_NOARGS, nullptr},
    {"writable", wrpPye_bltp_stream_writable, METH_NOARGS, nullptr},
    {"tell", wrpPye_bltp_stream_tell, METH_NOARGS, nullptr},
    {"seek", wrpPye_bltp_stream_seek, METH_VARARGS, nullptr},
    {"truncate", wrpPye_bltp_stream_truncate, METH_VARARGS, nullptr},
    {"write", wrpPye_bltp_stream_write, METH_O, nullptr},
    {"writelines", wrpPye_bltp_stream_writelines, METH_O, nullptr},
    {"readline", wrpPye_bltp_stream_readline, METH_VARARGS, nullptr},
    {"readlines", wrpPye_bltp_stream_readlines, METH_VARARGS, nullptr},
    {"readinto", wrpPye_bltp_stream_readinto, METH_O, nullptr},
    {"read", wrpPye_bltp_stream_read, METH_VARARGS, nullptr},
    {"readall", wrpPye_bltp_stream_readall, METH_NOARGS, nullptr},
    {"fileno", wrpPye_bltp_stream_fileno, METH_NOARGS, nullptr},
    {"isatty", wrpPye_bltp_stream_isatty, METH_NOARGS, nullptr},
    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", wrpPye_bltp_stream_exit, METH_VARARGS, nullptr},
    {"_type_of", wrpPye_bltp_stream_type_of, METH_NOARGS | METH_STATIC, nullptr},
    {"_cast_to", wrpPye_bltp_stream_cast_to, METH_O | METH_STATIC, nullptr},
    {"_cast_from", wrpPye_bltp_stream_cast_from, METH_O, nullptr},
    {"_is_assignable", wrpPygn_bltp_stream_is_assignable, METH_O | METH_STATIC, nullptr},
    {"_reinterpret_obj", wrpPye_bltp_stream_reinterpret_obj, METH_O | METH_STATIC, nullptr},
    {"_cast_as", wrpPye_bltp_stream_cast_as, METH_O | METH_STATIC, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef stream_getset[] = {
    {"closed", wrpPye_bltp_stream_closed, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

/* ---- the converter's file-object types ------------------------------------------------------------ */

/// A file-object class, looked up at its first use and kept for the process (a failed lookup is not
/// kept, so the next conversion reports it again).
struct FileClass {
    const char* module;
    PyObject* const* name;
    PyObject* type;
};

FileClass file_classes[] = {
    {"io", &PyWrpIdTypeName_RawIOBase, nullptr},
    {"io", &PyWrpIdTypeName_BufferedIOBase, nullptr},
    {"tarnex.dravel", &PyWrpIdTypeName_BytesAsStream, nullptr},
};

/// 1 when `object` is an instance of one of the file-object classes, 0 when not, -1 with an error.
int is_file_object(PyObject* object)
{
    for (FileClass& c : file_classes) {
        if (!c.type && !(c.type = PyShImport_ImportType(c.module, *c.name)))
            return -1;
        int found = PyObject_IsInstance(object, c.type);
        if (found != 0)
            return found;
    }
    return 0;
}

} // namespace

bool wrpPye_uafn_stream_invalidate()
{
    return PyPh_invalidate(PyPh_pattern(stream_kind));
}

bool wrpPye_bltp_stream_is_not_valid(std::string& message)
{
    return PyPh_is_not_valid(PyPh_pattern(stream_kind), message, stream_kind.query_reports_state);
}

void wrpPye_init_fields_stream(PyObject* object)
{
    as_stream(object)->closed = 0;
}

PyObject* wrpPye_tpsb_stream_tp_new(PyTypeObject* type, PyObject*, PyObject*)
{
    PyObject* self = PyPh_tp_new(PyPh_pattern(stream_kind), type);
    if (self)
        wrpPye_init_fields_stream(self);
    return self;
}

int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* out)
{
    try {
        if (object == Py_None) {
            *out = {PyStreamArg_Handle, nullptr};
            return 1;
        }
        if (PyObject_TypeCheck(object, &PyShStreamType)) {
            *out = {PyStreamArg_Handle, PyClrObject_Handle(object)};
            return 1;
        }
        if (fn_is_refobj_has_host_markattr(object)) {
            void* handle = PyClrObject_Handle(object);
            if (wrpPye_uafn_stream_invalidate())
                return 0;
            int assignable = stub().btp_IsAssignable(handle);
            if (PyErr_Occurred())
                return 0;
            if (assignable) {
                *out = {PyStreamArg_Handle, handle};
                return 1;
            }
        } else {
            int file = is_file_object(object);
            if (file < 0)
                return 0;
            if (file) {
                *out = {PyStreamArg_PyFile, object};
                return 1;
            }
        }
        return PyShlErr_CannotBuild("Stream", object);
    }
    TARNEX_CATCH_ALL(0)
}

namespace {

PyTypeObject make_stream_type()
{
    PyTypeObject type = PyPh_make_type({"tarnex.terrava._wrpgen._interop._StreamWrapper", wrpPye_tpsb_stream_tp_new,
                                        stream_methods, stream_getset, nullptr, nullptr, wrpPye_bltp_stream_iter,
                                        wrpPye_bltp_stream_iternext});
    type.tp_basicsize = sizeof(PyShStreamObject);
    return type;
}

} // namespace

PyTypeObject PyShStreamType = make_stream_type();

PyBndAccept wrpPye_test_py_stream(PyObject* value)
{
    if (value == Py_None || PyObject_TypeCheck(value, &PyShStreamType))
        return PyBndAccept_Accepted;
    // Foreign wrappers are judged by the managed side, files by isinstance() against the io classes.
    return PyBndAccept_Unknown;
}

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
#include "runtime/host/companion_capsules.h"
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/host_stub.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/host_state.h"
#include "runtime/marshal/result_wrapping.h"
#include "runtime/marshal/scalars.h"

using PyShCastOpResultFactory = PyObject* (*)(int code, PyObject* value);
extern "C" PyShCastOpResultFactory PyShCastOpResult_New;

namespace {

/* ---- host stub ------------------------------------------------------------------------------------ */

/// The entry points of the managed stream adapter, bound once per process on first use.
struct PyHost_ph_Stream : PyHostStubBase {
    enum Entry {
        e_CanRead, e_CanSeek, e_CanWrite, e_Length, e_Position, e_Close, e_Flush, e_Read, e_Seek, e_SetLength,
        e_Write, e_IsAssignable, e_TypeOf, e_CastTo, e_ReInterpretObj, e_CastAs, e_Count
    };
    void* slots[e_Count] = {};

    static const PyHost_ph_Stream& get_instance()
    {
        static const PyHost_ph_Stream stub;
        return stub;
    }

    int can_read(void* h) const { return at<SiStream_Query>(e_CanRead)(h); }
    int can_seek(void* h) const { return at<SiStream_Query>(e_CanSeek)(h); }
    int can_write(void* h) const { return at<SiStream_Query>(e_CanWrite)(h); }
    int64_t length(void* h) const { return at<SiStream_Size>(e_Length)(h); }
    int64_t position(void* h) const { return at<SiStream_Size>(e_Position)(h); }
    void close(void* h) const { at<SiStream_Action>(e_Close)(h); }
    void flush(void* h) const { at<SiStream_Action>(e_Flush)(h); }
    int32_t read(void* h, void* buffer, int32_t count) const { return at<SiStream_Read>(e_Read)(h, buffer, count); }
    int64_t seek(void* h, int64_t offset, int32_t origin) const { return at<SiStream_Seek>(e_Seek)(h, offset, origin); }
    int64_t set_length(void* h, int32_t use_position, int64_t length) const
    {
        return at<SiStream_SetLength>(e_SetLength)(h, use_position, length);
    }
    void write(void* h, const void* buffer, int32_t count) const { at<SiStream_Write>(e_Write)(h, buffer, count); }
    int btp_IsAssignable(void* h) const { return at<Btp_IsAssignableObj>(e_IsAssignable)(h); }
    int btp_TypeOf(void** out) const { return at<Btp_TypeOf>(e_TypeOf)(out); }
    int btp_CastTo(const VariantArg* source, void** out) const { return at<Btp_CastTo>(e_CastTo)(source, out); }
    int btp_ReInterpretObj(void* h, void** out) const { return at<Btp_ReInterpretObj>(e_ReInterpretObj)(h, out); }
    int btp_CastAs(const VariantArg* source, void** out) const { return at<Btp_CastAsVar>(e_CastAs)(source, out); }

    PyHost_ph_Stream(const PyHost_ph_Stream&) = delete;
    PyHost_ph_Stream& operator=(const PyHost_ph_Stream&) = delete;

private:
    PyHost_ph_Stream()
    {
        static const char* const names[e_Count] = {
            "CanRead", "CanSeek", "CanWrite", "Length", "Position", "Close", "Flush", "Read", "Seek", "SetLength",
            "Write", "btp_IsAssignable", "btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs",
        };
        PyHostStub_bind(*this, "Tarnex.WrpGen.Interop.SiApiStream", names, slots, e_Count);
    }

    template <typename F>
    F at(Entry e) const
    {
        return reinterpret_cast<F>(slots[e]);
    }
};

const PyHost_ph_Stream& stub()
{
    return PyHost_ph_Stream::get_instance();
}

/// The validity of `_StreamWrapper`: the stream stub alone; built once.
const PyHostState& wrpPye_uafn_stream_create_aggregate_host_state()
{
    static const PyHostState state = [] {
        PyHostState s;
        const PyHost_ph_Stream& own = stub();
        s.invalid = own.is_not_valid();
        if (s.invalid)
            s.message = own.error_msg();
        return s;
    }();
    return state;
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
    PyObject* bytes = PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size));
    if (!bytes)
        return nullptr;
    int64_t filled = 0;
    for (;;) {
        int64_t free_space = size - filled;
        int64_t n = managed_read(self, PyBytes_AS_STRING(bytes) + filled, free_space < max_chunk ? free_space : max_chunk);
        if (n < 0) {
            Py_DECREF(bytes);
            return nullptr;
        }
        if (n == 0)
            break;
        filled += n;
        if (limit >= 0 && filled >= limit)
            break;
        if (filled == size) {
            size = grown_size(filled, limit);
            if (size < 0 || _PyBytes_Resize(&bytes, static_cast<Py_ssize_t>(size)) < 0) {
                Py_XDECREF(bytes);
                return nullptr;
            }
        }
    }
    if (filled != size && _PyBytes_Resize(&bytes, static_cast<Py_ssize_t>(filled)) < 0)
        return nullptr;
    return bytes;
}

/// One line (newline included) of at most `limit` bytes (-1: no limit). The stream is read ahead in
/// blocks; what was read beyond the line is given back with a relative Seek.
PyObject* fn_stream_read_line_impl(PyObject* self, int64_t limit)
{
    // Compared as unsigned: no limit gives 1024, a limit of 0 an empty buffer.
    int64_t size = static_cast<uint64_t>(limit) < 1024 ? limit : 1024;
    PyObject* bytes = PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size));
    if (!bytes)
        return nullptr;
    int64_t filled = 0;
    int64_t line_end;
    for (;;) {
        int64_t free_space = size - filled;
        char* start = PyBytes_AS_STRING(bytes) + filled;
        int64_t n = managed_read(self, start, free_space < max_chunk ? free_space : max_chunk);
        if (n < 0) {
            Py_DECREF(bytes);
            return nullptr;
        }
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
            if (size < 0 || _PyBytes_Resize(&bytes, static_cast<Py_ssize_t>(size)) < 0) {
                Py_XDECREF(bytes);
                return nullptr;
            }
        }
    }
    if (filled > line_end) {
        stub().seek(handle_of(self), -(filled - line_end), 1);
        if (PyErr_Occurred()) {
            Py_DECREF(bytes);
            return nullptr;
        }
    }
    if (line_end != size && _PyBytes_Resize(&bytes, static_cast<Py_ssize_t>(line_end)) < 0)
        return nullptr;
    return bytes;
}

/// A Python buffer lent to the managed side for one method, released on leaving.
struct LentBuffer {
    Py_buffer view{};
    bool held = false;
    ~LentBuffer()
    {
        if (held)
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

PyObject* wrpPye_bltp_stream_readable(PyObject* self, PyObject*)
{
    try {
        return closed_fails(self) ? nullptr : bool_unless_raised(stub().can_read(handle_of(self)));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_seekable(PyObject* self, PyObject*)
{
    try {
        return closed_fails(self) ? nullptr : bool_unless_raised(stub().can_seek(handle_of(self)));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_writable(PyObject* self, PyObject*)
{
    try {
        return closed_fails(self) ? nullptr : bool_unless_raised(stub().can_write(handle_of(self)));
    }
    TARNEX_CATCH_ALL(nullptr)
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
        PyObject* bytes = PyBytes_FromStringAndSize(nullptr, size);
        if (!bytes)
            return nullptr;
        int64_t n = managed_read(self, PyBytes_AS_STRING(bytes), size);
        if (n < 0) {
            Py_DECREF(bytes);
            return nullptr;
        }
        if (n != size && _PyBytes_Resize(&bytes, static_cast<Py_ssize_t>(n)) < 0)
            return nullptr;
        return bytes;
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
            return lines.steal();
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
        return lines.steal();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_fileno(PyObject*, PyObject*)
{
    PyErr_SetString(PyExc_ValueError, "fileno method is not supported");
    return nullptr;
}

PyObject* wrpPye_bltp_stream_isatty(PyObject* self, PyObject*)
{
    if (closed_fails(self))
        return nullptr;
    Py_RETURN_FALSE;
}

// The disposable wrapper's __enter__: the object itself, no managed call.
PyObject* wrpPye_bltp_stream_enter(PyObject* self, PyObject*)
{
    return Py_NewRef(self);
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

/* ---- cast methods --------------------------------------------------------------------------------- */

PyObject* cast_result(int code, PyObject* value)
{
    if (!PyShCastOpResult_New) {
        PyErr_SetString(PyExc_SystemError, "the cast-result factory is not available");
        return nullptr;
    }
    return PyShCastOpResult_New(code, value ? value : Py_None);
}

/// The outcome of btp_CastTo / btp_CastAs: the cast result, with a stream wrapper owning `out`.
PyObject* cast_answer(int status, void* out)
{
    if (status == 0)
        return cast_result(0, nullptr);
    if (status == -1 && PyErr_Occurred()) {
        if (out)
            ExchangeHost::get_instance().free_instance(out);
        return nullptr;
    }
    PyOwnedRef value(out ? fn_wrap_clr_handle(&PyShStreamType, out) : Py_NewRef(Py_None));
    if (!value)
        return PyErr_Occurred() ? nullptr : cast_result(status, nullptr);
    return cast_result(status, value.get());
}

using CastEntry = int (PyHost_ph_Stream::*)(const VariantArg*, void**) const;

PyObject* cast_with(PyObject* value, CastEntry entry)
{
    if (wrpPye_uafn_stream_invalidate())
        return nullptr;
    VariantArg source = {0, nullptr};
    if (value != Py_None) {
        int is_value = 0;
        if (!fn_is_instance_has_host_markattr(value, &is_value))
            return cast_result(0, nullptr);
        source.kind = is_value;
        source.value = PyClrObject_Handle(value);
    }
    void* out = nullptr;
    int status = (stub().*entry)(&source, &out);
    return cast_answer(status, out);
}

PyObject* wrpPye_bltp_stream_type_of(PyObject*, PyObject*)
{
    try {
        if (wrpPye_uafn_stream_invalidate())
            return nullptr;
        void* type = nullptr;
        int status = stub().btp_TypeOf(&type);
        if (status == 0 && PyErr_Occurred()) {
            if (type)
                ExchangeHost::get_instance().free_instance(type);
            return nullptr;
        }
        if (!type)
            Py_RETURN_NONE;
        if (!wrpPyl_convcaps_clr_to_py_C08ECFAB_Type) {
            ExchangeHost::get_instance().free_instance(type);
            PyErr_SetString(PyExc_SystemError, "the Type converter is not available");
            return nullptr;
        }
        return wrpPyl_convcaps_clr_to_py_C08ECFAB_Type(type);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_cast_to(PyObject*, PyObject* value)
{
    try {
        return cast_with(value, &PyHost_ph_Stream::btp_CastTo);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_cast_as(PyObject*, PyObject* value)
{
    try {
        return cast_with(value, &PyHost_ph_Stream::btp_CastAs);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_cast_from(PyObject*, PyObject*)
{
    return cast_result(0, nullptr);
}

PyObject* wrpPygn_bltp_stream_is_assignable(PyObject*, PyObject* value)
{
    try {
        if (wrpPye_uafn_stream_invalidate())
            return nullptr;
        int is_value = 0;
        if (!fn_is_instance_has_host_markattr(value, &is_value))
            Py_RETURN_FALSE;
        return bool_unless_raised(stub().btp_IsAssignable(PyClrObject_Handle(value)));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* wrpPye_bltp_stream_reinterpret_obj(PyObject*, PyObject* value)
{
    try {
        if (wrpPye_uafn_stream_invalidate())
            return nullptr;
        void* object = nullptr;
        if (!wrpPyl_trancaps_py_to_clr_359C4ED8_Object || !wrpPyl_trancaps_py_to_clr_359C4ED8_Object(value, &object)) {
            PyErr_Format(PyExc_TypeError, "_reinterpret_obj() expects a .Net Object argument, got a %.100s object",
                         Py_TYPE(value)->tp_name);
            return nullptr;
        }
        void* out = nullptr;
        int status = stub().btp_ReInterpretObj(object, &out);
        // The transfer gave a handle of its own for this call.
        ExchangeHost::get_instance().free_instance(object);
        if (status == 0 && PyErr_Occurred()) {
            if (out)
                ExchangeHost::get_instance().free_instance(out);
            return nullptr;
        }
        return fn_wrap_clr_handle(&PyShStreamType, out);
    }
    TARNEX_CATCH_ALL(nullptr)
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
    {"__enter__", wrpPye_bltp_stream_enter, METH_NOARGS, nullptr},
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
    const PyHostState& state = wrpPye_uafn_stream_create_aggregate_host_state();
    if (state.invalid)
        PyErr_SetString(PyExc_TypeError, state.message.c_str());
    return state.invalid;
}

bool wrpPye_bltp_stream_is_not_valid(std::string& message)
{
    const PyHostState& state = wrpPye_uafn_stream_create_aggregate_host_state();
    if (state.invalid)
        message = state.message;
    return state.invalid;
}

void wrpPye_init_fields_stream(PyObject* object)
{
    as_stream(object)->closed = 0;
}

PyObject* wrpPye_tpsb_stream_tp_new(PyTypeObject* type, PyObject*, PyObject*)
{
    try {
        if (wrpPye_uafn_stream_invalidate())
            return nullptr;
        PyObject* self = type->tp_alloc(type, 0);
        if (!self)
            return nullptr;
        reinterpret_cast<PyClrObject*>(self)->handle = nullptr;
        wrpPye_init_fields_stream(self);
        return self;
    }
    TARNEX_CATCH_ALL(nullptr)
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
        PyErr_Format(PyExc_TypeError, "can't build Stream from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    TARNEX_CATCH_ALL(0)
}

PyTypeObject PyShStreamType = {
    PyVarObject_HEAD_INIT(nullptr, 0) "tarnex.terrava._wrpgen._interop._StreamWrapper", /* tp_name */
    sizeof(PyShStreamObject),     /* tp_basicsize */
    0,                            /* tp_itemsize */
    wrapClrObject_tp_dealloc,     /* tp_dealloc */
    0,                            /* tp_vectorcall_offset */
    nullptr,                      /* tp_getattr */
    nullptr,                      /* tp_setattr */
    nullptr,                      /* tp_as_async */
    nullptr,                      /* tp_repr */
    nullptr,                      /* tp_as_number */
    nullptr,                      /* tp_as_sequence */
    nullptr,                      /* tp_as_mapping */
    wrapClrObject_hash,           /* tp_hash */
    nullptr,                      /* tp_call */
    nullptr,                      /* tp_str */
    nullptr,                      /* tp_getattro */
    nullptr,                      /* tp_setattro */
    nullptr,                      /* tp_as_buffer */
    Py_TPFLAGS_DEFAULT,           /* tp_flags */
    nullptr,                      /* tp_doc */
    nullptr,                      /* tp_traverse */
    nullptr,                      /* tp_clear */
    wrapClrObject_tp_richcompare, /* tp_richcompare */
    0,                            /* tp_weaklistoffset */
    wrpPye_bltp_stream_iter,      /* tp_iter */
    wrpPye_bltp_stream_iternext,  /* tp_iternext */
    stream_methods,               /* tp_methods */
    nullptr,                      /* tp_members */
    stream_getset,                /* tp_getset */
    nullptr,                      /* tp_base */
    nullptr,                      /* tp_dict */
    nullptr,                      /* tp_descr_get */
    nullptr,                      /* tp_descr_set */
    0,                            /* tp_dictoffset */
    wrapClrObject_tp_init_fault,  /* tp_init */
    PyType_GenericAlloc,          /* tp_alloc */
    wrpPye_tpsb_stream_tp_new,    /* tp_new */
};

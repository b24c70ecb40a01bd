/* Streams across the boundary: `_StreamWrapper`, the Python file protocol over a managed stream, and
 * `_ShlBufferView`, managed memory lent to a Python file object while managed code drives it through
 * the raw I/O callbacks. */
#ifndef TARNEX_INTEROP_STREAM_WRAPPER_H
#define TARNEX_INTEROP_STREAM_WRAPPER_H

#include <cstdint>
#include <string>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/clr_object.h"

/// The `_StreamWrapper` object; the generated stream classes of other modules share this layout.
struct PyShStreamObject {
    PyClrObject base;
    int32_t closed; ///< 1 once this wrapper's own close() or __exit__ ran; never read from the stream
};

/// Bytes lent to Python for the duration of one raw I/O callback, in place of the managed memory they
/// are copied from or to: the object owns them, so a view that outlives the callback reaches only them.
struct PyShlBufferView {
    PyObject_HEAD
    void* memory;      ///< the bytes after the object, in the same block
    int64_t length;
    int32_t readonly;
    int32_t valid;     ///< cleared when the lending callback returns: the memory is no longer ours to lend
    Py_ssize_t exports; ///< buffer views handed out and not yet released
    PyObject* view;    ///< the memoryview of these bytes the members forward to, made at the first; owned
};

extern PyTypeObject PyShStreamType;     ///< tarnex.terrava._wrpgen._interop._StreamWrapper
extern PyTypeObject PyShBufferViewType; ///< tarnex.terrava._wrpgen._interop._ShlBufferView

/// A new valid view owning a copy of the `length` bytes at `memory`, lent in their place; for a writable
/// view (one to read into) the caller copies back what was read, and ends the loan on every road. NULL with an
/// error set.
PyObject* fn_create_shlbuffer_view(const void* memory, int64_t length, int readonly);

/// Ends the loan of a view: every member fails with BufferError from now on, and the memoryview the members
/// forwarded to is dropped. Runs no Python code. Answers how many buffers of the view are still held (a
/// memoryview the file kept, or one derived from it: a slice, a cast), which reach only the view's own bytes.
Py_ssize_t fn_end_shlbuffer_loan(PyObject* view);

/// The "O&" converter of Stream parameters: None and stream wrappers (and wrappers of other managed
/// objects the adapter accepts) as PyStreamArg_Handle; Python file objects (io.RawIOBase,
/// io.BufferedIOBase, tarnex.dravel.BytesAsStream) as PyStreamArg_PyFile, borrowed. 1, or 0 with an error.
int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* out);

/// The validity check of `_StreamWrapper`: true with TypeError set when it cannot be used.
bool wrpPye_uafn_stream_invalidate();
/// The validity query for types that include it: true when invalid, with the message copied. Never raises.
bool wrpPye_bltp_stream_is_not_valid(std::string& message);

/// tp_new of `_StreamWrapper`: the validity check, then an object with a null handle, not closed.
PyObject* wrpPye_tpsb_stream_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);
/// Resets the fields this layout adds to PyClrObject (for derived generated types).
void wrpPye_init_fields_stream(PyObject* object);

#endif

/* Byte buffers lent to the managed side: only C-contiguous views of at most 2^31-1 bytes, released
 * after the managed call by the record's builder (or, for views the managed side keeps in its own
 * memory, through the buffer table). */
#ifndef TARNEX_MARSHAL_BYTES_H
#define TARNEX_MARSHAL_BYTES_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// The interpreter's view record and the record the managed entry receives. A generated method keeps
/// it on its stack for the whole call, so the buffer stays exported until the managed call returned.
struct PyBytesArgBuilder {
    Py_buffer view;
    PyBytesArg info;

    PyBytesArgBuilder() : view(), info{0, -1, nullptr} {}
    ~PyBytesArgBuilder()
    {
        if (info.acquired && tx_thread_may_use_python())
            PyBuffer_Release(&view);
    }
    PyBytesArgBuilder(const PyBytesArgBuilder&) = delete;
    PyBytesArgBuilder& operator=(const PyBytesArgBuilder&) = delete;

    Py_buffer* get_view() { return &view; }
    /// What the managed entry receives.
    PyBytesArg* get_info() { return &info; }
};

/// "O&": None gives length -1; a buffer exporter is lent (the builder releases the view); else
/// The refusal naming byte[] (PyShlErr_CannotBuild). BufferError for a refused, non-contiguous or too long view.
int fn_conv_py_bytes_to_clr_bytes(PyObject* value, PyBytesArgBuilder* out);
/// The converter's core, on a given view record.
int fn_conv_py_bytes_to_clr_bytes_value(PyObject* value, Py_buffer* view, PyBytesArg* out);
/// The steps of a non-None object without the buffer-support test: 1 or 0 with BufferError. When
/// `out->acquired` is set the view must be released, whatever the result.
int fn_read_py_buffer(PyObject* value, Py_buffer* view, PyBytesArg* out);

/// Buffer table 0-3: the size of a view record; zero a record in managed memory; lend a view into it
/// (fn_read_py_buffer); release it (a zeroed record releases nothing).
int fn_get_sizeof_py_byffer();
void* fn_create_py_byffer(void* memory);
int fn_read_py_buffer_view(PyObject* value, void* view, PyBytesArg* out);
void fn_release_py_buffer(void* view);

#endif

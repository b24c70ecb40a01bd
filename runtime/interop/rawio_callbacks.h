/* The raw I/O table: the callbacks through which managed code reads, writes and moves a Python file
 * object that crossed as a Stream argument, while the managed call that received it is in progress.
 *
 * A managed buffer reaches the file object as a `_ShlBufferView` that owns a copy of it (what the file
 * reads into it is copied back) and stops lending when the callback returns. Results follow the table's
 * codes (abi.h, PyRawIoEntry); every error result leaves the Python error pending for the managed side to
 * collect. A count outside the memory lent, or a negative position, is such an error (OSError, as
 * buffered I/O words it): the managed side never uses it. */
#ifndef TARNEX_INTEROP_RAWIO_CALLBACKS_H
#define TARNEX_INTEROP_RAWIO_CALLBACKS_H

#include <cstdint>

#include "runtime/host/py_compat.h"

extern "C" {

int32_t fn_clbk_rawio_write(PyObject* file, const void* buffer, int32_t count);
int32_t fn_clbk_rawio_write_byte(PyObject* file, int32_t value);
int32_t fn_clbk_rawio_read(PyObject* file, void* buffer, int32_t count);
int32_t fn_clbk_rawio_readbyte(PyObject* file);
int64_t fn_clbk_rawio_seek(PyObject* file, int64_t offset, int32_t whence);
int32_t fn_clbk_rawio_truncate(PyObject* file, int64_t size);
int32_t fn_clbk_rawio_flush(PyObject* file);
void fn_clbk_rawio_close(PyObject* file);
int32_t fn_clbk_rawio_readable(PyObject* file);
int32_t fn_clbk_rawio_writable(PyObject* file);
int32_t fn_clbk_rawio_seekable(PyObject* file);
int64_t fn_clbk_rawio_tell(PyObject* file);
int64_t fn_clbk_rawio_length(PyObject* file);
}

#endif

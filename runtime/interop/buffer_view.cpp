/* `_ShlBufferView`: bytes lent to a Python file object during one raw I/O callback.
 *
 * The managed memory is valid only until the callback returns, so the view owns a copy of it (the
 * lending callback copies what was read back into the managed buffer): a view the file keeps can never
 * reach memory that is gone. The callback invalidates the view on its way out, so later requests for a
 * buffer fail with BufferError; the export count tells it whether the file still holds a view. */
#include "runtime/interop/stream_wrapper.h"

#include <cstring>

#include "runtime/host/errors.h"

namespace {

const char no_longer_lent[] = "the managed buffer is no longer available";

PyShlBufferView* as_lent(PyObject* self)
{
    return reinterpret_cast<PyShlBufferView*>(self);
}

int wrpPye_blpt_shl_buffer_getbuffer(PyObject* self, Py_buffer* view, int flags)
{
    PyShlBufferView* lent = as_lent(self);
    if (!lent->valid) {
        view->obj = nullptr;
        PyErr_SetString(PyExc_BufferError, no_longer_lent);
        return -1;
    }
    if (PyBuffer_FillInfo(view, self, lent->memory, static_cast<Py_ssize_t>(lent->length), lent->readonly, flags) < 0)
        return -1;
    ++lent->exports;
    return 0;
}

void wrpPye_blpt_shl_buffer_releasebuffer(PyObject* self, Py_buffer*)
{
    --as_lent(self)->exports;
}

PyBufferProcs shl_buffer_procs = {wrpPye_blpt_shl_buffer_getbuffer, wrpPye_blpt_shl_buffer_releasebuffer};

/* Raw files are written against the memoryview CPython's buffered classes lend them (`len(b)`, `b[:n] = data`,
 * `b.nbytes`): the view answers as one, each operation made by a memoryview of its own buffer. What such an
 * operation hands out (a slice) holds the buffer as a memoryview's slice does, and once the loan has ended
 * every operation fails as a new buffer request does. */

/// The lent length; -1 with BufferError once the loan ended.
Py_ssize_t wrpPye_blpt_shl_buffer_length(PyObject* self)
{
    PyShlBufferView* lent = as_lent(self);
    if (!lent->valid) {
        PyErr_SetString(PyExc_BufferError, no_longer_lent);
        return -1;
    }
    return static_cast<Py_ssize_t>(lent->length);
}

PyObject* wrpPye_blpt_shl_buffer_subscript(PyObject* self, PyObject* key)
{
    PyOwnedRef view(PyMemoryView_FromObject(self));
    return view ? PyObject_GetItem(view.get(), key) : nullptr;
}

int wrpPye_blpt_shl_buffer_ass_subscript(PyObject* self, PyObject* key, PyObject* value)
{
    PyOwnedRef view(PyMemoryView_FromObject(self));
    if (!view)
        return -1;
    return value ? PyObject_SetItem(view.get(), key, value) : PyObject_DelItem(view.get(), key);
}

PyMappingMethods shl_buffer_mapping = {wrpPye_blpt_shl_buffer_length, wrpPye_blpt_shl_buffer_subscript,
                                       wrpPye_blpt_shl_buffer_ass_subscript};

PyObject* wrpPye_blpt_shl_buffer_nbytes(PyObject* self, void*)
{
    Py_ssize_t length = wrpPye_blpt_shl_buffer_length(self);
    return length < 0 ? nullptr : PyLong_FromSsize_t(length);
}

PyGetSetDef shl_buffer_getset[] = {
    {"nbytes", wrpPye_blpt_shl_buffer_nbytes, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject make_buffer_view_type()
{
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0) "tarnex.terrava._wrpgen._interop._ShlBufferView"};
    type.tp_basicsize = sizeof(PyShlBufferView); // the lent bytes follow in the same block
    type.tp_as_mapping = &shl_buffer_mapping;
    type.tp_as_buffer = &shl_buffer_procs;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_getset = shl_buffer_getset;
    return type;
}

} // namespace

PyTypeObject PyShBufferViewType = make_buffer_view_type();

PyObject* fn_create_shlbuffer_view(const void* memory, int64_t length, int readonly)
{
    if (length < 0 || (length > 0 && !memory) ||
        length > PY_SSIZE_T_MAX - static_cast<int64_t>(sizeof(PyShlBufferView))) {
        PyErr_Format(PyExc_ValueError, "invalid managed buffer (%lld bytes)", static_cast<long long>(length));
        return nullptr;
    }
    // Readied with the `_interop` module; a callback made without it must still get a usable type.
    if (!(PyShBufferViewType.tp_flags & Py_TPFLAGS_READY) && PyType_Ready(&PyShBufferViewType) < 0)
        return nullptr;
    // One block, the object and then its bytes: the deallocation inherited from object frees both.
    void* block = PyObject_Malloc(sizeof(PyShlBufferView) + static_cast<size_t>(length));
    if (!block)
        return PyErr_NoMemory();
    PyObject* object = PyObject_Init(static_cast<PyObject*>(block), &PyShBufferViewType);
    auto* lent = reinterpret_cast<PyShlBufferView*>(object);
    lent->memory = static_cast<char*>(block) + sizeof(PyShlBufferView);
    lent->length = length;
    lent->readonly = readonly ? 1 : 0;
    lent->valid = 1;
    lent->exports = 0;
    // A view to read into starts with the managed bytes as well: what the file leaves untouched of the
    // count it returns stays what the managed side had there.
    if (length > 0)
        std::memcpy(lent->memory, memory, static_cast<size_t>(length));
    return object;
}

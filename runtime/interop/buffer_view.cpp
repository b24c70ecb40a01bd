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

int wrpPye_blpt_shl_buffer_getbuffer(PyObject* self, Py_buffer* view, int flags)
{
    auto* lent = reinterpret_cast<PyShlBufferView*>(self);
    if (!lent->valid) {
        view->obj = nullptr;
        PyErr_SetString(PyExc_BufferError, "the managed buffer is no longer available");
        return -1;
    }
    if (PyBuffer_FillInfo(view, self, lent->memory, static_cast<Py_ssize_t>(lent->length), lent->readonly, flags) < 0)
        return -1;
    ++lent->exports;
    return 0;
}

void wrpPye_blpt_shl_buffer_releasebuffer(PyObject* self, Py_buffer*)
{
    --reinterpret_cast<PyShlBufferView*>(self)->exports;
}

PyBufferProcs shl_buffer_procs = {wrpPye_blpt_shl_buffer_getbuffer, wrpPye_blpt_shl_buffer_releasebuffer};

} // namespace

PyTypeObject PyShBufferViewType = {
    PyVarObject_HEAD_INIT(nullptr, 0) "tarnex.terrava._wrpgen._interop._ShlBufferView", /* tp_name */
    sizeof(PyShlBufferView), /* tp_basicsize */
    0,                       /* tp_itemsize */
    nullptr,                 /* tp_dealloc: object's */
    0,                       /* tp_vectorcall_offset */
    nullptr,                 /* tp_getattr */
    nullptr,                 /* tp_setattr */
    nullptr,                 /* tp_as_async */
    nullptr,                 /* tp_repr */
    nullptr,                 /* tp_as_number */
    nullptr,                 /* tp_as_sequence */
    nullptr,                 /* tp_as_mapping */
    nullptr,                 /* tp_hash */
    nullptr,                 /* tp_call */
    nullptr,                 /* tp_str */
    nullptr,                 /* tp_getattro */
    nullptr,                 /* tp_setattro */
    &shl_buffer_procs,       /* tp_as_buffer */
    Py_TPFLAGS_DEFAULT,      /* tp_flags */
};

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

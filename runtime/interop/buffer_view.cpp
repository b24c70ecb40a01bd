/* `_ShlBufferView`: managed memory lent to a Python file object during one raw I/O callback.
 *
 * The memory belongs to the managed caller and is valid only until the callback returns, so the lending
 * callback invalidates the view on its way out: later requests for a buffer fail with BufferError. The
 * export count tells the callback whether the file object still holds a view it obtained in time. */
#include "runtime/interop/stream_wrapper.h"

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

PyObject* fn_create_shlbuffer_view(void* memory, int64_t length, int readonly)
{
    if (length < 0 || (length > 0 && !memory)) {
        PyErr_Format(PyExc_ValueError, "invalid managed buffer (%lld bytes)", static_cast<long long>(length));
        return nullptr;
    }
    // Readied with the `_interop` module; a callback made without it must still get a usable type.
    if (!(PyShBufferViewType.tp_flags & Py_TPFLAGS_READY) && PyType_Ready(&PyShBufferViewType) < 0)
        return nullptr;
    PyObject* object = PyType_GenericAlloc(&PyShBufferViewType, 0);
    if (!object)
        return nullptr;
    auto* lent = reinterpret_cast<PyShlBufferView*>(object);
    lent->memory = memory;
    lent->length = length;
    lent->readonly = readonly ? 1 : 0;
    lent->valid = 1;
    lent->exports = 0;
    return object;
}

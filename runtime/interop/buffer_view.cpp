/* `_ShlBufferView`: bytes lent to a Python file object during one raw I/O callback.
 *
 * The managed memory is valid only until the callback returns, so the view owns a copy of it (the
 * lending callback copies what was read back into the managed buffer): a view the file keeps, or a slice or
 * cast of one, can never reach memory that is gone, since each holds a buffer of this object. The callback
 * ends the loan on its way out, on every road, so that every later use fails with BufferError; the export count
 * tells it whether the file still holds a view. */
#include "runtime/interop/stream_wrapper.h"

#include <cstring>

#include "runtime/host/errors.h"

namespace {

const char no_longer_lent[] = "the managed buffer is no longer available";

PyShlBufferView* as_lent(PyObject* self)
{
    return reinterpret_cast<PyShlBufferView*>(self);
}

/// The lent bytes as a memoryview, made at the first request (a new reference), or NULL with BufferError once
/// the loan ended. The view holds a buffer of this object, so that what it and its slices and casts reach lives
/// as long as they do.
PyObject* forwarded_view(PyObject* self)
{
    PyShlBufferView* lent = as_lent(self);
    if (!lent->valid) {
        PyErr_SetString(PyExc_BufferError, no_longer_lent);
        return nullptr;
    }
    if (!lent->view)
        lent->view = PyMemoryView_FromObject(self);
    return lent->view ? Py_NewRef(lent->view) : nullptr;
}

/// As `forwarded_view`, and NULL with the memoryview's own ValueError once `release()` ended it early.
PyObject* unreleased_view(PyObject* self)
{
    PyOwnedRef view(forwarded_view(self));
    Py_buffer probe;
    if (!view || PyObject_GetBuffer(view.get(), &probe, PyBUF_SIMPLE) < 0)
        return nullptr;
    PyBuffer_Release(&probe);
    return view.release();
}

int wrpPye_blpt_shl_buffer_getbuffer(PyObject* self, Py_buffer* view, int flags)
{
    PyShlBufferView* lent = as_lent(self);
    view->obj = nullptr;
    if (lent->view && !PyOwnedRef(unreleased_view(self)))
        return -1;
    if (!lent->valid) {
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

/* Raw files are written against the memoryview CPython's buffered classes lend them: the view answers every
 * member and protocol as a memoryview of its bytes does, by forwarding to one (`release()` and `with` end that
 * one, as they end a memoryview). What a member hands out (a slice, a cast) holds the bytes as a memoryview's
 * does; once the loan has ended every member fails as a new buffer request does. */

Py_ssize_t wrpPye_blpt_shl_buffer_length(PyObject* self)
{
    PyOwnedRef view(forwarded_view(self));
    return view ? PyObject_Size(view.get()) : -1;
}

PyObject* wrpPye_blpt_shl_buffer_subscript(PyObject* self, PyObject* key)
{
    PyOwnedRef view(forwarded_view(self));
    return view ? PyObject_GetItem(view.get(), key) : nullptr;
}

int wrpPye_blpt_shl_buffer_ass_subscript(PyObject* self, PyObject* key, PyObject* value)
{
    PyOwnedRef view(forwarded_view(self));
    if (!view)
        return -1;
    return value ? PyObject_SetItem(view.get(), key, value) : PyObject_DelItem(view.get(), key);
}

PyMappingMethods shl_buffer_mapping = {wrpPye_blpt_shl_buffer_length, wrpPye_blpt_shl_buffer_subscript,
                                       wrpPye_blpt_shl_buffer_ass_subscript};

/// An item by its place (what iteration, `in` and `reversed` ask).
PyObject* wrpPye_blpt_shl_buffer_item(PyObject* self, Py_ssize_t i)
{
    PyOwnedRef view(forwarded_view(self));
    return view ? PySequence_GetItem(view.get(), i) : nullptr;
}

PySequenceMethods shl_buffer_sequence = {wrpPye_blpt_shl_buffer_length, nullptr, nullptr,
                                         wrpPye_blpt_shl_buffer_item};

/// Iterates by items of this object, so that an iterator kept past the loan fails as the view does.
PyObject* wrpPye_blpt_shl_buffer_iter(PyObject* self)
{
    PyOwnedRef view(unreleased_view(self));
    return view ? PySeqIter_New(self) : nullptr;
}

/// The memoryview's own comparison: what it does not compare is left to the other operand with this object,
/// never with the memoryview, which no Python code is handed (the loan's end drops it).
PyObject* wrpPye_blpt_shl_buffer_richcompare(PyObject* self, PyObject* other, int op)
{
    PyOwnedRef view(forwarded_view(self));
    return view ? Py_TYPE(view.get())->tp_richcompare(view.get(), other, op) : nullptr;
}

/// A memoryview refuses to hash writable bytes, and hashes read-only ones as bytes does, after its exporter
/// (this object): so they are hashed here as bytes, not by asking the view.
Py_hash_t wrpPye_blpt_shl_buffer_hash(PyObject* self)
{
    PyShlBufferView* lent = as_lent(self);
    PyOwnedRef view(unreleased_view(self));
    if (!view || !lent->readonly)
        return view ? PyObject_Hash(view.get()) : -1;
    PyOwnedRef bytes(
        PyBytes_FromStringAndSize(static_cast<const char*>(lent->memory), static_cast<Py_ssize_t>(lent->length)));
    return bytes ? PyObject_Hash(bytes.get()) : -1;
}

/// A memoryview attribute (`closure`: its name) of the forwarded view.
PyObject* wrpPye_blpt_shl_buffer_attribute(PyObject* self, void* closure)
{
    PyOwnedRef view(forwarded_view(self));
    return view ? PyObject_GetAttrString(view.get(), static_cast<const char*>(closure)) : nullptr;
}

#define TARNEX_SHL_BUFFER_ATTRIBUTE(name) {name, wrpPye_blpt_shl_buffer_attribute, nullptr, nullptr, (void*)name}
PyGetSetDef shl_buffer_getset[] = {
    TARNEX_SHL_BUFFER_ATTRIBUTE("obj"),        TARNEX_SHL_BUFFER_ATTRIBUTE("nbytes"),
    TARNEX_SHL_BUFFER_ATTRIBUTE("readonly"),   TARNEX_SHL_BUFFER_ATTRIBUTE("itemsize"),
    TARNEX_SHL_BUFFER_ATTRIBUTE("format"),     TARNEX_SHL_BUFFER_ATTRIBUTE("ndim"),
    TARNEX_SHL_BUFFER_ATTRIBUTE("shape"),      TARNEX_SHL_BUFFER_ATTRIBUTE("strides"),
    TARNEX_SHL_BUFFER_ATTRIBUTE("suboffsets"), TARNEX_SHL_BUFFER_ATTRIBUTE("c_contiguous"),
    TARNEX_SHL_BUFFER_ATTRIBUTE("f_contiguous"), TARNEX_SHL_BUFFER_ATTRIBUTE("contiguous"),
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
#undef TARNEX_SHL_BUFFER_ATTRIBUTE

/// The memoryview methods forwarded as they are, each by the forwarder of its place here.
constexpr const char* forwarded_methods[] = {"tobytes", "hex", "tolist", "toreadonly", "cast", "release", "__exit__"};

template <size_t I>
PyObject* wrpPye_blpt_shl_buffer_method(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyOwnedRef view(forwarded_view(self));
    PyOwnedRef method(view ? PyObject_GetAttrString(view.get(), forwarded_methods[I]) : nullptr);
    return method ? PyObject_Call(method.get(), args, kwargs) : nullptr;
}

/// `with b:` gives the view itself, as a memoryview's gives the memoryview.
PyObject* wrpPye_blpt_shl_buffer_enter(PyObject* self, PyObject*)
{
    PyOwnedRef view(unreleased_view(self));
    return view ? Py_NewRef(self) : nullptr;
}

#define TARNEX_SHL_BUFFER_METHOD(i) \
    {forwarded_methods[i], (PyCFunction)(void (*)(void))wrpPye_blpt_shl_buffer_method<i>, \
     METH_VARARGS | METH_KEYWORDS, nullptr}
PyMethodDef shl_buffer_methods[] = {
    TARNEX_SHL_BUFFER_METHOD(0), TARNEX_SHL_BUFFER_METHOD(1), TARNEX_SHL_BUFFER_METHOD(2),
    TARNEX_SHL_BUFFER_METHOD(3), TARNEX_SHL_BUFFER_METHOD(4), TARNEX_SHL_BUFFER_METHOD(5),
    {"__enter__", wrpPye_blpt_shl_buffer_enter, METH_NOARGS, nullptr}, TARNEX_SHL_BUFFER_METHOD(6),
    {nullptr, nullptr, 0, nullptr},
};
#undef TARNEX_SHL_BUFFER_METHOD
static_assert(sizeof forwarded_methods / sizeof *forwarded_methods == 7, "one table entry per forwarded method");

void wrpPye_blpt_shl_buffer_dealloc(PyObject* self)
{
    Py_CLEAR(as_lent(self)->view);
    Py_TYPE(self)->tp_free(self);
}

PyTypeObject make_buffer_view_type()
{
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0) "tarnex.terrava._wrpgen._interop._ShlBufferView"};
    type.tp_basicsize = sizeof(PyShlBufferView); // the lent bytes follow in the same block
    type.tp_dealloc = wrpPye_blpt_shl_buffer_dealloc;
    type.tp_as_sequence = &shl_buffer_sequence;
    type.tp_as_mapping = &shl_buffer_mapping;
    type.tp_hash = wrpPye_blpt_shl_buffer_hash;
    type.tp_as_buffer = &shl_buffer_procs;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
#ifdef Py_TPFLAGS_SEQUENCE
    type.tp_flags |= Py_TPFLAGS_SEQUENCE; // matched by sequence patterns, as a memoryview is
#endif
    type.tp_richcompare = wrpPye_blpt_shl_buffer_richcompare;
    type.tp_iter = wrpPye_blpt_shl_buffer_iter;
    type.tp_methods = shl_buffer_methods;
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
    lent->view = nullptr;
    // A view to read into starts with the managed bytes as well: what the file leaves untouched of the
    // count it returns stays what the managed side had there.
    if (length > 0)
        std::memcpy(lent->memory, memory, static_cast<size_t>(length));
    return object;
}

Py_ssize_t fn_end_shlbuffer_loan(PyObject* view)
{
    PyShlBufferView* lent = as_lent(view);
    lent->valid = 0;
    // No one else holds the forwarded memoryview (the members hand out what it derives, never it): dropped, it
    // lets go of its buffer of this object, and what it derived holds theirs.
    Py_CLEAR(lent->view);
    return lent->exports;
}

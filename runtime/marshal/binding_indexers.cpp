/* The indexer slots of generated bindings (see binding_engine.h): item and slice reads and writes of
 * managed integer indexers whose element is a wrapped class, an interface or a double. */
#include "runtime/marshal/binding_engine.h"

#include <climits>

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/markers.h"
#include "runtime/interop/list_protocol.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/held_items.h"

namespace {

// The native shapes of the indexer entries (handle first), as the generator writes them.
using SqGetItem = int (*)(void* self, int32_t index, void** out);
using SqGetItemNoCheck = void* (*)(void* self, int32_t index);
using SqGetRecord = int (*)(void* self, int32_t index, PyObjectOutArg* out);  // both reads of interface elements
using SqGetDouble = int (*)(void* self, int32_t index, double* out);
using SqGetDoubleNoCheck = double (*)(void* self, int32_t index);
using SqSetVariant = int (*)(void* self, int32_t index, const VariantArg* value);
using SqSetVariantNoCheck = void (*)(void* self, int32_t index, const VariantArg* value);
using SqSetItem = int (*)(void* self, int32_t index, void* value);
using SqSetItemNoCheck = void (*)(void* self, int32_t index, void* value);
using MpSetItemsInfinite = int (*)(void* self, const VariantArg* source, int32_t start, int32_t length, int32_t step);
using MpSetItemsSizable = int (*)(void* self, const VariantArg* source, int32_t start, int32_t length, int32_t step,
                                  int32_t count);

// Collections without a managed length take this one for Python's index rules.
constexpr Py_ssize_t pseudo_length = 2147483647;

template <typename F>
F entry(const PyBndIndexer* info, int position)
{
    // The cast is unverified: `F` must be the native shape of the slot at `position`, so each call
    // pairs an alias with the matching `info` field, such as `SqSetItem` with `info->set`.
    return reinterpret_cast<F>(info->stub().entries[position]);
}

void release(void* handle)
{
    // Failure paths call this whether or not the entry filled the handle, so null has to be a
    // no-op.
    if (handle)
        ExchangeHost::get_instance().free_instance(handle);
}

bool fits_int32(Py_ssize_t index)
{
    // Tested before narrowing, because the cast would wrap: 2147483648 would reach the managed
    // side as -2147483648 and address another position.
    if (index < INT32_MIN || index > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
        return false;
    }
    return true;
}

int refuse_removal()
{
    // Deletion arrives through the assignment slots as a null value. The result is always -1, so
    // callers can return it directly.
    PyErr_SetString(PyExc_ValueError, "elements removing not supported");
    return -1;
}

// The length a slice or negative index is measured against: the managed count for the sizable form.
Py_ssize_t length_of(const PyBndIndexer* info, PyObject* self)
{
    if (!info->sizable)
        return pseudo_length;
    PySequenceMethods* sq = Py_TYPE(self)->tp_as_sequence;
    if (!sq || !sq->sq_length) {
        PyErr_SetString(PyExc_SystemError, "a sizable indexer without a length slot");
        return -1;
    }
    // A failing length slot gives -1 with its error set, which `assign_items` detects as a
    // negative length.
    return sq->sq_length(self);
}

// One element read: through the checked entry (its status in `*status`) or the unchecked one (whose
// status is not examined); the new wrapper, None, or NULL with an error (the handle then released).
PyObject* read_item(const PyBndIndexer* info, PyObject* self, Py_ssize_t index, bool checked, int* status)
{
    // Narrowed without a test; `PyBnd_sq_item` has run `fits_int32` by the time it calls this.
    auto position = static_cast<int32_t>(index);
    if (info->doubles) {
        double value = 0;
        *status = 0;
        if (checked)
            *status = entry<SqGetDouble>(info, info->get)(PyBnd_handle(self), position, &value);
        else
            value = entry<SqGetDoubleNoCheck>(info, info->get_nocheck)(PyBnd_handle(self), position);
        // The unchecked entry returns a bare double, which has no value reserved for failure, so
        // the pending Python error is the only sign that the read failed.
        return *status != 0 || PyErr_Occurred() ? nullptr : PyFloat_FromDouble(value);
    }
    if (info->wrap_record) {
        PyObjectOutArg out = {nullptr, 0};
        // Both record entries share one signature, so one call serves either slot. The code
        // returned by the unchecked one is dropped and success rests on the error indicator.
        int rc = entry<SqGetRecord>(info, checked ? info->get : info->get_nocheck)(PyBnd_handle(self), position, &out);
        *status = checked ? rc : 0;
        if (*status != 0 || PyErr_Occurred()) {
            release(out.handle);
            return nullptr;
        }
        return info->wrap_record(out);
    }
    void* handle = nullptr;
    if (checked)
        *status = entry<SqGetItem>(info, info->get)(PyBnd_handle(self), position, &handle);
    else
        handle = entry<SqGetItemNoCheck>(info, info->get_nocheck)(PyBnd_handle(self), position), *status = 0;
    // A pending error counts as failure even with status 0. No wrapper will take over the handle
    // then, so it is freed here.
    if (*status != 0 || PyErr_Occurred()) {
        release(handle);
        return nullptr;
    }
    return info->wrap(handle);
}

// Reads a slice element by element, appending as the items arrive, so that an open slice against the
// pseudo-length allocates only what the managed side delivers before it fails.
PyObject* read_slice(const PyBndIndexer* info, PyObject* self, Py_ssize_t start, Py_ssize_t step,
                     Py_ssize_t count)
{
    PyOwnedRef list(PyList_New(0));
    if (!list)
        return nullptr;
    // Positions come from start, step and index: start 8, step -3 and count 3 read 8, 5 and 2. A
    // count of 0 returns an empty list.
    for (Py_ssize_t i = 0; i < count; ++i) {
        int status = 0;
        PyOwnedRef item(read_item(info, self, start + i * step, false, &status));
        // The append takes its own reference, and `item` drops the one from `read_item` each
        // round. On failure the partly filled list is dropped too, so the caller never sees a
        // partial slice.
        if (!item || PyList_Append(list.get(), item.get()) < 0)
            return nullptr;
    }
    return list.release();
}

int assign_items(const PyBndIndexer* info, PyObject* self, PyObject* key, PyObject* value)
{
    Py_ssize_t length = length_of(info, self);
    PyPhKey k;
    if (length < 0 || !PyPh_key(key, length, &k))
        return -1;
    // A single position takes the checked setter, which also handles a null value and the range
    // errors. From here on the key is a slice.
    if (!k.slice)
        return PyBnd_sq_ass_item(info, self, k.at, value);
    Py_ssize_t start = k.at, count = k.count, step = k.step;
    if (!value)
        return refuse_removal();
    // Exact types only: a subclass may override item access, so it goes through the sequence
    // protocol below.
    if (PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
        // The items as they are now: converting one may run code that changes the list.
        PyObject* items = PyHeld_items(value);
        if (!items)
            return -1;
        Py_ssize_t size = PyTuple_GET_SIZE(items);
        int status = 0;
        // The sizes must match even when the step is 1, so a slice never grows or shrinks the
        // collection: a slice of three positions refuses a two-item list before anything is
        // written.
        if (size != count) {
            PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd",
                         size, count);
            status = -1;
        }
        // Stops at the first failure, and elements written before it stay written. The loop ends
        // through `status` rather than a return, so that the tuple is released on every path.
        for (Py_ssize_t i = 0; status == 0 && i < count; ++i)
            status = PyBnd_sq_ass_item_nocheck(info, self, start + i * step, PyTuple_GET_ITEM(items, i));
        Py_DECREF(items);
        return status;
    }
    if (!PySequence_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
        return -1;
    }
    Py_ssize_t size = PySequence_Size(value);
    // -1 means that the object's own length method failed; its error is passed on.
    if (size < 0)
        return -1;
    if (size != count) {
        PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", size,
                     count);
        return -1;
    }
    int is_value = 0;
    // A managed source is first offered to the bulk entry, which copies the slice in one call
    // instead of one call per element.
    if (fn_is_this_module_clr_instance(value, &is_value) || fn_is_instance_has_host_markattr(value, &is_value)) {
        VariantArg source = {is_value, PyClrObject_Handle(value)};
        int done = info->sizable
                       ? entry<MpSetItemsSizable>(info, info->set_items)(
                             PyBnd_handle(self), &source, static_cast<int32_t>(start), static_cast<int32_t>(count),
                             static_cast<int32_t>(step), static_cast<int32_t>(length))
                       : entry<MpSetItemsInfinite>(info, info->set_items)(PyBnd_handle(self), &source,
                                                                         static_cast<int32_t>(start),
                                                                         static_cast<int32_t>(count),
                                                                         static_cast<int32_t>(step));
        // The error is examined before the result, so a failed bulk copy is reported and not
        // retried element by element.
        if (PyErr_Occurred())
            return -1;
        // Only 1 means that the bulk entry did the work. Any other result without an error falls
        // through to the loop below.
        if (done == 1)
            return 0;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        // Returns a new reference, held across the conversion and the managed call and dropped
        // before the status is examined.
        PyObject* item = PySequence_GetItem(value, i);
        if (!item)
            return -1;
        int status = PyBnd_sq_ass_item_nocheck(info, self, start + i * step, item);
        Py_DECREF(item);
        if (status < 0)
            return -1;
    }
    return 0;
}

} // namespace

PyObject* PyBnd_sq_item(const PyBndIndexer* info, PyObject* self, Py_ssize_t index)
{
    try {
        if (!fits_int32(index))
            return nullptr;
        int status = 0;
        PyObject* item = read_item(info, self, index, true, &status);
        // An error already set is kept. Otherwise status 2 becomes IndexError, which also ends
        // Python's iteration over objects that offer only item access.
        if (!item && !PyErr_Occurred())
            PyErr_SetString(status == 2 ? PyExc_IndexError : PyExc_SystemError,
                            status == 2 ? "list index out of range" : "the managed indexer failed without an error");
        return item;
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyBnd_mp_subscript(const PyBndIndexer* info, PyObject* self, PyObject* key)
{
    try {
        PyPhKey k;
        if (!PyPh_key(key, pseudo_length, &k))
            return nullptr;
        // A slice reads through the unchecked entry, while a single position gets the range test
        // and the status mapping of `PyBnd_sq_item`.
        return k.slice ? read_slice(info, self, k.at, k.step, k.count) : PyBnd_sq_item(info, self, k.at);
    }
    TARNEX_CATCH_ALL(nullptr)
}

int PyBnd_sq_ass_item(const PyBndIndexer* info, PyObject* self, Py_ssize_t index, PyObject* value)
{
    try {
        if (!value)
            return refuse_removal();
        if (!fits_int32(index))
            return -1;
        int status = 0;
        // The presence of `convert_variant` selects both the converter and the entry's shape: a
        // record passed by address, or a bare pointer.
        if (info->convert_variant) {
            VariantArg element = {0, nullptr};
            if (!info->convert_variant(value, &element))
                return -1;
            status = entry<SqSetVariant>(info, info->set)(PyBnd_handle(self), static_cast<int32_t>(index), &element);
        } else {
            void* element = nullptr;
            if (!info->convert(value, &element))
                return -1;
            status = entry<SqSetItem>(info, info->set)(PyBnd_handle(self), static_cast<int32_t>(index), element);
        }
        // Success needs both signals, since an error may be pending although the entry returned 0.
        if (status == 0 && !PyErr_Occurred())
            return 0;
        // A pending error takes precedence over the status, so the more specific exception
        // survives.
        if (status == 2 && !PyErr_Occurred())
            PyErr_SetString(PyExc_IndexError, "list index out of range");
        else if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "the managed indexer failed without an error");
        return -1;
    }
    TARNEX_CATCH_ALL(-1)
}

// Tests neither for a null value nor for the int32 range, and catches no exceptions; the caller
// must cover all three. `assign_items` runs inside the try block of `PyBnd_mp_ass_subscript`.
int PyBnd_sq_ass_item_nocheck(const PyBndIndexer* info, PyObject* self, Py_ssize_t index, PyObject* value)
{
    auto position = static_cast<int32_t>(index);
    if (info->convert_variant) {
        VariantArg element = {0, nullptr};
        if (!info->convert_variant(value, &element))
            return -1;
        entry<SqSetVariantNoCheck>(info, info->set_nocheck)(PyBnd_handle(self), position, &element);
    } else {
        void* element = nullptr;
        if (!info->convert(value, &element))
            return -1;
        entry<SqSetItemNoCheck>(info, info->set_nocheck)(PyBnd_handle(self), position, element);
    }
    // The unchecked setters return nothing, so failure shows only as a pending error. An error
    // left over from before the call would be mistaken for one.
    return PyErr_Occurred() ? -1 : 0;
}

int PyBnd_mp_ass_subscript(const PyBndIndexer* info, PyObject* self, PyObject* key, PyObject* value)
{
    try {
        return assign_items(info, self, key, value);
    }
    TARNEX_CATCH_ALL(-1)
}

/* Python collection callbacks for the managed side. They run on the thread of the managed call, which
 * holds the interpreter lock. */
#include "runtime/interop/collection_callbacks.h"

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/interop/searches.h"
#include "runtime/marshal/held_items.h"
#include "runtime/marshal/object_variant.h"

namespace {

// Valid only just after a failed call, since PyErr_ExceptionMatches needs a pending exception.
// Subclasses of IndexError match too, and the error stays pending.
bool index_error_pending()
{
    return PyErr_ExceptionMatches(PyExc_IndexError) != 0;
}

// Gives the conversion the untyped `out` parameter under which it is handed to PyHeldRead; 0 means
// failure.
int variant_of(PyObject* item, void* out)
{
    return fn_conv_py_variant_to_clr_variant(item, static_cast<VariantArg*>(out));
}

int32_t length_as_int32(Py_ssize_t length)
{
    // A negative length is a size call that already failed, so its own error stays pending.
    if (length < 0)
        return -1;
    // Without this check a length of 2147483648 would wrap to a negative number and look like a
    // failure with no error set.
    if (length > INT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "the value of 'length' (%zi) is out of the INT32 range", length);
        return -1;
    }
    return static_cast<int32_t>(length);
}

bool fits_int32(Py_ssize_t index)
{
    return index >= INT32_MIN && index <= INT32_MAX;
}

// The caller picks the failure code because -1 already means "absent" in the index searches, which
// pass -2.
int32_t index_out_of_range(Py_ssize_t index, int32_t failure)
{
    PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
    return failure;
}

/// The list's own method by name, so that a subclass that overrides it is honoured; consumes `value`.
PyObject* call_list_method(PyObject* list, PyObject* name, PyObject* value)
{
    // The call only borrows `value`, so the managed side's reference is dropped here whether the
    // method succeeded or raised.
    PyObject* result = PyObject_CallMethodObjArgs(list, name, value, nullptr);
    Py_DECREF(value);
    return result;
}

/// Item i of a sequence compared with `value`: 1 equal, 0 not, -1 failure ("item is null" when the item
/// could not be taken and nothing says why).
int item_equals(PyObject* sequence, Py_ssize_t i, PyObject* value)
{
    PyObject* item = PySequence_GetItem(sequence, i);
    if (!item) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_IndexError, "item is null");
        return -1;
    }
    // Identical objects count as equal without calling `__eq__`, so a NaN finds itself. The item
    // stays referenced meanwhile, because `__eq__` may run code that removes it from the sequence.
    int equal = PyObject_RichCompareBool(item, value, Py_EQ);
    Py_DECREF(item);
    return equal;
}

PyObject* g_no_items[1] = {nullptr}; // the item array of an empty list: never written

PyObject** create_fast_list(Py_ssize_t count, PyObject** out)
{
    *out = nullptr;
    PyObject* list = PyList_New(count);
    if (!list)
        return nullptr;
    // None until filled, so a list the managed side leaves half-filled is still a valid list.
    for (Py_ssize_t i = 0; i < count; ++i)
        PyList_SET_ITEM(list, i, Py_NewRef(Py_None));
    *out = list;
    // The array belongs to the list and is good only while the list is alive and not resized.
    return count ? reinterpret_cast<PyListObject*>(list)->ob_item : g_no_items;
}

} // namespace

extern "C" {

int fn_clbk_iter_next(PyObject* iterator, PyObject** item, VariantArg* out)
{
    if (!PyIter_Check(iterator)) {
        PyErr_Format(PyExc_TypeError, "No iterator in '%s'", Py_TYPE(iterator)->tp_name);
        return 2;
    }
    // PyIter_Next returns null both at the end and on an error; only the pending exception tells 1
    // from 2.
    PyOwnedRef next(PyIter_Next(iterator));
    if (!next)
        return PyErr_Occurred() ? 2 : 1;
    // When the conversion fails, `next` releases the item and `*item` is left unwritten, though
    // the iterator has already moved past it.
    if (!fn_conv_py_variant_to_clr_variant(next.get(), out))
        return 2;
    *item = next.release();
    return 0;
}

int32_t fn_clbk_ucol_list_length(PyObject* list)
{
    return length_as_int32(PyList_Size(list));
}

int64_t fn_clbk_ucol_list_longlength(PyObject* list)
{
    return PyList_Size(list);
}

int fn_clbk_ucol_remove_at(PyObject* list, int32_t index)
{
    PyObject* position = PyLong_FromLong(index);
    if (!position)
        return -1;
    // The built-in pop counts a negative index from the end, so -1 removes the last item.
    PyObject* popped = call_list_method(list, PyWrpIdList_Pop, position);
    if (!popped)
        return index_error_pending() ? -2 : -1;
    Py_DECREF(popped);
    return 0;
}

int fn_clbk_ucol_clear(PyObject* list)
{
    PyObject* result = PyObject_CallMethodObjArgs(list, PyWrpIdList_Clear, nullptr);
    if (!result)
        return -1;
    Py_DECREF(result);
    return 0;
}

int32_t fn_clbk_ucol_sequence_length(PyObject* sequence)
{
    return length_as_int32(PySequence_Size(sequence));
}

int64_t fn_clbk_ucol_sequence_longlength(PyObject* sequence)
{
    return PySequence_Size(sequence);
}

PyObject* fn_clbk_ucol_get_enumerator(PyObject* object)
{
    PyOwnedRef iterator(PyObject_GetIter(object));
    if (!iterator)
        return nullptr;
    if (!PyIter_Check(iterator.get())) {
        iterator.reset(nullptr);  // let go before the error is set
        PyErr_Format(PyExc_TypeError, "No iterator in '%s'", Py_TYPE(object)->tp_name);
        return nullptr;
    }
    return iterator.release();
}

int32_t fn_clbk_ucol_object_length(PyObject* object)
{
    // PyObject_Size also measures mappings, which the sequence variant refuses.
    return length_as_int32(PyObject_Size(object));
}

PyObject** fn_clbk_ucol_create_fast_list(int32_t count, PyObject** list)
{
    return create_fast_list(count, list);
}

PyObject** fn_clbk_ucol_create_fast_longlist(int64_t count, PyObject** list)
{
    return create_fast_list(static_cast<Py_ssize_t>(count), list);
}

int fn_clbk_olist_get_item(PyObject* list, int32_t index, VariantArg* out)
{
    try {
        if (PyHeldRead::read_list_item(list, index, variant_of, out))
            return 0;
        return index_error_pending() ? -2 : -1;
    }
    TARNEX_CATCH_ALL(-1)
}

int fn_clbk_olist_set_item(PyObject* list, int32_t index, PyObject* value)
{
    // Unlike pop, a negative index is not counted from the end here: it gives IndexError and so
    // -2.
    if (PyList_SetItem(list, index, value) == 0) // takes the value in every case
        return 0;
    return index_error_pending() ? -2 : -1;
}

int64_t fn_clbk_olist_add(PyObject* list, PyObject* value)
{
    // The append takes its own reference, so the one received is released in either case.
    int status = PyList_Append(list, value);
    Py_DECREF(value);
    return status < 0 ? -1 : PyList_GET_SIZE(list);
}

int fn_clbk_olist_insert(PyObject* list, int32_t index, PyObject* value)
{
    // Out-of-range positions are clamped, not refused: in a list of 3, index 10 appends and -1
    // inserts before the last item.
    int status = PyList_Insert(list, index, value);
    Py_DECREF(value);
    if (status == 0)
        return 0;
    return index_error_pending() ? -2 : -1;
}

int fn_clbk_olist_remove(PyObject* list, PyObject* value)
{
    PyObject* result = call_list_method(list, PyWrpIdList_Remove, value);
    if (!result)
        return -1;
    Py_DECREF(result);
    return 0;
}

int fn_clbk_olist_contains(PyObject* list, PyObject* value)
{
    // Membership is decided by the list's `index` method, so a subclass that overrides it also
    // decides this answer.
    return search_answer(call_list_method(list, PyWrpIdList_Index, value));
}

int32_t fn_clbk_olist_index_of(PyObject* list, PyObject* value)
{
    PyOwnedRef position(call_list_method(list, PyWrpIdList_Index, value));
    if (!position) {
        // ValueError is how `index` says "absent", so it is cleared and becomes -1; other errors
        // stay pending with -2.
        if (!PyErr_ExceptionMatches(PyExc_ValueError))
            return -2;
        PyErr_Clear();
        return -1;
    }
    // An overriding `index` may return any object, so the result is checked before it is
    // converted.
    if (!PyIndex_Check(position.get())) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%.200s'",
                     Py_TYPE(position.get())->tp_name);
        return -2;
    }
    Py_ssize_t index = PyNumber_AsSsize_t(position.get(), nullptr); // clamped: beyond int32 either way
    position.reset(nullptr);
    // -1 can also be a genuine converted value, so only a pending error makes it a failure.
    if (index == -1 && PyErr_Occurred())
        return -2;
    return fits_int32(index) ? static_cast<int32_t>(index) : index_out_of_range(index, -2);
}

void fn_clbk_olist_set_fast_item(PyObject** items, int32_t index, PyObject* value)
{
    // The slot is overwritten before the old item is released, so it never holds a dropped
    // reference. `index` is not checked: it must lie within the count the list was made with, so
    // an empty list has no slot to set.
    PyObject* previous = items[index];
    items[index] = value;
    Py_XDECREF(previous);
}

int fn_clbk_oseq_get_item(PyObject* sequence, int32_t index, VariantArg* out)
{
    try {
        PyHeldRead read(sequence);
        if (read.lend(PySequence_GetItem(sequence, index), variant_of, out))
            return 0;
        return index_error_pending() ? -2 : -1;
    }
    TARNEX_CATCH_ALL(-1)
}

int fn_clbk_oseq_contains(PyObject* sequence, PyObject* value)
{
    int result = 0;
    // The loop ends on a match (1), a failure (-1) or the end (0). If a sequence of 3 shrinks to 1
    // during the first comparison, i = 1 reaches the new length and the answer is 0.
    for (Py_ssize_t i = 0; result == 0; ++i) {
        Py_ssize_t length = PySequence_Size(sequence); // read again: the sequence may change meanwhile
        if (length < 0)
            result = -1;
        else if (i >= length)
            break;
        else
            result = item_equals(sequence, i, value);
    }
    // One release serves all outcomes, after the last comparison that needs `value`.
    Py_DECREF(value);
    return result;
}

int32_t fn_clbk_oseq_index_of(PyObject* sequence, PyObject* value)
{
    int32_t result = -1;
    // The length is read once here: items added during the search are not visited, and a sequence
    // that shrinks can end it with an IndexError and -2.
    Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0)
        result = -2;
    for (Py_ssize_t i = 0; i < length; ++i) {
        int equal = item_equals(sequence, i, value);
        if (equal < 0)
            result = -2;
        else if (equal)
            result = fits_int32(i) ? static_cast<int32_t>(i) : index_out_of_range(i, -2);
        // Both a match and a failure stop the search, so the first equal position wins and no
        // comparison runs with an error pending.
        if (equal != 0)
            break;
    }
    Py_DECREF(value);
    return result;
}

} // extern "C"

/* Typed Python collection callbacks of the generic collection parameters. They run on the thread of the
 * managed call, which holds the interpreter lock, and release every reference they took before returning
 * unless they hand it over. */
#include "runtime/interop/generic_callbacks.h"

#include "runtime/host/arg_helpers.h"
#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/interop/searches.h"
#include "runtime/marshal/held_items.h"

namespace {

int missing_item()
{
    return PyErr_ExceptionMatches(PyExc_IndexError) ? -2 : -1;
}

/// Calls the list's own method `name` with the element: 1 a result, 0 a ValueError (cleared), -1.
int call_search(PyObject* list, PyObject* name, void* handle, PyGnElementWrap wrap)
{
    PyObject* element = wrap(handle);
    if (!element)
        return -1;
    PyObject* result = PyObject_CallMethodObjArgs(list, name, element, nullptr);
    Py_DECREF(element);
    return search_answer(result);
}

} // namespace

int PyGn_pylist_get_item(PyObject* list, int32_t index, void* out, PyGnElementConv conv)
{
    try {
        return PyHeldRead::read_list_item(list, index, conv, out) ? 0 : missing_item();
    }
    TARNEX_CATCH_ALL(-1)
}

int PyGn_pyseq_get_item(PyObject* sequence, int32_t index, PyObject** item, void* out, PyGnElementConv conv)
{
    PyOwnedRef value(PySequence_GetItem(sequence, index));
    if (!value)
        return missing_item();
    if (!conv(value.get(), out))
        return -1;
    *item = value.release(); // keeps what `out` points into until the managed side drops it
    return 0;
}

int PyGn_pyiter_next(PyObject* iterator, PyObject** item, void* out, PyGnElementConv conv)
{
    PyOwnedRef value(PyIter_Next(iterator));
    if (PyErr_Occurred())
        return 2;
    if (!value)
        return 1;
    if (!conv(value.get(), out))
        return 2;
    *item = value.release();
    return 0;
}

int PyGn_pylist_add(PyObject* list, void* handle, PyGnElementWrap wrap)
{
    PyObject* element = wrap(handle);
    if (!element)
        return -1;
    int status = PyList_Append(list, element);
    Py_DECREF(element);
    return status < 0 ? -1 : 0;
}

int PyGn_pylist_insert(PyObject* list, int32_t index, void* handle, PyGnElementWrap wrap)
{
    PyObject* element = wrap(handle);
    if (!element)
        return -1;
    int status = PyList_Insert(list, index, element);
    Py_DECREF(element);
    return status < 0 ? missing_item() : 0;
}

int PyGn_pylist_remove(PyObject* list, void* handle, PyGnElementWrap wrap)
{
    return call_search(list, PyWrpIdList_Remove, handle, wrap);
}

int PyGn_pylist_contains(PyObject* list, void* handle, PyGnElementWrap wrap)
{
    return call_search(list, PyWrpIdList_Index, handle, wrap);
}

int PyGn_pyseq_itercontains(PyObject* iterable, void* handle, PyGnElementWrap wrap)
{
    PyOwnedRef element(wrap(handle));
    if (!element)
        return -1;
    PyOwnedRef iterator(fn_iterator_of(iterable));
    if (!iterator)
        return -1;
    int found = 0;
    while (!found) {
        PyObject* item = PyIter_Next(iterator.get());
        if (!item)
            break;
        found = PyObject_RichCompareBool(item, element.get(), Py_EQ);
        Py_DECREF(item);
    }
    iterator.reset(nullptr);
    element.reset(nullptr);
    if (PyErr_Occurred())
        return -1;
    return found > 0 ? 1 : 0;
}

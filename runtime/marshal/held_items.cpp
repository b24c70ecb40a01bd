/* Items held while they convert and while the managed side uses them (see held_items.h). */
#include "runtime/marshal/held_items.h"

#include <new>
#include <vector>

namespace {

/// An item lent to the managed side by a read of `container`, with the reference that keeps it.
struct Lent {
    PyObject* container;
    PyObject* item;
};

/* The items lent by the reads of this thread, outermost first: an entry's item may be the container of
 * the entries after it. Never released at thread exit: the interpreter may be gone by then. */
thread_local std::vector<Lent> t_lent;
/// Entries below it belong to reads still converting, further out: nothing releases them meanwhile.
thread_local size_t t_floor = 0;

/// Releases the entries from `from` up (not below the floor).
void release_from(size_t from)
{
    if (from < t_floor)
        from = t_floor;
    if (from >= t_lent.size())
        return;
    // Taken out first: releasing may run Python code that reads items again.
    std::vector<PyObject*> released;
    try {
        released.reserve(t_lent.size() - from);
    } catch (const std::bad_alloc&) {
        return; // kept until a later read
    }
    for (size_t k = from; k < t_lent.size(); ++k)
        released.push_back(t_lent[k].item);
    t_lent.resize(from);
    for (PyObject* item : released)
        Py_DECREF(item);
}

} // namespace

PyObject* PyHeld_items(PyObject* list_or_tuple)
{
    if (PyTuple_CheckExact(list_or_tuple))
        return Py_NewRef(list_or_tuple);
    return PyList_AsTuple(list_or_tuple);
}

PyHeldRead::PyHeldRead(PyObject* container) : container_(container), floor_(t_floor), base_(0)
{
    size_t from = 0; // an unrelated container: every earlier read is done
    for (size_t k = t_lent.size(); k-- > t_floor;) {
        if (t_lent[k].container == container) {
            from = k;
            break;
        }
        if (t_lent[k].item == container) {
            from = k + 1;
            break;
        }
    }
    release_from(from);
    t_floor = base_ = t_lent.size();
}

PyHeldRead::~PyHeldRead()
{
    t_floor = floor_;
}

bool PyHeldRead::lend(PyObject* item, PyHeldConvert convert, void* out)
{
    if (!item)
        return false;
    if (!convert(item, out)) {
        Py_DECREF(item);
        return false;
    }
    return keep(item);
}

bool PyHeldRead::keep(PyObject* item)
{
    release_from(base_); // what reads made while it converted lent: their calls are over
    try {
        t_lent.push_back({container_, item});
        return true;
    } catch (const std::bad_alloc&) {
        Py_DECREF(item);
        PyErr_NoMemory();
        return false;
    }
}

bool PyHeldRead::lend_list_item(Py_ssize_t index, PyHeldConvert convert, void* out)
{
    PyObject* list = container_;
    PyObject* item = PyList_GetItem(list, index);
    if (!item)
        return false;
    if (PyList_Check(item) || PyTuple_Check(item))
        return lend(Py_NewRef(item), convert, out);
    Py_INCREF(item); // converting may run code that takes it out of the list
    int converted = convert(item, out);
    if (converted && index < PyList_GET_SIZE(list) && PyList_GET_ITEM(list, index) == item) {
        Py_DECREF(item); // the list keeps it
        release_from(base_);
        return true;
    }
    if (!converted) {
        Py_DECREF(item);
        return false;
    }
    return keep(item);
}

/* Items held while they convert and while the managed side uses them (see held_items.h). */
#include "runtime/marshal/held_items.h"

#include <cstdlib>

/// An item lent to the managed side by a read of `container`, with the reference that keeps it.
struct PyHeldLent {
    PyObject* container;
    PyObject* item;
};

/* The items lent by the reads of one thread, outermost first: an entry's item may be the container of the
 * entries after it. Entries below `floor` belong to reads still converting, further out: nothing releases
 * them meanwhile. Plain data, so that reaching it costs no initialisation check; never released at thread
 * exit (the interpreter may be gone by then). */
struct PyHeldLending {
    PyHeldLent* entries;
    size_t size;
    size_t capacity;
    size_t floor;
};

namespace {

thread_local PyHeldLending t_lending = {nullptr, 0, 0, 0};
/// The entries of every thread (the interpreter lock guards it). While there are none, a read whose item
/// stays in its list needs no thread state: nothing to release first, nor to keep from reads made meanwhile.
size_t g_kept = 0;

/// This thread's lending. Reaching a thread-local costs a call in a module: its address is taken once per
/// read, out of line, so that the compiler does not reach it again at every use.
[[gnu::noinline]] PyHeldLending* this_thread()
{
    return &t_lending;
}

/// Releases the entries from `from` up (not below the floor), the top one first.
void release_from(PyHeldLending& l, size_t from)
{
    if (from < l.floor)
        from = l.floor;
    while (l.size > from) {
        PyObject* item = l.entries[--l.size].item;
        --g_kept;
        Py_DECREF(item); // may run Python code that reads items again: the entry is gone by then
    }
}

} // namespace

PyObject* PyHeld_items(PyObject* list_or_tuple)
{
    if (PyTuple_CheckExact(list_or_tuple))
        return Py_NewRef(list_or_tuple);
    return PyList_AsTuple(list_or_tuple);
}

PyHeldRead::PyHeldRead(PyObject* container) : lending_(this_thread()), container_(container)
{
    PyHeldLending& l = *lending_;
    floor_ = l.floor;
    size_t from = 0; // an unrelated container: every earlier read is done
    for (size_t k = l.size; k-- > l.floor;) {
        if (l.entries[k].container == container) {
            from = k;
            break;
        }
        if (l.entries[k].item == container) {
            from = k + 1;
            break;
        }
    }
    release_from(l, from);
    l.floor = base_ = l.size;
}

PyHeldRead::~PyHeldRead()
{
    lending_->floor = floor_;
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
    PyHeldLending& l = *lending_;
    release_from(l, base_); // what reads made while it converted lent: their calls are over
    if (l.size == l.capacity) {
        size_t capacity = l.capacity ? 2 * l.capacity : 8;
        auto* entries = static_cast<PyHeldLent*>(std::realloc(l.entries, capacity * sizeof(PyHeldLent)));
        if (!entries) {
            Py_DECREF(item);
            PyErr_NoMemory();
            return false;
        }
        l.entries = entries;
        l.capacity = capacity;
    }
    l.entries[l.size++] = {container_, item};
    ++g_kept;
    return true;
}

namespace {

bool nested(PyObject* item)
{
    return PyList_Check(item) || PyTuple_Check(item);
}

bool in_place(PyObject* list, Py_ssize_t index, PyObject* item)
{
    return index < PyList_GET_SIZE(list) && PyList_GET_ITEM(list, index) == item;
}

} // namespace

bool PyHeldRead::lend_list_item(Py_ssize_t index, PyHeldConvert convert, void* out)
{
    PyObject* list = container_;
    PyObject* item = PyList_GetItem(list, index);
    if (!item)
        return false;
    if (nested(item))
        return lend(Py_NewRef(item), convert, out);
    Py_INCREF(item); // converting may run code that takes it out of the list
    if (!convert(item, out)) {
        Py_DECREF(item);
        return false;
    }
    // What reads made while it converted lent goes first (their calls are over): releasing runs code.
    release_from(*lending_, base_);
    if (in_place(list, index, item)) {
        Py_DECREF(item); // the list keeps it
        return true;
    }
    return keep(item);
}

bool PyHeldRead::read_list_item(PyObject* list, Py_ssize_t index, PyHeldConvert convert, void* out)
{
    if (g_kept == 0) {
        PyObject* item = PyList_GetItem(list, index);
        if (!item)
            return false;
        if (!nested(item)) {
            Py_INCREF(item); // converting may run code that takes it out of the list
            if (!convert(item, out)) {
                Py_DECREF(item);
                return false;
            }
            if (!in_place(list, index, item))
                return PyHeldRead(list).keep(item);
            Py_DECREF(item); // the list keeps it
            return true;
        }
    }
    return PyHeldRead(list).lend_list_item(index, convert, out);
}

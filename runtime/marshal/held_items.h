/* Items of Python containers held while they are used: converting an item may run Python code (an
 * `__index__`, a `__class__` property, an `__fspath__`) that changes the container it sits in, and a
 * borrowed item, or a borrowed item array, can be freed under the reader. */
#ifndef TARNEX_MARSHAL_HELD_ITEMS_H
#define TARNEX_MARSHAL_HELD_ITEMS_H

#include <cstddef>

#include "runtime/host/py_compat.h"

/// The items of an exact list or tuple as they are now, each held: a new tuple (a tuple itself), or NULL
/// with an error. Read it in place of the list while its items convert.
PyObject* PyHeld_items(PyObject* list_or_tuple);

struct PyHeldLending;

/// An item converter of the callbacks ("O&" style: 1 converted, 0 with an error set).
using PyHeldConvert = int (*)(PyObject* item, void* out);

/* One read of an item of `container` for the managed side, through a callback that hands no reference
 * back although what it writes may point into the item (an object variant, the text of a str, a handle
 * the item's wrapper owns). The item is held while it converts, and kept after it when the container no
 * longer holds it, until the managed side reads `container` again, or a container above it (the one
 * whose item `container` is, for a nested collection), or an unrelated one: by then it has taken what it
 * needed. So each thread keeps the items of its last reads, one per level of nesting.
 *
 * Made before the item is read: releases what earlier reads of `container` (and of the containers it
 * lent) keep. While it lives, reads made by Python code running meanwhile (a `__getitem__`, a converter)
 * release nothing the enclosing reads keep. */
class PyHeldRead {
public:
    explicit PyHeldRead(PyObject* container);
    ~PyHeldRead();
    PyHeldRead(const PyHeldRead&) = delete;
    PyHeldRead& operator=(const PyHeldRead&) = delete;

    /// `item` (a new reference, taken over; NULL after a failed read) converted into `out`, then kept:
    /// true; false with an error set, the item released.
    bool lend(PyObject* item, PyHeldConvert convert, void* out);
    /// One read of item `index` of a list (no negative wrap) converted into `out`; the item is kept after
    /// it when converting took it out of its place, or when it is a list or tuple (a nested collection,
    /// read next through its own callbacks while the outer one's items convert): true; false with an
    /// error set.
    static bool read_list_item(PyObject* list, Py_ssize_t index, PyHeldConvert convert, void* out);

private:
    bool lend_list_item(Py_ssize_t index, PyHeldConvert convert, void* out);
    bool keep(PyObject* item);

    PyHeldLending* lending_; ///< this thread's
    PyObject* container_;
    size_t floor_; ///< the enclosing read's floor, put back on leaving
    size_t base_;  ///< where this read's entry goes: above it, what reads made meanwhile lent
};

#endif

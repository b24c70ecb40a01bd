/* The typed callbacks through which managed code reads the Python collections passed to a generic
 * collection parameter (and, for ICollection<Axis>, changes them) while the call runs.
 *
 * Each generated callback `fn_clbk_<pylist|pyseq|pyiter>_<id>_<operation>` is one call of the functions
 * here with the element's "O&" converter, which writes the element in its category's C form. Failures
 * are reported by result code with the Python error left pending for the managed side to collect. */
#ifndef TARNEX_INTEROP_GENERIC_CALLBACKS_H
#define TARNEX_INTEROP_GENERIC_CALLBACKS_H

#include <cstdint>

#include "runtime/host/py_compat.h"

/// An element's Python-to-managed converter ("O&": 1 converted, 0 with an error set).
using PyGnElementConv = int (*)(PyObject* value, void* out);
/// An element's managed-to-Python converter (a new reference, None for a null handle, or NULL).
using PyGnElementWrap = PyObject* (*)(void* handle);

/// Item `index` of a list (no negative wrap), kept alive until a later read (runtime/marshal/held_items.h):
/// 0 converted; -2 IndexError; -1 other failure.
int PyGn_pylist_get_item(PyObject* list, int32_t index, void* out, PyGnElementConv conv);
/// Item `index` of a sequence: 0 with the item's reference handed over in `*item`; -2 IndexError; -1.
int PyGn_pyseq_get_item(PyObject* sequence, int32_t index, PyObject** item, void* out, PyGnElementConv conv);
/// The next item: 0 with the item's reference handed over; 1 exhausted; 2 failure.
int PyGn_pyiter_next(PyObject* iterator, PyObject** item, void* out, PyGnElementConv conv);

/// A managed element changing a Python list: append (0; -1), insert (0; -2 IndexError; -1), remove
/// (1 removed; 0 absent; -1) and membership (1; 0; -1).
int PyGn_pylist_add(PyObject* list, void* handle, PyGnElementWrap wrap);
int PyGn_pylist_insert(PyObject* list, int32_t index, void* handle, PyGnElementWrap wrap);
int PyGn_pylist_remove(PyObject* list, void* handle, PyGnElementWrap wrap);
int PyGn_pylist_contains(PyObject* list, void* handle, PyGnElementWrap wrap);
/// Membership of a managed element in any iterable, by Python equality: 1; 0; -1.
int PyGn_pyseq_itercontains(PyObject* iterable, void* handle, PyGnElementWrap wrap);

#endif

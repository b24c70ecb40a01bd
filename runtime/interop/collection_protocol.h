/* Steps shared by the collection and list wrappers: the 32-bit index rule, concatenation with any Python
 * operand, repetition into a new list, and the recognition of a wrapped managed source. */
#ifndef TARNEX_INTEROP_COLLECTION_PROTOCOL_H
#define TARNEX_INTEROP_COLLECTION_PROTOCOL_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// Reads the collection's n elements into a new list (NULL with an error).
using PyPhElements = PyObject* (*)(PyObject* self, Py_ssize_t n);
/// The managed length of the collection (-1 with an error).
using PyPhLength = Py_ssize_t (*)(PyObject* self);

/// True when `index` fits the managed 32-bit index; otherwise OverflowError "the index (%zi) is out of
/// the INT32 range".
bool PyPh_int32_index(Py_ssize_t index);

/// A new list of the collection's elements followed by the operand's items: an exact list or tuple, a
/// sequence with a length slot (by index), or any iterable (appended as iterated).
PyObject* PyPh_concat(PyObject* self, PyObject* operand, PyPhLength length, PyPhElements elements);
/// A new list of the collection's elements repeated max(count, 0) times; the elements are read even for a
/// count of 0 or less. A result too large for memory raises MemoryError before anything is read.
PyObject* PyPh_repeat(PyObject* self, Py_ssize_t count, PyPhLength length, PyPhElements elements);

/// True for an object that wraps a managed object (either family's deallocator, or a host mark), with
/// {0 reference / 1 value, its handle} in `out`.
bool PyPh_wrapped_source(PyObject* object, VariantArg* out);

#endif

/* Steps shared by the collection and list wrappers: the 32-bit index rule, concatenation with any Python
 * operand, repetition into a new list, and the recognition of a wrapped managed source. */
#ifndef TARNEX_INTEROP_COLLECTION_PROTOCOL_H
#define TARNEX_INTEROP_COLLECTION_PROTOCOL_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// Reads the collection's n elements into a new list (NULL with an error); `ctx` is the caller's, handed on.
using PyPhElements = PyObject* (*)(const void* ctx, PyObject* self, Py_ssize_t n);
/// The managed length of the collection (-1 with an error).
using PyPhLength = Py_ssize_t (*)(PyObject* self);

/// True when `index` fits the managed 32-bit index; otherwise OverflowError "the index (%zi) is out of
/// the INT32 range".
bool PyPh_int32_index(Py_ssize_t index);

/// How the operand of a concatenation or an extension is taken.
enum PyPhOperand {
    PyPhOperand_Refused = -1, ///< neither: ValueError "argument must be iterable or sequence" is set
    PyPhOperand_Fast = 0,     ///< exactly a list or a tuple: its items
    PyPhOperand_Indexed = 1,  ///< another sequence with a sequence length slot: its items by index
    PyPhOperand_Iterated = 2, ///< an iterator slot or the sequence check: its items as iterated
};
/// The road of `operand`; reads type slots only.
PyPhOperand PyPh_operand_of(PyObject* operand);
/// An iterator over the collection itself (its own tp_iter): NULL with the pending error, or with the
/// refusal of PyPh_operand_of when none is pending.
PyObject* PyPh_own_iterator(PyObject* self);

/// A new list of the collection's `n` elements (read by `elements`, after the operand is classified and an
/// indexed operand measured) followed by the operand's items, unconverted. A negative `n` is a failure of
/// the length already reported. An exact list or tuple is taken after the elements are read, at its size
/// then: reading them may run code that changes it.
PyObject* PyPh_concat(PyObject* self, PyObject* operand, Py_ssize_t n, PyPhElements elements,
                      const void* ctx = nullptr);
/// A new list of the collection's elements repeated max(count, 0) times; the elements are read even for a
/// count of 0 or less. A result too large for memory raises MemoryError before anything is read.
PyObject* PyPh_repeat(PyObject* self, Py_ssize_t count, PyPhLength length, PyPhElements elements);

/// True for an object that wraps a managed object (either family's deallocator, or a host mark), with
/// {0 reference / 1 value, its handle} in `out`.
bool PyPh_wrapped_source(PyObject* object, VariantArg* out);

#endif

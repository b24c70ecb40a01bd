/* Steps shared by every collection and list wrapper, predefined and generic: the 32-bit index rule,
 * concatenation with any Python operand and repetition into a new list (both bounded by the largest list
 * before any element is read; a collection read through its iterator obtains it first), the read through the collection's own iterator, the managed count and failure
 * rules, and the recognition of a wrapped managed source. */
#ifndef TARNEX_INTEROP_COLLECTION_PROTOCOL_H
#define TARNEX_INTEROP_COLLECTION_PROTOCOL_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// Reads the collection's n elements into a new list (NULL with an error); `ctx` is the caller's, handed on.
/// A reader appends what arrives: `n` is the managed side's word, never an allocation size.
using PyPhElements = PyObject* (*)(const void* ctx, PyObject* self, Py_ssize_t n);

/// The most items a Python list can hold (PyList_New refuses more slots).
constexpr Py_ssize_t PyPh_largest_list = PY_SSIZE_T_MAX / static_cast<Py_ssize_t>(sizeof(PyObject*));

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
/// the length already reported. A result beyond the largest list raises MemoryError before anything is read
/// or made, whatever length the operand claims; an indexed operand is read up to that length only. An exact
/// list or tuple is taken after the elements are read, at its size then: reading them may run code that
/// changes it.
PyObject* PyPh_concat(PyObject* self, PyObject* operand, Py_ssize_t n, PyPhElements elements,
                      const void* ctx = nullptr);
/// What a repetition reads its elements from, taken from the collection before the result is measured (its own
/// iterator: PyPh_own_iterator): a new reference, or NULL with an error.
using PyPhTake = PyObject* (*)(PyObject* self);

/// A new list of the collection's `n` elements repeated max(count, 0) times, each element read once by
/// `elements`; the elements are read even for a count of 0 or less. The caller says when the source is taken:
/// with no `take`, the reader reads the collection itself (by index) once the result is known to fit; with one,
/// the source is taken first, then the result measured (released unread when it cannot be made), and the
/// reader reads what was taken (PyPh_iterated_elements an iterator). A negative `n` is a failure already
/// reported; a result beyond the largest list raises MemoryError before anything is read or made.
PyObject* PyPh_repeat(PyObject* self, Py_ssize_t count, Py_ssize_t n, PyPhElements elements,
                      const void* ctx = nullptr, PyPhTake take = nullptr);

struct PyPhListOps;
/// `self + operand` and `self * count` of a collection kind that reads its elements through its own
/// enumerator and its length through its list-protocol record `o` (the generic collections): a failure of the
/// enumerator is reported as itself, and a repetition of no copies only drains the enumerator (a shortfall is
/// no modification there).
PyObject* PyPh_collection_concat(const PyPhListOps& o, PyObject* self, PyObject* operand);
PyObject* PyPh_collection_repeat(const PyPhListOps& o, PyObject* self, Py_ssize_t count);

/// How PyPh_own_elements judges an enumeration that ends before the count. The strict rule (no context): a
/// shortfall is a modification, which takes the place of a failure that ended the enumeration early.
struct PyPhOwnRead {
    bool drained;        ///< the caller keeps none of the elements: only a surplus is a modification
    bool failure_stands; ///< a failure of the enumerator is reported as itself, short or not
};
/// The PyPhElements reader of a collection read through its own iterator (its tp_iter): exactly `n` elements;
/// an element beyond the n-th, or (see PyPhOwnRead) fewer than n, raise ValueError "the collection was
/// modified during the operation". `ctx`: a PyPhOwnRead, or null for the strict rule.
PyObject* PyPh_own_elements(const void* ctx, PyObject* self, Py_ssize_t n);
/// ... and of that iterator once taken (a repetition's PyPhTake): the elements `iterator` yields, judged alike.
PyObject* PyPh_iterated_elements(const void* ctx, PyObject* iterator, Py_ssize_t n);

/// A managed failure: the pending error, or where the managed side left none, RuntimeError "the managed side
/// reported a failure without an exception" (a failure is never taken for success). Returns NULL.
PyObject* PyPh_failed();
/// A managed count: `count` itself, or -1 with the pending error (a negative count without one is reported
/// as a managed failure).
Py_ssize_t PyPh_count(int32_t count);

/// True for an object that wraps a managed object (either family's deallocator, or a host mark), with
/// {0 reference / 1 value, its handle} in `out`.
bool PyPh_wrapped_source(PyObject* object, VariantArg* out);

#endif

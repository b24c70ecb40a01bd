/* The Python list protocol over a managed list adapter, written once for every list-like wrapper: the
 * predefined `_IListWrapper`, `_ColBaseWrapper`, `_ArrListWrapper` and `_ArrayWrapper`, and the generic
 * lists, list interfaces and arrays of each element type.
 *
 * A wrapper kind is a `PyPhListOps` record: where each operation lives in its adapters' entries, and how
 * an element crosses them (`PyPhElementLayer`: the object variant of the predefined adapters, or the form
 * of a generic element's category). The algorithms below interpret it. Every function runs with the
 * interpreter lock held and returns NULL / -1 with an exception set on failure; none throws. */
#ifndef TARNEX_INTEROP_LIST_PROTOCOL_H
#define TARNEX_INTEROP_LIST_PROTOCOL_H

#include <cstdint>

#include "runtime/host/host_stub.h"
#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// An element on its way to a managed entry, in the record of its category.
union PyPhElement {
    void* h;
    VariantArg v;
    PyStringArg s;
    int32_t i;
    long long l;
    double d;
};

/// How the elements of one family of adapters cross their entries; `ctx` is the kind record's context.
struct PyPhElementLayer {
    /// Converts a Python value into `*out`: 1, or 0 with the converter's error.
    int (*convert)(const void* ctx, PyObject* value, PyPhElement* out);
    /// Calls `int32 entry(handle, ints[0..n), element)`, n being 0, 1 or 4.
    int32_t (*call)(const void* ctx, void* entry, void* handle, int n, const int32_t* ints, const PyPhElement* e);
    /// Calls `int32 entry(handle, ints[0..n), out element)`, n being 1 or 2: the status; with status 0 and no
    /// error pending, the element as a new reference in `*item`.
    int32_t (*read)(const void* ctx, void* entry, void* handle, int n, const int32_t* ints, PyObject** item);
    /// The unchecked read `entry(handle, i)`: a new reference, or NULL with an error.
    PyObject* (*read_nocheck)(const void* ctx, void* entry, void* handle, int32_t i);
};

/// One list-like kind: its adapters (the list operations; the length; append, remove, clear and
/// membership), the entry positions there (-1 where an adapter has none), its deletion rule and its
/// element layer.
struct PyPhListOps {
    PyHostStubBase& (*stub)();
    PyHostStubBase& (*length_stub)();
    PyHostStubBase& (*collection_stub)();
    int length, getitem, getitem_nocheck, setitem, setitem_nocheck, add, insert, remove, remove_at, pop, clear,
        inplace_concat, inplace_repeat, set_items, remove_items, reverse, sort, index_by, contains, count_of,
        ensure_capacity;
    bool lowest_start; ///< a contiguous deletion passes its lowest index (else its highest)
    bool no_removal;   ///< items cannot be deleted (arrays)
    const PyPhElementLayer* elements;
    const void* ctx;
    bool counted_set_items; ///< the slice writer also takes the current count (sizable point lists)
};

/// The object variant layer of the predefined adapters: elements cross as object variants, come back as
/// ready Python objects.
extern const PyPhElementLayer PyPh_variant_elements;

/// A subscript key measured against a length n: an index (a negative one counted from the end once) or a
/// slice, whose step is brought into the managed 32-bit range without changing what it selects.
struct PyPhKey {
    bool slice;
    Py_ssize_t at;    ///< the index, or the slice's first position
    Py_ssize_t count; ///< the slice's length
    Py_ssize_t step;
};
/// The key of every list-like subscript: true with `out` filled, or false with the key's error (IndexError for
/// an index beyond a machine word, the slice's own, TypeError "list indices must be integers or slices, not
/// ..." for any other key).
bool PyPh_key(PyObject* key, Py_ssize_t n, PyPhKey* out);

Py_ssize_t PyPh_list_length(const PyPhListOps& o, PyObject* self);
PyObject* PyPh_list_length_getter(const PyPhListOps& o, PyObject* self);
/// The PyPhElements reader of a list-like kind (`ops`: its PyPhListOps): elements 0 to n-1 through the
/// unchecked read, as a new list.
PyObject* PyPh_list_elements(const void* ops, PyObject* self, Py_ssize_t n);
/// `self + operand` and `self * count` of a list-like kind: its length, then its elements by index.
PyObject* PyPh_list_concat(const PyPhListOps& o, PyObject* self, PyObject* operand);
PyObject* PyPh_list_repeat(const PyPhListOps& o, PyObject* self, Py_ssize_t count);
PyObject* PyPh_list_item(const PyPhListOps& o, PyObject* self, Py_ssize_t i);
PyObject* PyPh_list_subscript(const PyPhListOps& o, PyObject* self, PyObject* key);
int PyPh_list_ass_item(const PyPhListOps& o, PyObject* self, Py_ssize_t i, PyObject* value);
int PyPh_list_store_nocheck(const PyPhListOps& o, PyObject* self, Py_ssize_t i, PyObject* value);
int PyPh_list_ass_subscript(const PyPhListOps& o, PyObject* self, PyObject* key, PyObject* value);
/// sq_contains: 1, 0, or -1 (the converter's error when the element type cannot take the value).
int PyPh_list_sq_contains(const PyPhListOps& o, PyObject* self, PyObject* value);
PyObject* PyPh_list_contains(const PyPhListOps& o, PyObject* self, PyObject* value);
PyObject* PyPh_list_count(const PyPhListOps& o, PyObject* self, PyObject* value);
PyObject* PyPh_list_append(const PyPhListOps& o, PyObject* self, PyObject* value);
PyObject* PyPh_list_extend(const PyPhListOps& o, PyObject* self, PyObject* source);
PyObject* PyPh_list_inplace_concat(const PyPhListOps& o, PyObject* self, PyObject* source);
PyObject* PyPh_list_inplace_repeat(const PyPhListOps& o, PyObject* self, Py_ssize_t count);
PyObject* PyPh_list_insert(const PyPhListOps& o, PyObject* self, PyObject* args);
PyObject* PyPh_list_remove(const PyPhListOps& o, PyObject* self, PyObject* value);
PyObject* PyPh_list_pop(const PyPhListOps& o, PyObject* self, PyObject* args);
PyObject* PyPh_list_clear(const PyPhListOps& o, PyObject* self);
PyObject* PyPh_list_index(const PyPhListOps& o, PyObject* self, PyObject* args);
PyObject* PyPh_list_sort(const PyPhListOps& o, PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* PyPh_list_reverse(const PyPhListOps& o, PyObject* self);

#endif

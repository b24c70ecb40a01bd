/* The engine of the closed generic wrappers: what does not differ per element or kind.
 *
 * The generator (tools/gen/generic.py, from bindings/generic/elements.py and kinds.py) writes, per
 * generic host stub, one `PyGnStub` record and the stub class; per element one `PyGnElement`; per Python
 * type its tables and type object; and one-line functions under their fixed names that hand the record
 * to the functions below. Everything runs with the interpreter lock held and returns NULL / -1 / 0 with
 * an exception set on failure; no C++ exception leaves these functions. */
#ifndef TARNEX_BINDINGS_GENERIC_ENGINE_H
#define TARNEX_BINDINGS_GENERIC_ENGINE_H

#include <mutex>
#include <string>

#include "runtime/host/host_stub.h"
#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"
#include "runtime/interop/list_protocol.h"
#include "runtime/interop/predefined_stubs.h"
#include "runtime/marshal/binding_engine.h"

/// How an element crosses a host stub.
enum PyGnCategory {
    PyGnCat_Class = 0,     ///< handle in, handle out (wrapped by the class's converter)
    PyGnCat_Struct = 1,    ///< VariantArg in, boxed value handle out
    PyGnCat_Interface = 2, ///< VariantArg in, PyObjectOutArg out
    PyGnCat_Int32 = 3,
    PyGnCat_Int64 = 4,
    PyGnCat_Double = 5,
    PyGnCat_Float32 = 6,   ///< in only (callbacks)
    PyGnCat_String = 7,    ///< PyStringArg in, a ready str out
    PyGnCat_Object = 8,    ///< VariantArg (object type codes) in, a ready object out
    PyGnCat_Stream = 9,    ///< in only (callbacks)
    PyGnCat_NestedRo = 10, ///< VariantArg in, PyCollectionArg out, wrapped as a read-only list
    PyGnCat_NestedList = 11, ///< the same, wrapped as a list
};

/// An "O&" converter into the element's argument record.
using PyGnArgConv = int (*)(PyObject* value, void* out);

/// One element type: its category and conversions.
struct PyGnElement {
    int category;
    void* to_python;          ///< class/struct: PyObject*(void*); interface: PyObject*(const PyObjectOutArg&)
    PyGnArgConv from_python;  ///< null where nothing converts the element from Python
    PyTypeObject* nested;     ///< the declared type of a nested element
};

/// How a generic argument converter lets plain Python objects through as themselves (the pattern's rules).
enum PyGnPass {
    PyGnPass_Iterable = PyPhPass_Iterable,   ///< kind 2: an iterator slot or the sequence check
    PyGnPass_Sequence = PyPhPass_Sequence,   ///< kind 2: a sequence with a length slot
    PyGnPass_Sized = PyPhPass_Collection,    ///< kind 4: not a list, a length slot, and iterable
    PyGnPass_List = PyPhPass_ListLike,       ///< kind 2 for a list (or subclass), kind 3 for a sequence with a length slot
};

/// One generic host stub with what its users need: the stub, the element, the own Python type (or null),
/// the validity dependencies, and the converter's rule. The validity state is built once.
struct PyGnStub {
    PyHostStubBase& (*stub)();
    const PyGnElement* element;
    PyTypeObject* type;                  ///< the kind's own Python type over the element, or null
    const PyBndValidityQuery* deps;      ///< consulted after the own stub (own type only)
    int ndeps;
    bool class_kind;                     ///< btp_IsAssignable takes a bare handle
    int is_assignable;                   ///< position of btp_IsAssignable in the stub's entries, or -1
    const char* managed_name;            ///< what the converter's refusal names ("IEnumerable", as a value)
    int pass;                            ///< PyGnPass
    PyGnStub* sibling;                   ///< the stub whose length the kind reads (read-only list: collection)
    std::once_flag once;
    PyHostState state;
};

/* ---- validity, construction, converters ----------------------------------------------------------- */

/// The type's (or converter's) check: TypeError (chained for a dependency) and true when unusable.
bool PyGn_invalidate(PyGnStub* rec);
/// The host validity query: the stub alone, or for the class kinds the whole state; never raises.
bool PyGn_is_not_valid(PyGnStub* rec, std::string& message, bool whole_state);
/// tp_new: the check, then an object with a null handle.
PyObject* PyGn_tp_new(PyGnStub* rec, PyTypeObject* type);
/// The generic argument converter of the kind and element: 1 with `out` filled, 0 with TypeError.
int PyGn_convert(PyGnStub* rec, PyObject* value, VariantArg* out);

/// A member's result typed as a generic collection (the declared type, a generic wrapper type): NULL when an
/// exception is pending (the record's object released), else the interface result rule with kind 2 and
/// boxing (enumerables, read-only collections and lists, collection and list interfaces), or the list
/// rule (lists and arrays, whose declared type is a class).
PyObject* PyGn_result(const PyCollectionArg* record, PyTypeObject* declared, bool list_rule);

/* ---- enumerators and enumerables ------------------------------------------------------------------ */

PyObject* PyGn_self_iter(PyObject* self);
/// One MoveNext: the element, NULL with StopIteration at the end, NULL with the managed failure.
PyObject* PyGn_iter_next(PyGnStub* rec, PyObject* self);
/// `iter()`: a new enumerator wrapper (the type of `rec->sibling`, the element's enumerator stub).
PyObject* PyGn_iterable_iter(PyGnStub* rec, PyObject* self);

/* ---- read-only collections and lists --------------------------------------------------------------- */

Py_ssize_t PyGn_irocol_sq_length(PyGnStub* rec, PyObject* self);
PyObject* PyGn_irocol_length(PyGnStub* rec, PyObject* self);
/// Membership through "SqContains" (read-only collection, list); -1 with the converter's error.
int PyGn_sq_contains(PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_contains(PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_count(PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_irocol_concat(PyGnStub* rec, PyObject* self, PyObject* other);
PyObject* PyGn_irocol_repeat(PyGnStub* rec, PyObject* self, Py_ssize_t n);

PyObject* PyGn_irolist_sq_item(PyGnStub* rec, PyObject* self, Py_ssize_t index);
PyObject* PyGn_irolist_subscript(PyGnStub* rec, PyObject* self, PyObject* key);
PyObject* PyGn_irolist_concat(PyGnStub* rec, PyObject* self, PyObject* other);
PyObject* PyGn_irolist_repeat(PyGnStub* rec, PyObject* self, Py_ssize_t n);
PyObject* PyGn_irolist_index(PyGnStub* rec, PyObject* self, PyObject* args);

/* ---- the mutable kinds ------------------------------------------------------------------------------ */

/// The element layer of the list protocol over a generic element (the record is the layer's context).
extern const PyPhElementLayer PyGn_elements;

/// The mutable kinds (generic_lists.cpp): lists, list interfaces, arrays and collections.
enum PyGnMutKind { PyGnMut_List = 0, PyGnMut_IList = 1, PyGnMut_Array = 2, PyGnMut_ICol = 3 };

Py_ssize_t PyGn_mut_sq_length(int kind, PyGnStub* rec, PyObject* self);
PyObject* PyGn_mut_length(int kind, PyGnStub* rec, PyObject* self);
PyObject* PyGn_mut_sq_item(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t i);
int PyGn_mut_sq_ass_item(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t i, PyObject* value);
int PyGn_mut_sq_contains(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_contains(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_count(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_subscript(int kind, PyGnStub* rec, PyObject* self, PyObject* key);
int PyGn_mut_ass_subscript(int kind, PyGnStub* rec, PyObject* self, PyObject* key, PyObject* value);
PyObject* PyGn_mut_concat(int kind, PyGnStub* rec, PyObject* self, PyObject* other);
PyObject* PyGn_mut_repeat(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t n);
PyObject* PyGn_mut_copy(int kind, PyGnStub* rec, PyObject* self, PyObject*);
PyObject* PyGn_mut_append(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_extend(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_inplace_concat(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_inplace_repeat(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t n);
PyObject* PyGn_mut_insert(int kind, PyGnStub* rec, PyObject* self, PyObject* args);
PyObject* PyGn_mut_remove(int kind, PyGnStub* rec, PyObject* self, PyObject* value);
PyObject* PyGn_mut_pop(int kind, PyGnStub* rec, PyObject* self, PyObject* args);
PyObject* PyGn_mut_clear(int kind, PyGnStub* rec, PyObject* self, PyObject*);
PyObject* PyGn_mut_index(int kind, PyGnStub* rec, PyObject* self, PyObject* args);
PyObject* PyGn_mut_sort(int kind, PyGnStub* rec, PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* PyGn_mut_reverse(int kind, PyGnStub* rec, PyObject* self, PyObject*);

/// The writing side of an API type that is a sizable list of an element (its reads are the element's
/// read-only list functions): its own stub's "btp_SqSetItem", "btp_SqSetItemNoChek" and
/// "btp_MpSetItemsSizable" positions, and the element's read-only list and collection records.
struct PyGnSizable {
    PyHostStubBase& (*stub)();
    int set, set_nocheck, set_items;
    PyGnStub* list;
    PyGnStub* collection;
};
int PyGn_sizable_ass_item(const PyGnSizable* s, PyObject* self, Py_ssize_t i, PyObject* value);
int PyGn_sizable_ass_subscript(const PyGnSizable* s, PyObject* self, PyObject* key, PyObject* value);

/* ---- the module ----------------------------------------------------------------------------------- */

struct PyGnModuleEntry {
    PyTypeObject* type;
    const char* name;               ///< the attribute name
    PyTypeObject* const* members;   ///< its interface set
    int nmembers;
};

/// Builds `_generic` from the 108 entries, in order: a new reference, or NULL with ImportError.
PyObject* PyGn_init_module(const PyGnModuleEntry* entries, int count);

/// The static type object of a generic wrapper type (the fields up to tp_new, as PYBND_TYPE_OBJECT).
#define PYGN_TYPE_OBJECT(name, seq, map, iter, iternext, methods, getset, base, newf)                          \
    {                                                                                                          \
        PyVarObject_HEAD_INIT(nullptr, 0) name, sizeof(PyClrObject), 0, wrapClrObject_tp_dealloc, 0, nullptr,  \
            nullptr, nullptr, nullptr, nullptr, seq, map, wrapClrObject_hash, nullptr, nullptr, nullptr,       \
            nullptr, nullptr, Py_TPFLAGS_DEFAULT, nullptr, nullptr, nullptr, wrapClrObject_tp_richcompare, 0,  \
            iter, iternext, methods, nullptr, getset, base, nullptr, nullptr, nullptr, 0,                      \
            wrapClrObject_tp_init_fault, PyType_GenericAlloc, newf                                             \
    }

#endif

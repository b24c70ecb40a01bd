/* The closed generic wrappers: what does not differ per element or kind.
 *
 * The generator (tools/gen/generic.py, from bindings/generic/elements.py and kinds.py) writes, per generic
 * host stub, the stub class, its `PyGnStub` record and, where the kind has operations, its list-protocol
 * record (`PyPhListOps`), both made once as constants; per element one `PyGnElement`; per Python type its
 * tables and type object; and the slot functions under their fixed names as calls of the shared engine
 * (the wrapper-type pattern of predefined_stubs.h, the list protocol of list_protocol.h, the collection
 * engine of collection_protocol.h) over those records. Everything runs with the interpreter lock held and
 * returns NULL / -1 / 0 with an exception set on failure; no C++ exception leaves these functions. */
#ifndef TARNEX_INTEROP_GENERIC_WRAPPERS_H
#define TARNEX_INTEROP_GENERIC_WRAPPERS_H

#include <mutex>
#include <string>

#include "runtime/host/host_stub.h"
#include "runtime/host/py_compat.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/interop/generic_elements.h"
#include "runtime/interop/list_protocol.h"
#include "runtime/interop/predefined_stubs.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/binding_engine.h"

/// How a generic argument converter lets plain Python objects through as themselves (the pattern's rules).
enum PyGnPass {
    PyGnPass_Iterable = PyPhPass_Iterable,   ///< kind 2: an iterator slot or the sequence check
    PyGnPass_Sequence = PyPhPass_Sequence,   ///< kind 2: a sequence with a length slot
    PyGnPass_Sized = PyPhPass_Collection,    ///< kind 4: not a list, a length slot, and iterable
    PyGnPass_List = PyPhPass_ListLike,       ///< kind 2 for a list (or subclass), kind 3 for a sequence with a length slot
};

/// One generic host stub with what its users need: the wrapper-type pattern over it (the stub, the validity
/// dependencies and state, the own Python type or null, the converter's rule), the element, and the stub of
/// the same element that the kind leans on (an enumerable's enumerator; a read-only list's collection).
struct PyGnStub {
    PyPhPattern pattern;
    const PyGnElement* element;
    const PyGnStub* sibling;
};

/// The generic argument converter's answer without converting (see arg_tests.h).
PyBndAccept PyGn_test(const PyGnStub* rec, PyObject* value);

/// A member's result typed as a generic collection (the declared type, a generic wrapper type): NULL when an
/// exception is pending (the record's object released), else the interface result rule with kind 2 and
/// boxing (enumerables, read-only collections and lists, collection and list interfaces), or the list
/// rule (lists and arrays, whose declared type is a class).
PyObject* PyGn_result(const PyCollectionArg* record, PyTypeObject* declared, bool list_rule);

/* ---- enumerators and enumerables ------------------------------------------------------------------ */

PyObject* PyGn_self_iter(PyObject* self);
/// One MoveNext of an enumerator wrapper: the element, NULL with StopIteration at the end, NULL with the
/// managed failure.
PyObject* PyGn_iter_next(const PyGnStub* rec, PyObject* self);
/// `iter()`: a new enumerator wrapper (the own type of `rec->sibling`, the element's enumerator stub).
PyObject* PyGn_iterable_iter(const PyGnStub* rec, PyObject* self);

/* ---- the module ----------------------------------------------------------------------------------- */

struct PyGnModuleEntry {
    PyTypeObject* type;
    const char* name;               ///< the attribute name
    PyTypeObject* const* members;   ///< its interface set
    int nmembers;
};

/// Builds `_generic` from its entries, in order: a new reference, or NULL with ImportError.
PyObject* PyGn_init_module(const PyGnModuleEntry* entries, int count);
/// Builds `_generic` from the generated table: a new reference, or NULL with ImportError set.
PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers();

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

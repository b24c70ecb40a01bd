/* The element of a closed generic collection: how it crosses its adapters' entries (its category and its
 * conversions), and the element layer of the shared list protocol over it. One `PyGnElement` per element id
 * is generated from bindings/generic/elements.py. */
#ifndef TARNEX_INTEROP_GENERIC_ELEMENTS_H
#define TARNEX_INTEROP_GENERIC_ELEMENTS_H

#include "runtime/host/py_compat.h"
#include "runtime/interop/list_protocol.h"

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

/// The element layer of the list protocol over a generic element: a kind record's `ctx` is its PyGnElement.
extern const PyPhElementLayer PyGn_elements;

/// One step of an enumerator of `e` through its "MoveNext" entry `move_next`: the element, NULL with
/// StopIteration at the end, NULL with the managed failure.
PyObject* PyGn_element_next(const PyGnElement* e, void* move_next, void* handle);

#endif

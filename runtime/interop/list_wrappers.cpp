/* `_IListWrapper`, `_ColBaseWrapper`, `_ArrListWrapper` and `_ArrayWrapper`: the Python list protocol as a
 * live view of a managed IList, CollectionBase, ArrayList or Array. Every operation calls the managed
 * adapter; slices, copies, concatenations and repetitions are new Python lists.
 *
 * The algorithms are the list protocol's (list_protocol.h), over a table of adapter entries per kind: the list
 * and the collection base share the IList adapter (length from the ICol adapter), the array list and the
 * array have their own, and the array refuses every deletion. The list writers of the list callback table
 * are here too. */
#include <climits>

#include "runtime/host/arg_helpers.h"
#include "runtime/host/errors.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/interop/list_protocol.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/object_variant.h"

namespace {

PyPhKind ilist_kind = {&PyPh_stub_of<PyHost_ph_IList>,
                       {wrpPye_bltp_icollection_is_not_valid, wrpPye_bltp_iterable_is_not_valid},
                       2,
                       false,
                       false,
                       PyHost_ph_IList::slot_btp_IsAssignable,
                       "List",
                       PyPhPass_ListLike};
PyPhKind colbase_kind = {&PyPh_stub_of<PyHost_ph_ColBase>,
                         {wrpPye_bltp_ilist_is_not_valid, wrpPye_bltp_icollection_is_not_valid,
                          wrpPye_bltp_iterable_is_not_valid},
                         3,
                         true,
                         true,
                         PyHost_ph_ColBase::slot_btp_IsAssignable,
                         "CollectionBase",
                         PyPhPass_ListLike};
PyPhKind array_kind = {&PyPh_stub_of<PyHost_ph_Array>, {wrpPye_bltp_iterable_is_not_valid}, 1, true, true,
                       PyHost_ph_Array::slot_btp_IsAssignable, "Array",
                       PyPhPass_ListLike};
PyPhKind arrlist_kind = {&PyPh_stub_of<PyHost_ph_ArrList>, {wrpPye_bltp_iterable_is_not_valid}, 1, true, true,
                         PyHost_ph_ArrList::slot_btp_IsAssignable, "ArrayList",
                         PyPhPass_ListLike};

using IL = PyHost_ph_IList;
using AL = PyHost_ph_ArrList;
using AR = PyHost_ph_Array;

const PyPhListOps ilist_ops = {
    &PyPh_stub_of<IL>,     &PyPh_stub_of<PyHost_ph_ICol>, &PyPh_stub_of<IL>,
    PyHost_ph_ICol::slot_sq_length,
    IL::slot_sq_getitem,   IL::slot_sq_getitem_nocheck,   IL::slot_sq_setitem,
    IL::slot_sq_setitem_nocheck, IL::slot_add,            IL::slot_insert,
    IL::slot_remove,       IL::slot_remove_at,            IL::slot_pop,
    IL::slot_clear,        IL::slot_sq_inplaceconcat,     IL::slot_sq_inplacerepeat,
    IL::slot_mp_set_items, IL::slot_mp_remove_items,      IL::slot_reverse,
    IL::slot_sort,         IL::slot_index_by,             IL::slot_sq_contains,
    IL::slot_count_of,     -1,                            false,
    false,                 &PyPh_variant_elements,        nullptr};

const PyPhListOps arrlist_ops = {
    &PyPh_stub_of<AL>,      &PyPh_stub_of<AL>,     &PyPh_stub_of<AL>,        AL::slot_sq_length,
    AL::slot_sq_item,       AL::slot_sq_item_nocheck, AL::slot_sq_ssitem,    AL::slot_sq_ssitem_nocheck,
    AL::slot_add,           AL::slot_insert,       AL::slot_remove,          AL::slot_remove_at,
    AL::slot_pop,           AL::slot_clear,        AL::slot_sq_inplace_concat, AL::slot_sq_inplace_repeat,
    AL::slot_mp_subscript,  AL::slot_mp_remove,    AL::slot_reverse,         AL::slot_sort,
    AL::slot_index_by,      AL::slot_sq_contains,  AL::slot_count_of,        AL::slot_ensure_capacity,
    true,                   false,                 &PyPh_variant_elements,   nullptr};

const PyPhListOps array_ops = {
    &PyPh_stub_of<AR>,      &PyPh_stub_of<AR>,  &PyPh_stub_of<AR>,  AR::slot_sq_length,
    AR::slot_sq_item,       AR::slot_sq_item_nocheck, AR::slot_sq_ssitem, AR::slot_sq_ssitem_nocheck,
    -1,                     -1,                 -1,                 -1,
    -1,                     -1,                 -1,                 -1,
    AR::slot_mp_subscript,  -1,                 AR::slot_reverse,   AR::slot_sort,
    AR::slot_index_by,      AR::slot_sq_contains, AR::slot_count_of, -1,
    false,                  true,               &PyPh_variant_elements, nullptr};

} // namespace

TX_PH_KIND_FUNCTIONS(ilist_kind, PyShIListType, ilist, ilist)
TX_PH_KIND_FUNCTIONS(colbase_kind, PyShColBaseType, colbase, colbase)
TX_PH_KIND_FUNCTIONS(array_kind, PyShArrayType, array, array)
TX_PH_KIND_FUNCTIONS(arrlist_kind, PyShArrListType, arrlist, arrlist)

/* ---- the named slot and method functions of each type ---------------------------------------------------- */

// Reading, searching, assigning, sorting: every list-like type.
#define TX_LIST_READ_FUNCTIONS(tok, ops)                                                                      \
    PyObject* wrpPye_bltp_##tok##_sq_concat(PyObject* s, PyObject* v) { return PyPh_list_concat(ops, s, v); } \
    PyObject* wrpPye_bltp_##tok##_sq_repeat(PyObject* s, Py_ssize_t k) { return PyPh_list_repeat(ops, s, k); } \
    PyObject* wrpPye_bltp_##tok##_sq_item(PyObject* s, Py_ssize_t i) { return PyPh_list_item(ops, s, i); } \
    int wrpPye_bltp_##tok##_sq_ssitem(PyObject* s, Py_ssize_t i, PyObject* v) { return PyPh_list_ass_item(ops, s, i, v); } \
    int wrpPye_bltp_##tok##_sq_ssitem_nocheck(PyObject* s, Py_ssize_t i, PyObject* v)                        \
    {                                                                                                         \
        return PyPh_list_store_nocheck(ops, s, i, v);                                                         \
    }                                                                                                         \
    int wrpPye_bltp_##tok##_sq_contains(PyObject* s, PyObject* v)                                            \
    {                                                                                                         \
        return PyPh_list_sq_contains(ops, s, v);                      \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_mp_subscript(PyObject* s, PyObject* k) { return PyPh_list_subscript(ops, s, k); }   \
    int wrpPye_bltp_##tok##_mp_ssubscript(PyObject* s, PyObject* k, PyObject* v) { return PyPh_list_ass_subscript(ops, s, k, v); } \
    PyObject* wrpPye_bltp_##tok##_count(PyObject* s, PyObject* v)                                            \
    {                                                                                                         \
        return PyPh_list_count(ops, s, v);                                       \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_contains(PyObject* s, PyObject* v)                                         \
    {                                                                                                         \
        return PyPh_list_contains(ops, s, v);                                         \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_sort(PyObject* s, PyObject* a, PyObject* kw) { return PyPh_list_sort(ops, s, a, kw); } \
    PyObject* wrpPye_bltp_##tok##_reverse(PyObject* s, PyObject*) { return PyPh_list_reverse(ops, s); } \
    PyObject* wrpPye_bltp_##tok##_copy(PyObject* s, PyObject*) { return wrpPye_bltp_##tok##_sq_repeat(s, 1); }

// Growing and shrinking: the list, the collection base (through the list's functions) and the array list.
#define TX_LIST_GROW_FUNCTIONS(tok, ops)                                                                      \
    PyObject* wrpPye_bltp_##tok##_sq_inplace_concat(PyObject* s, PyObject* v)                                \
    {                                                                                                         \
        return PyPh_list_inplace_concat(ops, s, v);                                        \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_sq_inplace_repeat(PyObject* s, Py_ssize_t k) { return PyPh_list_inplace_repeat(ops, s, k); } \
    PyObject* wrpPye_bltp_##tok##_append(PyObject* s, PyObject* v) { return PyPh_list_append(ops, s, v); } \
    PyObject* wrpPye_bltp_##tok##_insert(PyObject* s, PyObject* a) { return PyPh_list_insert(ops, s, a); } \
    PyObject* wrpPye_bltp_##tok##_extend(PyObject* s, PyObject* v) { return PyPh_list_extend(ops, s, v); } \
    PyObject* wrpPye_bltp_##tok##_remove(PyObject* s, PyObject* v) { return PyPh_list_remove(ops, s, v); } \
    PyObject* wrpPye_bltp_##tok##_pop(PyObject* s, PyObject* a) { return PyPh_list_pop(ops, s, a); }    \
    PyObject* wrpPye_bltp_##tok##_clear(PyObject* s, PyObject*) { return PyPh_list_clear(ops, s); }


TX_LIST_READ_FUNCTIONS(ilist, ilist_ops)
TX_LIST_GROW_FUNCTIONS(ilist, ilist_ops)
TX_LIST_READ_FUNCTIONS(arrlist, arrlist_ops)
TX_LIST_GROW_FUNCTIONS(arrlist, arrlist_ops)
TX_LIST_READ_FUNCTIONS(array, array_ops)

PyObject* wrpPye_bltp_ilist_index_by(PyObject* s, PyObject* a) { return PyPh_list_index(ilist_ops, s, a); }
PyObject* wrpPye_bltp_arrlist_index(PyObject* s, PyObject* a) { return PyPh_list_index(arrlist_ops, s, a); }
PyObject* wrpPye_bltp_array_index(PyObject* s, PyObject* a) { return PyPh_list_index(array_ops, s, a); }

Py_ssize_t wrpPye_bltp_arrlist_sq_length(PyObject* self)
{
    return PyPh_list_length(arrlist_ops, self);
}

Py_ssize_t wrpPye_bltp_array_sq_length(PyObject* self)
{
    return PyPh_list_length(array_ops, self);
}

PyObject* wrpPye_bltp_arrlist_length(PyObject* self, void*)
{
    return PyPh_list_length_getter(arrlist_ops, self);
}

PyObject* wrpPye_bltp_array_length(PyObject* self, void*)
{
    return PyPh_list_length_getter(array_ops, self);
}

extern "C" {

PyObject* fn_clbk_olist_write_clr_ilist(void* handle)
{
    try {
        return fn_py_clr_type_generic_new(handle, &PyShIListType);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* fn_clbk_olist_write_clr_arrlist(void* handle)
{
    try {
        return fn_py_clr_type_generic_new(handle, &PyShArrListType);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* fn_clbk_olist_write_clr_array(void* handle)
{
    try {
        return fn_py_clr_type_generic_new(handle, &PyShArrayType);
    }
    TARNEX_CATCH_ALL(nullptr)
}

} // extern "C"

/* ---- type tables ---------------------------------------------------------------------------------------- */

namespace {

#define TX_M(name, fn, flags) {name, (PyCFunction)(void (*)(void))fn, flags, nullptr}
#define TX_END {nullptr, nullptr, 0, nullptr}

// The list and the collection base share every method but the cast methods.
#define TX_ILIST_METHODS                                                \
    TX_M("append", wrpPye_bltp_ilist_append, METH_O),                   \
    TX_M("insert", wrpPye_bltp_ilist_insert, METH_VARARGS),             \
    TX_M("extend", wrpPye_bltp_ilist_extend, METH_O),                   \
    TX_M("remove", wrpPye_bltp_ilist_remove, METH_O),                   \
    TX_M("pop", wrpPye_bltp_ilist_pop, METH_VARARGS),                   \
    TX_M("clear", wrpPye_bltp_ilist_clear, METH_NOARGS),                \
    TX_M("index", wrpPye_bltp_ilist_index_by, METH_VARARGS),            \
    TX_M("count", wrpPye_bltp_ilist_count, METH_O),                     \
    TX_M("contains", wrpPye_bltp_ilist_contains, METH_O),               \
    TX_M("sort", wrpPye_bltp_ilist_sort, METH_VARARGS | METH_KEYWORDS), \
    TX_M("reverse", wrpPye_bltp_ilist_reverse, METH_NOARGS),            \
    TX_M("copy", wrpPye_bltp_ilist_copy, METH_NOARGS)

PyMethodDef ilist_methods[] = {TX_ILIST_METHODS, TX_PH_CAST_METHODS(ilist), TX_END};
PyMethodDef colbase_methods[] = {TX_ILIST_METHODS, TX_PH_CAST_METHODS(colbase), TX_END};

PyMethodDef arrlist_methods[] = {
    TX_M("extend", wrpPye_bltp_arrlist_extend, METH_O),
    TX_M("append", wrpPye_bltp_arrlist_append, METH_O),
    TX_M("insert", wrpPye_bltp_arrlist_insert, METH_VARARGS),
    TX_M("remove", wrpPye_bltp_arrlist_remove, METH_O),
    TX_M("pop", wrpPye_bltp_arrlist_pop, METH_VARARGS),
    TX_M("clear", wrpPye_bltp_arrlist_clear, METH_NOARGS),
    TX_M("index", wrpPye_bltp_arrlist_index, METH_VARARGS),
    TX_M("count", wrpPye_bltp_arrlist_count, METH_O),
    TX_M("sort", wrpPye_bltp_arrlist_sort, METH_VARARGS | METH_KEYWORDS),
    TX_M("reverse", wrpPye_bltp_arrlist_reverse, METH_NOARGS),
    TX_M("copy", wrpPye_bltp_arrlist_copy, METH_NOARGS),
    TX_M("contains", wrpPye_bltp_arrlist_contains, METH_O),
    TX_PH_CAST_METHODS(arrlist),
    TX_END,
};

PyMethodDef array_methods[] = {
    TX_M("index", wrpPye_bltp_array_index, METH_VARARGS),
    TX_M("count", wrpPye_bltp_array_count, METH_O),
    TX_M("sort", wrpPye_bltp_array_sort, METH_VARARGS | METH_KEYWORDS),
    TX_M("reverse", wrpPye_bltp_array_reverse, METH_NOARGS),
    TX_M("copy", wrpPye_bltp_array_copy, METH_NOARGS),
    TX_M("contains", wrpPye_bltp_array_contains, METH_O),
    TX_PH_CAST_METHODS(array),
    TX_END,
};

PyGetSetDef ilist_getset[] = {{"length", wrpPye_bltp_icol_length, nullptr, nullptr, nullptr}, {}};
PyGetSetDef arrlist_getset[] = {{"length", wrpPye_bltp_arrlist_length, nullptr, nullptr, nullptr}, {}};
PyGetSetDef array_getset[] = {{"length", wrpPye_bltp_array_length, nullptr, nullptr, nullptr}, {}};

PySequenceMethods ilist_sequence = {
    wrpPye_bltp_icol_sq_length,           /* sq_length */
    wrpPye_bltp_ilist_sq_concat,          /* sq_concat */
    wrpPye_bltp_ilist_sq_repeat,          /* sq_repeat */
    wrpPye_bltp_ilist_sq_item,            /* sq_item */
    nullptr,                              /* was_sq_slice */
    wrpPye_bltp_ilist_sq_ssitem,          /* sq_ass_item */
    nullptr,                              /* was_sq_ass_slice */
    wrpPye_bltp_ilist_sq_contains,        /* sq_contains */
    wrpPye_bltp_ilist_sq_inplace_concat,  /* sq_inplace_concat */
    wrpPye_bltp_ilist_sq_inplace_repeat,  /* sq_inplace_repeat */
};
PyMappingMethods ilist_mapping = {
    wrpPye_bltp_icol_sq_length,     /* mp_length */
    wrpPye_bltp_ilist_mp_subscript, /* mp_subscript */
    wrpPye_bltp_ilist_mp_ssubscript /* mp_ass_subscript */
};

PySequenceMethods arrlist_sequence = {
    wrpPye_bltp_arrlist_sq_length,          /* sq_length */
    wrpPye_bltp_arrlist_sq_concat,          /* sq_concat */
    wrpPye_bltp_arrlist_sq_repeat,          /* sq_repeat */
    wrpPye_bltp_arrlist_sq_item,            /* sq_item */
    nullptr,                                /* was_sq_slice */
    wrpPye_bltp_arrlist_sq_ssitem,          /* sq_ass_item */
    nullptr,                                /* was_sq_ass_slice */
    wrpPye_bltp_arrlist_sq_contains,        /* sq_contains */
    wrpPye_bltp_arrlist_sq_inplace_concat,  /* sq_inplace_concat */
    wrpPye_bltp_arrlist_sq_inplace_repeat,  /* sq_inplace_repeat */
};
PyMappingMethods arrlist_mapping = {
    wrpPye_bltp_arrlist_sq_length,    /* mp_length */
    wrpPye_bltp_arrlist_mp_subscript, /* mp_subscript */
    wrpPye_bltp_arrlist_mp_ssubscript /* mp_ass_subscript */
};

PySequenceMethods array_sequence = {
    wrpPye_bltp_array_sq_length,   /* sq_length */
    wrpPye_bltp_array_sq_concat,   /* sq_concat */
    wrpPye_bltp_array_sq_repeat,   /* sq_repeat */
    wrpPye_bltp_array_sq_item,     /* sq_item */
    nullptr,                       /* was_sq_slice */
    wrpPye_bltp_array_sq_ssitem,   /* sq_ass_item */
    nullptr,                       /* was_sq_ass_slice */
    wrpPye_bltp_array_sq_contains, /* sq_contains */
    nullptr,                       /* sq_inplace_concat */
    nullptr,                       /* sq_inplace_repeat */
};
PyMappingMethods array_mapping = {
    wrpPye_bltp_array_sq_length,    /* mp_length */
    wrpPye_bltp_array_mp_subscript, /* mp_subscript */
    wrpPye_bltp_array_mp_ssubscript /* mp_ass_subscript */
};

} // namespace

PyTypeObject PyShIListType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._IListWrapper", wrpPye_tpsb_ilist_tp_new, ilist_methods,
                    ilist_getset, &ilist_sequence, &ilist_mapping, wrpPye_bltp_iterable_iter});
PyTypeObject PyShColBaseType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._ColBaseWrapper", wrpPye_tpsb_colbase_tp_new, colbase_methods,
                    ilist_getset, &ilist_sequence, &ilist_mapping, wrpPye_bltp_iterable_iter});
PyTypeObject PyShArrListType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._ArrListWrapper", wrpPye_tpsb_arrlist_tp_new, arrlist_methods,
                    arrlist_getset, &arrlist_sequence, &arrlist_mapping, wrpPye_bltp_iterable_iter});
PyTypeObject PyShArrayType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._ArrayWrapper", wrpPye_tpsb_array_tp_new, array_methods,
                    array_getset, &array_sequence, &array_mapping, wrpPye_bltp_iterable_iter});

/* The predefined interop wrapper types of `tarnex.terrava._wrpgen._interop` over disposables,
 * enumerators, enumerables, collections, lists, arrays, array lists and collection bases: their host
 * stubs, their type objects and the functions other modules reuse (validity queries, converters, the
 * context-manager methods, the list writers of the list callback table). */
#ifndef TARNEX_INTEROP_INTEROP_WRAPPERS_H
#define TARNEX_INTEROP_INTEROP_WRAPPERS_H

#include "runtime/interop/predefined_stubs.h"

/* ---- host stubs, entries in binding order ----------------------------------------------------------- */

#define TX_PH_DISPOSABLE_ENTRIES(X) TX_PH_BTP_INTERFACE(X)

#define TX_PH_ITER_ENTRIES(X)                   \
    X(MoveNext, move_next, SiIter_MoveNext)     \
    TX_PH_BTP_INTERFACE(X)

#define TX_PH_ITERABLE_ENTRIES(X)                                                           \
    X(GetEnumerator, get_enumerator, SiIterable_GetEnumerator)                              \
    X(CreateInstanceFromPyIterable, create_instance_from_py_iterable, SiCol_CreateInstance) \
    TX_PH_BTP_INTERFACE(X)

#define TX_PH_ICOL_ENTRIES(X)                                                               \
    X(SqLength, sq_length, SiCol_Length)                                                    \
    X(SqContains, sq_contains, SiCol_Search)                                                \
    X(CountOf, count_of, SiCol_Search)                                                      \
    X(CreateInstanceFromPyList, create_instance_from_py_list, SiCol_CreateInstance)         \
    X(CreateInstanceFromPyIterable, create_instance_from_py_iterable, SiCol_CreateInstance) \
    TX_PH_BTP_INTERFACE(X)

#define TX_PH_ILIST_ENTRIES(X)                                                              \
    X(SqGetItem, sq_getitem, SiList_GetItem)                                                \
    X(SqGetItemNoCheck, sq_getitem_nocheck, SiList_GetItemNoCheck)                          \
    X(SqSetItem, sq_setitem, SiList_SetItem)                                                \
    X(SqSetItemNoCheck, sq_setitem_nocheck, SiList_SetItemNoCheck)                          \
    X(Add, add, SiList_Add)                                                                 \
    X(Insert, insert, SiList_Insert)                                                        \
    X(Remove, remove, SiList_Remove)                                                        \
    X(RemoveAt, remove_at, SiList_RemoveAt)                                                 \
    X(Pop, pop, SiList_Pop)                                                                 \
    X(Clear, clear, SiList_Action)                                                          \
    X(SqInplaceConcat, sq_inplaceconcat, SiList_InplaceConcat)                              \
    X(SqInplaceRepeat, sq_inplacerepeat, SiList_Count)                                      \
    X(MpSetItems, mp_set_items, SiList_SetItems)                                            \
    X(MpRemoveItems, mp_remove_items, SiList_RemoveItems)                                   \
    X(Reverse, reverse, SiList_Action)                                                      \
    X(Sort, sort, SiList_Sort)                                                              \
    X(IndexBy, index_by, SiList_IndexBy)                                                    \
    X(SqContains, sq_contains, SiCol_Search)                                                \
    X(CountOf, count_of, SiCol_Search)                                                      \
    X(CreateInstanceFromPyList, create_instance_from_py_list, SiCol_CreateInstance)         \
    X(CreateInstanceFromPySequence, create_instance_from_py_sequence, SiCol_CreateInstance) \
    TX_PH_BTP_INTERFACE(X)

#define TX_PH_ARRAY_ENTRIES(X)                                                              \
    X(SqLength, sq_length, SiCol_Length)                                                    \
    X(SqContains, sq_contains, SiCol_Search)                                                \
    X(SqGetItem, sq_item, SiList_GetItem)                                                   \
    X(SqGetItemNoCheck, sq_item_nocheck, SiList_GetItemNoCheck)                             \
    X(SqSetItem, sq_ssitem, SiList_SetItem)                                                 \
    X(SqSetItemNoChek, sq_ssitem_nocheck, SiList_SetItemNoCheck)                            \
    X(MpSetItems, mp_subscript, SiList_SetItems)                                            \
    X(Reverse, reverse, SiList_Action)                                                      \
    X(Sort, sort, SiList_Sort)                                                              \
    X(IndexBy, index_by, SiList_IndexBy)                                                    \
    X(CountOf, count_of, SiCol_Search)                                                      \
    X(CreateInstanceFromPyList, create_instance_from_py_list, SiCol_CreateInstance)         \
    X(CreateInstanceFromPySequence, create_instance_from_py_sequence, SiCol_CreateInstance) \
    TX_PH_BTP_CLASS(X)

#define TX_PH_ARRLIST_ENTRIES(X)                                                            \
    X(SqLength, sq_length, SiCol_Length)                                                    \
    X(Add, add, SiList_Add)                                                                 \
    X(Remove, remove, SiList_Remove)                                                        \
    X(Clear, clear, SiList_Action)                                                          \
    X(SqContains, sq_contains, SiCol_Search)                                                \
    X(SqGetItem, sq_item, SiList_GetItem)                                                   \
    X(SqGetItemNoCheck, sq_item_nocheck, SiList_GetItemNoCheck)                             \
    X(SqSetItem, sq_ssitem, SiList_SetItem)                                                 \
    X(SqSetItemNoChek, sq_ssitem_nocheck, SiList_SetItemNoCheck)                            \
    X(Insert, insert, SiList_Insert)                                                        \
    X(RemoveAt, remove_at, SiList_RemoveAt)                                                 \
    X(Pop, pop, SiList_Pop)                                                                 \
    X(SqInplaceConcat, sq_inplace_concat, SiList_InplaceConcat)                             \
    X(SqInplaceRepeat, sq_inplace_repeat, SiList_Count)                                     \
    X(MpSetItems, mp_subscript, SiList_SetItems)                                            \
    X(MpRemoveItems, mp_remove, SiList_RemoveItems)                                         \
    X(Reverse, reverse, SiList_Action)                                                      \
    X(Sort, sort, SiList_Sort)                                                              \
    X(IndexBy, index_by, SiList_IndexBy)                                                    \
    X(CountOf, count_of, SiCol_Search)                                                      \
    X(EnsureCapacity, ensure_capacity, SiList_Count)                                        \
    X(CreateInstanceFromPyList, create_instance_from_py_list, SiCol_CreateInstance)         \
    X(CreateInstanceFromPySequence, create_instance_from_py_sequence, SiCol_CreateInstance) \
    TX_PH_BTP_CLASS(X)

#define TX_PH_COLBASE_ENTRIES(X)                                                            \
    X(CreateInstanceFromPyList, create_instance_from_py_list, SiCol_CreateInstance)         \
    X(CreateInstanceFromPySequence, create_instance_from_py_sequence, SiCol_CreateInstance) \
    TX_PH_BTP_CLASS(X)

TX_PH_DEFINE_STUB(PyHost_ph_Disposable, "Tarnex.WrpGen.Interop.SiApiDisposable", TX_PH_DISPOSABLE_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_Iter, "Tarnex.WrpGen.Interop.SiApiEnumerator", TX_PH_ITER_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_Iterable, "Tarnex.WrpGen.Interop.SiApiEnumerable", TX_PH_ITERABLE_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_ICol, "Tarnex.WrpGen.Interop.SiApiCntCollection", TX_PH_ICOL_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_IList, "Tarnex.WrpGen.Interop.SiApiCntList", TX_PH_ILIST_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_Array, "Tarnex.WrpGen.Interop.SiApiArray", TX_PH_ARRAY_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_ArrList, "Tarnex.WrpGen.Interop.SiApiArrayList", TX_PH_ARRLIST_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_ColBase, "Tarnex.WrpGen.Interop.SiApiCollectionBase", TX_PH_COLBASE_ENTRIES)
TX_PH_DEFINE_STUB(PyHost_ph_RoColBase, "Tarnex.WrpGen.Interop.SiApiReadOnlyCollectionBase", TX_PH_COLBASE_ENTRIES)

/* ---- types and the functions of each kind ------------------------------------------------------------ */

extern PyTypeObject PyShIDisposableType; ///< _IDisposableWrapper
extern PyTypeObject PyShIterType;        ///< _IterWrapper
extern PyTypeObject PyShIterableType;    ///< _IterableWrapper
extern PyTypeObject PyShIColType;        ///< _IColWrapper
extern PyTypeObject PyShIListType;       ///< _IListWrapper
extern PyTypeObject PyShArrayType;       ///< _ArrayWrapper (also the base of the typed array wrappers)
extern PyTypeObject PyShArrListType;     ///< _ArrListWrapper
extern PyTypeObject PyShColBaseType;     ///< _ColBaseWrapper
extern PyTypeObject PyShRoColBaseType;   ///< _RoColBaseWrapper

TX_PH_DECLARE_KIND(idisposable, idisposable)
TX_PH_DECLARE_KIND(iter, iter)
TX_PH_DECLARE_KIND(iterable, iterable)
TX_PH_DECLARE_KIND(icol, icollection)
TX_PH_DECLARE_KIND(ilist, ilist)
TX_PH_DECLARE_KIND(array, array)
TX_PH_DECLARE_KIND(arrlist, arrlist)
TX_PH_DECLARE_KIND(colbase, colbase)
TX_PH_DECLARE_KIND(rocolbase, rocolbase)

/// `__enter__` of every disposable wrapper: the object itself.
PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject* unused);
/// `__exit__` of every disposable wrapper: disposes the managed object, returns None (never suppresses).
PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject* args);

/// `tp_iter` of the enumerable and of every predefined collection type: a new enumerator wrapper.
PyObject* wrpPye_bltp_iterable_iter(PyObject* self);

/// Length of a managed ICollection (the list wrapper takes its length from here too).
Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject* self);
/// The `length` getter of the collection and list wrappers.
PyObject* wrpPye_bltp_icol_length(PyObject* self, void* closure);

/// List table entries 8 to 10: a new wrapper of a managed list, array list or array owning the handle.
extern "C" {
PyObject* fn_clbk_olist_write_clr_ilist(void* handle);
PyObject* fn_clbk_olist_write_clr_arrlist(void* handle);
PyObject* fn_clbk_olist_write_clr_array(void* handle);
}

#endif

/* Callbacks through which managed code works on a Python iterator, list, tuple or other sequence that was
 * passed through, while the call that lent it is in progress.
 *
 * Value arguments are new references made by the managed side; each callback releases them or hands them
 * to the collection, on success and on failure alike. Failures are reported by result code with the
 * Python error left pending for the managed side to collect (cleared only where noted). Indexes and
 * lengths are signed 32-bit unless noted. */
#ifndef TARNEX_INTEROP_COLLECTION_CALLBACKS_H
#define TARNEX_INTEROP_COLLECTION_CALLBACKS_H

#include <cstdint>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

extern "C" {

/// 0 with the item (a new reference for the caller) and its variant; 1 exhausted; 2 failure.
int fn_clbk_iter_next(PyObject* iterator, PyObject** item, VariantArg* out);

int32_t fn_clbk_ucol_list_length(PyObject* list);      ///< -1 on failure
int64_t fn_clbk_ucol_list_longlength(PyObject* list);  ///< -1 on failure
int fn_clbk_ucol_remove_at(PyObject* list, int32_t index); ///< list.pop(index): 0; IndexError -2; else -1
int fn_clbk_ucol_clear(PyObject* list);                ///< list.clear(): 0 or -1
int32_t fn_clbk_ucol_sequence_length(PyObject* sequence);
int64_t fn_clbk_ucol_sequence_longlength(PyObject* sequence);
PyObject* fn_clbk_ucol_get_enumerator(PyObject* object); ///< a new iterator, or NULL
int32_t fn_clbk_ucol_object_length(PyObject* object);
/// A new list of `count` slots (each None until filled) in *list; the result is its item array.
PyObject** fn_clbk_ucol_create_fast_list(int32_t count, PyObject** list);
PyObject** fn_clbk_ucol_create_fast_longlist(int64_t count, PyObject** list);

int fn_clbk_olist_get_item(PyObject* list, int32_t index, VariantArg* out); ///< 0; -2 IndexError; -1
int fn_clbk_olist_set_item(PyObject* list, int32_t index, PyObject* value); ///< 0; -2 IndexError; -1
int64_t fn_clbk_olist_add(PyObject* list, PyObject* value);                 ///< the new length, or -1
int fn_clbk_olist_insert(PyObject* list, int32_t index, PyObject* value);   ///< 0; -2 IndexError; -1
int fn_clbk_olist_remove(PyObject* list, PyObject* value);                  ///< 0, or -1
int fn_clbk_olist_contains(PyObject* list, PyObject* value);                ///< 1, 0, or -1
int32_t fn_clbk_olist_index_of(PyObject* list, PyObject* value);            ///< position; -1 absent; -2
/// Stores `value` (its reference passes to the list) in slot `index` of a list made by create_fast_list.
void fn_clbk_olist_set_fast_item(PyObject** items, int32_t index, PyObject* value);

int fn_clbk_oseq_get_item(PyObject* sequence, int32_t index, VariantArg* out); ///< 0; -2 IndexError; -1
int fn_clbk_oseq_contains(PyObject* sequence, PyObject* value);               ///< 1, 0, or -1
int32_t fn_clbk_oseq_index_of(PyObject* sequence, PyObject* value);           ///< position; -1 absent; -2
}

#endif

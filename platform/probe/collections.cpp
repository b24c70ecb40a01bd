// Probe area "collections": the module's iterator, collection, list and sequence callbacks and its
// type-object callbacks, called the way managed code calls them, and the stand-in's managed entries that
// use them during a call (Tarnex.Standin.PyCollections).
//
// A direct callback call returns (result..., error) where error is the exception the callback left
// pending (taken away), or None. A managed entry call raises what the managed side reported.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <dlfcn.h>

#include <climits>
#include <cstring>

#include "platform/probe/pending_error.h"
#include "runtime/marshal/abi.h"

namespace {

using probe::with_error;

void** table(int position) {
    using Lookup = void* (*)(const char*);
    auto lookup = reinterpret_cast<Lookup>(::dlsym(RTLD_DEFAULT, "standin_handed_over"));
    auto list = lookup ? static_cast<void***>(lookup("static_tables")) : nullptr;
    if (!list)
        PyErr_SetString(PyExc_RuntimeError, "the stand-in runtime holds no callback tables");
    return list ? list[position] : nullptr;
}

template <typename F>
F callback(int position, int index) {
    void** t = table(position);
    return t ? reinterpret_cast<F>(t[index]) : nullptr;
}

/// What a variant carries, for tests: the Python object, or the handle as an int for the wrapper kinds.
PyObject* variant_value(const VariantArg& v) {
    if (v.kind == PyOTC_RefWrapper || v.kind == PyOTC_ValWrapper)
        return PyLong_FromVoidPtr(v.value);
    return Py_NewRef(v.value ? static_cast<PyObject*>(v.value) : Py_None);
}

PyObject* variant_result(int status, const VariantArg& v) {
    PyObject* value = status == 0 ? variant_value(v) : Py_NewRef(Py_None);
    return with_error(Py_BuildValue("(iiN)", status, status == 0 ? v.kind : -1, value));
}

PyObject* iter_next(PyObject*, PyObject* iterator) {
    auto f = callback<PyClbkIter_Next>(PyStaticTable_Iter, 0);
    if (!f)
        return nullptr;
    PyObject* item = nullptr;
    VariantArg v{-1, nullptr};
    int status = f(iterator, &item, &v);
    // The item's reference passes to us: the variant points into it.
    PyObject* result = Py_BuildValue("(iiO)", status, status == 0 ? v.kind : -1, item ? item : Py_None);
    Py_XDECREF(item);
    return with_error(result);
}

/// ucol(entry, object[, index]) for the entries that take an object (and an index for remove_at).
PyObject* ucol(PyObject*, PyObject* args) {
    int entry;
    PyObject* object;
    int index = 0;
    if (!PyArg_ParseTuple(args, "iO|i", &entry, &object, &index))
        return nullptr;
    void** t = table(PyStaticTable_Ucol);
    if (!t)
        return nullptr;
    switch (entry) {
    case PyUcolEntry_ListLength:
    case PyUcolEntry_SequenceLength:
    case PyUcolEntry_ObjectLength:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkUcol_Length>(t[entry])(object)));
    case PyUcolEntry_ListLongLength:
    case PyUcolEntry_SequenceLongLength:
        return with_error(PyLong_FromLongLong(reinterpret_cast<PyClbkUcol_LongLength>(t[entry])(object)));
    case PyUcolEntry_RemoveAt:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkUcol_RemoveAt>(t[entry])(object, index)));
    case PyUcolEntry_Clear:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkUcol_Clear>(t[entry])(object)));
    case PyUcolEntry_GetEnumerator:
        return with_error(reinterpret_cast<PyClbkUcol_GetEnumerator>(t[entry])(object));
    default:
        return PyErr_Format(PyExc_ValueError, "no object entry %d in the collection table", entry);
    }
}

/// fast_list(count, items, long): a list made by create_fast_list, the first len(items) slots filled.
PyObject* fast_list(PyObject*, PyObject* args) {
    long long count;
    PyObject* items;
    int wide = 0;
    if (!PyArg_ParseTuple(args, "LO!|p", &count, &PyList_Type, &items, &wide))
        return nullptr;
    void** ucol = table(PyStaticTable_Ucol);
    auto set = callback<PyClbkOlist_SetFastItem>(PyStaticTable_Olist, PyOlistEntry_SetFastItem);
    if (!ucol || !set)
        return nullptr;
    PyObject* list = reinterpret_cast<PyObject*>(1);
    PyObject** slots = wide ? reinterpret_cast<PyClbkUcol_CreateFastLongList>(ucol[PyUcolEntry_CreateFastLongList])(
                                  count, &list)
                            : reinterpret_cast<PyClbkUcol_CreateFastList>(ucol[PyUcolEntry_CreateFastList])(
                                  static_cast<int32_t>(count), &list);
    if (!slots)
        return with_error(Py_BuildValue("(OO)", Py_False, list ? Py_True : Py_None));
    // As many slots as the list was made with: a narrow list takes the count as an Int32, so 2**32 + 2
    // makes two slots, whatever `count` says. Each item is owned before the slot takes it.
    Py_ssize_t made = PyList_GET_SIZE(list);
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items) && i < made && i <= INT32_MAX; ++i)
        set(slots, static_cast<int32_t>(i), Py_NewRef(PyList_GET_ITEM(items, i)));
    return with_error(list);
}

/// One get_item of the list or the sequence table: ((status, kind, value), error).
template <typename F>
PyObject* get_item(PyObject* args, int position, int index_in_table) {
    PyObject* collection;
    int index;
    if (!PyArg_ParseTuple(args, "Oi", &collection, &index))
        return nullptr;
    auto f = callback<F>(position, index_in_table);
    if (!f)
        return nullptr;
    VariantArg v{-1, nullptr};
    int status = f(collection, index, &v);
    return variant_result(status, v);
}

PyObject* olist_get_item(PyObject*, PyObject* args) {
    return get_item<PyClbkOlist_GetItem>(args, PyStaticTable_Olist, PyOlistEntry_GetItem);
}

/// olist(entry, list, value[, index]): the entries that take a value; the value is handed over as a new
/// reference, as the managed side hands it.
PyObject* olist(PyObject*, PyObject* args) {
    int entry;
    PyObject *list, *value;
    int index = 0;
    if (!PyArg_ParseTuple(args, "iOO|i", &entry, &list, &value, &index))
        return nullptr;
    void** t = table(PyStaticTable_Olist);
    if (!t)
        return nullptr;
    Py_INCREF(value);
    switch (entry) {
    case PyOlistEntry_SetItem:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkOlist_SetItem>(t[entry])(list, index, value)));
    case PyOlistEntry_Insert:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkOlist_SetItem>(t[entry])(list, index, value)));
    case PyOlistEntry_Add:
        return with_error(PyLong_FromLongLong(reinterpret_cast<PyClbkOlist_Add>(t[entry])(list, value)));
    case PyOlistEntry_Remove:
    case PyOlistEntry_Contains:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkOlist_Search>(t[entry])(list, value)));
    case PyOlistEntry_IndexOf:
        return with_error(PyLong_FromLong(reinterpret_cast<PyClbkOlist_IndexOf>(t[entry])(list, value)));
    default:
        Py_DECREF(value);
        return PyErr_Format(PyExc_ValueError, "no value entry %d in the list table", entry);
    }
}

PyObject* oseq_get_item(PyObject*, PyObject* args) {
    return get_item<PyClbkOseq_GetItem>(args, PyStaticTable_Oseq, PyOseqEntry_GetItem);
}

/// oseq(entry, sequence, value) for contains and index_of; the value is handed over as a new reference.
PyObject* oseq(PyObject*, PyObject* args) {
    int entry;
    PyObject *sequence, *value;
    if (!PyArg_ParseTuple(args, "iOO", &entry, &sequence, &value))
        return nullptr;
    void** t = table(PyStaticTable_Oseq);
    if (!t)
        return nullptr;
    if (entry != PyOseqEntry_Contains && entry != PyOseqEntry_IndexOf)
        return PyErr_Format(PyExc_ValueError, "no value entry %d in the sequence table", entry);
    Py_INCREF(value);
    int result = entry == PyOseqEntry_Contains ? reinterpret_cast<PyClbkOseq_Contains>(t[entry])(sequence, value)
                                               : reinterpret_cast<PyClbkOseq_IndexOf>(t[entry])(sequence, value);
    return with_error(PyLong_FromLong(result));
}

/// write_tpo(handle, type_id) and try_write_tpo(handle, type_id): the handle is handed over.
/// The type-object callback F of table `position` and the (handle, type_id) it is called with; null after raising.
template <typename F>
F tpo_call(PyObject* args, int position, void** h, long long* id) {
    PyObject* handle;
    if (!PyArg_ParseTuple(args, "OL", &handle, id))
        return nullptr;
    *h = PyLong_AsVoidPtr(handle);
    if (!*h && PyErr_Occurred())
        return nullptr;
    return callback<F>(position, 0);
}

PyObject* write_tpo(PyObject*, PyObject* args) {
    void* h;
    long long id;
    auto f = tpo_call<PyClbkWrite_Tpo>(args, PyStaticTable_Write, &h, &id);
    if (!f)
        return nullptr;
    return with_error(f(h, id));
}

PyObject* try_write_tpo(PyObject*, PyObject* args) {
    void* h;
    long long id;
    auto f = tpo_call<PyClbkTpo_TryWrite>(args, PyStaticTable_Tpo, &h, &id);
    if (!f)
        return nullptr;
    PyObject* out = reinterpret_cast<PyObject*>(1); // shows whether the callback wrote it
    int status = f(h, id, &out);
    PyObject* written = out == reinterpret_cast<PyObject*>(1) ? Py_NewRef(Py_Ellipsis) : out;
    return with_error(Py_BuildValue("(iN)", status, written ? written : Py_NewRef(Py_None)));
}

/* ---- managed entries of Tarnex.Standin.PyCollections ---------------------------------------------- */

void* managed_entry(const char* name) {
    using Bind = int (*)(const char*, const char*, const char*, void**);
    auto bind = reinterpret_cast<Bind>(::dlsym(RTLD_DEFAULT, "coreclr_wrap_create_delegate"));
    void* fn = nullptr;
    int status = bind ? bind("WrpInterop.Tarnex.Terrava", "Tarnex.Standin.PyCollections", name, &fn) : -1;
    if (status != 0 || !fn) {
        PyErr_Format(PyExc_RuntimeError, "cannot bind Tarnex.Standin.PyCollections.%s (%d)", name, status);
        return nullptr;
    }
    return fn;
}

/// The outcome of a managed entry: its result on success; otherwise the error the managed side reported.
PyObject* managed_outcome(int ok, PyObject* result) {
    if (ok && !PyErr_Occurred())
        return result ? result : Py_NewRef(Py_None);
    Py_XDECREF(result);
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "the managed entry failed without an exception");
    return nullptr;
}

/// managed(entry, *args): calls an entry of Tarnex.Standin.PyCollections with Python objects passed through.
PyObject* managed(PyObject*, PyObject* args) {
    const char* name;
    PyObject *a = nullptr, *b = nullptr;
    if (!PyArg_ParseTuple(args, "s|OO", &name, &a, &b))
        return nullptr;
    void* fn = managed_entry(name);
    if (!fn)
        return nullptr;
    PyObject* out = nullptr;
    if (!std::strcmp(name, "CopyIterable") || !std::strcmp(name, "SequenceToList")) {
        int ok = reinterpret_cast<int (*)(PyObject*, PyObject**)>(fn)(a, &out);
        return managed_outcome(ok, out);
    }
    if (!std::strcmp(name, "ReverseList"))
        return managed_outcome(reinterpret_cast<int (*)(PyObject*)>(fn)(a), nullptr);
    if (!std::strcmp(name, "RotateList"))
        return managed_outcome(reinterpret_cast<int (*)(PyObject*, PyObject*)>(fn)(a, b), nullptr);
    if (!std::strcmp(name, "IndexInSequence")) {
        int32_t index = 0;
        int ok = reinterpret_cast<int (*)(PyObject*, PyObject*, int32_t*)>(fn)(a, b, &index);
        return managed_outcome(ok, ok ? PyLong_FromLong(index) : nullptr);
    }
    if (!std::strcmp(name, "NewWrapped") || !std::strcmp(name, "TryNewWrapped")) {
        const char* type = a ? PyUnicode_AsUTF8(a) : nullptr;
        if (!type)
            return nullptr;
        int status = reinterpret_cast<int (*)(const char*, PyObject**)>(fn)(type, &out);
        if (status == 2)
            Py_RETURN_NONE;
        return managed_outcome(status, out);
    }
    return PyErr_Format(PyExc_ValueError, "no managed entry '%s' here", name);
}

PyMethodDef collections_methods[] = {
    {"iter_next", iter_next, METH_O, "iter_next(it) -> ((status, kind, item), error)"},
    {"ucol", ucol, METH_VARARGS, "ucol(entry, obj[, index]) -> (result, error)"},
    {"fast_list", fast_list, METH_VARARGS, "fast_list(count, items[, wide]) -> (list, error)"},
    {"olist_get_item", olist_get_item, METH_VARARGS, "olist_get_item(list, i) -> ((status, kind, value), error)"},
    {"olist", olist, METH_VARARGS, "olist(entry, list, value[, index]) -> (result, error)"},
    {"oseq_get_item", oseq_get_item, METH_VARARGS, "oseq_get_item(seq, i) -> ((status, kind, value), error)"},
    {"oseq", oseq, METH_VARARGS, "oseq(entry, seq, value) -> (result, error)"},
    {"write_tpo", write_tpo, METH_VARARGS, "write_tpo(handle, type_id) -> (object, error)"},
    {"try_write_tpo", try_write_tpo, METH_VARARGS,
     "try_write_tpo(handle, type_id) -> ((status, object, or Ellipsis when untouched), error)"},
    {"managed", managed, METH_VARARGS, "managed(entry, *args): a Tarnex.Standin.PyCollections entry"},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int probe_init_collections(PyObject* module) {
    return PyModule_AddFunctions(module, collections_methods);
}

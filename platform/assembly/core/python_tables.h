// The callback tables the module handed over, as managed code in the assembly reaches them: the static
// tables and the object API, and the generic callback table. Every call of them is a call into Python.
#pragma once

#include <vector>

#include "core/entry.h"

namespace standin {

/// A call into Python code from inside an entry (scope.h). Every function of the module's tables is called
/// inside one, by PyFn; an entry never calls one by its raw address.
using PythonCall = BasicPythonCall<ServiceWorkCalls>;

template <class F>
using PyFn = PythonFn<PythonCall, F>;

/// The handed-over static table at `position` (PyStaticTable_*); null before the tables were handed over.
inline void** static_table(int position) {
    auto list = static_cast<void***>(rt->handed_over("static_tables"));
    return list ? list[position] : nullptr;
}

/// An entry of the handed-over object API table (PyObjApi_*); none before it was handed over.
template <class F>
PyFn<F> object_api(int which) {
    auto api = static_cast<void**>(rt->handed_over("obj_api"));
    return PyFn<F>(api ? api[which] : nullptr);
}

/// A function the module handed over by name ("bytes_builder", ...); none before it was.
template <class F>
PyFn<F> handed_fn(const char* name) {
    return PyFn<F>(rt->handed_over(name));
}

/// The function at `position` of a table.
template <typename F>
PyFn<F> entry(void** table, int position) {
    return PyFn<F>(table[position]);
}

struct Tables {
    void** write;
    void** tpo;
    void** iter;
    void** ucol;
    void** olist;
    void** oseq;
    PyFn<PyClbk_XRef> incref;
    PyFn<PyClbk_XRef> decref;
    PyFn<PyClbk_GetNone> none;
};

/// The handed-over tables; false after raising a managed exception when they are missing.
inline bool tables(Tables& t) {
    auto list = static_cast<void***>(rt->handed_over("static_tables"));
    auto api = static_cast<void**>(rt->handed_over("obj_api"));
    if (!list || !api) {
        rt->raise("InvalidOperationException", "no callback tables");
        return false;
    }
    t = {list[PyStaticTable_Write], list[PyStaticTable_Tpo],   list[PyStaticTable_Iter],
         list[PyStaticTable_Ucol],  list[PyStaticTable_Olist], list[PyStaticTable_Oseq],
         PyFn<PyClbk_XRef>(api[PyObjApi_XIncRef]), PyFn<PyClbk_XRef>(api[PyObjApi_XDecRef]),
         PyFn<PyClbk_GetNone>(api[PyObjApi_GetNone])};
    return true;
}

/// Collects the Python error a callback left pending and throws it as a managed exception; 0.
inline int fail_callback() {
    rt->raise_callback_error();
    return 0;
}

/// The Python object an object variant carries, or null for the wrapper kinds.
inline PyObject* python_object(const VariantArg& v) {
    return v.kind == PyOTC_RefWrapper || v.kind == PyOTC_ValWrapper ? nullptr : static_cast<PyObject*>(v.value);
}

/// Reads the items of a Python list (`list`) or any sequence through the module's item callbacks, up to
/// the length it has when the reading starts, and gives each one's variant to `use`: 1 goes on, 0 stops,
/// -1 stops after raising. The module lends an item only until a later read, and reading the variant may
/// run Python code that changes the list: `use` runs with a reference of our own on the item. False after
/// raising (a failed read, or `use` -1).
template <typename Use>
bool for_each_item(const Tables& t, PyObject* object, bool list, Use use) {
    int32_t length = entry<PyClbkUcol_Length>(t.ucol, list ? PyUcolEntry_ListLength : PyUcolEntry_SequenceLength)(object);
    if (length < 0)
        return fail_callback();
    auto get = list ? entry<PyClbkOlist_GetItem>(t.olist, PyOlistEntry_GetItem)
                    : entry<PyClbkOseq_GetItem>(t.oseq, PyOseqEntry_GetItem);
    for (int32_t i = 0; i < length; ++i) {
        VariantArg v{};
        if (get(object, i, &v) != 0)
            return fail_callback();
        PyObject* held = python_object(v);
        if (held)
            t.incref(held);
        int used = use(v);
        if (held)
            t.decref(held);
        if (used <= 0)
            return used == 0;
    }
    return true;
}

/// A new Python list of `items`, whose references it takes over.
inline int make_list(const Tables& t, std::vector<PyObject*>& items, PyObject** out) {
    PyObject* list = nullptr;
    PyObject** slots = entry<PyClbkUcol_CreateFastList>(t.ucol, PyUcolEntry_CreateFastList)(
        static_cast<int32_t>(items.size()), &list);
    if (!slots) {
        for (PyObject* item : items)
            t.decref(item);
        return fail_callback();
    }
    auto set = entry<PyClbkOlist_SetFastItem>(t.olist, PyOlistEntry_SetFastItem);
    for (size_t i = 0; i < items.size(); ++i)
        set(slots, static_cast<int32_t>(i), items[i]);
    items.clear();
    *out = list;
    return 1;
}

}  // namespace standin

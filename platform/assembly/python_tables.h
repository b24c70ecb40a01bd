// The callback tables the module handed over, as managed code in the assembly reaches them: the static
// tables and the object API, and the generic callback table.
#pragma once

#include <vector>

#include "entry.h"

namespace standin {

struct Tables {
    void** write;
    void** tpo;
    void** iter;
    void** ucol;
    void** olist;
    void** oseq;
    PyClbk_XRef incref;
    PyClbk_XRef decref;
    PyClbk_GetNone none;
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
         reinterpret_cast<PyClbk_XRef>(api[PyObjApi_XIncRef]), reinterpret_cast<PyClbk_XRef>(api[PyObjApi_XDecRef]),
         reinterpret_cast<PyClbk_GetNone>(api[PyObjApi_GetNone])};
    return true;
}

template <typename F>
F entry(void** table, int position) {
    return reinterpret_cast<F>(table[position]);
}

/// Collects the Python error a callback left pending and throws it as a managed exception; 0.
inline int fail_callback() {
    rt->raise_callback_error();
    return 0;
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

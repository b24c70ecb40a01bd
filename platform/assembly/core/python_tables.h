// The callback tables the module handed over, as managed code in the assembly reaches them: the static
// tables and the object API, and the generic callback table. Every call of them is a call into Python.
#pragma once

#include <cstring>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "gen/generic_tables.h"

namespace standin {

/// A call into Python code from inside an entry (scope.h). Every function of the module's tables is called
/// inside one, by PyFn; an entry never calls one by its raw address.
using PythonCall = BasicPythonCall<ServiceWorkCalls>;

template <class F>
using PyFn = PythonFn<PythonCall, F>;

/// The handed-over static table at `position` (PyStaticTable_*); null before the tables were handed over.
inline void** static_table(int position) { return handed_table(rt->handed_over("static_tables"), position); }

/// The number of tables of the generic callback table (the rows of gen/generic_tables.h).
constexpr int GENERIC_TABLE_COUNT = sizeof(generic_table_rows) / sizeof(generic_table_rows[0]);

/// The handed-over generic callback table `index` (a row of gen/generic_tables.h); null when there is no such
/// row or it was not handed over.
inline void** generic_table(int index) {
    return index < GENERIC_TABLE_COUNT ? handed_table(rt->handed_over("generic_tables"), index) : nullptr;
}

/// The row of the generic callback table of shape `table` ("pylist", "pyseq", ...) for the element `element`;
/// -1 when there is none.
inline int generic_table_row(const char* table, const char* element) {
    for (int k = 0; k < GENERIC_TABLE_COUNT; ++k)
        if (!std::strcmp(generic_table_rows[k].table, table) && !std::strcmp(generic_table_rows[k].element, element))
            return k;
    return -1;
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
    return table_fn<PythonCall, F>(table, position);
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
    if (!rt->handed_over("static_tables") || !rt->handed_over("obj_api")) {
        standin::no_callback_tables();
        return false;
    }
    t = {static_table(PyStaticTable_Write), static_table(PyStaticTable_Tpo),   static_table(PyStaticTable_Iter),
         static_table(PyStaticTable_Ucol),  static_table(PyStaticTable_Olist), static_table(PyStaticTable_Oseq),
         object_api<PyClbk_XRef>(PyObjApi_XIncRef), object_api<PyClbk_XRef>(PyObjApi_XDecRef),
         object_api<PyClbk_GetNone>(PyObjApi_GetNone)};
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

/// A counted Python reference held across work that may throw (a charge refused past the bound): handed to the
/// runtime to drop once the call's outermost scope ends, should the work unwind; `keep` takes it back once the
/// work is done, for the caller to drop or keep as it does.
class DropOnThrow {
public:
    explicit DropOnThrow(PyObject* object) : object_(object) {}
    ~DropOnThrow() {
        if (object_)
            rt->drop_python(object_);
    }
    DropOnThrow(const DropOnThrow&) = delete;
    DropOnThrow& operator=(const DropOnThrow&) = delete;
    PyObject* keep() {
        PyObject* o = object_;
        object_ = nullptr;
        return o;
    }

private:
    PyObject* object_;
};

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
        PyObject* own = python_object(v);
        if (own)
            t.incref(own);
        DropOnThrow held(own);
        int used = use(v);
        if (PyObject* done = held.keep())
            t.decref(done);
        if (used <= 0)
            return used == 0;
    }
    return true;
}

/// Reads what a Python iterable gives, to its end, through `next` (a step of the iteration table, or the
/// typed step of a generic table giving `Element`s), and gives each item to `use` with its element: the item
/// is a new reference (or null) that `use` takes over (it keeps or drops it); 1 goes on, 0 stops, -1 stops
/// after raising. False after raising (no iterator, a failed step, or `use` -1). The iterator is dropped
/// before it answers.
template <typename Element, typename Next, typename Use>
bool for_each_iterated(const Tables& t, PyObject* iterable, Next next, Use use) {
    PyObject* iterator = entry<PyClbkUcol_GetEnumerator>(t.ucol, PyUcolEntry_GetEnumerator)(iterable);
    if (!iterator)
        return fail_callback();
    DropOnThrow iterating(iterator);
    int used = 1;
    while (used > 0) {
        PyObject* item = nullptr;
        Element element{};
        int status = next(iterator, &item, &element);
        if (status == 1)
            break;
        if (status != 0) {
            fail_callback();
            used = -1;
            break;
        }
        used = use(item, element);
    }
    t.decref(iterating.keep());
    return used >= 0;
}

/// As above, through the iteration table's own step: each element a variant.
template <typename Use>
bool for_each_iterated(const Tables& t, PyObject* iterable, Use use) {
    return for_each_iterated<VariantArg>(t, iterable, entry<PyClbkIter_Next>(t.iter, 0), use);
}

/// Keeps `item`, a reference of ours, at the end of `items`, as a `use` of the readers above answers: 1; past
/// the call's bound (OutOfMemoryException raised) the item is dropped: -1.
inline int keep_item(const Tables& t, ChargedVector<PyObject*>& items, PyObject* item) {
    try {
        items.push_back(item);
        return 1;
    } catch (const Exhausted&) {
        t.decref(item);
        return -1;
    }
}

/// Drops the references `items` holds, after a failed read: 0.
inline int drop_items(const Tables& t, ChargedVector<PyObject*>& items) {
    for (PyObject* item : items)
        t.decref(item);
    items.clear();
    return 0;
}

/// A new Python list of `items`, whose references it takes over.
inline int make_list(const Tables& t, ChargedVector<PyObject*>& items, PyObject** out) {
    PyObject* list = nullptr;
    PyObject** slots = entry<PyClbkUcol_CreateFastList>(t.ucol, PyUcolEntry_CreateFastList)(
        static_cast<int32_t>(items.size()), &list);
    if (!slots) {
        drop_items(t, items);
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

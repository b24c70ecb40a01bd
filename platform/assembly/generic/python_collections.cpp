// Tarnex.Standin.PyCollections: managed code that, while it is called, works on Python collections passed
// through, reaching them only through the callback tables the module handed over, and returns objects
// typed by run-time type id through the module's type-object callbacks.
//
// Every entry returns 1 on success and 0 after raising a managed exception; a failed callback is collected
// with the module's error callback and thrown as "PythonException" (the services' raise_callback_error).
#include "core/charged.h"
#include "core/held.h"
#include "core/python_tables.h"
#include "core/refusals.h"

using standin::rt;

namespace {

constexpr const char* CLS = "Tarnex.Standin.PyCollections";

using standin::entry;
using standin::fail_callback;
using standin::make_list;
using standin::python_object;
using standin::Tables;
using standin::tables;

// Enumerates any iterable: GetEnumerator, then MoveNext until the end. The items become a new list.
int CopyIterable(PyObject* iterable, PyObject** out) {
    Tables t;
    if (!tables(t))
        return 0;
    standin::ChargedVector<PyObject*> items;
    bool read = standin::for_each_iterated(t, iterable, [&](PyObject* item, VariantArg&) {
        return standin::keep_item(t, items, item);
    });
    return read ? make_list(t, items, out) : standin::drop_items(t, items);
}

// Reverses a Python list in place through GetItem and SetItem; Python items only. Each item is held from
// its read on: the module lends it only until the next read.
int ReverseList(PyObject* list) {
    Tables t;
    if (!tables(t))
        return 0;
    int32_t length = entry<PyClbkUcol_Length>(t.ucol, PyUcolEntry_ListLength)(list);
    if (length < 0)
        return fail_callback();
    auto get = entry<PyClbkOlist_GetItem>(t.olist, PyOlistEntry_GetItem);
    auto set = entry<PyClbkOlist_SetItem>(t.olist, PyOlistEntry_SetItem);
    auto read = [&](int32_t i, PyObject** out) {
        VariantArg v{};
        if (get(list, i, &v) != 0)
            return fail_callback() != 0;
        *out = python_object(v);
        if (!*out) {
            standin::refuse(standin::refusal::WRAPPED_MANAGED_ITEMS);
            return false;
        }
        t.incref(*out);
        return true;
    };
    for (int32_t i = 0, j = length - 1; i < j; ++i, --j) {
        PyObject *x, *y;
        if (!read(i, &x))
            return 0;
        if (!read(j, &y)) {
            t.decref(x);
            return 0;
        }
        if (set(list, i, y) != 0) {
            t.decref(x);
            return fail_callback();
        }
        if (set(list, j, x) != 0)
            return fail_callback();
    }
    return 1;
}

// Appends `value` to the list, then removes the first element: the list's own methods may run.
int RotateList(PyObject* list, PyObject* value) {
    Tables t;
    if (!tables(t))
        return 0;
    t.incref(value); // the callback consumes a reference of ours
    if (entry<PyClbkOlist_Add>(t.olist, PyOlistEntry_Add)(list, value) < 0)
        return fail_callback();
    if (entry<PyClbkUcol_RemoveAt>(t.ucol, PyUcolEntry_RemoveAt)(list, 0) != 0)
        return fail_callback();
    return 1;
}

// Reads every item of any sequence (a tuple, a custom sequence) by index into a new list.
int SequenceToList(PyObject* sequence, PyObject** out) {
    Tables t;
    if (!tables(t))
        return 0;
    standin::ChargedVector<PyObject*> items;
    bool read = standin::for_each_item(t, sequence, false, [&](const VariantArg& v) {
        PyObject* item = python_object(v);
        if (!item) {
            standin::refuse(standin::refusal::WRAPPED_MANAGED_ITEMS);
            return -1;
        }
        t.incref(item);
        return standin::keep_item(t, items, item);
    });
    return read ? make_list(t, items, out) : standin::drop_items(t, items);
}

// The position of `value` in any sequence, or -1.
int IndexInSequence(PyObject* sequence, PyObject* value, int32_t* out) {
    Tables t;
    if (!tables(t))
        return 0;
    t.incref(value);
    int32_t index = entry<PyClbkOseq_IndexOf>(t.oseq, PyOseqEntry_IndexOf)(sequence, value);
    if (index == -2)
        return fail_callback();
    *out = index;
    return 1;
}

// What NewWrapped and TryNewWrapped share: the tables read and a new object of the named type made into
// `made`; false after raising.
bool made_for_wrapping(const char* type_name, Tables& t, standin::Held& made) {
    if (!tables(t))
        return false;
    made.reset(rt->new_object(type_name));
    return true;
}

// A new object of the named type made into a Python object by the module's write table (entry 0).
int NewWrapped(const char* type_name, PyObject** out) {
    Tables t;
    standin::Held made;
    if (!made_for_wrapping(type_name, t, made))
        return 0;
    int64_t type = rt->type_id(made.get());
    PyObject* object = entry<PyClbkWrite_Tpo>(t.write, 0)(made.release(), type);  // takes the handle over
    if (!object)
        return fail_callback();
    *out = object;
    return 1;
}

// As NewWrapped through the tpo table: 1 with the object, 2 when the module knows no wrapper type.
int TryNewWrapped(const char* type_name, PyObject** out) {
    Tables t;
    standin::Held made;
    if (!made_for_wrapping(type_name, t, made))
        return 0;
    int64_t type = rt->type_id(made.get());
    int status = entry<PyClbkTpo_TryWrite>(t.tpo, 0)(made.release(), type, out);  // takes the handle over
    if (status < 0)
        return fail_callback();
    return status == 1 ? 1 : 2;
}

}  // namespace

STANDIN_ENTRIES(python_collections,
    {CLS, "CopyIterable", STANDIN_HEADED(call.first(1), CopyIterable)},
    {CLS, "ReverseList", STANDIN_CALL(ReverseList)},
    {CLS, "RotateList", STANDIN_CALL(RotateList)},
    {CLS, "SequenceToList", STANDIN_HEADED(call.first(1), SequenceToList)},
    {CLS, "IndexInSequence", STANDIN_HEADED(call.first(2), IndexInSequence)},
    {CLS, "NewWrapped", STANDIN_HEADED(call.first(1), NewWrapped)},
    {CLS, "TryNewWrapped", STANDIN_HEADED(call.first(1), TryNewWrapped)});

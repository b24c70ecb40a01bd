/* `_IListWrapper`, `_ColBaseWrapper`, `_ArrListWrapper` and `_ArrayWrapper`: the Python list protocol as a
 * live view of a managed IList, CollectionBase, ArrayList or Array. Every operation calls the managed
 * adapter; slices, copies, concatenations and repetitions are new Python lists.
 *
 * The algorithms are written once over a table of adapter entries (`ListOps`): the list and the collection
 * base share the IList adapter (length from the ICol adapter), the array list and the array have their own,
 * and the array refuses every deletion. The list writers of the list callback table are here too. */
#include <climits>

#include "runtime/host/arg_helpers.h"
#include "runtime/host/errors.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/object_variant.h"

namespace {

PyPhKind ilist_kind = {&PyPh_stub_of<PyHost_ph_IList>,
                       {wrpPye_bltp_icollection_is_not_valid, wrpPye_bltp_iterable_is_not_valid},
                       2,
                       false,
                       false,
                       PyHost_ph_IList::slot_btp_IsAssignable,
                       "can't build List value from '%s'",
                       PyPhPass_ListLike};
PyPhKind colbase_kind = {&PyPh_stub_of<PyHost_ph_ColBase>,
                         {wrpPye_bltp_ilist_is_not_valid, wrpPye_bltp_icollection_is_not_valid,
                          wrpPye_bltp_iterable_is_not_valid},
                         3,
                         true,
                         true,
                         PyHost_ph_ColBase::slot_btp_IsAssignable,
                         "can't build CollectionBase value from '%s'",
                         PyPhPass_ListLike};
PyPhKind array_kind = {&PyPh_stub_of<PyHost_ph_Array>, {wrpPye_bltp_iterable_is_not_valid}, 1, true, true,
                       PyHost_ph_Array::slot_btp_IsAssignable, "can't build Array value from '%s'",
                       PyPhPass_ListLike};
PyPhKind arrlist_kind = {&PyPh_stub_of<PyHost_ph_ArrList>, {wrpPye_bltp_iterable_is_not_valid}, 1, true, true,
                         PyHost_ph_ArrList::slot_btp_IsAssignable, "can't build ArrayList value from '%s'",
                         PyPhPass_ListLike};

/// Where each list operation lives in an adapter's entries; -1 when the adapter has no such entry.
struct ListOps {
    PyHostStubBase& (*stub)();
    PyHostStubBase& (*length_stub)();
    int length, getitem, getitem_nocheck, setitem, setitem_nocheck, add, insert, remove, remove_at, pop, clear,
        inplace_concat, inplace_repeat, set_items, remove_items, reverse, sort, index_by, contains, count_of,
        ensure_capacity;
    bool lowest_start; ///< a contiguous deletion passes its lowest index (else its highest)
    bool no_removal;   ///< items cannot be deleted (arrays)
};

using IL = PyHost_ph_IList;
using AL = PyHost_ph_ArrList;
using AR = PyHost_ph_Array;

const ListOps ilist_ops = {
    &PyPh_stub_of<IL>,     &PyPh_stub_of<PyHost_ph_ICol>, PyHost_ph_ICol::slot_sq_length,
    IL::slot_sq_getitem,   IL::slot_sq_getitem_nocheck,   IL::slot_sq_setitem,
    IL::slot_sq_setitem_nocheck, IL::slot_add,            IL::slot_insert,
    IL::slot_remove,       IL::slot_remove_at,            IL::slot_pop,
    IL::slot_clear,        IL::slot_sq_inplaceconcat,     IL::slot_sq_inplacerepeat,
    IL::slot_mp_set_items, IL::slot_mp_remove_items,      IL::slot_reverse,
    IL::slot_sort,         IL::slot_index_by,             IL::slot_sq_contains,
    IL::slot_count_of,     -1,                            false,
    false};

const ListOps arrlist_ops = {
    &PyPh_stub_of<AL>,      &PyPh_stub_of<AL>,     AL::slot_sq_length,       AL::slot_sq_item,
    AL::slot_sq_item_nocheck, AL::slot_sq_ssitem,  AL::slot_sq_ssitem_nocheck, AL::slot_add,
    AL::slot_insert,        AL::slot_remove,       AL::slot_remove_at,       AL::slot_pop,
    AL::slot_clear,         AL::slot_sq_inplace_concat, AL::slot_sq_inplace_repeat, AL::slot_mp_subscript,
    AL::slot_mp_remove,     AL::slot_reverse,      AL::slot_sort,            AL::slot_index_by,
    AL::slot_sq_contains,   AL::slot_count_of,     AL::slot_ensure_capacity, true,
    false};

const ListOps array_ops = {
    &PyPh_stub_of<AR>,      &PyPh_stub_of<AR>,  AR::slot_sq_length, AR::slot_sq_item,
    AR::slot_sq_item_nocheck, AR::slot_sq_ssitem, AR::slot_sq_ssitem_nocheck, -1,
    -1,                     -1,                 -1,                 -1,
    -1,                     -1,                 -1,                 AR::slot_mp_subscript,
    -1,                     AR::slot_reverse,   AR::slot_sort,      AR::slot_index_by,
    AR::slot_sq_contains,   AR::slot_count_of,  -1,                 false,
    true};

template <typename F>
F entry(const ListOps& ops, int slot)
{
    return reinterpret_cast<F>(ops.stub().entries[slot]);
}

void* handle(PyObject* self)
{
    return PyClrObject_Handle(self);
}

const char removal_refused[] = "elements removing not supported";

int refuse_removal()
{
    PyErr_SetString(PyExc_ValueError, removal_refused);
    return -1;
}

/// A value converted for the managed side; false with the converter's error.
bool variant(PyObject* value, VariantArg* out)
{
    *out = {0, nullptr};
    return fn_conv_py_variant_to_clr_variant(value, out) != 0;
}

PyObject* none_unless_error()
{
    if (PyErr_Occurred())
        return nullptr;
    Py_RETURN_NONE;
}

bool count_fits(Py_ssize_t count)
{
    if (count >= INT32_MIN && count <= INT32_MAX)
        return true;
    PyErr_Format(PyExc_OverflowError, "the value of 'count' (%zi) is out of the INT32 range", count);
    return false;
}

/* ---- reading ------------------------------------------------------------------------------------------ */

template <const ListOps& O>
Py_ssize_t length_of(PyObject* self)
{
    try {
        int32_t n = reinterpret_cast<SiCol_Length>(O.length_stub().entries[O.length])(handle(self));
        if (n < 0 && PyErr_Occurred())
            return -1;
        return n;
    }
    TARNEX_CATCH_ALL(-1)
}

/// Items 0 to n-1 by SqGetItemNoCheck, appended as they arrive.
template <const ListOps& O>
PyObject* elements_of(PyObject* self, Py_ssize_t n)
{
    PyOwnedRef list(PyList_New(0));
    if (!list)
        return nullptr;
    auto get = entry<SiList_GetItemNoCheck>(O, O.getitem_nocheck);
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyOwnedRef item(get(handle(self), static_cast<int32_t>(i)));
        if (!item || PyList_Append(list.get(), item.get()) < 0)
            return nullptr;
    }
    return list.steal();
}

PyObject* item(const ListOps& o, PyObject* self, Py_ssize_t i)
{
    if (!PyPh_int32_index(i))
        return nullptr;
    PyObject* out = nullptr;
    int32_t status = entry<SiList_GetItem>(o, o.getitem)(handle(self), static_cast<int32_t>(i), &out);
    if (status == 0 && !PyErr_Occurred())
        return out ? out : Py_NewRef(Py_None);
    Py_XDECREF(out);
    if (status == 2)
        PyErr_SetString(PyExc_IndexError, "list index out of range");
    return nullptr;
}

/// An index key as a position of the list (negative ones counted from the end once); false with an error.
bool index_key(PyObject* key, Py_ssize_t n, Py_ssize_t* out)
{
    Py_ssize_t i = PyNumber_AsSsize_t(key, PyExc_IndexError);
    if (i == -1 && PyErr_Occurred())
        return false;
    *out = i < 0 ? i + n : i;
    return true;
}

/// An exact slice unpacked against n: start, slice length and step; false with an error. A step beyond the
/// managed 32-bit range selects at most one item: it is brought into range without changing the selection.
bool slice_key(PyObject* key, Py_ssize_t n, Py_ssize_t* start, Py_ssize_t* m, Py_ssize_t* step)
{
    Py_ssize_t stop;
    if (PySlice_Unpack(key, start, &stop, step) < 0)
        return false;
    *m = PySlice_AdjustIndices(n, start, &stop, *step);
    if (*step > INT32_MAX || *step < -INT32_MAX)
        *step = *step > 0 ? INT32_MAX : -INT32_MAX;
    return true;
}

PyObject* wrong_key(PyObject* key)
{
    PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
    return nullptr;
}

template <const ListOps& O>
PyObject* subscript(PyObject* self, PyObject* key)
{
    try {
        Py_ssize_t n = length_of<O>(self);
        if (n < 0)
            return nullptr;
        if (PyIndex_Check(key)) {
            Py_ssize_t i;
            return index_key(key, n, &i) ? item(O, self, i) : nullptr;
        }
        if (!PySlice_Check(key))
            return wrong_key(key);
        Py_ssize_t start, m, step;
        if (!slice_key(key, n, &start, &m, &step))
            return nullptr;
        PyOwnedRef list(PyList_New(0));
        if (!list)
            return nullptr;
        auto get = entry<SiList_GetItemNoCheck>(O, O.getitem_nocheck);
        for (Py_ssize_t j = 0; j < m; ++j) {
            PyOwnedRef value(get(handle(self), static_cast<int32_t>(start + j * step)));
            if (!value || PyList_Append(list.get(), value.get()) < 0)
                return nullptr;
        }
        return list.steal();
    }
    TARNEX_CATCH_ALL(nullptr)
}

int search(const ListOps& o, int slot, PyObject* self, PyObject* value)
{
    VariantArg arg;
    if (!variant(value, &arg))
        return -1;
    int32_t r = entry<SiCol_Search>(o, slot)(handle(self), &arg);
    return PyErr_Occurred() ? -1 : r;
}

/* ---- writing ------------------------------------------------------------------------------------------ */

int store_nocheck(const ListOps& o, PyObject* self, Py_ssize_t index, PyObject* value)
{
    VariantArg arg;
    if (!variant(value, &arg))
        return -1;
    entry<SiList_SetItemNoCheck>(o, o.setitem_nocheck)(handle(self), static_cast<int32_t>(index), &arg);
    return PyErr_Occurred() ? -1 : 0;
}

int ass_item(const ListOps& o, PyObject* self, Py_ssize_t i, PyObject* value)
{
    if (!value && o.no_removal)
        return refuse_removal();
    if (!PyPh_int32_index(i))
        return -1;
    int32_t status;
    if (!value) {
        status = entry<SiList_RemoveAt>(o, o.remove_at)(handle(self), static_cast<int32_t>(i));
    } else {
        VariantArg arg;
        if (!variant(value, &arg))
            return -1;
        status = entry<SiList_SetItem>(o, o.setitem)(handle(self), static_cast<int32_t>(i), &arg);
    }
    if (status == 0 && !PyErr_Occurred())
        return 0;
    if (status == 2 && !PyErr_Occurred())
        PyErr_SetString(PyExc_IndexError, "list index out of range");
    return -1;
}

int size_mismatch(Py_ssize_t size, Py_ssize_t m)
{
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", size, m);
    return -1;
}

/// Items j of `items` into positions start + j * step, one by one.
int store_all(const ListOps& o, PyObject* self, Py_ssize_t start, Py_ssize_t m, Py_ssize_t step, PyObject* const* items)
{
    for (Py_ssize_t j = 0; j < m; ++j)
        if (store_nocheck(o, self, start + j * step, items[j]) < 0)
            return -1;
    return 0;
}

int assign_slice(const ListOps& o, PyObject* self, Py_ssize_t start, Py_ssize_t m, Py_ssize_t step, PyObject* value)
{
    if (PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
        PyOwnedRef fast(PySequence_Fast(value, "must assign iterable to extended slice"));
        if (!fast)
            return -1;
        Py_ssize_t size = PySequence_Fast_GET_SIZE(fast.get());
        if (size != m)
            return size_mismatch(size, m);
        return m <= 0 ? 0 : store_all(o, self, start, m, step, PySequence_Fast_ITEMS(fast.get()));
    }
    if (!PySequence_Check(value) || !Py_TYPE(value)->tp_as_sequence->sq_length) {
        PyErr_SetString(PyExc_TypeError, "must assign iterable to extended slice");
        return -1;
    }
    Py_ssize_t size = PySequence_Size(value);
    if (size < 0)
        return -1;
    if (size != m)
        return size_mismatch(size, m);
    VariantArg source;
    bool wrapped = PyPh_wrapped_source(value, &source);
    if (wrapped) {
        int32_t done = entry<SiList_SetItems>(o, o.set_items)(handle(self), &source, static_cast<int32_t>(start),
                                                             static_cast<int32_t>(m), static_cast<int32_t>(step));
        if (PyErr_Occurred())
            return -1;
        if (done == 1)
            return 0;
    }
    if (m <= 0)
        return 0;
    if (wrapped) {
        // The source may be this very list, or another view of it: read it whole before writing (so the
        // result is the one a Python list gives).
        PyOwnedRef items(PyList_New(0));
        if (!items)
            return -1;
        for (Py_ssize_t j = 0; j < m; ++j) {
            PyOwnedRef item(PySequence_GetItem(value, j));
            if (!item || PyList_Append(items.get(), item.get()) < 0)
                return -1;
        }
        return store_all(o, self, start, m, step, &PyList_GET_ITEM(items.get(), 0));
    }
    for (Py_ssize_t j = 0; j < m; ++j) {
        PyOwnedRef item(PySequence_GetItem(value, j));
        if (!item || store_nocheck(o, self, start + j * step, item.get()) < 0)
            return -1;
    }
    return 0;
}

template <const ListOps& O>
int ass_subscript(PyObject* self, PyObject* key, PyObject* value)
{
    try {
        Py_ssize_t n = length_of<O>(self);
        if (n < 0)
            return -1;
        if (PyIndex_Check(key)) {
            Py_ssize_t i;
            return index_key(key, n, &i) ? ass_item(O, self, i, value) : -1;
        }
        if (!PySlice_Check(key)) {
            wrong_key(key);
            return -1;
        }
        Py_ssize_t start, m, step;
        if (!slice_key(key, n, &start, &m, &step))
            return -1;
        if (value)
            return assign_slice(O, self, start, m, step, value);
        if (O.no_removal)
            return refuse_removal();
        if (step > 0) { // from the highest index down, so the positions still to delete stay where they are
            start += (m - 1) * step;
            step = -step;
        }
        if (O.lowest_start && step == -1)
            start = start - m + 1;
        if (start < 0)
            start = 0;
        entry<SiList_RemoveItems>(O, O.remove_items)(handle(self), static_cast<int32_t>(start),
                                                     static_cast<int32_t>(m), static_cast<int32_t>(step));
        return PyErr_Occurred() ? -1 : 0;
    }
    TARNEX_CATCH_ALL(-1)
}

PyObject* append(const ListOps& o, PyObject* self, PyObject* value)
{
    VariantArg arg;
    if (!variant(value, &arg))
        return nullptr;
    entry<SiList_Add>(o, o.add)(handle(self), &arg);
    return none_unless_error();
}

/// EnsureCapacity before appending a known number of items (array lists only).
bool reserve(const ListOps& o, PyObject* self, Py_ssize_t count)
{
    if (o.ensure_capacity < 0)
        return true;
    if (!count_fits(count))
        return false;
    entry<SiList_Count>(o, o.ensure_capacity)(handle(self), static_cast<int32_t>(count));
    return !PyErr_Occurred();
}

PyObject* extend(const ListOps& o, PyObject* self, PyObject* source)
{
    VariantArg wrapped;
    if (PyPh_wrapped_source(source, &wrapped)) {
        int32_t done = entry<SiList_InplaceConcat>(o, o.inplace_concat)(handle(self), &wrapped);
        if (PyErr_Occurred())
            return nullptr;
        if (done == 1)
            Py_RETURN_NONE;
    }
    PyTypeObject* type = Py_TYPE(source);
    if (PyList_CheckExact(source) || PyTuple_CheckExact(source)) {
        PyOwnedRef fast(PySequence_Fast(source, "argument must be iterable"));
        if (!fast)
            return nullptr;
        Py_ssize_t count = PySequence_Fast_GET_SIZE(fast.get());
        if (!reserve(o, self, count))
            return nullptr;
        for (Py_ssize_t i = 0; i < count; ++i) {
            PyOwnedRef done(append(o, self, PySequence_Fast_ITEMS(fast.get())[i]));
            if (!done)
                return nullptr;
        }
        Py_RETURN_NONE;
    }
    if (PySequence_Check(source) && type->tp_as_sequence->sq_length) {
        Py_ssize_t size = PySequence_Size(source);
        if (size < 0 || !reserve(o, self, size))
            return nullptr;
        for (Py_ssize_t i = 0; i < size; ++i) {
            PyOwnedRef item(PySequence_GetItem(source, i));
            if (!item)
                return nullptr;
            PyOwnedRef done(append(o, self, item.get()));
            if (!done)
                return nullptr;
        }
        Py_RETURN_NONE;
    }
    if (!type->tp_iter && !PySequence_Check(source)) {
        PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
        return nullptr;
    }
    PyOwnedRef iterator(PyObject_GetIter(source));
    if (!iterator) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_ValueError, "argument must be iterable");
        return nullptr;
    }
    while (PyObject* item = PyIter_Next(iterator.get())) {
        PyOwnedRef held(item);
        PyOwnedRef done(append(o, self, item));
        if (!done)
            return nullptr;
    }
    return none_unless_error();
}

PyObject* insert(const ListOps& o, PyObject* self, PyObject* args)
{
    Py_ssize_t index;
    VariantArg arg{0, nullptr};
    if (!PyArg_ParseTuple(args, "nO&", &index, fn_conv_py_variant_to_clr_variant, &arg))
        return nullptr;
    if (!PyPh_int32_index(index))
        return nullptr;
    entry<SiList_Insert>(o, o.insert)(handle(self), static_cast<int32_t>(index), &arg);
    return none_unless_error();
}

PyObject* remove(const ListOps& o, PyObject* self, PyObject* value)
{
    VariantArg arg;
    if (!variant(value, &arg))
        return nullptr;
    int32_t found = entry<SiList_Remove>(o, o.remove)(handle(self), &arg);
    if (PyErr_Occurred())
        return nullptr;
    if (found == 0) {
        PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* pop(const ListOps& o, PyObject* self, PyObject* args)
{
    Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (fn_check_args_count_out_of_range(given, "pop", 0, 1))
        return nullptr;
    Py_ssize_t index = 0;
    if (given == 1 && (!fn_conv_py_optional_to_ssize_t(args, &index) || !PyPh_int32_index(index)))
        return nullptr;
    PyObject* out = nullptr;
    int32_t status =
        entry<SiList_Pop>(o, o.pop)(handle(self), static_cast<int32_t>(given), static_cast<int32_t>(index), &out);
    if (status == 0 && !PyErr_Occurred())
        return out ? out : Py_NewRef(Py_None);
    Py_XDECREF(out);
    if (status == 1)
        PyErr_SetString(PyExc_IndexError, "pop from empty list");
    else if (status == 2)
        PyErr_SetString(PyExc_IndexError, "pop index out of range");
    return nullptr;
}

PyObject* action(const ListOps& o, int slot, PyObject* self)
{
    entry<SiList_Action>(o, slot)(handle(self));
    return none_unless_error();
}

PyObject* index_by(const ListOps& o, PyObject* self, PyObject* args)
{
    VariantArg arg{0, nullptr};
    Py_ssize_t start = 0, stop = 0;
    if (!PyArg_ParseTuple(args, "O&|nn", fn_conv_py_variant_to_clr_variant, &arg, &start, &stop))
        return nullptr;
    if (!PyPh_int32_index(start) || !PyPh_int32_index(stop))
        return nullptr;
    Py_ssize_t given = PyTuple_GET_SIZE(args);
    int32_t at = entry<SiList_IndexBy>(o, o.index_by)(handle(self), given > 1, static_cast<int32_t>(start),
                                                      given > 2, static_cast<int32_t>(stop), &arg);
    if (PyErr_Occurred())
        return nullptr;
    if (at < 0) {
        PyErr_SetString(PyExc_ValueError, "value is not in list");
        return nullptr;
    }
    return PyLong_FromLong(at);
}

PyObject* sort(const ListOps& o, PyObject* self, PyObject* args, PyObject* kwargs)
{
    static const char* keywords[] = {"key", "reverse", nullptr};
    PyObject* key = Py_None;
    int reverse = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op", const_cast<char**>(keywords), &key, &reverse))
        return nullptr;
    if (key != Py_None) {
        PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
        return nullptr;
    }
    entry<SiList_Sort>(o, o.sort)(handle(self), reverse);
    return none_unless_error();
}

PyObject* inplace_repeat(const ListOps& o, PyObject* self, Py_ssize_t count)
{
    if (!count_fits(count))
        return nullptr;
    entry<SiList_Count>(o, o.inplace_repeat)(handle(self), static_cast<int32_t>(count));
    return PyErr_Occurred() ? nullptr : Py_NewRef(self);
}

PyObject* counted(int n)
{
    return n < 0 && PyErr_Occurred() ? nullptr : PyLong_FromLong(n);
}

PyObject* found(int n)
{
    return n < 0 ? nullptr : PyBool_FromLong(n != 0);
}

int contained(int n)
{
    return n < 0 ? -1 : n != 0;
}

PyObject* self_unless_error(PyObject* result, PyObject* self)
{
    if (!result)
        return nullptr;
    Py_DECREF(result);
    return Py_NewRef(self);
}

} // namespace

TX_PH_KIND_FUNCTIONS(ilist_kind, PyShIListType, ilist, ilist)
TX_PH_KIND_FUNCTIONS(colbase_kind, PyShColBaseType, colbase, colbase)
TX_PH_KIND_FUNCTIONS(array_kind, PyShArrayType, array, array)
TX_PH_KIND_FUNCTIONS(arrlist_kind, PyShArrListType, arrlist, arrlist)

/* ---- the named slot and method functions of each type ---------------------------------------------------- */

#define TX_LIST_CALL(failure, expr) \
    try {                           \
        return expr;                \
    }                               \
    TARNEX_CATCH_ALL(failure)

// Reading, searching, assigning, sorting: every list-like type.
#define TX_LIST_READ_FUNCTIONS(tok, ops)                                                                      \
    PyObject* wrpPye_bltp_##tok##_sq_concat(PyObject* s, PyObject* v)                                        \
    {                                                                                                         \
        return PyPh_concat(s, v, length_of<ops>, elements_of<ops>);                                           \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_sq_repeat(PyObject* s, Py_ssize_t k)                                       \
    {                                                                                                         \
        return PyPh_repeat(s, k, length_of<ops>, elements_of<ops>);                                           \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_sq_item(PyObject* s, Py_ssize_t i) { TX_LIST_CALL(nullptr, item(ops, s, i)) } \
    int wrpPye_bltp_##tok##_sq_ssitem(PyObject* s, Py_ssize_t i, PyObject* v) { TX_LIST_CALL(-1, ass_item(ops, s, i, v)) } \
    int wrpPye_bltp_##tok##_sq_ssitem_nocheck(PyObject* s, Py_ssize_t i, PyObject* v)                        \
    {                                                                                                         \
        TX_LIST_CALL(-1, store_nocheck(ops, s, i, v))                                                         \
    }                                                                                                         \
    int wrpPye_bltp_##tok##_sq_contains(PyObject* s, PyObject* v)                                            \
    {                                                                                                         \
        TX_LIST_CALL(-1, contained(search(ops, ops.contains, s, v)))                      \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_mp_subscript(PyObject* s, PyObject* k) { return subscript<ops>(s, k); }   \
    int wrpPye_bltp_##tok##_mp_ssubscript(PyObject* s, PyObject* k, PyObject* v) { return ass_subscript<ops>(s, k, v); } \
    PyObject* wrpPye_bltp_##tok##_count(PyObject* s, PyObject* v)                                            \
    {                                                                                                         \
        TX_LIST_CALL(nullptr, counted(search(ops, ops.count_of, s, v)))                                       \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_contains(PyObject* s, PyObject* v)                                         \
    {                                                                                                         \
        TX_LIST_CALL(nullptr, found(search(ops, ops.contains, s, v)))                                         \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_sort(PyObject* s, PyObject* a, PyObject* kw) { TX_LIST_CALL(nullptr, sort(ops, s, a, kw)) } \
    PyObject* wrpPye_bltp_##tok##_reverse(PyObject* s, PyObject*) { TX_LIST_CALL(nullptr, action(ops, ops.reverse, s)) } \
    PyObject* wrpPye_bltp_##tok##_copy(PyObject* s, PyObject*) { return wrpPye_bltp_##tok##_sq_repeat(s, 1); }

// Growing and shrinking: the list, the collection base (through the list's functions) and the array list.
#define TX_LIST_GROW_FUNCTIONS(tok, ops)                                                                      \
    PyObject* wrpPye_bltp_##tok##_sq_inplace_concat(PyObject* s, PyObject* v)                                \
    {                                                                                                         \
        TX_LIST_CALL(nullptr, self_unless_error(extend(ops, s, v), s))                                        \
    }                                                                                                         \
    PyObject* wrpPye_bltp_##tok##_sq_inplace_repeat(PyObject* s, Py_ssize_t k) { TX_LIST_CALL(nullptr, inplace_repeat(ops, s, k)) } \
    PyObject* wrpPye_bltp_##tok##_append(PyObject* s, PyObject* v) { TX_LIST_CALL(nullptr, append(ops, s, v)) } \
    PyObject* wrpPye_bltp_##tok##_insert(PyObject* s, PyObject* a) { TX_LIST_CALL(nullptr, insert(ops, s, a)) } \
    PyObject* wrpPye_bltp_##tok##_extend(PyObject* s, PyObject* v) { TX_LIST_CALL(nullptr, extend(ops, s, v)) } \
    PyObject* wrpPye_bltp_##tok##_remove(PyObject* s, PyObject* v) { TX_LIST_CALL(nullptr, remove(ops, s, v)) } \
    PyObject* wrpPye_bltp_##tok##_pop(PyObject* s, PyObject* a) { TX_LIST_CALL(nullptr, pop(ops, s, a)) }    \
    PyObject* wrpPye_bltp_##tok##_clear(PyObject* s, PyObject*) { TX_LIST_CALL(nullptr, action(ops, ops.clear, s)) }


TX_LIST_READ_FUNCTIONS(ilist, ilist_ops)
TX_LIST_GROW_FUNCTIONS(ilist, ilist_ops)
TX_LIST_READ_FUNCTIONS(arrlist, arrlist_ops)
TX_LIST_GROW_FUNCTIONS(arrlist, arrlist_ops)
TX_LIST_READ_FUNCTIONS(array, array_ops)

PyObject* wrpPye_bltp_ilist_index_by(PyObject* s, PyObject* a) { TX_LIST_CALL(nullptr, index_by(ilist_ops, s, a)) }
PyObject* wrpPye_bltp_arrlist_index(PyObject* s, PyObject* a) { TX_LIST_CALL(nullptr, index_by(arrlist_ops, s, a)) }
PyObject* wrpPye_bltp_array_index(PyObject* s, PyObject* a) { TX_LIST_CALL(nullptr, index_by(array_ops, s, a)) }

Py_ssize_t wrpPye_bltp_arrlist_sq_length(PyObject* self)
{
    return length_of<arrlist_ops>(self);
}

Py_ssize_t wrpPye_bltp_array_sq_length(PyObject* self)
{
    return length_of<array_ops>(self);
}

PyObject* wrpPye_bltp_arrlist_length(PyObject* self, void*)
{
    Py_ssize_t n = length_of<arrlist_ops>(self);
    return n < 0 ? nullptr : PyLong_FromSsize_t(n);
}

PyObject* wrpPye_bltp_array_length(PyObject* self, void*)
{
    Py_ssize_t n = length_of<array_ops>(self);
    return n < 0 ? nullptr : PyLong_FromSsize_t(n);
}

extern "C" {

PyObject* fn_clbk_olist_write_clr_ilist(void* handle)
{
    TX_LIST_CALL(nullptr, fn_py_clr_type_generic_new(handle, &PyShIListType))
}

PyObject* fn_clbk_olist_write_clr_arrlist(void* handle)
{
    TX_LIST_CALL(nullptr, fn_py_clr_type_generic_new(handle, &PyShArrListType))
}

PyObject* fn_clbk_olist_write_clr_array(void* handle)
{
    TX_LIST_CALL(nullptr, fn_py_clr_type_generic_new(handle, &PyShArrayType))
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

/* The list protocol over a managed list adapter (see list_protocol.h). */
#include "runtime/interop/list_protocol.h"

#include <climits>
#include <cstring>

#include "runtime/host/arg_helpers.h"
#include "runtime/host/errors.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/held_items.h"
#include "runtime/marshal/object_variant.h"

namespace {

void* handle(PyObject* self)
{
    return PyClrObject_Handle(self);
}

void* entry(const PyPhListOps& o, int slot)
{
    return o.stub().entries[slot];
}

void* collection_entry(const PyPhListOps& o, int slot)
{
    return o.collection_stub().entries[slot];
}

int refuse_removal()
{
    PyErr_SetString(PyExc_ValueError, "elements removing not supported");
    return -1;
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

bool convert(const PyPhListOps& o, PyObject* value, PyPhElement* e)
{
    std::memset(e, 0, sizeof *e);
    return o.elements->convert(o.ctx, value, e) != 0;
}

/// `entry(handle, ints..., element)` of the list adapter with `value` converted; false with an error
/// (the converter's, or the managed failure pending after the call).
bool call_with(const PyPhListOps& o, void* fn, PyObject* self, int n, const int32_t* ints, PyObject* value,
               int32_t* result)
{
    PyPhElement e;
    if (!convert(o, value, &e))
        return false;
    *result = o.elements->call(o.ctx, fn, handle(self), n, ints, &e);
    return !PyErr_Occurred();
}

/// An element parsed by an "O&" format: the kind and the record the value converts into.
struct Parsed {
    const PyPhListOps* o;
    PyPhElement e;
};

int parse_element(PyObject* value, void* out)
{
    Parsed* p = static_cast<Parsed*>(out);
    return convert(*p->o, value, &p->e) ? 1 : 0;
}

PyObject* read_nocheck(const PyPhListOps& o, PyObject* self, Py_ssize_t i)
{
    return o.elements->read_nocheck(o.ctx, entry(o, o.getitem_nocheck), handle(self), static_cast<int32_t>(i));
}

int size_mismatch(Py_ssize_t size, Py_ssize_t m)
{
    PyErr_Format(PyExc_ValueError, "attempt to assign sequence of size %zd to extended slice of size %zd", size, m);
    return -1;
}

/// Items j of `items` into positions start + j * step, one by one.
int store_all(const PyPhListOps& o, PyObject* self, Py_ssize_t start, Py_ssize_t m, Py_ssize_t step,
              PyObject* const* items)
{
    for (Py_ssize_t j = 0; j < m; ++j)
        if (PyPh_list_store_nocheck(o, self, start + j * step, items[j]) < 0)
            return -1;
    return 0;
}

int assign_slice(const PyPhListOps& o, PyObject* self, Py_ssize_t n, Py_ssize_t start, Py_ssize_t m, Py_ssize_t step,
                 PyObject* value)
{
    if (PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
        // The items as they are now: converting one may run code that changes the list.
        PyOwnedRef items(PyHeld_items(value));
        if (!items)
            return -1;
        Py_ssize_t size = PyTuple_GET_SIZE(items.get());
        if (size != m)
            return size_mismatch(size, m);
        return m <= 0 ? 0 : store_all(o, self, start, m, step, &PyTuple_GET_ITEM(items.get(), 0));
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
        auto at = [](Py_ssize_t v) { return static_cast<int32_t>(v); };
        int32_t done = o.counted_set_items
                           ? reinterpret_cast<int32_t (*)(void*, VariantArg*, int32_t, int32_t, int32_t, int32_t)>(
                                 entry(o, o.set_items))(handle(self), &source, at(start), at(m), at(step), at(n))
                           : reinterpret_cast<SiList_SetItems>(entry(o, o.set_items))(handle(self), &source, at(start),
                                                                                    at(m), at(step));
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
        if (!item || PyPh_list_store_nocheck(o, self, start + j * step, item.get()) < 0)
            return -1;
    }
    return 0;
}

/// EnsureCapacity before appending a known number of items (kinds that have it).
bool reserve(const PyPhListOps& o, PyObject* self, Py_ssize_t count)
{
    if (o.ensure_capacity < 0)
        return true;
    if (!count_fits(count))
        return false;
    reinterpret_cast<SiList_Count>(entry(o, o.ensure_capacity))(handle(self), static_cast<int32_t>(count));
    return !PyErr_Occurred();
}

/// A search of `value` through a collection entry (contains, count): its result, or -1 with an error.
int search(const PyPhListOps& o, void* fn, PyObject* self, PyObject* value)
{
    int32_t r = 0;
    return call_with(o, fn, self, 0, nullptr, value, &r) ? r : -1;
}

PyObject* action(void* fn, PyObject* self)
{
    reinterpret_cast<SiList_Action>(fn)(handle(self));
    return none_unless_error();
}

} // namespace

const PyPhElementLayer PyPh_variant_elements = {
    [](const void*, PyObject* value, PyPhElement* out) { return fn_conv_py_variant_to_clr_variant(value, &out->v); },
    [](const void*, void* fn, void* h, int n, const int32_t* x, const PyPhElement* e) -> int32_t {
        VariantArg* v = const_cast<VariantArg*>(&e->v);
        switch (n) {
        case 0: return reinterpret_cast<int32_t (*)(void*, VariantArg*)>(fn)(h, v);
        case 1: return reinterpret_cast<int32_t (*)(void*, int32_t, VariantArg*)>(fn)(h, x[0], v);
        default: return reinterpret_cast<SiList_IndexBy>(fn)(h, x[0], x[1], x[2], x[3], v);
        }
    },
    [](const void*, void* fn, void* h, int n, const int32_t* x, PyObject** item) -> int32_t {
        PyOwnedRef out;
        int32_t status = n == 1 ? reinterpret_cast<SiList_GetItem>(fn)(h, x[0], &out.ptr)
                                : reinterpret_cast<SiList_Pop>(fn)(h, x[0], x[1], &out.ptr);
        if (status == 0 && !PyErr_Occurred()) {
            *item = out ? out.release() : Py_NewRef(Py_None);
            return 0;
        }
        return status;
    },
    [](const void*, void* fn, void* h, int32_t i) { return reinterpret_cast<SiList_GetItemNoCheck>(fn)(h, i); },
};

Py_ssize_t PyPh_list_length(const PyPhListOps& o, PyObject* self)
{
    try {
        return PyPh_count(reinterpret_cast<SiCol_Length>(o.length_stub().entries[o.length])(handle(self)));
    }
    TARNEX_CATCH_ALL(-1)
}

PyObject* PyPh_list_length_getter(const PyPhListOps& o, PyObject* self)
{
    Py_ssize_t n = PyPh_list_length(o, self);
    return n < 0 ? nullptr : PyLong_FromSsize_t(n);
}

bool PyPh_key(PyObject* key, Py_ssize_t n, PyPhKey* out)
{
    *out = {false, 0, 0, 1};
    if (PyIndex_Check(key)) {
        Py_ssize_t i = PyNumber_AsSsize_t(key, PyExc_IndexError);
        if (i == -1 && PyErr_Occurred())
            return false;
        out->at = i < 0 ? i + n : i;
        return true;
    }
    if (!PySlice_Check(key)) {
        PyErr_Format(PyExc_TypeError, "list indices must be integers or slices, not %.200s", Py_TYPE(key)->tp_name);
        return false;
    }
    Py_ssize_t stop;
    if (PySlice_Unpack(key, &out->at, &stop, &out->step) < 0)
        return false;
    out->slice = true;
    out->count = PySlice_AdjustIndices(n, &out->at, &stop, out->step);
    // A step beyond the 32-bit range selects at most one item.
    if (out->step > INT32_MAX || out->step < -INT32_MAX)
        out->step = out->step > 0 ? INT32_MAX : -INT32_MAX;
    return true;
}

PyObject* PyPh_list_elements(const void* ops, PyObject* self, Py_ssize_t n)
{
    try {
        const PyPhListOps& o = *static_cast<const PyPhListOps*>(ops);
        PyOwnedRef list(PyList_New(0)); // appended as they arrive: the count may lie
        if (!list)
            return nullptr;
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyOwnedRef item(read_nocheck(o, self, i));
            if (!item || PyList_Append(list.get(), item.get()) < 0)
                return nullptr;
        }
        return list.release();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_concat(const PyPhListOps& o, PyObject* self, PyObject* operand)
{
    return PyPh_concat(self, operand, PyPh_list_length(o, self), PyPh_list_elements, &o);
}

PyObject* PyPh_list_repeat(const PyPhListOps& o, PyObject* self, Py_ssize_t count)
{
    return PyPh_repeat(self, count, PyPh_list_length(o, self), PyPh_list_elements, &o);
}

PyObject* PyPh_list_item(const PyPhListOps& o, PyObject* self, Py_ssize_t i)
{
    try {
        if (!PyPh_int32_index(i))
            return nullptr;
        PyObject* out = nullptr;
        int32_t at = static_cast<int32_t>(i);
        int32_t status = o.elements->read(o.ctx, entry(o, o.getitem), handle(self), 1, &at, &out);
        if (status == 0 && out)
            return out;
        if (status == 2 && !PyErr_Occurred())
            PyErr_SetString(PyExc_IndexError, "list index out of range");
        return PyPh_failed();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_subscript(const PyPhListOps& o, PyObject* self, PyObject* key)
{
    try {
        Py_ssize_t n = PyPh_list_length(o, self);
        PyPhKey k;
        if (n < 0 || !PyPh_key(key, n, &k))
            return nullptr;
        if (!k.slice)
            return PyPh_list_item(o, self, k.at);
        PyOwnedRef list(PyList_New(0));
        if (!list)
            return nullptr;
        for (Py_ssize_t j = 0; j < k.count; ++j) {
            PyOwnedRef value(read_nocheck(o, self, k.at + j * k.step));
            if (!value || PyList_Append(list.get(), value.get()) < 0)
                return nullptr;
        }
        return list.release();
    }
    TARNEX_CATCH_ALL(nullptr)
}

int PyPh_list_store_nocheck(const PyPhListOps& o, PyObject* self, Py_ssize_t i, PyObject* value)
{
    try {
        int32_t at = static_cast<int32_t>(i), ignored;
        return call_with(o, entry(o, o.setitem_nocheck), self, 1, &at, value, &ignored) ? 0 : -1;
    }
    TARNEX_CATCH_ALL(-1)
}

int PyPh_list_ass_item(const PyPhListOps& o, PyObject* self, Py_ssize_t i, PyObject* value)
{
    try {
        if (!value && o.no_removal)
            return refuse_removal();
        if (!PyPh_int32_index(i))
            return -1;
        int32_t at = static_cast<int32_t>(i);
        int32_t status;
        if (!value)
            status = reinterpret_cast<SiList_RemoveAt>(entry(o, o.remove_at))(handle(self), at);
        else if (!call_with(o, entry(o, o.setitem), self, 1, &at, value, &status))
            return -1;
        if (status == 0 && !PyErr_Occurred())
            return 0;
        if (status == 2 && !PyErr_Occurred())
            PyErr_SetString(PyExc_IndexError, "list index out of range");
        return -1;
    }
    TARNEX_CATCH_ALL(-1)
}

int PyPh_list_ass_subscript(const PyPhListOps& o, PyObject* self, PyObject* key, PyObject* value)
{
    try {
        Py_ssize_t n = PyPh_list_length(o, self);
        PyPhKey k;
        if (n < 0 || !PyPh_key(key, n, &k))
            return -1;
        if (!k.slice)
            return PyPh_list_ass_item(o, self, k.at, value);
        Py_ssize_t start = k.at, m = k.count, step = k.step;
        if (value)
            return assign_slice(o, self, n, start, m, step, value);
        if (o.no_removal)
            return refuse_removal();
        if (step > 0) { // from the highest index down, so the positions still to delete stay where they are
            start += (m - 1) * step;
            step = -step;
        }
        if (o.lowest_start && step == -1)
            start = start - m + 1;
        if (start < 0)
            start = 0;
        reinterpret_cast<SiList_RemoveItems>(entry(o, o.remove_items))(
            handle(self), static_cast<int32_t>(start), static_cast<int32_t>(m), static_cast<int32_t>(step));
        return PyErr_Occurred() ? -1 : 0;
    }
    TARNEX_CATCH_ALL(-1)
}

int PyPh_list_sq_contains(const PyPhListOps& o, PyObject* self, PyObject* value)
{
    try {
        int n = search(o, collection_entry(o, o.contains), self, value);
        return n < 0 && PyErr_Occurred() ? -1 : n != 0;
    }
    TARNEX_CATCH_ALL(-1)
}

PyObject* PyPh_list_contains(const PyPhListOps& o, PyObject* self, PyObject* value)
{
    int n = PyPh_list_sq_contains(o, self, value);
    return n < 0 ? nullptr : PyBool_FromLong(n);
}

PyObject* PyPh_list_count(const PyPhListOps& o, PyObject* self, PyObject* value)
{
    try {
        int n = search(o, entry(o, o.count_of), self, value);
        return n < 0 && PyErr_Occurred() ? nullptr : PyLong_FromLong(n);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_append(const PyPhListOps& o, PyObject* self, PyObject* value)
{
    try {
        int32_t ignored;
        return call_with(o, collection_entry(o, o.add), self, 0, nullptr, value, &ignored) ? Py_NewRef(Py_None)
                                                                                           : nullptr;
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_extend(const PyPhListOps& o, PyObject* self, PyObject* source)
{
    try {
        VariantArg wrapped;
        if (PyPh_wrapped_source(source, &wrapped)) {
            int32_t done = reinterpret_cast<SiList_InplaceConcat>(entry(o, o.inplace_concat))(handle(self), &wrapped);
            if (PyErr_Occurred())
                return nullptr;
            if (done == 1)
                Py_RETURN_NONE;
        }
        PyPhOperand road = PyPh_operand_of(source);
        if (road == PyPhOperand_Refused)
            return nullptr;
        if (road == PyPhOperand_Fast) {
            // The items as they are now, as list.extend takes them: appending one may run code that
            // changes the list.
            PyOwnedRef items(PyHeld_items(source));
            if (!items)
                return nullptr;
            Py_ssize_t count = PyTuple_GET_SIZE(items.get());
            if (!reserve(o, self, count))
                return nullptr;
            for (Py_ssize_t i = 0; i < count; ++i) {
                PyOwnedRef done(PyPh_list_append(o, self, PyTuple_GET_ITEM(items.get(), i)));
                if (!done)
                    return nullptr;
            }
            Py_RETURN_NONE;
        }
        if (road == PyPhOperand_Indexed) {
            Py_ssize_t size = PySequence_Size(source);
            if (size < 0 || !reserve(o, self, size))
                return nullptr;
            for (Py_ssize_t i = 0; i < size; ++i) {
                PyOwnedRef item(PySequence_GetItem(source, i));
                if (!item)
                    return nullptr;
                PyOwnedRef done(PyPh_list_append(o, self, item.get()));
                if (!done)
                    return nullptr;
            }
            Py_RETURN_NONE;
        }
        PyOwnedRef iterator(fn_iterator_of(source));
        if (!iterator)
            return nullptr;
        while (PyObject* item = PyIter_Next(iterator.get())) {
            PyOwnedRef held(item);
            PyOwnedRef done(PyPh_list_append(o, self, item));
            if (!done)
                return nullptr;
        }
        return none_unless_error();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_inplace_concat(const PyPhListOps& o, PyObject* self, PyObject* source)
{
    PyObject* result = PyPh_list_extend(o, self, source);
    if (!result)
        return nullptr;
    Py_DECREF(result);
    return Py_NewRef(self);
}

PyObject* PyPh_list_inplace_repeat(const PyPhListOps& o, PyObject* self, Py_ssize_t count)
{
    try {
        if (!count_fits(count))
            return nullptr;
        reinterpret_cast<SiList_Count>(entry(o, o.inplace_repeat))(handle(self), static_cast<int32_t>(count));
        return PyErr_Occurred() ? nullptr : Py_NewRef(self);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_insert(const PyPhListOps& o, PyObject* self, PyObject* args)
{
    try {
        Py_ssize_t index;
        Parsed p{&o, {}};
        if (!PyArg_ParseTuple(args, "nO&", &index, parse_element, &p) || !PyPh_int32_index(index))
            return nullptr;
        int32_t at = static_cast<int32_t>(index);
        o.elements->call(o.ctx, entry(o, o.insert), handle(self), 1, &at, &p.e);
        return none_unless_error();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_remove(const PyPhListOps& o, PyObject* self, PyObject* value)
{
    try {
        int32_t found;
        if (!call_with(o, collection_entry(o, o.remove), self, 0, nullptr, value, &found))
            return nullptr;
        if (found == 0) {
            PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
            return nullptr;
        }
        Py_RETURN_NONE;
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_pop(const PyPhListOps& o, PyObject* self, PyObject* args)
{
    try {
        Py_ssize_t given = PyTuple_GET_SIZE(args);
        if (fn_check_args_count_out_of_range(given, "pop", 0, 1))
            return nullptr;
        Py_ssize_t index = 0;
        if (given == 1 && (!fn_conv_py_optional_to_ssize_t(args, &index) || !PyPh_int32_index(index)))
            return nullptr;
        PyObject* out = nullptr;
        int32_t x[2] = {static_cast<int32_t>(given), static_cast<int32_t>(index)};
        int32_t status = o.elements->read(o.ctx, entry(o, o.pop), handle(self), 2, x, &out);
        if (status == 0 && out)
            return out;
        if (PyErr_Occurred())
            return nullptr;
        if (status == 1)
            PyErr_SetString(PyExc_IndexError, "pop from empty list");
        else if (status == 2)
            PyErr_SetString(PyExc_IndexError, "pop index out of range");
        return PyPh_failed();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_clear(const PyPhListOps& o, PyObject* self)
{
    try {
        return action(collection_entry(o, o.clear), self);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_reverse(const PyPhListOps& o, PyObject* self)
{
    try {
        return action(entry(o, o.reverse), self);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_index(const PyPhListOps& o, PyObject* self, PyObject* args)
{
    try {
        Parsed p{&o, {}};
        Py_ssize_t start = 0, stop = 0;
        if (!PyArg_ParseTuple(args, "O&|nn", parse_element, &p, &start, &stop))
            return nullptr;
        if (!PyPh_int32_index(start) || !PyPh_int32_index(stop))
            return nullptr;
        Py_ssize_t given = PyTuple_GET_SIZE(args);
        int32_t x[4] = {given > 1, static_cast<int32_t>(start), given > 2, static_cast<int32_t>(stop)};
        int32_t at = o.elements->call(o.ctx, entry(o, o.index_by), handle(self), 4, x, &p.e);
        if (PyErr_Occurred())
            return nullptr;
        if (at < 0) {
            PyErr_SetString(PyExc_ValueError, "value is not in list");
            return nullptr;
        }
        return PyLong_FromLong(at);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_list_sort(const PyPhListOps& o, PyObject* self, PyObject* args, PyObject* kwargs)
{
    try {
        static const char* keywords[] = {"key", "reverse", nullptr};
        PyObject* key = Py_None;
        int reverse = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op", const_cast<char**>(keywords), &key, &reverse))
            return nullptr;
        if (key != Py_None) {
            PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
            return nullptr;
        }
        reinterpret_cast<SiList_Sort>(entry(o, o.sort))(handle(self), reverse);
        return none_unless_error();
    }
    TARNEX_CATCH_ALL(nullptr)
}

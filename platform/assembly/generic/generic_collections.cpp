// Tarnex.Standin.GenericCollections: managed code that reads, during a call, a Python collection passed to
// a generic collection parameter, through the generic callback table the module handed over (one typed
// table per element and shape, gen/generic_tables.h), and changes a Python list of Axis objects.
//
// ReadItems returns what it read as a new Python list: numbers as numbers, strings as str, a managed
// handle as the text of its type name, a Python object passed by shape as the object itself, and a nested
// collection passed by shape as the list of its own elements, read through the nested element's tables.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/adapters.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/python_tables.h"
#include "core/refusals.h"
#include "text.h"

using standin::entry;
using standin::fail_callback;
using standin::make_list;
using standin::Held;
using standin::held_value;
using standin::rt;
using standin::Tables;

namespace {

constexpr const char* CLS = "Tarnex.Standin.GenericCollections";
/// The generic callback table `index`, or null with ArgumentOutOfRangeException raised.
void** generic_table(int index) {
    void** table = standin::generic_table(index);
    if (!table)
        standin::refuse(standin::refusal::NO_SUCH_GENERIC_CALLBACK_TABLE);
    return table;
}

/// One element in any of the C forms of the tables.
union Element {
    void* handle;
    VariantArg variant;
    PyStringArg text;
    int32_t i;
    double d;
    float f;
};

PyObject* type_text(void* handle, const Tables& t) {
    return handle ? rt->str_utf8(rt->type_name(handle)) : t.none();
}

PyObject* borrowed(PyObject* object, const Tables& t) {
    t.incref(object);
    return object;
}

PyObject* string_of(const PyStringArg& s, const Tables& t) {
    bool is_null = false;
    std::u16string units = standin::utf16_of(s, &is_null);
    return is_null ? t.none() : rt->str_utf16(units.data(), static_cast<int>(units.size()));
}

int read_items(const Tables& t, int index, PyObject* object, PyObject** out);

/// The Python form of one element read through table `row` (a new reference), or null after raising.
PyObject* describe(const Tables& t, const GenericTableRow& row, const Element& e) {
    switch (row.category) {
    case 'i':
        return entry<PyClbkWrite_Long>(t.write, PyWriteEntry_Long)(e.i);
    case 'd':
        return entry<PyClbkWrite_Double>(t.write, PyWriteEntry_Double)(e.d);
    case 'f':
        return entry<PyClbkWrite_Double>(t.write, PyWriteEntry_Double)(e.f);
    case 'S':
        return string_of(e.text, t);
    case 'h':
        return type_text(e.handle, t);
    case 'o':
        if (e.variant.kind == PyOTC_RefWrapper || e.variant.kind == PyOTC_ValWrapper)
            return type_text(e.variant.value, t);
        return e.variant.kind == PyOTC_None ? t.none() : borrowed(static_cast<PyObject*>(e.variant.value), t);
    case 'n':
        if (e.variant.kind == 2 || e.variant.kind == 3) {
            // The inner collection is lent by the outer one, and reading it runs Python code that may change
            // the outer one: it is held for the read.
            auto* nested = static_cast<PyObject*>(e.variant.value);
            PyObject* inner = nullptr;
            t.incref(nested);
            int ok = read_items(t, e.variant.kind == 2 ? row.inner_list : row.inner_seq, nested, &inner);
            t.decref(nested);
            return ok ? inner : nullptr;
        }
        return type_text(e.variant.value, t);
    default: // 'v'
        if (e.variant.kind == 0 || e.variant.kind == 1)
            return type_text(e.variant.value, t);
        return borrowed(static_cast<PyObject*>(e.variant.value), t);
    }
}

/// Appends the description of `e`; false after raising (the items are then released).
bool keep(const Tables& t, const GenericTableRow& row, const Element& e, standin::ChargedVector<PyObject*>& items) {
    PyObject* d = describe(t, row, e);
    if (!d || standin::keep_item(t, items, d) < 0) {
        standin::drop_items(t, items);
        return false;
    }
    return true;
}

int read_items(const Tables& t, int index, PyObject* object, PyObject** out) {
    void** table = generic_table(index);
    if (!table)
        return 0;
    const GenericTableRow& row = generic_table_rows[index];
    standin::ChargedVector<PyObject*> items;
    if (!std::strcmp(row.table, "pyiter")) {
        auto next = standin::entry<int (*)(PyObject*, PyObject**, void*)>(table, 0);
        bool read = standin::for_each_iterated<Element>(t, object, next, [&](PyObject* item, Element& e) {
            bool kept = keep(t, row, e, items);
            t.decref(item); // the element is copied: the item's reference goes back
            return kept ? 1 : -1;
        });
        if (!read) {
            standin::drop_items(t, items);
            return 0;
        }
        return make_list(t, items, out);
    }
    bool list = !std::strcmp(row.table, "pylist");
    int32_t length = entry<PyClbkUcol_Length>(t.ucol, list ? PyUcolEntry_ListLength : PyUcolEntry_SequenceLength)(object);
    if (length < 0)
        return fail_callback();
    for (int32_t i = 0; i < length; ++i) {
        Element e{};
        PyObject* item = nullptr;
        int status = list ? standin::entry<int (*)(PyObject*, int32_t, void*)>(table, 0)(object, i, &e)
                          : standin::entry<int (*)(PyObject*, int32_t, PyObject**, void*)>(table, 0)(object, i, &item, &e);
        if (status != 0) {
            standin::drop_items(t, items);
            return fail_callback();
        }
        bool kept = keep(t, row, e, items);
        if (item)
            t.decref(item);
        if (!kept)
            return 0;
    }
    return make_list(t, items, out);
}

// Reads every element of `object` through generic table `index`.
int ReadItems(int32_t index, PyObject* object, PyObject** out) {
    Tables t;
    if (!standin::tables(t))
        return 0;
    return read_items(t, index, object, out);
}

// Changes or searches a Python collection with a managed Axis: op 0 add, 1 insert at `position`, 2 remove,
// 3 contains (the list table of Axis), 4 membership in any iterable (its sequence table). The callback's
// result code is the result; a negative one is thrown as the Python error it left. Each call hands the
// callback a handle of its own, which the Python object made of it owns.
int ChangeAxes(int32_t op, PyObject* object, int32_t position, void* axis, int32_t* result) {
    Held given = Held::dup(axis);
    int list_index = -1, seq_index = -1;
    for (int k = 0; k < standin::GENERIC_TABLE_COUNT; ++k)
        if (generic_table_rows[k].category == 'A')
            (std::strcmp(generic_table_rows[k].table, "pylist") ? seq_index : list_index) = k;
    void** table = generic_table(op == 4 ? seq_index : list_index);
    if (!table)
        return 0;
    axis = given.release();  // the callback's Python object owns it now
    using Change = int (*)(PyObject*, void*);
    switch (op) {
    case 1:
        *result = standin::entry<int (*)(PyObject*, int32_t, void*)>(table, 1)(object, position, axis);
        break;
    case 4:
        *result = standin::entry<Change>(table, 0)(object, axis);
        break;
    default: // add, remove, contains: positions 0, 2, 3
        *result = standin::entry<Change>(table, op)(object, axis);
        break;
    }
    return *result < 0 ? fail_callback() : 1;
}

/// The position of table `table` of `element`, or -1.
int table_of(const char* table, const char* element) {
    for (int k = 0; k < standin::GENERIC_TABLE_COUNT; ++k)
        if (!std::strcmp(generic_table_rows[k].table, table) && !std::strcmp(generic_table_rows[k].element, element))
            return k;
    return -1;
}

void* build_from(const Tables& t, int index, PyObject* object, const char* type);

/// An element read through table `row` as the item a managed collection keeps; false after raising.
/// `boxed` owns what was made for the item, until it is stored.
bool item_of(const Tables& t, const GenericTableRow& row, const Element& e, StandinValue* v, Held* boxed) {
    *v = StandinValue{};
    boxed->reset();
    switch (row.category) {
    case 'i': v->kind = STANDIN_V_INT; v->i = e.i; return true;
    case 'd': v->kind = STANDIN_V_DOUBLE; v->f = e.d; return true;
    case 'f': v->kind = STANDIN_V_DOUBLE; v->f = e.f; return true;
    case 'S':
        v->kind = e.text.length < 0 ? STANDIN_V_TEXT : STANDIN_V_PYSTR;
        v->ptr = e.text.length < 0 ? nullptr : &e.text;
        return true;
    case 'h':
        *v = standin::handle_or_empty(e.handle);
        return true;
    case 'o':
        if (e.variant.kind == PyOTC_RefWrapper || e.variant.kind == PyOTC_ValWrapper) {
            *v = standin::handle_value(e.variant.value);
            return true;
        }
        if (e.variant.kind == PyOTC_None)
            return true;
        standin::refuse(standin::refusal::ONLY_WRAPPED_OBJECTS_KEPT);
        return false;
    case 'n':
        if (e.variant.kind == 2 || e.variant.kind == 3) { // an inner Python collection: a new managed one
            // (the one nested element of the tables is List<Coordinate>)
            boxed->reset(build_from(t, e.variant.kind == 2 ? row.inner_list : row.inner_seq,
                                    static_cast<PyObject*>(e.variant.value),
                                    managed::List_Common_Coordinate));
            if (!*boxed)
                return false;
            *v = standin::handle_value(boxed->get());
            return true;
        }
        [[fallthrough]];
    default: // a managed handle of a value or reference
        if (e.variant.kind <= 1 && e.variant.value) {
            *v = standin::handle_value(e.variant.value);
            return true;
        }
        if (e.variant.kind <= 1)
            return true;
        standin::refuse(standin::refusal::PYTHON_OBJECT_NOT_ELEMENT);
        return false;
    }
}

/// Reads every element of `object` through table `index`, one at a time, and gives each to `visit` as the
/// item a managed collection keeps (what was made for it lives for the visit); false after raising.
bool read_from(const Tables& t, int index, PyObject* object, const standin::adapters::Visit& visit) {
    void** table = generic_table(index);
    if (!table)
        return false;
    const GenericTableRow& row = generic_table_rows[index];
    auto keep = [&](const Element& e) {
        StandinValue v;
        Held boxed;
        return item_of(t, row, e, &v, &boxed) && visit(v);
    };
    bool ok = true;
    if (!std::strcmp(row.table, "pyiter")) {
        auto next = standin::entry<int (*)(PyObject*, PyObject**, void*)>(table, 0);
        ok = standin::for_each_iterated<Element>(t, object, next, [&](PyObject* item, Element& e) {
            standin::DropOnThrow held(item);
            bool kept = keep(e);
            if (PyObject* done = held.keep())
                t.decref(done);
            return kept ? 1 : -1;
        });
    } else {
        bool list = !std::strcmp(row.table, "pylist");
        int32_t n = entry<PyClbkUcol_Length>(t.ucol, list ? PyUcolEntry_ListLength : PyUcolEntry_SequenceLength)(object);
        ok = n >= 0 || fail_callback();
        for (int32_t i = 0; ok && i < n; ++i) {
            Element e{};
            PyObject* item = nullptr;
            int status = list ? standin::entry<int (*)(PyObject*, int32_t, void*)>(table, 0)(object, i, &e)
                              : standin::entry<int (*)(PyObject*, int32_t, PyObject**, void*)>(table, 0)(object, i, &item, &e);
            standin::DropOnThrow held(item);
            ok = status == 0 ? keep(e) : fail_callback();
            if (PyObject* done = held.keep())
                t.decref(done);
        }
    }
    return ok;
}

/// A new managed collection of `type` holding every element of `object`, read through table `index`;
/// null after raising.
void* build_from(const Tables& t, int index, PyObject* object, const char* type) {
    Held target(rt->new_object(type));
    bool ok = read_from(t, index, object, [&](const StandinValue& v) {
        standin::append(target.get(), v);
        return true;
    });
    return ok ? target.release() : nullptr;
}

/// The table a Python collection passed by shape to a collection of `type` is read through; -1 after raising.
int table_for(const VariantArg* value, const char* element, const char* type, bool iterable) {
    // A read-only list's kind 2 is any sequence with a length (a tuple among others), a list's kind 2 a list.
    static const char read_only[] = "System.Collections.Generic.IReadOnlyList`1[";
    bool any_sequence = value->kind == 2 && std::strncmp(type, read_only, sizeof read_only - 1) == 0;
    const char* shape = iterable ? "pyiter"
                        : any_sequence || value->kind == 3 ? "pyseq"
                        : value->kind == 2 ? "pylist" : "pyiter";
    int index = table_of(shape, element);
    if (index < 0 && value->kind == 2 && !any_sequence)  // a list is a sequence too: elements without list tables
        index = table_of("pyseq", element);              // read it so
    // A list or sequence table that changes the collection (the Axis ones) reads nothing: iterate instead.
    if (index >= 0 && generic_table_rows[index].category == 'A')
        index = table_of("pyiter", element);
    if (index < 0)
        standin::refuse(standin::refusal::NO_CALLBACK_TABLE_FOR_SHAPE);
    return index;
}

}  // namespace

namespace standin {
namespace adapters {

void load_collection(void* h, const char* prop, const char* type, PyCollectionArg* out) {
    StandinValue v{};
    bool stored = rt->get_prop(h, prop, &v);
    if (rt->behaviour(h, ("null_" + std::string(prop)).c_str()) ||
        (stored && (v.kind == STANDIN_V_EMPTY || (v.kind == STANDIN_V_HANDLE && !v.ptr)))) {
        Held dropped = stored ? held_value(v) : Held();
        hand_out(out, Held());  // set to null: reads as null
        return;
    }
    if (!stored || v.kind != STANDIN_V_HANDLE) {
        Held fresh(rt->new_object(type)); // kept, so that every read sees the same collection
        set_reference(h, prop, fresh.get());
        hand_out(out, std::move(fresh));
        return;
    }
    hand_out(out, held_value(v));
}

Held loaded_collection(void* h, const char* prop, const char* type) {
    PyCollectionArg loaded{};
    load_collection(h, prop, type, &loaded);
    return Held(loaded.object.handle);
}

void* collection_from_python(const VariantArg* value, const char* element, const char* type, bool iterable) {
    Tables t;
    if (!standin::tables(t))
        return nullptr;
    int index = table_for(value, element, type, iterable);
    return index < 0 ? nullptr : build_from(t, index, static_cast<PyObject*>(value->value), type);
}

bool each_from_python(const VariantArg* value, const char* element, const char* type, bool iterable,
                      const Visit& visit) {
    Tables t;
    if (!standin::tables(t))
        return false;
    int index = table_for(value, element, type, iterable);
    return index >= 0 && read_from(t, index, static_cast<PyObject*>(value->value), visit);
}

bool items_of(const VariantArg* v, const char* element, const char* type, bool iterable, ChargedVector<Held>& out) {
    if (!v || !v->value)
        return true;
    Held read(v->kind > 1 ? collection_from_python(v, element, type, iterable) : nullptr);
    void* from = v->kind > 1 ? read.get() : v->value;
    if (!from)
        return false;
    for (int32_t i = 0, n = rt->item_count(from); i < n; ++i) {
        StandinValue item{};
        if (rt->item_get(from, i, &item) && item.kind == STANDIN_V_HANDLE)
            out.push_back(held_value(item));
    }
    return true;
}

bool items_of(const VariantArg* v, const char* element, const char* type, bool iterable, ChargedVector<void*>& out) {
    ChargedVector<Held> held;
    bool ok = items_of(v, element, type, iterable, held);
    out.reserve(out.size() + held.size());
    for (Held& h : held)
        out.push_back(h.release());
    return ok;
}

void release(ChargedVector<void*>& handles) {
    for (void*& h : handles)
        Held(std::exchange(h, nullptr)).reset();  // each as its owner, once
}

bool store_collection(void* h, const char* prop, const VariantArg* value, const char* element, const char* type) {
    if (!value || value->kind <= 1) {
        set_handle(h, prop, value ? value->value : nullptr);
        return true;
    }
    // An enumerable's kind 2 is any iterable (a tuple, a generator): read it through its iterator.
    static const char enumerable[] = "System.Collections.Generic.IEnumerable`1[";
    bool iterable = std::strncmp(type, enumerable, sizeof enumerable - 1) == 0;
    Held built(collection_from_python(value, element, type, iterable));
    if (!built)
        return false;
    set_reference(h, prop, built.get());
    return true;
}

}  // namespace adapters
}  // namespace standin

STANDIN_ENTRIES(generic_collections,
    {CLS, "ReadItems", STANDIN_HEADED(call.first(2), ReadItems)},
    {CLS, "ChangeAxes", STANDIN_HEADED(call.first(4), ChangeAxes)});

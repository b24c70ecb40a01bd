// The generic adapters of the stand-in (see core/adapters.h).
#include "core/adapters.h"
#include "core/refusals.h"
#include "core/properties.h"
#include "core/python_tables.h"
#include "core/string_units.h"
#include "numbers.h"

#include <cstring>
#include <string>

using standin::rt;

namespace standin {
namespace adapters {
namespace {

constexpr const char* ENUMERATOR = "Tarnex.Standin.GenericEnumerator";

StandinValue item(void* h, int32_t i) {
    StandinValue v{};
    rt->item_get(h, i, &v);
    return v;
}

/// The item's handle, ours (null for an empty item or a plain value).
void* item_handle(const StandinValue& v) {
    return v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
}

/// The number, text or object an item holds (boxes unboxed); the box handle is released.
StandinValue content(void* h, int32_t i) {
    StandinValue v = item(h, i);
    if (v.kind != STANDIN_V_HANDLE)
        return v;
    Held box(item_handle(v));
    StandinValue inner{};
    if (!rt->unbox(box.get(), &inner)) {
        box.release();
        return v;  // an object: keeps its handle (the caller releases it through item_handle)
    }
    return inner;
}

PyObject* none() {
    return standin::object_api<PyClbk_GetNone>(PyObjApi_GetNone)();
}

/// An object element as the Python object it stands for: a box written through the value tables, an
/// object through the type-object entry; null after throwing. Consumes the handle.
PyObject* object_of(void* h) {
    if (!h)
        return none();
    Held owned(h);
    StandinValue v;
    if (rt->unbox(h, &v))
        return rt->write_value(owned.get());
    auto tpo = standin::entry<PyClbkWrite_Tpo>(standin::static_table(PyStaticTable_Write), PyWriteEntry_Tpo);
    int64_t type = rt->type_id(h);
    PyObject* result = tpo(owned.release(), type);
    if (!result)
        standin::fail_callback();
    return result;
}

PyObject* text_of(const StandinValue& v) {
    if (v.kind != STANDIN_V_TEXT || !v.ptr)
        return none();
    return rt->str_utf16(static_cast<const char16_t*>(v.ptr), v.length);
}

/// Element i of `h` into the out record of its category; false after throwing.
bool store(void* h, int32_t i, int category, void* out) {
    switch (category) {
    case Int32: *static_cast<int32_t*>(out) = static_cast<int32_t>(content(h, i).i); return true;
    case Int64: *static_cast<int64_t*>(out) = content(h, i).i; return true;
    case Double: {
        StandinValue v = content(h, i);
        *static_cast<double*>(out) = v.kind == STANDIN_V_DOUBLE ? v.f : static_cast<double>(v.i);
        return true;
    }
    case String: {
        StandinValue v = content(h, i);
        Held object(item_handle(v));
        PyObject* text = text_of(v);
        *static_cast<PyObject**>(out) = text;
        return text != nullptr;
    }
    case Object: {
        PyObject* object = object_of(item_handle(item(h, i)));
        *static_cast<PyObject**>(out) = object;
        return object != nullptr;
    }
    case Interface: {
        hand_out(static_cast<PyObjectOutArg*>(out), Held(item_handle(item(h, i))));
        return true;
    }
    case NestedRo:
    case NestedList: {
        hand_out(static_cast<PyCollectionArg*>(out), Held(item_handle(item(h, i))));
        return true;
    }
    default: *static_cast<void**>(out) = item_handle(item(h, i)); return true;
    }
}

/// Whether element i of `h` equals the searched element: numbers by value, texts by content, objects
/// by managed Equals (value types compare their content), a null only with a null.
bool equal(void* h, int32_t i, const Arg& a) {
    StandinValue v = content(h, i);
    Held object(item_handle(v));
    switch (a.form) {
    case 2: return (v.kind == STANDIN_V_INT || v.kind == STANDIN_V_BOOL) && v.i == a.i;
    case 3: return v.kind == STANDIN_V_DOUBLE ? v.f == a.d : v.kind == STANDIN_V_INT && double(v.i) == a.d;
    case 4: {
        if (!a.s || a.s->length < 0)
            return v.kind == STANDIN_V_EMPTY || (v.kind == STANDIN_V_TEXT && !v.ptr);
        std::u16string wanted = standin::units_of(a.s);
        return v.kind == STANDIN_V_TEXT && v.ptr && std::u16string(static_cast<const char16_t*>(v.ptr), v.length) == wanted;
    }
    default: {
        void* wanted = a.form == 0 ? a.h : a.v && a.v->kind <= 1 ? a.v->value : nullptr;
        if (a.form == 1 && a.v && a.v->kind > 1)
            return false;  // a Python object passed by shape is no element of a managed collection
        if (!wanted || !object)
            return !wanted && !object && v.kind == STANDIN_V_EMPTY;
        return rt->same_object(wanted, object.get()) || rt->equals(wanted, object.get());
    }
    }
}

int32_t count(void* h) {
    const char* fixed = rt->behaviour(h, "count");
    return fixed ? standin::numbers::leading_integer(fixed) : rt->item_count(h);
}

}  // namespace

Arg arg_handle(void* h) { return {0, h, nullptr, 0, 0, nullptr}; }
Arg arg_variant(const VariantArg* v) { return {1, nullptr, v, 0, 0, nullptr}; }
Arg arg_int(int64_t i) { return {2, nullptr, nullptr, i, 0, nullptr}; }
Arg arg_double(double d) { return {3, nullptr, nullptr, 0, d, nullptr}; }
Arg arg_text(const PyStringArg* s) { return {4, nullptr, nullptr, 0, 0, s}; }

int get_enumerator(void* h, PyObjectOutArg* out) {
    *out = {nullptr, 0};
    if (rt->behaviour(h, "enumerator_null"))
        return 0;
    Held e(rt->new_object(ENUMERATOR));
    standin::set_reference(e.get(), "Source", h);
    standin::set_int(e.get(), "Position", -1);
    standin::set_int(e.get(), "Count", rt->item_count(h));
    int64_t type = rt->type_id(e.get());
    *out = {e.release(), type};
    return 0;
}

int move_next(void* e, int category, void* out) {
    StandinValue source{};
    rt->get_prop(e, "Source", &source);
    Held collection(item_handle(source));
    if (!collection) {
        standin::refuse(standin::refusal::ENUMERATOR_WITHOUT_COLLECTION);
        return 2;
    }
    if (rt->item_count(collection.get()) != standin::get_int(e, "Count")) {
        standin::refuse(standin::refusal::COLLECTION_MODIFIED);
        return 2;
    }
    int32_t next = standin::get_int(e, "Position") + 1;
    const char* fail_at = rt->behaviour(collection.get(), "fail_at");
    if (fail_at && standin::numbers::leading_integer(fail_at) == next) {
        standin::refuse(standin::refusal::ENUMERATION_FAILED);
        return 2;
    }
    if (next >= rt->item_count(collection.get()))
        return 1;  // stays at the end
    standin::set_int(e, "Position", next);
    return store(collection.get(), next, category, out) ? 0 : 2;
}

int32_t length(void* h) {
    return count(h);
}

bool equal_at(void* h, int32_t i, const Arg& a) {
    return equal(h, i, a);
}

int32_t contains(void* h, int, const Arg& a) {
    int32_t n = rt->item_count(h);
    for (int32_t i = 0; i < n; ++i)
        if (equal(h, i, a))
            return 1;
    return 0;
}

int32_t count_of(void* h, int, const Arg& a) {
    int32_t n = rt->item_count(h), found = 0;
    for (int32_t i = 0; i < n; ++i)
        found += equal(h, i, a) ? 1 : 0;
    return found;
}

int32_t index_by(void* h, int32_t start_given, int32_t start, int32_t stop_given, int32_t stop, int,
                 const Arg& a) {
    // Python's list.index resolution of the bounds.
    int32_t n = rt->item_count(h);
    int64_t lo = start_given ? start : 0, hi = stop_given ? stop : n;
    if (lo < 0)
        lo = lo + n < 0 ? 0 : lo + n;
    if (hi < 0)
        hi = hi + n < 0 ? 0 : hi + n;
    if (hi > n)
        hi = n;
    for (int64_t i = lo; i < hi; ++i)
        if (equal(h, static_cast<int32_t>(i), a))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t get_item(void* h, int32_t index, int category, void* out) {
    if (index < 0 || index >= rt->item_count(h))
        return 2;
    return store(h, index, category, out) ? 0 : -1;
}

Value get_item_nocheck(void* h, int32_t index, int category, void* record) {
    Value v{};
    if (index < 0 || index >= rt->item_count(h)) {
        standin::index_out_of_range();
        return v;
    }
    switch (category) {
    case Int32: store(h, index, category, &v.i); break;
    case Int64: store(h, index, category, &v.l); break;
    case Double: store(h, index, category, &v.d); break;
    case String:
    case Object: store(h, index, category, &v.o); break;
    case Interface:
    case NestedRo:
    case NestedList: store(h, index, category, record); break;
    default: store(h, index, category, &v.h); break;
    }
    return v;
}

void new_collection(const char* type, PyCollectionArg* out) {
    hand_out(out, Held(rt->new_object(type)));
}

}  // namespace adapters
}  // namespace standin

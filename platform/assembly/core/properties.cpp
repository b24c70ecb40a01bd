// The values of a stand-in object read and written by type (see properties.h).
#include "core/properties.h"

#include <cstring>

#include "core/held.h"
#include "core/python_tables.h"

namespace standin {

namespace {

// A property read as a number, a text or a record: an object kept under that name (a constructor's
// argument kept by position) comes with a new handle, let go at once, so that such a getter keeps nothing.
int read_plain(void* h, const char* prop, StandinValue* v) {
    int found = rt->get_prop(h, prop, v);
    if (found && v->kind == STANDIN_V_HANDLE && v->ptr) {
        held_value(*v).reset();  // a plain read keeps no handle
        v->ptr = nullptr;
    }
    return found;
}

}  // namespace

int get_bool(void* h, const char* prop) {
    StandinValue v;
    return read_plain(h, prop, &v) ? v.i != 0 : 0;
}

uint16_t get_char(void* h, const char* prop) { return static_cast<uint16_t>(get_long(h, prop)); }

int64_t get_long(void* h, const char* prop) {
    StandinValue v;
    return read_plain(h, prop, &v) ? v.i : 0;
}

void set_char(void* h, const char* prop, uint16_t value) { set_long(h, prop, value); }

void set_long(void* h, const char* prop, int64_t value) {
    StandinValue v = value_of(STANDIN_V_INT);
    v.i = value;
    rt->set_prop(h, prop, &v);
}

int32_t get_int(void* h, const char* prop) {
    StandinValue v;
    return read_plain(h, prop, &v) ? static_cast<int32_t>(v.i) : 0;
}

double get_double(void* h, const char* prop) {
    StandinValue v;
    return read_plain(h, prop, &v) ? v.f : 0.0;
}

double get_double(void* h, const char* prop, double missing) {
    StandinValue v;
    return read_plain(h, prop, &v) && v.kind == STANDIN_V_DOUBLE ? v.f : missing;
}

int64_t get_long(void* h, const char* prop, int64_t missing) {
    StandinValue v;
    return read_plain(h, prop, &v) && (v.kind == STANDIN_V_INT || v.kind == STANDIN_V_BOOL) ? v.i : missing;
}

PyObject* get_text(void* h, const char* prop) {
    StandinValue v;
    if (!read_plain(h, prop, &v) || v.kind != STANDIN_V_TEXT || !v.ptr)
        return none();
    return rt->str_utf16(static_cast<const char16_t*>(v.ptr), v.length);
}

void* get_or_new(void* h, const char* prop, const char* type) {
    StandinValue v;
    if (!rt->get_prop(h, prop, &v))
        return rt->new_object(type);
    return v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
}

std::u16string get_units(void* h, const char* prop, bool* kept) {
    StandinValue v;
    bool text = read_plain(h, prop, &v) && v.kind == STANDIN_V_TEXT && v.ptr;
    if (kept)
        *kept = text;
    return text ? std::u16string(static_cast<const char16_t*>(v.ptr), static_cast<size_t>(v.length)) : std::u16string();
}

void set_bool(void* h, const char* prop, bool value) {
    StandinValue v = value_of(STANDIN_V_BOOL);
    v.i = value;
    rt->set_prop(h, prop, &v);
}

void set_int(void* h, const char* prop, int32_t value) {
    StandinValue v = value_of(STANDIN_V_INT);
    v.i = value;
    rt->set_prop(h, prop, &v);
}

void set_double(void* h, const char* prop, double value) {
    StandinValue v = value_of(STANDIN_V_DOUBLE);
    v.f = value;
    rt->set_prop(h, prop, &v);
}

void set_handle(void* h, const char* prop, void* value) {
    StandinValue v = handle_or_empty(value);
    rt->set_prop(h, prop, &v);
}

void set_reference(void* h, const char* prop, void* value) {
    StandinValue v = handle_value(value);
    rt->set_prop(h, prop, &v);
}

void set_handle(void* h, const char* prop, const VariantArg* value) {
    set_handle(h, prop, value && (value->kind == 0 || value->kind == 1) ? value->value : nullptr);
}

void set_text(void* h, const char* prop, const PyStringArg* value) {
    StandinValue v = value_of(STANDIN_V_PYSTR);
    v.ptr = value;
    rt->set_prop(h, prop, &v);
}

void set_text(void* h, const char* prop, std::u16string_view text) {
    StandinValue v = text_value(text);
    rt->set_prop(h, prop, &v);
}

int32_t get_nullable_int(void* h, const char* prop, int32_t* has_value) {
    StandinValue v;
    *has_value = read_plain(h, prop, &v) && v.kind == STANDIN_V_INT;
    return *has_value ? static_cast<int32_t>(v.i) : 0;
}

void set_nullable_int(void* h, const char* prop, int32_t has_value, int32_t value) {
    StandinValue v = value_of(has_value ? STANDIN_V_INT : STANDIN_V_EMPTY);
    v.i = value;
    rt->set_prop(h, prop, &v);
}

double get_nullable_double(void* h, const char* prop, int32_t* has_value) {
    StandinValue v;
    *has_value = read_plain(h, prop, &v) && v.kind == STANDIN_V_DOUBLE;
    return *has_value ? v.f : 0;
}

void set_nullable_double(void* h, const char* prop, int32_t has_value, double value) {
    StandinValue v = value_of(has_value ? STANDIN_V_DOUBLE : STANDIN_V_EMPTY);
    v.f = value;
    rt->set_prop(h, prop, &v);
}

void* get_nullable_handle(void* h, const char* prop, int32_t* has_value) {
    void* value = held_prop(h, prop).release();
    *has_value = value != nullptr;
    return value;
}

void set_nullable_handle(void* h, const char* prop, int32_t has_value, const VariantArg* value) {
    set_handle(h, prop, has_value ? value : nullptr);
}

void get_record(void* h, const char* prop, void* out, size_t size) {
    StandinValue v;
    std::memset(out, 0, size);
    if (read_plain(h, prop, &v) && v.kind == STANDIN_V_RAW && size <= sizeof v.raw)
        std::memcpy(out, v.raw, size);
}

void set_record(void* h, const char* prop, const void* value, size_t size) {
    StandinValue v = value_of(STANDIN_V_RAW);
    v.length = static_cast<int32_t>(size);
    if (size <= sizeof v.raw)
        std::memcpy(v.raw, value, size);
    rt->set_prop(h, prop, &v);
}

int item_get_double(void* h, int32_t index, double* out) {
    StandinValue v;
    if (!rt->item_get(h, index, &v))
        return 2;
    Held item = held_value(v);
    *out = v.kind == STANDIN_V_DOUBLE ? v.f : v.kind == STANDIN_V_INT ? static_cast<double>(v.i) : 0;
    return 0;
}

PyObject* none() {
    auto get_none = object_api<PyClbk_GetNone>(PyObjApi_GetNone);
    return get_none ? get_none() : nullptr;
}

PyObject* bytes(const void* data, size_t size) {
    auto build = handed_fn<PyClbk_BytesBuilder>("bytes_builder");
    return build ? build(data, static_cast<int>(size)) : nullptr;
}

}  // namespace standin

// Generic behaviour of generated stand-in entries (see generic_entries.h).
#include "generic/generic_entries.h"
#include "core/refusals.h"
#include "core/held.h"
#include "core/properties.h"
#include "numbers.h"

#include <cstdarg>

namespace standin {
namespace generic {

void define_types(const TypeDef* types, int count) {
    for (int i = 0; i < count; ++i)
        rt->define_type(types[i].name, 0, types[i].base, types[i].interfaces, types[i].kind);
}

void* construct(const char* type, const char* const* names, const char* sig, ...) {
    standin::Held made(rt->new_object(type));
    void* h = made.get();
    va_list args;
    va_start(args, sig);
    for (int i = 0; sig[i]; ++i) {
        const char* name = names[i];
        StandinValue v = value_of(STANDIN_V_EMPTY);
        switch (sig[i]) {
        case 'h': v = handle_or_empty(va_arg(args, void*)); break;
        case 'v': {
            const VariantArg* arg = va_arg(args, const VariantArg*);
            // Only managed objects are kept: a Python object passed through lives for the call only.
            if (arg && (arg->kind == 0 || arg->kind == 1))
                v = handle_or_empty(arg->value);
            break;
        }
        case 'l': v.kind = STANDIN_V_INT; v.i = va_arg(args, long long); break;
        case 'w': v.kind = STANDIN_V_INT; v.i = va_arg(args, int); break;
        case 'S': v.kind = STANDIN_V_PYSTR; v.ptr = va_arg(args, const PyStringArg*); break;
        case 'b': v.kind = STANDIN_V_BOOL; v.i = va_arg(args, int); break;
        case 'i': v.kind = STANDIN_V_INT; v.i = va_arg(args, int); break;
        case 'u':
        case 'y': v.kind = STANDIN_V_UINT; v.u = va_arg(args, unsigned); break;
        case 'd':
        case 'f': v.kind = STANDIN_V_DOUBLE; v.f = va_arg(args, double); break;
        default: (void)va_arg(args, void*); break;
        }
        if (v.kind != STANDIN_V_EMPTY)
            rt->set_prop(h, name, &v);
    }
    va_end(args);
    return made.release();
}

void* new_result(const char* type) { return rt->new_object(type); }

void new_interface_result(const char* type, PyObjectOutArg* out) {
    hand_out(out, Held(rt->new_object(type)));
}


int equals(void* h, void* other) { return rt->equals(h, other) ? 1 : 0; }
int equals(void* h, const VariantArg* other) { return equals(h, other ? other->value : nullptr); }

int item_get(void* h, int32_t index, void** out) {
    StandinValue v;
    if (!rt->item_get(h, index, &v))
        return 2;
    *out = v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
    return 0;
}

void* item_get_nocheck(void* h, int32_t index) {
    void* out = nullptr;
    if (item_get(h, index, &out) == 2)
        standin::index_out_of_range();
    return out;
}

int item_get_record(void* h, int32_t index, PyObjectOutArg* out) {
    void* handle = nullptr;
    int status = item_get(h, index, &handle);
    hand_out(out, Held(handle));
    return status;
}

int item_get_record_nocheck(void* h, int32_t index, PyObjectOutArg* out) {
    if (item_get_record(h, index, out) == 2)
        standin::index_out_of_range();
    return 0;
}

double item_get_double_nocheck(void* h, int32_t index) {
    double out = 0;
    if (item_get_double(h, index, &out) == 2)
        standin::index_out_of_range();
    return out;
}

int item_set(void* h, int32_t index, void* value) {
    StandinValue v = handle_or_empty(value);
    return rt->item_set(h, index, &v) ? 0 : 2;
}

void item_set_nocheck(void* h, int32_t index, void* value) {
    if (item_set(h, index, value) == 2)
        standin::index_out_of_range();
}

int items_set(void* h, const VariantArg* source, int32_t start, int32_t length, int32_t step) {
    void* from = source ? source->value : nullptr;
    if (!from || rt->check(from) || !rt->is_a(from, "System.Collections.IList") || rt->behaviour(h, "decline_bulk"))
        return 0;
    for (int32_t i = 0; i < length; ++i) {
        StandinValue v;
        if (!rt->item_get(from, i, &v)) {
            standin::index_out_of_range();
            return 0;
        }
        Held item = held_value(v);
        if (!rt->item_set(h, start + i * step, &v)) {
            standin::index_out_of_range();
            return 0;
        }
    }
    return 1;
}

int type_of(const char* type, void** out) {
    *out = rt->type_object(Held(rt->new_object(type)).get());
    return 1;
}

int cast(const char* type, void* object, void** out) {
    if (!object || !rt->is_a(object, type))
        return 0;
    *out = standin::Held::dup(object).release();
    return 1;
}

int is_assignable(const char* type, void* object) { return object && rt->is_a(object, type) ? 1 : 0; }

int enum_cast_value(const char* type, void* object, int64_t* value) {
    const char* fixed = rt->behaviour(Held(rt->new_object(type)).get(), "cast_value");
    if (fixed) {
        *value = standin::numbers::leading_integer<int64_t>(fixed);
        return 1;
    }
    StandinValue v;
    if (!object || !rt->is_a(object, type) || !rt->unbox(object, &v))
        return 0;
    *value = v.kind == STANDIN_V_UINT ? static_cast<int64_t>(v.u) : v.i;
    return 1;
}

int enum_box(const char* type, int64_t value, void** out) {
    StandinValue v = value_of(STANDIN_V_INT);
    v.i = value;
    *out = rt->box(type, &v);
    return 1;
}

int enum_type(const char* type, int64_t, void** out) { return type_of(type, out); }

}  // namespace generic
}  // namespace standin

// The mutable generic adapters of the stand-in: Tarnex.WrpGen.Generic.SiApiList_<id>, SiApiCntList_<id>,
// SiApiCntCollection_<id> and SiApiArray_<id> over the runtime's item storage (see core/adapters.h).
//
// An element arrives as an Arg and is stored as an item: a reference to a managed object (a struct's
// boxed value included), a number or a text; an object element crossing as a Python value is boxed through
// the runtime's value readers. Indices follow Python's rules where the adapters resolve them (Insert,
// Pop). Bulk entries take a managed collection whole ("SqInplaceConcat", "MpSetItems": its items are read
// first, so a collection may be its own source) unless the target has the behaviour "decline_bulk".
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/adapters.h"
#include "core/charged.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/refusals.h"

using standin::Held;
using standin::held_value;
using standin::rt;

namespace standin {
namespace adapters {
namespace {

/// An item read out of a collection: its own handle, or its own copy of a text.
struct Saved {
    StandinValue v;
    standin::ChargedU16String text;
    Held box;  ///< the handle item_get gave out, while `v` is one

    const StandinValue* value() {
        if (v.kind == STANDIN_V_TEXT && v.ptr)
            v.ptr = text.data();
        return &v;
    }
};

/// Every item of `h`, read before anything is written (so a collection may be its own source).
standin::ChargedVector<Saved> snapshot(void* h) {
    standin::ChargedVector<Saved> items;
    int32_t n = rt->item_count(h);
    for (int32_t i = 0; i < n; ++i) {
        Saved s{};
        rt->item_get(h, i, &s.v);
        Held box = held_value(s.v);
        StandinValue inner{};
        bool unboxed = box && rt->unbox(box.get(), &inner);
        if (unboxed)
            s.v = inner; // a boxed number or text is kept as its value
        if (s.v.kind == STANDIN_V_TEXT && s.v.ptr)
            s.text.assign(static_cast<const char16_t*>(s.v.ptr), static_cast<size_t>(s.v.length));
        s.box = unboxed ? held_value(inner) : std::move(box);
        items.push_back(std::move(s));
    }
    return items;
}

/// Releases the handles that item_get gave out.
void release(standin::ChargedVector<Saved>& items) { items.clear(); }

/// An object element's Python value boxed by the runtime's value readers; null after throwing.
void* box_python(const VariantArg& v) {
    const char* what = v.kind == PyOTC_Str ? "string" : v.kind == PyOTC_Bool ? "bool"
                     : v.kind == PyOTC_Int ? "integer" : v.kind == PyOTC_Float ? "double" : nullptr;
    if (!what) {
        standin::refuse(standin::refusal::PYTHON_VALUE_NOT_ELEMENT);
        return nullptr;
    }
    return rt->read_value(what, static_cast<PyObject*>(v.value));
}

/// The item an element becomes; false after throwing. `boxed` owns what was made for it.
bool item_of(int category, const Arg& a, StandinValue* out, Held* boxed) {
    *out = StandinValue{};
    boxed->reset();
    switch (a.form) {
    case 0:
        *out = standin::handle_or_empty(a.h);
        return true;
    case 2:
        out->kind = STANDIN_V_INT;
        out->i = a.i;
        return true;
    case 3:
        out->kind = STANDIN_V_DOUBLE;
        out->f = a.d;
        return true;
    case 4:
        out->kind = STANDIN_V_PYSTR;
        out->ptr = a.s;
        if (!a.s || a.s->length < 0) { // the null string
            out->kind = STANDIN_V_TEXT;
            out->ptr = nullptr;
        }
        return true;
    default:
        break;
    }
    const VariantArg* v = a.v;
    if (!v || (category == Object ? v->kind == PyOTC_None : v->kind <= 1 && !v->value))
        return true; // null
    if (category == Object ? v->kind == PyOTC_RefWrapper || v->kind == PyOTC_ValWrapper : v->kind <= 1) {
        *out = standin::handle_value(v->value);
        return true;
    }
    if (category == NestedList || category == NestedRo) { // a Python list of coordinates: a new managed list
        boxed->reset(collection_from_python(v, element::Common_Coordinate, managed::List_Common_Coordinate));
        if (!*boxed)
            return false;
        *out = standin::handle_value(boxed->get());
        return true;
    }
    if (category != Object) {
        standin::refuse(standin::refusal::PYTHON_COLLECTION_NOT_ELEMENT);
        return false;
    }
    boxed->reset(box_python(*v));
    if (!*boxed)
        return false;
    *out = standin::handle_value(boxed->get());
    return true;
}

bool put(void* h, int32_t at, int category, const Arg& a, bool insert) {
    StandinValue v;
    Held boxed;
    if (!item_of(category, a, &v, &boxed))
        return false;
    return insert ? rt->item_insert(h, at, &v) : rt->item_set(h, at, &v);
}

bool in_range(void* h, int32_t index) {
    return index >= 0 && index < rt->item_count(h);
}

/// The managed collection a bulk entry received, or null (a Python object, or the target declines).
void* bulk_source(void* h, const VariantArg* source) {
    if (rt->behaviour(h, "decline_bulk") || !source || source->kind > 1 || !source->value)
        return nullptr;
    return rt->item_count(source->value) >= 0 ? source->value : nullptr;
}

/// Ordinal order of texts (a null text first), numeric order of numbers.
int compare(const Saved& sa, const Saved& sb) {
    const StandinValue &a = sa.v, &b = sb.v;
    if (a.kind == STANDIN_V_TEXT && b.kind == STANDIN_V_TEXT) {
        if (!a.ptr || !b.ptr)
            return (a.ptr != nullptr) - (b.ptr != nullptr);
        return sa.text.compare(sb.text);
    }
    double x = a.kind == STANDIN_V_DOUBLE ? a.f : static_cast<double>(a.i);
    double y = b.kind == STANDIN_V_DOUBLE ? b.f : static_cast<double>(b.i);
    return x < y ? -1 : x > y ? 1 : 0;
}

bool orderable(const StandinValue& v) {
    return v.kind == STANDIN_V_INT || v.kind == STANDIN_V_DOUBLE || v.kind == STANDIN_V_BOOL || v.kind == STANDIN_V_TEXT;
}

void append_all(void* h, standin::ChargedVector<Saved>& items) {
    for (Saved& s : items)
        standin::append(h, *s.value());
}

void replace_all(void* h, standin::ChargedVector<Saved>& items) {
    for (int32_t i = rt->item_count(h) - 1; i >= 0; --i)
        rt->item_erase(h, i);
    append_all(h, items);
    release(items);
}

}  // namespace

int32_t add(void* h, int category, const Arg& a) {
    return put(h, rt->item_count(h), category, a, true) ? 0 : -1;
}

int32_t remove(void* h, int, const Arg& a) {
    int32_t n = rt->item_count(h);
    for (int32_t i = 0; i < n; ++i)
        if (equal_at(h, i, a)) {
            rt->item_erase(h, i);
            return 1;
        }
    return 0;
}

int32_t clear(void* h) {
    for (int32_t i = rt->item_count(h) - 1; i >= 0; --i)
        rt->item_erase(h, i);
    return 0;
}

int32_t set_item(void* h, int32_t index, int category, const Arg& a) {
    if (!in_range(h, index))
        return 2;
    return put(h, index, category, a, false) ? 0 : -1;
}

int32_t set_item_nocheck(void* h, int32_t index, int category, const Arg& a) {
    if (!in_range(h, index)) {
        standin::index_out_of_range(nullptr, standin::IndexText::Size);
        return -1;
    }
    return put(h, index, category, a, false) ? 0 : -1;
}

int32_t insert(void* h, int32_t index, int category, const Arg& a) {
    int64_t n = rt->item_count(h), at = index;
    if (at < 0)
        at = at + n < 0 ? 0 : at + n;
    if (at > n)
        at = n;
    return put(h, static_cast<int32_t>(at), category, a, true) ? 0 : -1;
}

int32_t remove_at(void* h, int32_t index) {
    if (!in_range(h, index))
        return 2;
    rt->item_erase(h, index);
    return 0;
}

int32_t pop(void* h, int32_t given, int32_t index, int category, void* out) {
    int64_t n = rt->item_count(h), at = given ? index : n - 1;
    if (n == 0)
        return 1;
    if (at < 0)
        at += n;
    if (at < 0 || at >= n)
        return 2;
    if (get_item(h, static_cast<int32_t>(at), category, out) != 0)
        return -1;
    rt->item_erase(h, static_cast<int32_t>(at));
    return 0;
}

int32_t inplace_concat(void* h, const VariantArg* source) {
    void* from = bulk_source(h, source);
    if (!from)
        return 0;
    standin::ChargedVector<Saved> items = snapshot(from);
    append_all(h, items);
    release(items);
    return 1;
}

int32_t inplace_repeat(void* h, int32_t count) {
    standin::ChargedVector<Saved> items = snapshot(h);
    if (count <= 0) {
        release(items);
        return clear(h);
    }
    if (!standin::repeatable(static_cast<int64_t>(items.size()), count)) {
        release(items);
        return -1;
    }
    for (int32_t k = 1; k < count && !items.empty(); ++k)  // an empty list stays empty at once
        append_all(h, items);
    release(items);
    return 0;
}

int32_t set_items(void* h, const VariantArg* source, int32_t start, int32_t count, int32_t step) {
    void* from = bulk_source(h, source);
    if (!from || rt->item_count(from) != count)
        return 0;
    standin::ChargedVector<Saved> items = snapshot(from);
    for (int32_t k = 0; k < count; ++k)
        rt->item_set(h, start + k * step, items[k].value());
    release(items);
    return 1;
}

int32_t remove_items(void* h, int32_t start, int32_t count, int32_t step, bool lowest_start) {
    // The items taken out, by their places before any is: a run from `start` up, or `start` going down by
    // `step`. Those left are moved down once each, and the freed slots go from the end: taking the items out
    // one by one would move everything behind each, a cost growing with the square of what is taken.
    int32_t n = rt->item_count(h);
    if (count <= 0 || n <= 0)
        return 0;
    bool run = (lowest_start && step == -1) || step == 0;
    standin::ChargedVector<bool> gone(static_cast<size_t>(n), false);
    int32_t first = n;
    for (int32_t k = 0; k < count; ++k) {
        int64_t i = int64_t(start) + (run ? int64_t(k) : int64_t(k) * step);
        if (i >= 0 && i < n && !gone[static_cast<size_t>(i)]) {
            gone[static_cast<size_t>(i)] = true;
            first = std::min(first, static_cast<int32_t>(i));
        }
    }
    int32_t kept = first;
    for (int32_t i = first; i < n; ++i) {
        if (gone[static_cast<size_t>(i)])
            continue;
        StandinValue v{};
        if (!rt->item_get(h, i, &v))
            continue;
        Held own = held_value(v);  // the handle item_get gave out, while the item is stored again
        rt->item_set(h, kept++, &v);
    }
    for (int32_t i = n - 1; i >= kept; --i)
        rt->item_erase(h, i);
    return 0;
}

int32_t reverse(void* h) {
    standin::ChargedVector<Saved> items = snapshot(h);
    std::reverse(items.begin(), items.end());
    replace_all(h, items);
    return 0;
}

int32_t sort(void* h, int32_t descending) {
    standin::ChargedVector<Saved> items = snapshot(h);
    for (const Saved& s : items)
        if (!orderable(s.v)) {
            release(items);
            standin::comparison_failed();
            return -1;
        }
    std::stable_sort(items.begin(), items.end(), [descending](const Saved& a, const Saved& b) {
        return descending ? compare(b, a) < 0 : compare(a, b) < 0;
    });
    replace_all(h, items);
    return 0;
}

int32_t ensure_capacity(void*, int32_t count) {
    if (count < 0) {
        standin::refuse(standin::refusal::CAPACITY);
        return -1;
    }
    return 0;
}

}  // namespace adapters
}  // namespace standin

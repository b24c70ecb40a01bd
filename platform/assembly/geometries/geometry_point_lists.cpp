// The writing entries of the point lists (line strings, linear rings, circular strings) over their real
// points (see core/geometry/model.h); they replace the generated ones, which store references. A point assigned into
// a list is copied in, as add_point does, so the list never shares a point with where it came from. The
// whole-slice offer takes another point list of exactly the slice's length and copies all of its points
// before it writes one, so a list may be its own source (x[::-1] = x). Its reads are the generic read-only
// list of IPoint over the same items.
//
// Behaviour (standin_set_behaviour on the target list): decline_bulk  the whole-slice offer is declined,
// leaving the assignment to the binding's item loop.
#include <vector>

#include "core/refusals.h"
#include "core/properties.h"
#include "core/geometry/model.h"
#include "core/charged.h"
#include "core/held.h"

using standin::Held;
using standin::held_item;
using standin::rt;
using namespace standin::geo;

namespace {

bool in_range(void* h, int32_t i) { return i >= 0 && i < count(h); }

/// Stores `copy` at position i, raising the list's Z and M flags as needed.
void store(void* h, int32_t i, Held copy) {
    StandinValue v = standin::handle_value(copy.get());
    rt->item_set(h, i, &v);
    take_ordinates(h, copy.get());
}

/// A copy of the point argument; null after throwing (a null point has no place in a point list).
void* copy_of(const VariantArg* point) {
    if (!arg(point)) {
        standin::null_argument("value");
        return nullptr;
    }
    return copy(arg(point));
}

int32_t SetItem(void* h, int32_t i, const VariantArg* point) {
    if (!in_range(h, i))
        return 2;
    Held c(copy_of(point));
    if (!c)
        return -1;
    store(h, i, std::move(c));
    return 0;
}

void SetItemNoChek(void* h, int32_t i, const VariantArg* point) {
    if (!in_range(h, i))
        return standin::index_out_of_range();
    if (Held c = Held(copy_of(point)))
        store(h, i, std::move(c));
}

/// The whole slice from another point list of exactly `length` points, while the target still has the
/// `n` points the binding measured; every source point is copied before the first write.
int32_t SetItemsSizable(void* h, const VariantArg* source, int32_t start, int32_t length, int32_t step, int32_t n) {
    void* from = source && source->kind == 0 ? source->value : nullptr;
    if (rt->behaviour(h, "decline_bulk") || !from || !is_point_list(shape_of(from)) || count(from) != length ||
        count(h) != n)
        return 0;
    standin::ChargedVector<Held> copies;
    for (int32_t k = 0; k < length; ++k) {
        Held p(held_item(from, k));
        copies.emplace_back(p ? copy(p.get()) : nullptr);
    }
    for (int32_t k = 0; k < length; ++k)
        if (copies[k])
            store(h, start + k * step, std::move(copies[k]));
    return 1;
}

}  // namespace

#define E(head, type, entry, fn, ...) {cls::Geometries_##type, entry, STANDIN_##head(fn, __VA_ARGS__)}

STANDIN_ENTRIES(geometry_point_lists,
    {cls::Geometries_LineString, "btp_SqSetItem", STANDIN_METHOD_FAILING(-1, SetItem)}, E(METHOD, LineString, "btp_SqSetItemNoChek", SetItemNoChek),
    E(METHOD, LineString, "btp_MpSetItemsSizable", SetItemsSizable), {cls::Geometries_CircularString, "btp_SqSetItem", STANDIN_METHOD_FAILING(-1, SetItem)},
    E(METHOD, CircularString, "btp_SqSetItemNoChek", SetItemNoChek),
    E(METHOD, CircularString, "btp_MpSetItemsSizable", SetItemsSizable));

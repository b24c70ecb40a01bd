// Tarnex.Terrava.Extent beyond the generic entries: the center is a new point of the registered class
// Point, or, when the extent carries the behaviour "center_unregistered", of a run-time class no wrapper
// type is recorded for.
#include <type_traits>

#include "entry.h"
#include "gen/entry_sigs.h"

using standin::rt;

namespace {

constexpr const char* CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Extent_FD1D736E";

void get_Center(void* extent, PyObjectOutArg* out) {
    if (rt->call(CLS, "get_Center", "hp", extent, out) || rt->check(extent))
        return;
    bool unregistered = rt->behaviour(extent, "center_unregistered") != nullptr;
    if (unregistered)
        rt->define_type("Tarnex.Standin.UnregisteredPoint", 0, nullptr, "Tarnex.Terrava.Geometries.IPoint", 0);
    out->handle = rt->new_object(unregistered ? "Tarnex.Standin.UnregisteredPoint" : "Tarnex.Terrava.Geometries.Point");
    out->type_id = rt->type_id(out->handle);
}

static_assert(std::is_same_v<decltype(&get_Center), TxEntry_V_ho>);

}  // namespace

STANDIN_ENTRIES(extent, {CLS, "get_Center", STANDIN_FN(get_Center)});

// The GeoPackage dataset of the stand-in lists the layers created in it: create_layer (its own two
// overloads) keeps the layer's name as an item of the dataset, layers_count counts them and
// get_layer_name gives them back by index (ArgumentOutOfRangeException past the end).
#include <type_traits>

#include "entry.h"
#include "gen/entry_sigs.h"

using standin::rt;

namespace {

constexpr const char* CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_GeoPackage.WrpCs_GeoPacka_E180511F";

template <int N>
void* CreateLayer(void* self, const PyStringArg* name, void* options, void* srs) {
    static const char* const entries[] = {"call_000_CreateLayer", "call_001_CreateLayer"};
    if (rt->call(CLS, entries[N], "hShh", self, name, options, srs) || rt->check(self))
        return nullptr;
    StandinValue v{};
    v.kind = STANDIN_V_PYSTR;
    v.ptr = name;
    rt->item_insert(self, rt->item_count(self), &v);
    return rt->new_object("Tarnex.Terrava.VectorLayer");
}

int32_t get_LayersCount(void* self) {
    if (rt->call(CLS, "get_LayersCount", "h", self) || rt->check(self))
        return 0;
    return rt->item_count(self);
}

PyObject* GetLayerName(void* self, int32_t index) {
    if (rt->call(CLS, "call_000_GetLayerName", "hi", self, index) || rt->check(self))
        return nullptr;
    StandinValue v;
    if (!rt->item_get(self, index, &v) || v.kind != STANDIN_V_TEXT) {
        rt->raise("ArgumentOutOfRangeException", "Index was out of range.");
        return nullptr;
    }
    return rt->str_utf16(static_cast<const char16_t*>(v.ptr), v.length);
}

static_assert(std::is_same_v<decltype(&CreateLayer<0>), TxEntry_h_hShh>);
static_assert(std::is_same_v<decltype(&get_LayersCount), TxEntry_i_h>);
static_assert(std::is_same_v<decltype(&GetLayerName), TxEntry_O_hi>);

}  // namespace

STANDIN_ENTRIES(geopackage, {CLS, "call_000_CreateLayer", STANDIN_FN(CreateLayer<0>)},
                {CLS, "call_001_CreateLayer", STANDIN_FN(CreateLayer<1>)},
                {CLS, "get_LayersCount", STANDIN_FN(get_LayersCount)},
                {CLS, "call_000_GetLayerName", STANDIN_FN(GetLayerName)});

// The GeoPackage dataset of the stand-in lists the layers created in it: create_layer (its own two
// overloads) keeps the layer's name as an item of the dataset, layers_count counts them and
// get_layer_name gives them back by index (ArgumentOutOfRangeException past the end). The layer itself,
// with the spatial reference system given, is kept under its name: open_layer by that name gives it back
// (another name opens a new empty layer).
#include <string>

#include "core/entry.h"
#include "core/held.h"
#include "text.h"

using standin::rt;

namespace {

constexpr const char* CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_GeoPackage.WrpCs_GeoPacka_E180511F";

constexpr const char* LAYER = "Tarnex.Terrava.VectorLayer";

/// The property a layer is kept under: its name.
std::string layer_key(const PyStringArg* name) {
    return "Layer:" + (name && name->length >= 0 ? standin::utf8_of(standin::utf16_of(*name)) : std::string());
}

template <int N>
void* CreateLayer(void* self, const PyStringArg* name, void* options, void* srs) {
    static const char* const entries[] = {"call_000_CreateLayer", "call_001_CreateLayer"};
    if (rt->call(CLS, entries[N], "hShh", self, name, options, srs) || rt->check(self))
        return nullptr;
    StandinValue v{};
    v.kind = STANDIN_V_PYSTR;
    v.ptr = name;
    rt->item_insert(self, rt->item_count(self), &v);
    standin::Held made(rt->new_object(LAYER));
    void* layer = made.get();
    StandinValue kept{};
    kept.kind = STANDIN_V_HANDLE;
    if (srs) {
        kept.ptr = srs;
        rt->set_prop(layer, "SpatialReferenceSystem", &kept);
    }
    kept.ptr = layer;
    rt->set_prop(self, layer_key(name).c_str(), &kept);
    return made.release();
}

void* OpenLayer(void* self, const PyStringArg* name, void* options) {
    if (rt->call(CLS, "call_000_OpenLayer", "hSh", self, name, options) || rt->check(self))
        return nullptr;
    StandinValue v{};
    if (rt->get_prop(self, layer_key(name).c_str(), &v) && v.kind == STANDIN_V_HANDLE && v.ptr)
        return const_cast<void*>(v.ptr);
    return rt->new_object(LAYER);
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

}  // namespace

STANDIN_ENTRIES(geopackage,
                {CLS, "call_000_CreateLayer", STANDIN_FN(CreateLayer<0>, name, options, spatial_reference_system),
                 "VectorLayer(String, DriverOptions, SpatialReferenceSystem)"},
                {CLS, "call_001_CreateLayer", STANDIN_FN(CreateLayer<1>, name, options, spatial_reference_system),
                 "VectorLayer(String, GeoPackageOptions, SpatialReferenceSystem)"},
                {CLS, "get_LayersCount", STANDIN_FN(get_LayersCount), "Int32"},
                {CLS, "call_000_GetLayerName", STANDIN_FN(GetLayerName, index), "String(Int32)"},
                {CLS, "call_000_OpenLayer", STANDIN_FN(OpenLayer, name, options),
                 "VectorLayer(String, DriverOptions)"});

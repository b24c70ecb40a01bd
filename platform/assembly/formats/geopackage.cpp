// The GeoPackage dataset of the stand-in keeps its layers in Dataset's list (datasets.h), so that the layers
// its own create_layer overloads make and those of Dataset's are one list: layers_count counts them all and
// get_layer_name gives each back by index (ArgumentOutOfRangeException past the end), as Dataset's
// get_layer_name and remove_layer_at do. Each layer keeps the spatial reference system given; open_layer by a
// layer's name gives it back (another name opens a new empty layer).
#include <string>

#include "core/entry.h"
#include "core/refusals.h"
#include "core/held.h"
#include "core/datasets.h"
#include "text.h"

using standin::rt;

namespace {

void* CreateLayer(void* self, const PyStringArg* name, void*, void* srs) {
    return standin::datasets::create_layer(self, name, srs);
}

void* OpenLayer(void* self, const PyStringArg* name, void*) {
    void* layer = standin::datasets::layer_named(self, name);
    return layer ? layer : rt->new_object(managed::VectorLayer);
}

int32_t get_LayersCount(void* self) {
    return standin::datasets::layer_count(self);
}

PyObject* GetLayerName(void* self, int32_t index) {
    std::u16string name;
    if (!standin::datasets::layer_name(self, index, name)) {
        standin::index_out_of_range();
        return nullptr;
    }
    return rt->str_utf16(name.data(), static_cast<int>(name.size()));
}

}  // namespace

STANDIN_ENTRIES(geopackage,
                {cls::Formats_GeoPackage_GeoPackageDataset, "call_000_CreateLayer", STANDIN_METHOD(CreateLayer, name, options, spatial_reference_system),
                 "VectorLayer(String, DriverOptions, SpatialReferenceSystem)"},
                {cls::Formats_GeoPackage_GeoPackageDataset, "call_001_CreateLayer", STANDIN_METHOD(CreateLayer, name, options, spatial_reference_system),
                 "VectorLayer(String, GeoPackageOptions, SpatialReferenceSystem)"},
                {cls::Formats_GeoPackage_GeoPackageDataset, "get_LayersCount", STANDIN_METHOD(get_LayersCount), "Int32"},
                {cls::Formats_GeoPackage_GeoPackageDataset, "call_000_GetLayerName", STANDIN_METHOD(GetLayerName, index), "String(Int32)"},
                {cls::Formats_GeoPackage_GeoPackageDataset, "call_000_OpenLayer", STANDIN_METHOD(OpenLayer, name, options),
                 "VectorLayer(String, DriverOptions)"});

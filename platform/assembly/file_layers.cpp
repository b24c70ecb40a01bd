// The file drivers of the stand-in that keep what they create: the CSV, shapefile, in-memory and GeoPackage
// drivers' own create_layer overloads make a VectorLayer (keeping the spatial reference system given) and
// file it under its path, so that their own open_layer overloads give that same layer back, with the
// features added to it since; the GeoPackage driver files the GeoPackage datasets of create_dataset, and
// open_dataset gives a new dataset holding the same layers (geopackage.cpp keeps a dataset's layers), so
// that disposing one leaves the file to be opened again. Files are kept per driver type, in a property of its managed type object
// named after the path (a path string, or an AbstractPath's Location); a path never created, or one made over
// a Python file, opens as a new empty layer or dataset. The in-memory driver's layer made from a features
// sequence holds that sequence's features.
#include <string>

#include "entry.h"
#include "text.h"

using standin::rt;

namespace {

constexpr const char* LAYER = "Tarnex.Terrava.VectorLayer";
constexpr const char* DATASET = "Tarnex.Terrava.Formats.GeoPackage.GeoPackageDataset";

struct Driver {
    const char* cls; ///< wrapper class of the driver
};

constexpr Driver CSV = {"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Csv.WrpCs_CsvDrive_05B71FE7"};
constexpr Driver SHAPEFILE = {"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Shapefile.WrpCs_Shapefil_45844230"};
constexpr Driver IN_MEMORY = {"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_InMemory.WrpCs_InMemory_A5502022"};
constexpr Driver GEOPACKAGE = {"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_GeoPackage.WrpCs_GeoPacka_3D4DA578"};

/// The key a path files under ("" when it names no local file).
std::string key_of_text(const PyStringArg* path) {
    return path && path->length >= 0 ? "File:" + standin::utf8_of(standin::utf16_of(*path)) : std::string();
}

std::string key_of_path(void* path) {
    StandinValue location{};
    if (!path || rt->held_python(path) || !rt->get_prop(path, "Location", &location) ||
        location.kind != STANDIN_V_TEXT || !location.ptr)
        return std::string();
    return "File:" + standin::utf8_of(static_cast<const char16_t*>(location.ptr), location.length);
}

/// Files `object` under `key` with the driver's type (nothing for an empty key).
void file(void* driver, const std::string& key, void* object) {
    if (key.empty() || !object)
        return;
    void* type = rt->type_object(driver);
    StandinValue v{};
    v.kind = STANDIN_V_HANDLE;
    v.ptr = object;
    rt->set_prop(type, key.c_str(), &v);
    rt->free_handle(type);
}

/// A new handle to what is filed under `key`, else a new object of `fresh`.
void* filed(void* driver, const std::string& key, const char* fresh) {
    void* found = nullptr;
    if (!key.empty()) {
        void* type = rt->type_object(driver);
        StandinValue v{};
        if (rt->get_prop(type, key.c_str(), &v) && v.kind == STANDIN_V_HANDLE)
            found = const_cast<void*>(v.ptr);
        rt->free_handle(type);
    }
    return found ? found : rt->new_object(fresh);
}

void* new_layer(void* srs) {
    void* layer = rt->new_object(LAYER);
    if (srs) {
        StandinValue v{};
        v.kind = STANDIN_V_HANDLE;
        v.ptr = srs;
        rt->set_prop(layer, "SpatialReferenceSystem", &v);
    }
    return layer;
}

void* created(void* driver, const std::string& key, void* srs) {
    void* layer = new_layer(srs);
    file(driver, key, layer);
    return layer;
}

// The entries, by the shape of their parameters; N names the overload.
const char* const OPEN[] = {"call_000_OpenLayer", "call_001_OpenLayer", "call_002_OpenLayer"};
const char* const CREATE[] = {"call_000_CreateLayer", "call_001_CreateLayer", "call_002_CreateLayer",
                              "call_003_CreateLayer"};

template <const Driver& D, int N>
void* open_text(void* self, const PyStringArg* path, void* options) {
    if (rt->call(D.cls, OPEN[N], "hSh", self, path, options) || rt->check(self))
        return nullptr;
    return filed(self, key_of_text(path), LAYER);
}

template <const Driver& D, int N>
void* open_path(void* self, void* path, void* options) {
    if (rt->call(D.cls, OPEN[N], "hhh", self, path, options) || rt->check(self))
        return nullptr;
    return filed(self, key_of_path(path), LAYER);
}

template <const Driver& D, int N>
void* create_text(void* self, const PyStringArg* path, void* options) {
    if (rt->call(D.cls, CREATE[N], "hSh", self, path, options) || rt->check(self))
        return nullptr;
    return created(self, key_of_text(path), nullptr);
}

template <const Driver& D, int N>
void* create_path(void* self, void* path, void* options) {
    if (rt->call(D.cls, CREATE[N], "hhh", self, path, options) || rt->check(self))
        return nullptr;
    return created(self, key_of_path(path), nullptr);
}

template <const Driver& D, int N>
void* create_path_srs(void* self, void* path, void* options, void* srs) {
    if (rt->call(D.cls, CREATE[N], "hhhh", self, path, options, srs) || rt->check(self))
        return nullptr;
    return created(self, key_of_path(path), srs);
}

// The in-memory driver's layers without a path.
void* memory_from_sequence(void* self, void* sequence) {
    if (rt->call(IN_MEMORY.cls, CREATE[1], "hh", self, sequence) || rt->check(self))
        return nullptr;
    if (!sequence) {
        rt->raise("ArgumentNullException", "Value cannot be null. (Parameter 'featuresSequence')");
        return nullptr;
    }
    if (rt->check(sequence))
        return nullptr;
    void* layer = new_layer(nullptr);
    StandinValue item{};
    for (int32_t i = 0, n = rt->item_count(sequence); i < n && rt->item_get(sequence, i, &item); ++i) {
        rt->item_insert(layer, i, &item);
        if (item.kind == STANDIN_V_HANDLE && item.ptr)
            rt->free_handle(const_cast<void*>(item.ptr));
    }
    return layer;
}

void* memory_with_srs(void* self, void* srs) {
    if (rt->call(IN_MEMORY.cls, CREATE[2], "hh", self, srs) || rt->check(self))
        return nullptr;
    return new_layer(srs);
}

void* memory_plain(void* self) {
    if (rt->call(IN_MEMORY.cls, CREATE[3], "h", self) || rt->check(self))
        return nullptr;
    return new_layer(nullptr);
}

// The GeoPackage driver's datasets.
const char* const OPEN_DATASET[] = {"call_000_OpenDataset", "call_001_OpenDataset"};
const char* const CREATE_DATASET[] = {"call_000_CreateDataset", "call_001_CreateDataset"};

/// A dataset files apart from the layer of the same path.
std::string dataset_key(void* path) {
    std::string key = key_of_path(path);
    return key.empty() ? key : "Dataset" + key;
}

/// A new dataset holding the layers of `kept`: those of its own entries (names as items, layers as properties
/// "Layer:<name>") and those of Dataset's (the list "Layers", shared).
void* reopened(void* kept) {
    void* dataset = rt->new_object(DATASET);
    StandinValue name{}, layer{};
    if (rt->get_prop(kept, "Layers", &layer) && layer.kind == STANDIN_V_HANDLE && layer.ptr) {
        rt->set_prop(dataset, "Layers", &layer);
        rt->free_handle(const_cast<void*>(layer.ptr));
    }
    for (int32_t i = 0, n = rt->item_count(kept); i < n && rt->item_get(kept, i, &name); ++i) {
        rt->item_insert(dataset, i, &name);
        if (name.kind != STANDIN_V_TEXT)
            continue;
        std::string key = "Layer:" + standin::utf8_of(static_cast<const char16_t*>(name.ptr), name.length);
        if (rt->get_prop(kept, key.c_str(), &layer) && layer.kind == STANDIN_V_HANDLE && layer.ptr) {
            rt->set_prop(dataset, key.c_str(), &layer);
            rt->free_handle(const_cast<void*>(layer.ptr));
        }
    }
    return dataset;
}

template <int N>
void* open_dataset(void* self, void* path, void* options) {
    if (rt->call(GEOPACKAGE.cls, OPEN_DATASET[N], "hhh", self, path, options) || rt->check(self))
        return nullptr;
    void* kept = filed(self, dataset_key(path), DATASET);
    void* dataset = reopened(kept);
    rt->free_handle(kept);
    return dataset;
}

template <int N>
void* create_dataset(void* self, void* path, void* options) {
    if (rt->call(GEOPACKAGE.cls, CREATE_DATASET[N], "hhh", self, path, options) || rt->check(self))
        return nullptr;
    void* dataset = rt->new_object(DATASET);
    file(self, dataset_key(path), dataset);
    return dataset;
}

}  // namespace

// The standard file-driver shape: (str, options), (path, DriverOptions), (path, options) to open;
// (str, options), (path, options), (path, DriverOptions, srs), (path, options, srs) to create.
#define STANDARD(D, Options)                                                                                   \
    {D.cls, OPEN[0], STANDIN_FN((open_text<D, 0>), path, options), "VectorLayer(String, " #Options ")"},             \
        {D.cls, OPEN[1], STANDIN_FN((open_path<D, 1>), path, options), "VectorLayer(AbstractPath, DriverOptions)"}, \
        {D.cls, OPEN[2], STANDIN_FN((open_path<D, 2>), path, options), "VectorLayer(AbstractPath, " #Options ")"},   \
        {D.cls, CREATE[0], STANDIN_FN((create_text<D, 0>), path, options), "VectorLayer(String, " #Options ")"},     \
        {D.cls, CREATE[1], STANDIN_FN((create_path<D, 1>), path, options), "VectorLayer(AbstractPath, " #Options ")"}, \
        {D.cls, CREATE[2], STANDIN_FN((create_path_srs<D, 2>), path, options, spatial_reference_system),          \
         "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"},                                     \
        {D.cls, CREATE[3], STANDIN_FN((create_path_srs<D, 3>), path, options, spatial_reference_system),          \
         "VectorLayer(AbstractPath, " #Options ", SpatialReferenceSystem)"}

STANDIN_ENTRIES(file_layers, STANDARD(CSV, CsvOptions), STANDARD(SHAPEFILE, ShapefileOptions),
                {IN_MEMORY.cls, CREATE[0],
                 STANDIN_FN((create_path_srs<IN_MEMORY, 0>), path, options, spatial_reference_system),
                 "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"},
                {IN_MEMORY.cls, CREATE[1], STANDIN_FN(memory_from_sequence, features_sequence),
                 "VectorLayer(FeaturesSequence)"},
                {IN_MEMORY.cls, CREATE[2], STANDIN_FN(memory_with_srs, spatial_reference_system),
                 "VectorLayer(SpatialReferenceSystem)"},
                {IN_MEMORY.cls, CREATE[3], STANDIN_FN(memory_plain), "VectorLayer"},
                {IN_MEMORY.cls, OPEN[0], STANDIN_FN((open_path<IN_MEMORY, 0>), path, options),
                 "VectorLayer(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, CREATE[0],
                 STANDIN_FN((create_path_srs<GEOPACKAGE, 0>), path, options, spatial_reference_system),
                 "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"},
                {GEOPACKAGE.cls, OPEN[0], STANDIN_FN((open_path<GEOPACKAGE, 0>), path, options),
                 "VectorLayer(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, OPEN_DATASET[0], STANDIN_FN(open_dataset<0>, path, options),
                 "Dataset(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, OPEN_DATASET[1], STANDIN_FN(open_dataset<1>, path, options),
                 "GeoPackageDataset(AbstractPath, GeoPackageOptions)"},
                {GEOPACKAGE.cls, CREATE_DATASET[0], STANDIN_FN(create_dataset<0>, path, options),
                 "Dataset(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, CREATE_DATASET[1], STANDIN_FN(create_dataset<1>, path, options),
                 "GeoPackageDataset(AbstractPath, GeoPackageOptions)"});

// The file drivers of the stand-in that keep what they create: the CSV, shapefile, in-memory and GeoPackage
// drivers' create_layer overloads make a VectorLayer (keeping the spatial reference system given) and file
// it under its path, so that their open_layer overloads give that same layer back, with the features added
// to it since; the GeoPackage driver files the GeoPackage datasets of create_dataset, and open_dataset gives
// a new dataset holding the same layers (geopackage.cpp keeps a dataset's layers), so that disposing one
// leaves the file to be opened again. The drivers' own overloads and FileDriver's, which the format drivers'
// groups try after their own, file alike: a path string and an AbstractPath made from the same local path
// name one file, with or without options. Files are kept per driver type, in a property of its managed type
// object named after the path (a path string, or an AbstractPath's Location); a path never created, or one
// made over a Python file, opens as a new empty layer or dataset. FileDriver's overloads on the GeoJSON
// and KML drivers read the file (formats.cpp); on the other drivers they make a new empty layer or dataset. The in-memory driver's layer made from a features sequence
// holds that sequence's features.
#include <string>
#include <type_traits>

#include "costs.h"
#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/refusals.h"
#include "formats/formats.h"
#include "text.h"

using standin::Held;
using standin::rt;

namespace {

struct Driver {
    const char* cls; ///< wrapper class of the driver
};

constexpr Driver CSV = {cls::Formats_Csv_CsvDriver};
constexpr Driver SHAPEFILE = {cls::Formats_Shapefile_ShapefileDriver};
constexpr Driver IN_MEMORY = {cls::Formats_InMemory_InMemoryDriver};
constexpr Driver GEOPACKAGE = {cls::Formats_GeoPackage_GeoPackageDriver};
constexpr Driver FILE_DRIVER = {cls::FileDriver};

/// The managed types of the drivers that keep their layers, and of the one that keeps datasets.
constexpr const char* KEEPING[] = {managed::Formats_Csv_CsvDriver,
                                   managed::Formats_Shapefile_ShapefileDriver,
                                   managed::Formats_InMemory_InMemoryDriver,
                                   managed::Formats_GeoPackage_GeoPackageDriver};

bool keeps_layers(void* driver) {
    for (const char* type : KEEPING)
        if (rt->is_a(driver, type))
            return true;
    return false;
}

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
    Held type(rt->type_object(driver));
    standin::set_reference(type.get(), key.c_str(), object);
}

/// A new handle to what is filed under `key`, else a new object of `fresh`.
void* filed(void* driver, const std::string& key, const char* fresh) {
    void* found = nullptr;
    if (!key.empty()) {
        Held type(rt->type_object(driver));
        StandinValue v{};
        if (rt->get_prop(type.get(), key.c_str(), &v) && v.kind == STANDIN_V_HANDLE)
            found = const_cast<void*>(v.ptr);
    }
    return found ? found : rt->new_object(fresh);
}

Held new_layer(void* srs) {
    Held layer(rt->new_object(managed::VectorLayer));
    if (srs) {
        standin::set_reference(layer.get(), "SpatialReferenceSystem", srs);
    }
    return layer;
}

void* created(void* driver, const std::string& key, void* srs) {
    Held layer = new_layer(srs);
    file(driver, key, layer.get());
    return layer.release();
}

// The entries, by the shape of their parameters.
void* open_text(void* self, const PyStringArg* path, void*) {
    return filed(self, key_of_text(path), managed::VectorLayer);
}

void* open_path(void* self, void* path, void*) {
    return filed(self, key_of_path(path), managed::VectorLayer);
}

void* create_text(void* self, const PyStringArg* path, void*) {
    return created(self, key_of_text(path), nullptr);
}

void* create_path(void* self, void* path, void*) {
    return created(self, key_of_path(path), nullptr);
}

void* create_path_srs(void* self, void* path, void*, void* srs) {
    return created(self, key_of_path(path), srs);
}

// The in-memory driver's layers without a path.
void* memory_from_sequence(void*, void* sequence) {
    if (!sequence) {
        standin::null_argument("featuresSequence");
        return nullptr;
    }
    if (rt->check(sequence))
        return nullptr;
    // The layer holds the sequence's features, an item each: counted before it is made.
    int32_t n = rt->item_count(sequence);
    if (!standin::affordable(standin::object_bytes(1, n)))
        return nullptr;
    return standin::answering_bad_alloc([&] {
        Held layer = new_layer(nullptr);
        StandinValue item{};
        for (int32_t i = 0; i < n && rt->item_get(sequence, i, &item); ++i) {
            Held feature(item.kind == STANDIN_V_HANDLE ? const_cast<void*>(item.ptr) : nullptr);
            standin::append(layer.get(), item);
        }
        return layer.release();
    });
}

void* memory_with_srs(void*, void* srs) {
    return new_layer(srs).release();
}

void* memory_plain(void*) {
    return new_layer(nullptr).release();
}

// The GeoPackage driver's datasets.
/// A dataset files apart from the layer of the same path.
std::string dataset_key(const std::string& key) { return key.empty() ? key : "Dataset" + key; }

/// A new dataset holding the layers of `kept`: Dataset's list of them (the list "Layers", shared).
void* reopened(void* kept) {
    Held dataset(rt->new_object(managed::Formats_GeoPackage_GeoPackageDataset));
    StandinValue layers{};
    if (rt->get_prop(kept, "Layers", &layers) && layers.kind == STANDIN_V_HANDLE && layers.ptr) {
        Held list(const_cast<void*>(layers.ptr));
        rt->set_prop(dataset.get(), "Layers", &layers);
    }
    return dataset.release();
}

void* opened_dataset(void* self, const std::string& key) {
    Held kept(filed(self, dataset_key(key), managed::Formats_GeoPackage_GeoPackageDataset));
    return reopened(kept.get());
}

void* created_dataset(void* self, const std::string& key) {
    Held dataset(rt->new_object(managed::Formats_GeoPackage_GeoPackageDataset));
    file(self, dataset_key(key), dataset.get());
    return dataset.release();
}

void* open_dataset(void* self, void* path, void*) {
    return opened_dataset(self, key_of_path(path));
}

void* create_dataset(void* self, void* path, void*) {
    return created_dataset(self, key_of_path(path));
}

// FileDriver's overloads, called with the handle of any file driver. A path is a string or a handle; the
// options, when the overload has them, only cross; the spatial reference system is kept.
std::string key_of(const PyStringArg* path) { return key_of_text(path); }
std::string key_of(void* path) { return key_of_path(path); }

enum class Made { OPENED, CREATED, DATASET_OPENED, DATASET_CREATED };

template <Made M>
void* shared_result(void* self, const std::string& key, void* srs) {
    switch (M) {
    case Made::OPENED:
        return keeps_layers(self) ? filed(self, key, managed::VectorLayer) : rt->new_object(managed::VectorLayer);
    case Made::CREATED:
        return keeps_layers(self) ? created(self, key, srs) : new_layer(srs).release();
    case Made::DATASET_OPENED:
        return rt->is_a(self, managed::Formats_GeoPackage_GeoPackageDriver) ? opened_dataset(self, key) : rt->new_object(managed::Dataset);
    case Made::DATASET_CREATED:
        return rt->is_a(self, managed::Formats_GeoPackage_GeoPackageDriver) ? created_dataset(self, key) : rt->new_object(managed::Dataset);
    }
    return nullptr;
}

/// The GeoJSON and KML drivers read the file, with or without options; the others answer as shared_result.
template <Made M, typename P>
void* shared_opened(void* self, P path) {
    if (M == Made::OPENED && standin::formats::reads_files(self))
        return standin::formats::open_layer(self, path);
    return shared_result<M>(self, key_of(path), nullptr);
}

template <Made M, typename P>
void* shared_path(void* self, P path) {
    return shared_opened<M>(self, path);
}

template <Made M, typename P>
void* shared_options(void* self, P path, void*) {
    return shared_opened<M>(self, path);
}

template <typename P>
void* shared_srs(void* self, P path, void* srs) {
    return shared_result<Made::CREATED>(self, key_of(path), srs);
}

template <typename P>
void* shared_options_srs(void* self, P path, void*, void* srs) {
    return shared_result<Made::CREATED>(self, key_of(path), srs);
}

}  // namespace

// The standard file-driver shape: (str, options), (path, DriverOptions), (path, options) to open;
// (str, options), (path, options), (path, DriverOptions, srs), (path, options, srs) to create.
#define STANDARD(D, Options)                                                                                           \
    {D.cls, "call_000_OpenLayer", STANDIN_METHOD(open_text, path, options), "VectorLayer(String, " #Options ")"},      \
        {D.cls, "call_001_OpenLayer", STANDIN_METHOD(open_path, path, options), "VectorLayer(AbstractPath, DriverOptions)"}, \
        {D.cls, "call_002_OpenLayer", STANDIN_METHOD(open_path, path, options), "VectorLayer(AbstractPath, " #Options ")"}, \
        {D.cls, "call_000_CreateLayer", STANDIN_METHOD(create_text, path, options), "VectorLayer(String, " #Options ")"}, \
        {D.cls, "call_001_CreateLayer", STANDIN_METHOD(create_path, path, options), "VectorLayer(AbstractPath, " #Options ")"}, \
        {D.cls, "call_002_CreateLayer", STANDIN_METHOD(create_path_srs, path, options, spatial_reference_system),      \
         "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"},                                          \
        {D.cls, "call_003_CreateLayer", STANDIN_METHOD(create_path_srs, path, options, spatial_reference_system),      \
         "VectorLayer(AbstractPath, " #Options ", SpatialReferenceSystem)"}

using Text = const PyStringArg*;
using Handle = void*;

// FileDriver's overloads: the four of each opening or dataset group (text, path, then each with options),
// and create_layer's eight (the same four, then with a spatial reference system, then with both).
#define SHARED_FOUR(M, T0, T1, T2, T3, R)                                                                              \
    {FILE_DRIVER.cls, T0, STANDIN_METHOD((shared_path<M, Text>), path), R "(String)"},                                 \
        {FILE_DRIVER.cls, T1, STANDIN_METHOD((shared_path<M, Handle>), path), R "(AbstractPath)"},                     \
        {FILE_DRIVER.cls, T2, STANDIN_METHOD((shared_options<M, Text>), path, options),                                \
         R "(String, DriverOptions)"},                                                                                 \
        {FILE_DRIVER.cls, T3, STANDIN_METHOD((shared_options<M, Handle>), path, options),                              \
         R "(AbstractPath, DriverOptions)"}
#define SHARED_LAYERS                                                                                                  \
    SHARED_FOUR(Made::OPENED, "call_000_OpenLayer", "call_001_OpenLayer", "call_002_OpenLayer", "call_003_OpenLayer",  \
                "VectorLayer"),                                                                                        \
        SHARED_FOUR(Made::CREATED, "call_000_CreateLayer", "call_001_CreateLayer", "call_002_CreateLayer",             \
                    "call_003_CreateLayer", "VectorLayer"),                                                            \
        {FILE_DRIVER.cls, "call_004_CreateLayer", STANDIN_METHOD(shared_srs<Text>, path, spatial_reference_system),    \
         "VectorLayer(String, SpatialReferenceSystem)"},                                                               \
        {FILE_DRIVER.cls, "call_005_CreateLayer", STANDIN_METHOD(shared_srs<Handle>, path, spatial_reference_system),  \
         "VectorLayer(AbstractPath, SpatialReferenceSystem)"},                                                         \
        {FILE_DRIVER.cls, "call_006_CreateLayer",                                                                      \
         STANDIN_METHOD(shared_options_srs<Text>, path, options, spatial_reference_system),                            \
         "VectorLayer(String, DriverOptions, SpatialReferenceSystem)"},                                                \
        {FILE_DRIVER.cls, "call_007_CreateLayer",                                                                      \
         STANDIN_METHOD(shared_options_srs<Handle>, path, options, spatial_reference_system),                          \
         "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"}

STANDIN_ENTRIES(file_layers, STANDARD(CSV, CsvOptions), STANDARD(SHAPEFILE, ShapefileOptions),
                {IN_MEMORY.cls, "call_000_CreateLayer",
                 STANDIN_METHOD(create_path_srs, path, options, spatial_reference_system),
                 "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"},
                {IN_MEMORY.cls, "call_001_CreateLayer", STANDIN_METHOD(memory_from_sequence, features_sequence),
                 "VectorLayer(FeaturesSequence)"},
                {IN_MEMORY.cls, "call_002_CreateLayer", STANDIN_METHOD(memory_with_srs, spatial_reference_system),
                 "VectorLayer(SpatialReferenceSystem)"},
                {IN_MEMORY.cls, "call_003_CreateLayer", STANDIN_METHOD(memory_plain), "VectorLayer"},
                {IN_MEMORY.cls, "call_000_OpenLayer", STANDIN_METHOD(open_path, path, options),
                 "VectorLayer(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, "call_000_CreateLayer",
                 STANDIN_METHOD(create_path_srs, path, options, spatial_reference_system),
                 "VectorLayer(AbstractPath, DriverOptions, SpatialReferenceSystem)"},
                {GEOPACKAGE.cls, "call_000_OpenLayer", STANDIN_METHOD(open_path, path, options),
                 "VectorLayer(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, "call_000_OpenDataset", STANDIN_METHOD(open_dataset, path, options),
                 "Dataset(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, "call_001_OpenDataset", STANDIN_METHOD(open_dataset, path, options),
                 "GeoPackageDataset(AbstractPath, GeoPackageOptions)"},
                {GEOPACKAGE.cls, "call_000_CreateDataset", STANDIN_METHOD(create_dataset, path, options),
                 "Dataset(AbstractPath, DriverOptions)"},
                {GEOPACKAGE.cls, "call_001_CreateDataset", STANDIN_METHOD(create_dataset, path, options),
                 "GeoPackageDataset(AbstractPath, GeoPackageOptions)"},
                SHARED_LAYERS,
                SHARED_FOUR(Made::DATASET_OPENED, "call_000_OpenDataset", "call_001_OpenDataset", "call_002_OpenDataset",
                            "call_003_OpenDataset", "Dataset"),
                SHARED_FOUR(Made::DATASET_CREATED, "call_000_CreateDataset", "call_001_CreateDataset",
                            "call_002_CreateDataset", "call_003_CreateDataset", "Dataset"));

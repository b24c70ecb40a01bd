// Tarnex.Terrava.Dataset beyond the generic entries: a dataset keeps its layers in memory, as the items of
// a list object it refers to (its own items stay free for derived datasets), each layer named by its
// property "Name". A layer created without a name is named "layer<N>" (N its
// position plus one). Unknown names and positions, duplicate names, a null new name and calls after disposal
// are managed exceptions (ArgumentException, ArgumentOutOfRangeException, ArgumentNullException,
// ObjectDisposedException). A derived dataset's own entries use the same list (datasets.h).

#include <string>

#include "core/entry.h"
#include "core/properties.h"
#include "core/refusals.h"
#include "core/held.h"
#include "core/datasets.h"
#include "text.h"

using standin::Held;
using standin::rt;

namespace {

/// The list of a dataset's layers, owned, made on first use.
Held layers_of(void* dataset) {
    // The list hangs on the dataset under the property "Layers", so whichever function asks first
    // makes it and later calls find the same one. Even a pure question such as a count can
    // therefore create the empty list.
    Held h = standin::held_prop(dataset, "Layers");
    if (!h) {
        h.reset(rt->new_object("Tarnex.Standin.DatasetLayers"));
        standin::set_reference(dataset, "Layers", h.get());
    }
    return h;
}

std::u16string name_of(void* layer) { return standin::get_units(layer, "Name"); }

/// Valid and not disposed; false after raising.
bool usable(void* dataset) {
    // The handle is checked before its dispose count is read. A nonzero result from check means
    // the call must stop, so callers return at once on false and raise nothing more.
    if (rt->check(dataset))
        return false;
    if (rt->dispose_count(dataset) == 0)
        return true;
    standin::refuse(standin::refusal::DATASET_DISPOSED);
    return false;
}

// Scans from the front and returns the first match, or -1. Names are compared exactly, unit by
// unit, so "Roads" and "roads" are two layers. It raises nothing itself and does not look at
// disposal; that is left to the caller.
int32_t position_of(void* dataset, const std::u16string& name) {
    Held layers = layers_of(dataset);
    for (int32_t i = 0, n = rt->item_count(layers.get()); i < n; ++i) {
        Held layer = standin::held_item(layers.get(), i);
        if (layer && name_of(layer.get()) == name)
            return i;
    }
    return -1;
}

/// A new handle to the layer at `index`, or null after raising.
void* layer_at(void* dataset, int32_t index) {
    Held layers = layers_of(dataset);
    // There is no separate range test: an index for which held_item yields nothing is reported as
    // out of range. On success release passes ownership of the handle to the caller, who must hold
    // or return it.
    if (Held layer = standin::held_item(layers.get(), index))
        return layer.release();
    standin::index_out_of_range("index", standin::IndexText::Size);
    return nullptr;
}

// The raising form of position_of. A null name is looked up as the empty one, and -1 tells the
// caller that the exception is already set.
int32_t named(void* dataset, const PyStringArg* name) {
    std::u16string n = name ? standin::utf16_of(*name) : std::u16string();
    int32_t i = position_of(dataset, n);
    if (i < 0)
        standin::no_layer_named(standin::utf8_of(n));
    return i;
}

void* create(void* dataset, const PyStringArg* name, void* srs) {
    if (!usable(dataset))
        return nullptr;
    Held layers = layers_of(dataset);
    // Only a null name or a negative length counts as no name; a name of length 0 is kept as it
    // is. With three layers in the list an unnamed one becomes "layer4".
    std::u16string n = name && name->length >= 0 ? standin::utf16_of(*name)
                                                 : standin::utf16_of("layer" + std::to_string(rt->item_count(layers.get()) + 1));
    // Generated names pass through this test as well as given ones. It comes before the layer is
    // made, so a refusal leaves the list's items unchanged.
    if (position_of(dataset, n) >= 0) {
        standin::layer_exists(standin::utf8_of(n));
        return nullptr;
    }
    // The holder keeps the new layer until the final release, so it is named, given its reference
    // system and listed before the caller receives it.
    Held made(rt->new_object(managed::VectorLayer));
    void* layer = made.get();
    standin::set_text(layer, "Name", n);
    standin::set_reference(layer, "SpatialReferenceSystem", srs);
    standin::append(layers.get(), layer);
    return made.release();
}

void* CreateLayer0(void* d) {
    return create(d, nullptr, nullptr);
}
void* CreateLayer1(void* d, void* srs) {
    return create(d, nullptr, srs);
}
// The unnamed parameter is the options argument, accepted to match the signature and not used.
void* CreateLayer2(void* d, void*, void* srs) {
    return create(d, nullptr, srs);
}
void* CreateLayer3(void* d, const PyStringArg* name, void* srs) {
    return create(d, name, srs);
}
void* CreateLayer4(void* d, const PyStringArg* name, void*, void* srs) {
    return create(d, name, srs);
}

PyObject* GetLayerName(void* d, int32_t index) {
    if (!usable(d))
        return nullptr;
    Held layer(layer_at(d, index));
    if (!layer)
        return nullptr;
    std::u16string n = name_of(layer.get());
    // The name is already a local copy, so the layer can be let go before the Python string is
    // made.
    layer.reset();
    return rt->str_utf16(n.data(), static_cast<int>(n.size()));
}

// An unusable dataset is turned into -1 without calling named, so only one exception is raised for
// it.
void* by_name(void* d, const PyStringArg* name) {
    int32_t i = usable(d) ? named(d, name) : -1;
    return i < 0 ? nullptr : layer_at(d, i);
}

void* OpenLayer(void* d, const PyStringArg* name, void*) {
    return by_name(d, name);
}
void* OpenLayerAt(void* d, int32_t index, void*) {
    return !usable(d) ? nullptr : layer_at(d, index);
}
// Editing and opening share one lookup and reach the same stored layer; the options and the
// reference system have no effect here.
void* EditLayer(void* d, const PyStringArg* name, void*, void*) {
    return by_name(d, name);
}
void* EditLayerAt(void* d, int32_t index, void*, void*) {
    return !usable(d) ? nullptr : layer_at(d, index);
}

void RemoveLayer(void* d, const PyStringArg* name) {
    if (!usable(d))
        return;
    int32_t i = named(d, name);
    // The position was found just above, so the result of the erase needs no test here, unlike in
    // RemoveLayerAt.
    if (i >= 0)
        rt->item_erase(layers_of(d).get(), i);
}

void RemoveLayerAt(void* d, int32_t index) {
    if (!usable(d))
        return;
    // The erase doubles as the range check: its false result is what raises the exception.
    if (!rt->item_erase(layers_of(d).get(), index))
        standin::index_out_of_range("index", standin::IndexText::Size);
}

// Uses position_of instead of named because a missing name is an answer here, not an error.
int HasLayerWithName(void* d, const PyStringArg* name) {
    if (!usable(d))
        return 0;
    return position_of(d, name ? standin::utf16_of(*name) : std::u16string()) >= 0;
}

void RenameLayer(void* d, const PyStringArg* current, const PyStringArg* fresh) {
    if (!usable(d))
        return;
    // The current name is resolved first, so an unknown layer is reported even when the new name
    // is null too.
    int32_t i = named(d, current);
    if (i < 0)
        return;
    // A null name would read back as an empty one, the name of another layer perhaps.
    if (!fresh || fresh->length < 0) {
        standin::null_argument("newName");
        return;
    }
    // The search covers the layer being renamed as well, so renaming "a" to "a" is refused.
    if (position_of(d, standin::utf16_of(*fresh)) >= 0) {
        standin::refuse(standin::refusal::LAYER_THAT_NAME_EXISTS_ALREADY);
        return;
    }
    Held layer(layer_at(d, i));
    standin::set_text(layer.get(), "Name", fresh);
}

int32_t get_LayersCount(void* d) {
    // The 0 for an unusable dataset accompanies a raised exception and is not a count.
    return !usable(d) ? 0 : rt->item_count(layers_of(d).get());
}

int get_CanCreateLayers(void*) {
    return 1;
}

int get_CanRemoveLayers(void*) {
    return 1;
}

}  // namespace

void* standin::datasets::create_layer(void* dataset, const PyStringArg* name, void* srs) {
    return create(dataset, name, srs);
}

// Unlike by_name, an unknown name gives null without an exception, and disposal is not checked;
// callers that need either must do it themselves.
void* standin::datasets::layer_named(void* dataset, const PyStringArg* name) {
    int32_t i = position_of(dataset, name ? standin::utf16_of(*name) : std::u16string());
    return i < 0 ? nullptr : layer_at(dataset, i);
}

int32_t standin::datasets::layer_count(void* dataset) { return rt->item_count(layers_of(dataset).get()); }

// On false, `out` keeps its former content and this function raises nothing.
bool standin::datasets::layer_name(void* dataset, int32_t index, std::u16string& out) {
    Held layer = standin::held_item(layers_of(dataset).get(), index);
    if (!layer)
        return false;
    out = name_of(layer.get());
    return true;
}

// Each row ties an entry name to its function, the names of the arguments after the dataset, and a
// signature text that tells overloads apart. The functions under STANDIN_CALL here test the
// dataset through usable; the two under STANDIN_METHOD do not. Argument order must follow the
// function's parameters, ignored ones included.
STANDIN_ENTRIES(datasets, {cls::Dataset, "call_000_CreateLayer", STANDIN_CALL(CreateLayer0), "VectorLayer"},
                {cls::Dataset, "call_001_CreateLayer", STANDIN_CALL(CreateLayer1, spatial_reference_system),
                 "VectorLayer(SpatialReferenceSystem)"},
                {cls::Dataset, "call_002_CreateLayer", STANDIN_CALL(CreateLayer2, options, spatial_reference_system),
                 "VectorLayer(DriverOptions, SpatialReferenceSystem)"},
                {cls::Dataset, "call_003_CreateLayer", STANDIN_CALL(CreateLayer3, name, spatial_reference_system),
                 "VectorLayer(String, SpatialReferenceSystem)"},
                {cls::Dataset, "call_004_CreateLayer", STANDIN_CALL(CreateLayer4, name, options, spatial_reference_system),
                 "VectorLayer(String, DriverOptions, SpatialReferenceSystem)"},
                {cls::Dataset, "call_000_GetLayerName", STANDIN_CALL(GetLayerName, index), "String(Int32)"},
                {cls::Dataset, "call_000_OpenLayer", STANDIN_CALL(OpenLayer, name, options), "VectorLayer(String, DriverOptions)"},
                {cls::Dataset, "call_000_OpenLayerAt", STANDIN_CALL(OpenLayerAt, index, options),
                 "VectorLayer(Int32, DriverOptions)"},
                {cls::Dataset, "call_000_EditLayer", STANDIN_CALL(EditLayer, name, options, spatial_reference_system),
                 "VectorLayer(String, DriverOptions, SpatialReferenceSystem)"},
                {cls::Dataset, "call_000_EditLayerAt", STANDIN_CALL(EditLayerAt, index, options, spatial_reference_system),
                 "VectorLayer(Int32, DriverOptions, SpatialReferenceSystem)"},
                {cls::Dataset, "call_000_RemoveLayer", STANDIN_CALL(RemoveLayer, name), "Void(String)"},
                {cls::Dataset, "call_000_RemoveLayerAt", STANDIN_CALL(RemoveLayerAt, index), "Void(Int32)"},
                {cls::Dataset, "call_000_HasLayerWithName", STANDIN_CALL(HasLayerWithName, name), "Boolean(String)"},
                {cls::Dataset, "call_000_RenameLayer", STANDIN_CALL(RenameLayer, current_name, new_name), "Void(String, String)"},
                {cls::Dataset, "get_LayersCount", STANDIN_CALL(get_LayersCount), "Int32"},
                {cls::Dataset, "get_CanCreateLayers", STANDIN_METHOD(get_CanCreateLayers), "Boolean"},
                {cls::Dataset, "get_CanRemoveLayers", STANDIN_METHOD(get_CanRemoveLayers), "Boolean"});

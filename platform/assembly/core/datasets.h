// What a derived dataset (the GeoPackage dataset) uses of Dataset's layers (root/datasets.cpp), so that its
// own entries and Dataset's keep one list.
#pragma once

#include <cstdint>
#include <string>

#include "core/entry.h"

namespace standin {
namespace datasets {

/// A new layer named `name` ("layer<N>" for null) with the spatial reference system `srs`, appended to the
/// dataset's layers; null after raising (a name taken already, a disposed dataset).
void* create_layer(void* dataset, const PyStringArg* name, void* srs);
/// A new handle to the dataset's layer named `name`, or null (nothing raised) when it has none.
void* layer_named(void* dataset, const PyStringArg* name);
int32_t layer_count(void* dataset);
/// The name of the layer at `index`; false (nothing raised) when there is none.
bool layer_name(void* dataset, int32_t index, std::u16string& out);

}  // namespace datasets
}  // namespace standin

// The stand-in's raster model, shared by the raster entry files.
//
// A raster layer is a managed Tarnex.Terrava.Raster.RasterLayer with the properties Width, Height,
// BandCount and DataType (a BandTypes value) as ints, UpperLeftX, UpperLeftY, CellWidth and CellHeight as
// doubles, NoData (double) while it has a no-data value, and Driver (the driver that opened it); its cell
// values are its items, band after band, each band row after row from the top left.
#pragma once

#include <cstdint>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"

namespace standin {
namespace raster {

constexpr int32_t BAND_BYTE = 3, BAND_DOUBLE = 11;

/// A raster's shape and values, as the entries compute with it.
struct Grid {
    int32_t width = 0, height = 0, bands = 0, type = BAND_DOUBLE;
    double left = 0, top = 0, cell_width = 1, cell_height = 1;
    bool has_nodata = false;
    double nodata = 0;
    ChargedVector<double> values; ///< bands * height * width
    double at(int32_t band, int32_t x, int32_t y) const { return values[(size_t(band) * height + y) * width + x]; }
};

/// A new raster layer holding `grid`, opened by `driver` (kept as a reference; null for none).
void* new_layer(const Grid& grid, void* driver);
/// The grid of a raster layer (empty for one that holds none).
Grid grid_of(void* layer);

}  // namespace raster
}  // namespace standin

// Tarnex.Terrava.Raster.RasterLayer and its cell values over real values (raster.h).
//
// GetValues and NoDataValues give a RasterValues (an IRasterValues the module has no class for) whose items
// are one value per band, with the layer's DataType and NoData; GetValuesDump gives one per cell of a
// rectangle (null: the whole raster), row by row. A band index or cell outside the raster throws
// ArgumentOutOfRangeException. GetStatistics counts the band's values, without the no-data ones when asked;
// with none counted, Min, Max and Mean have no value and Sum and Count are 0. Crop(masks) gives a copy in
// which the cells of band b equal to masks[b] are no-data (the geometry of the other overload is not used
// to cut); Warp resamples to the options' Width and Height (nearest cell; 0 keeps the size) over the same
// ground; a raster without cells cannot be warped to one with cells (InvalidOperationException). A warped
// raster or a dump beyond what the runtime holds throws OutOfMemoryException before any cell is made.
// Bounds is the rectangle of all cells, CellSize a RasterCellSize of the cell's size.
#include "raster/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/adapters.h"
#include "core/properties.h"
#include "core/charged.h"
#include "core/held.h"
#include "core/geometry/model.h"
#include "core/refusals.h"
#include "numbers.h"

using standin::rt;
namespace raster = standin::raster;

namespace {

// Every layer entry first turns the managed layer into a Grid through grid_of, computes on that
// private copy, and builds its answer as a new managed object. Crop and Warp change or derive a
// Grid and send it back through layer_like to new_layer, so the source layer keeps its cells.
// Per-cell answers come from new_values as objects holding one item per band. The band readers at
// the end work on those objects alone, through value_of and a small converter, and never go back
// to the layer.
constexpr const char* VALUES = "Tarnex.Terrava.Raster.RasterValues";

// A property that is present but holds an empty value counts as missing. This lets callers tell
// "no no-data value" from a no-data value of 0, which a plain get_double could not show.
bool has(void* h, const char* name) {
    StandinValue v;
    return rt->get_prop(h, name, &v) && v.kind != STANDIN_V_EMPTY;
}

using standin::out_of_range;

/// A RasterValues of `values` with the raster's band type and no-data value.
void* new_values(const raster::Grid& grid, const standin::ChargedVector<double>& values) {
    // The name must have been registered by define before an object of it can be made.
    standin::Held made(rt->new_object(VALUES));
    void* h = made.get();
    // Item i is band i, the index that value_of later reads by.
    for (double v : values)
        standin::append_double(h, v);
    standin::set_int(h, "DataType", grid.type);
    // NoData is written only when the raster has one, because is_nodata takes the mere presence of
    // the property as the sign that there is something to compare with.
    if (grid.has_nodata)
        standin::set_double(h, "NoData", grid.nodata);
    return made.release();
}

// Grid::at does no range check, so callers test the cell first: GetValues through outside,
// GetValuesDump through its rectangle test.
void* cell_values(const raster::Grid& grid, int32_t x, int32_t y) {
    standin::ChargedVector<double> values;
    for (int32_t b = 0; b < grid.bands; ++b)
        values.push_back(grid.at(b, x, y));
    return new_values(grid, values);
}

// True means the exception is already raised and the caller must return without an answer. Valid
// cells run from 0 to width - 1 and 0 to height - 1, so in a raster 4 wide x = 4 is outside.
bool outside(const raster::Grid& grid, int32_t x, int32_t y) {
    return out_of_range(x < 0 || y < 0 || x >= grid.width || y >= grid.height);
}

void GetBand(void* self, int32_t index, PyObjectOutArg* out) {
    raster::Grid grid = raster::grid_of(self);
    // Tested before anything is made, so a bad index leaves `out` unset.
    if (out_of_range(index < 0 || index >= grid.bands))
        return;
    // The band object carries only the data type of the raster, which is the same for all bands;
    // neither the index nor any cell is stored in it.
    standin::Held made(rt->new_object(managed::Raster_RasterBand));
    void* band = made.get();
    standin::set_int(band, "DataType", grid.type);
    standin::hand_out(out, std::move(made));
}

void GetValues(void* self, int32_t x, int32_t y, PyObjectOutArg* out) {
    raster::Grid grid = raster::grid_of(self);
    if (!outside(grid, x, y))
        standin::hand_out(out, standin::Held(cell_values(grid, x, y)));
}

void get_NoDataValues(void* self, PyObjectOutArg* out) {
    raster::Grid grid = raster::grid_of(self);
    // The one no-data value is repeated for each band. Without a no-data value the items are 0 and
    // the object has no NoData property, so EqualsNoData answers false for them.
    standin::hand_out(out, standin::Held(new_values(grid, standin::ChargedVector<double>(size_t(grid.bands), grid.nodata))));
}

void get_CellSize(void* self, PyObjectOutArg* out) {
    raster::Grid grid = raster::grid_of(self);
    standin::Held made(rt->new_object(managed::Raster_RasterCellSize));
    void* size = made.get();
    standin::set_double(size, "Width", grid.cell_width);
    standin::set_double(size, "Height", grid.cell_height);
    standin::set_double(size, "ScaleX", grid.cell_width);
    // Rows are counted downwards while map y grows upwards, so one row further down changes y by
    // minus the cell height.
    standin::set_double(size, "ScaleY", -grid.cell_height);
    standin::set_double(size, "SkewX", 0);
    standin::set_double(size, "SkewY", 0);
    standin::hand_out(out, std::move(made));
}

// Positions and sizes here are cells, not map units; release passes the handle on to the caller.
void* rect(int32_t x, int32_t y, int32_t width, int32_t height) {
    standin::Held made(rt->new_object(managed::Raster_RasterRect));
    void* h = made.get();
    standin::set_int(h, "X", x);
    standin::set_int(h, "Y", y);
    standin::set_int(h, "Width", width);
    standin::set_int(h, "Height", height);
    return made.release();
}

void* get_Bounds(void* self) {
    raster::Grid grid = raster::grid_of(self);
    // An empty raster gives a rectangle of width and height 0.
    return rect(0, 0, grid.width, grid.height);
}

// The grid stores only its upper left corner, so the other two sides are derived. With left 100,
// top 200, cells of 10 and a size of 4 by 3, the extent runs from x 100 to 140 and from y 170 to
// 200.
void* GetExtent(void* self) {
    raster::Grid grid = raster::grid_of(self);
    standin::Held made(rt->new_object(managed::Extent));
    void* h = made.get();
    standin::set_double(h, "XMin", grid.left);
    standin::set_double(h, "YMin", grid.top - grid.height * grid.cell_height);
    standin::set_double(h, "XMax", grid.left + grid.width * grid.cell_width);
    standin::set_double(h, "YMax", grid.top);
    return made.release();
}

void GetSpatialPoint(void* self, int32_t x, int32_t y, PyObjectOutArg* out) {
    raster::Grid grid = raster::grid_of(self);
    if (outside(grid, x, y))
        return;
    standin::geo::Coord c{};
    // The half moves the point from the cell's corner to its centre. With left 100, top 200 and
    // cells of 10, cell (2, 0) gives the point (125, 195).
    c.x = grid.left + (x + 0.5) * grid.cell_width;
    c.y = grid.top - (y + 0.5) * grid.cell_height;
    standin::hand_out(out, standin::Held(standin::geo::new_point(c, false, false)));
}

void* GetStatistics(void* self, int32_t band, bool exclude) {
    raster::Grid grid = raster::grid_of(self);
    if (out_of_range(band < 0 || band >= grid.bands))
        return nullptr;
    // The infinities are starting values that any number replaces; they are not reported as
    // results, since Min and Max are given a value only when count is above 0.
    double low = INFINITY, high = -INFINITY, sum = 0, count = 0;
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x) {
            double v = grid.at(band, x, y);
            // The comparison is exact. For cells 1, -9999 and 5 with no-data -9999, excluding
            // gives count 2, sum 6 and mean 3; including gives count 3, sum -9993 and mean -3331.
            if (exclude && grid.has_nodata && v == grid.nodata)
                continue;
            low = std::fmin(low, v), high = std::fmax(high, v), sum += v, ++count;
        }
    standin::Held made(rt->new_object(managed::Raster_RasterStatistics));
    void* h = made.get();
    standin::set_nullable_double(h, "Min", count > 0, low);
    standin::set_nullable_double(h, "Max", count > 0, high);
    // The inner test avoids dividing by a zero count, as the argument is computed even when the
    // property gets no value.
    standin::set_nullable_double(h, "Mean", count > 0, count > 0 ? sum / count : 0);
    standin::set_nullable_double(h, "Sum", 1, sum);
    standin::set_nullable_double(h, "Count", 1, count);
    return made.release();
}

void* GetValuesDump(void* self, void* area) {
    // A null area is allowed and skips this check; it selects the whole raster below.
    if ((area && rt->check(area)))
        return nullptr;
    raster::Grid grid = raster::grid_of(self);
    int32_t x0 = area ? standin::get_int(area, "X") : 0, y0 = area ? standin::get_int(area, "Y") : 0;
    // A rectangle with zero width or height passes at any position and gives an empty array, since
    // the position is tested only when both sizes are non-zero.
    int32_t w = area ? standin::get_int(area, "Width") : grid.width, h = area ? standin::get_int(area, "Height") : grid.height;
    // The far corner in 64 bits: a rectangle reaching past 2^31 is outside, never wrapped back in.
    if (out_of_range(w < 0 || h < 0 ||
                     (w && h && (x0 < 0 || y0 < 0 || int64_t(x0) + w > grid.width || int64_t(y0) + h > grid.height))))
        return nullptr;
    // The cost is one object per cell plus one item per band in it: a 4 by 3 rectangle over 2
    // bands is charged as 12 times (one object + 2 items). It is settled before the first object
    // is made.
    if (!standin::affordable(standin::product({w, h}), standin::OBJECT_BYTES + grid.bands * standin::ITEM_BYTES))
        return nullptr;
    PyCollectionArg o{};
    standin::adapters::new_collection(managed::Raster_IRasterValues_Array, &o);
    // Held takes over the new array's handle, and release hands it to the caller once the array is
    // filled.
    standin::Held values(o.object.handle);
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x)
            standin::append(values.get(), standin::Held(cell_values(grid, x, y)).get());
    return values.release();
}

/// A new raster of `grid` opened by the driver of `self`.
void* layer_like(void* self, const raster::Grid& grid) {
    // The temporary from held_prop lives until the end of the full expression, so the driver stays
    // held while new_layer stores it.
    return raster::new_layer(grid, standin::held_prop(self, "Driver").get());
}

/// The masks of a crop: a managed double array, or a Python sequence read through the callbacks.
bool masks_of(const VariantArg* masks, standin::ChargedVector<double>* out) {
    // No masks is a success with an empty list, which makes the crop a plain copy.
    if (!masks || !masks->value)
        return true;
    // Kind 0 is already a managed object and is held by a duplicate, leaving the caller's own
    // handle alone; other kinds are converted into a new double array.
    standin::Held held = masks->kind == 0 ? standin::Held::dup(masks->value)
                                        : standin::Held(standin::adapters::collection_from_python(masks, element::Double, managed::Double_Array));
    // A failed conversion leaves nothing held, and false tells crop to stop.
    if (!held)
        return false;
    for (int32_t i = 0, n = rt->item_count(held.get()); i < n; ++i) {
        double v = 0;
        standin::item_get_double(held.get(), i, &v);
        out->push_back(v);
    }
    return true;
}

// Shared body of both Crop overloads. `grid` is a local copy, so cells can be overwritten in place
// without touching the source layer.
void* crop(void* self, const VariantArg* masks) {
    raster::Grid grid = raster::grid_of(self);
    if (!standin::affordable(int64_t(grid.values.size()), standin::ITEM_BYTES))  // the new layer's cells
        return nullptr;
    standin::ChargedVector<double> values;
    if (!masks_of(masks, &values))
        return nullptr;
    // Masked cells need a value to mark them. A raster without one gets the lowest double, an
    // unlikely cell value, even if no cell turns out to match; a raster that has one keeps it.
    if (!values.empty() && !grid.has_nodata)
        grid.has_nodata = true, grid.nodata = std::numeric_limits<double>::lowest();
    // Masks pair with bands by index: extra masks are ignored, and bands without a mask stay as
    // they are. Cells of band b lie together, so in a 3 by 2 raster band 1 covers items 6 to 11.
    for (int32_t b = 0; b < grid.bands && size_t(b) < values.size(); ++b)
        for (size_t i = size_t(b) * grid.width * grid.height; i < size_t(b + 1) * grid.width * grid.height; ++i)
            if (grid.values[i] == values[b])
                grid.values[i] = grid.nodata;
    return layer_like(self, grid);
}

void* Crop(void* self, const VariantArg*, const VariantArg* masks) {
    return crop(self, masks);
}

void* CropMasks(void* self, const VariantArg* masks) {
    return crop(self, masks);
}

void* Warp(void* self, void* options) {
    if (!options) {
        standin::null_argument("options");
        return nullptr;
    }
    if (rt->check(options))
        return nullptr;
    // `to` starts as a full copy, so the upper left corner, band count, data type and no-data
    // value carry over; only size, cell size and values are replaced.
    raster::Grid from = raster::grid_of(self), to = from;
    // Any width or height not above 0 keeps the source's own.
    to.width = standin::get_int(options, "Width") > 0 ? standin::get_int(options, "Width") : from.width;
    to.height = standin::get_int(options, "Height") > 0 ? standin::get_int(options, "Height") : from.height;
    int64_t cells = standin::product({to.bands, to.width, to.height});
    // Without source cells there is nothing to sample, and from.at would index an empty vector.
    // Empty to empty is still allowed, since `cells` is then 0.
    if (cells && (from.width <= 0 || from.height <= 0)) {
        standin::refuse(standin::refusal::NO_CELLS_TO_WARP);
        return nullptr;
    }
    if (!standin::affordable(cells, standin::ITEM_BYTES))
        return nullptr;
    // The ground covered stays the same: 4 cells of 10 warped to 2 become 2 cells of 20. The max
    // keeps a zero size from being a divisor.
    to.cell_width = from.cell_width * from.width / std::max(to.width, 1);
    to.cell_height = from.cell_height * from.height / std::max(to.height, 1);
    to.values.clear();
    to.values.reserve(size_t(cells));
    // The loop order band, row, column is the order Grid::at expects. The source index is scaled
    // in 64 bits and rounded down: from 4 columns to 2 reads columns 0 and 2, from 2 to 4 reads 0,
    // 0, 1, 1. As x is below to.width, the result stays below from.width.
    for (int32_t b = 0; b < to.bands; ++b)
        for (int32_t y = 0; y < to.height; ++y)
            for (int32_t x = 0; x < to.width; ++x)
                to.values.push_back(from.at(b, int32_t(int64_t(x) * from.width / to.width),
                                            int32_t(int64_t(y) * from.height / to.height)));
    return layer_like(self, to);
}

/* ---- the cell values: one per band ---------------------------------------------------------------- */

/// The value of band `band`, or false (thrown) outside the bands.
bool value_of(void* self, int32_t band, double* out) {
    if (rt->check(self))
        return false;
    // A result of 2 from the item read is what marks the band index as out of range.
    if (out_of_range(standin::item_get_double(self, band, out) == 2))
        return false;
    return true;
}

// Without a NoData property nothing matches, so an ordinary 0 is not mistaken for no-data.
bool is_nodata(void* self, double v) {
    return has(self, "NoData") && v == standin::get_double(self, "NoData");
}

// Wraps one converter into a complete entry. The converter is a template argument, so each
// instance is a plain static function whose address can go into the entry table.
template <typename R, R (*Convert)(void*, double)>
struct Reading {
    static R read(void* self, int32_t band) {
        double v = 0;
        // With an exception pending the returned zero is only a filler, and the converter is not
        // run.
        if (!value_of(self, band, &v))
            return R{};
        return Convert(self, v);
    }
};

// NaN is null even when no no-data value is set, while EqualsNoData answers false for it, as NaN
// equals nothing.
int32_t null_of(void* self, double v) { return std::isnan(v) || is_nodata(self, v); }
int32_t nodata_of(void* self, double v) { return is_nodata(self, v); }
// Any non-zero value is true, including 0.5, which the integer readers turn into 0.
int32_t bool_of(void*, double v) { return v != 0; }
// A cell's value toward zero as a 64-bit integer, then cut to the width asked (300.75 is the byte 44).
int32_t byte_of(void*, double v) { return static_cast<uint8_t>(standin::numbers::truncated<int64_t>(v)); }
// The low 16 bits are kept with their sign: 40000.9 becomes 40000 and then -25536.
int32_t short_of(void*, double v) { return static_cast<int16_t>(standin::numbers::truncated<int64_t>(v)); }
// The low 32 bits are kept: 4294967301 (2^32 + 5) becomes 5.
int32_t int_of_value(void*, double v) { return static_cast<int32_t>(standin::numbers::truncated<int64_t>(v)); }
long long long_of(void*, double v) { return standin::numbers::truncated<int64_t>(v); }
float float_of(void*, double v) { return static_cast<float>(v); }
double double_of(void*, double v) { return v; }
// The value is unused, but reading through Reading still refuses a band index outside the raster.
int32_t type_of_band(void* self, double) { return standin::get_int(self, "DataType"); }

constexpr auto IsNull = &Reading<int32_t, null_of>::read;
constexpr auto EqualsNoData = &Reading<int32_t, nodata_of>::read;
constexpr auto AsBoolean = &Reading<int32_t, bool_of>::read;
constexpr auto AsByte = &Reading<int32_t, byte_of>::read;
constexpr auto AsShort = &Reading<int32_t, short_of>::read;
constexpr auto AsInteger = &Reading<int32_t, int_of_value>::read;
constexpr auto AsLong = &Reading<long long, long_of>::read;
constexpr auto AsFloat = &Reading<float, float_of>::read;
constexpr auto AsDouble = &Reading<double, double_of>::read;
constexpr auto GetDataType = &Reading<int32_t, type_of_band>::read;

void define() {
    // Registers the concrete class under the IRasterValues interface, on which the band readers
    // are entered.
    rt->define_type(VALUES, 0, nullptr, managed::Raster_IRasterValues, STANDIN_REFERENCE);
}

}  // namespace

namespace standin {
namespace raster {

// The properties and item order written here must match what grid_of reads, as Crop and Warp
// results are read back through it.
void* new_layer(const Grid& grid, void* driver) {
    standin::Held made(rt->new_object(managed::Raster_RasterLayer));
    void* h = made.get();
    standin::set_int(h, "Width", grid.width);
    standin::set_int(h, "Height", grid.height);
    standin::set_int(h, "BandCount", grid.bands);
    standin::set_int(h, "DataType", grid.type);
    standin::set_double(h, "UpperLeftX", grid.left);
    standin::set_double(h, "UpperLeftY", grid.top);
    standin::set_double(h, "CellWidth", grid.cell_width);
    standin::set_double(h, "CellHeight", grid.cell_height);
    // Left unset when there is none, so that grid_of finds has_nodata false again.
    if (grid.has_nodata)
        standin::set_double(h, "NoData", grid.nodata);
    standin::set_handle(h, "Driver", driver);
    for (double v : grid.values)
        standin::append_double(h, v);
    return made.release();
}

// Reads every cell of the layer on each call, so even a single-cell query costs the whole raster.
// The result is detached: changing it does not change the layer.
Grid grid_of(void* layer) {
    Grid grid;
    grid.width = standin::get_int(layer, "Width");
    grid.height = standin::get_int(layer, "Height");
    grid.bands = standin::get_int(layer, "BandCount");
    // A missing type or cell size falls back to the Grid defaults (double, 1) instead of 0, which
    // would collapse extents and points.
    grid.type = has(layer, "DataType") ? standin::get_int(layer, "DataType") : BAND_DOUBLE;
    grid.left = standin::get_double(layer, "UpperLeftX");
    grid.top = standin::get_double(layer, "UpperLeftY");
    grid.cell_width = has(layer, "CellWidth") ? standin::get_double(layer, "CellWidth") : 1;
    grid.cell_height = has(layer, "CellHeight") ? standin::get_double(layer, "CellHeight") : 1;
    grid.has_nodata = has(layer, "NoData");
    grid.nodata = grid.has_nodata ? standin::get_double(layer, "NoData") : 0;
    // Negative sizes are raised to 0 first, because converted to size_t they would become huge
    // counts.
    size_t n = size_t(std::max(grid.bands, 0)) * std::max(grid.width, 0) * std::max(grid.height, 0);
    grid.values.assign(n, 0);
    // Items are taken in the stored order: 2 bands of 3 by 2 are 12 items, and band 1, x 2, y 1 is
    // item (1 * 2 + 1) * 3 + 2 = 11, the last.
    for (size_t i = 0; i < n; ++i)
        standin::item_get_double(layer, int32_t(i), &grid.values[i]);
    return grid;
}

}  // namespace raster
}  // namespace standin

STANDIN_HAND_INIT(raster_layer, define);
// The band readers are entered for the interface, not for the class registered in define. Both
// Crop rows lead to the same body.
STANDIN_ENTRIES(raster_layer, {cls::Raster_RasterLayer, "call_000_Crop", STANDIN_METHOD(Crop, geometry, masks),
                               "RasterLayer(IGeometry, Double[])"},
                {cls::Raster_RasterLayer, "call_001_Crop", STANDIN_METHOD(CropMasks, masks), "RasterLayer(Double[])"},
                {cls::Raster_RasterLayer, "call_000_GetBand", STANDIN_METHOD(GetBand, index), "IRasterBand(Int32)"},
                {cls::Raster_RasterLayer, "call_000_GetExtent", STANDIN_METHOD(GetExtent), "Extent"},
                {cls::Raster_RasterLayer, "call_000_GetSpatialPoint", STANDIN_METHOD(GetSpatialPoint, cell_x, cell_y), "IPoint(Int32, Int32)"},
                {cls::Raster_RasterLayer, "call_000_GetStatistics", STANDIN_METHOD(GetStatistics, band_index, exclude_nodata_value),
                 "RasterStatistics(Int32, Boolean)"},
                {cls::Raster_RasterLayer, "call_000_GetValuesDump", STANDIN_METHOD(GetValuesDump, rect), "IRasterValues[](RasterRect)"},
                {cls::Raster_RasterLayer, "call_000_GetValues", STANDIN_METHOD(GetValues, cell_x, cell_y), "IRasterValues(Int32, Int32)"},
                {cls::Raster_RasterLayer, "call_000_Warp", STANDIN_METHOD(Warp, options), "RasterLayer(WarpOptions)"},
                {cls::Raster_RasterLayer, "get_NoDataValues", STANDIN_METHOD(get_NoDataValues),
                 "IRasterValues"}, {cls::Raster_RasterLayer, "get_CellSize", STANDIN_METHOD(get_CellSize), "IRasterCellSize"},
                {cls::Raster_RasterLayer, "get_Bounds", STANDIN_METHOD(get_Bounds), "RasterRect"},
                {cls::Raster_IRasterValues, "call_000_IsNull", STANDIN_CALL(*IsNull, band_index), "Boolean(Int32)"},
                {cls::Raster_IRasterValues, "call_000_EqualsNoData", STANDIN_CALL(*EqualsNoData, band_index), "Boolean(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsBoolean", STANDIN_CALL(*AsBoolean, band_index), "Boolean(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsByte", STANDIN_CALL(*AsByte, band_index), "Byte(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsShort", STANDIN_CALL(*AsShort, band_index), "Int16(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsInteger", STANDIN_CALL(*AsInteger, band_index), "Int32(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsLong", STANDIN_CALL(*AsLong, band_index), "Int64(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsFloat", STANDIN_CALL(*AsFloat, band_index), "Single(Int32)"},
                {cls::Raster_IRasterValues, "call_000_AsDouble", STANDIN_CALL(*AsDouble, band_index), "Double(Int32)"},
                {cls::Raster_IRasterValues, "call_000_GetDataType", STANDIN_CALL(*GetDataType, band_index), "BandTypes(Int32)"});

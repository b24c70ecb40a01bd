// The XYZ tile source of the stand-in. A tile source keeps its connection (property Connection), whether it is
// constructed over it or opened over it by the XYZ tiles driver; the connection's Url is a template with "{z}", "{x}"
// and "{y}"; a tile is a WebTile with the properties Zoom, X, Y and TileSize (256 unless given) and the template filled
// in as its Url and its string form (that one ends at a NUL, which the Url keeps). GetTiles gives the tiles of the Web
// Mercator grid (metres, origin at the top left) that the extent covers at the zoom, row by row, as an enumerable
// holding them; an empty extent covers none. A null extent throws ArgumentNullException, a zoom outside 0..30 or a
// negative tile size ArgumentOutOfRangeException, more than 65536 tiles NotSupportedException. A source with the
// behaviour "null_tiles" gives a null enumerable. A tile's CellX and CellY are its column and row; its extent is its
// square of the grid, its path the filled-in template, its bytes that text in UTF-8, and its raster three byte bands
// (red, green, blue) of TileSize cells a side over its extent, each value (column + row + 85 * band) modulo 256; a
// raster beyond what the runtime holds throws OutOfMemoryException.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"
#include "raster/raster.h"
#include "core/refusals.h"
#include "core/string_units.h"
#include "text.h"

using standin::rt;

namespace {

constexpr double HALF_WORLD = 20037508.342789244; // metres from the origin to the grid's edge
constexpr int64_t MOST_TILES = 65536;

/// The source's URL template ("" without a connection or URL).
std::string template_of(void* tiles) {
    StandinValue connection{};
    std::string out;
    if (rt->get_prop(tiles, "Connection", &connection) && connection.kind == STANDIN_V_HANDLE && connection.ptr) {
        standin::Held c = standin::held_value(connection);
        out = standin::utf8_prop(c.get(), "Url");
    }
    return out;
}

void fill(std::string& text, const std::string& field, int64_t value) {
    for (size_t at; (at = text.find(field)) != std::string::npos;)
        text.replace(at, field.size(), std::to_string(value));
}

void* new_tile(const std::string& url, int32_t zoom, int64_t x, int64_t y, int32_t size) {
    standin::Held made(rt->new_object(managed::Raster_Web_WebTile));
    void* tile = made.get();
    standin::set_long(tile, "Zoom", zoom);
    standin::set_long(tile, "X", x);
    standin::set_long(tile, "Y", y);
    standin::set_long(tile, "CellX", x);
    standin::set_long(tile, "CellY", y);
    standin::set_long(tile, "TileSize", size);
    std::string text = url;
    fill(text, "{z}", zoom);
    fill(text, "{x}", x);
    fill(text, "{y}", y);
    standin::set_text(tile, "Url", standin::utf16_of(text));  // whole, a NUL included
    rt->set_behaviour(tile, ("tostring=" + text).c_str());
    return made.release();
}

/// A zoom of 0 to 30 and a tile size of 0 cells a side or more (a tile of none has a raster of no cells); false
/// after raising, so that no tile keeps a size its raster cannot have.
bool request_ok(int32_t zoom, int32_t size) {
    if (zoom < 0 || zoom > 30) {
        standin::refuse(standin::refusal::ZOOM);
        return false;
    }
    if (size < 0) {
        standin::refuse(standin::refusal::TILE_SIZE);
        return false;
    }
    return true;
}

/// The grid column or row of a coordinate, measured from `origin` in direction `sign`, kept on the grid.
int64_t cell(double coordinate, double sign, int64_t count) {
    double at = std::floor((HALF_WORLD + sign * coordinate) / (2 * HALF_WORLD) * static_cast<double>(count));
    return !(at >= 0) ? 0 : at >= static_cast<double>(count) ? count - 1 : static_cast<int64_t>(at);  // NaN: 0
}

void tiles_of(void* self, int32_t zoom, void* extent, int32_t size, PyCollectionArg* out) {
    if (rt->check(self) || !request_ok(zoom, size))
        return;
    if (!extent) {
        standin::null_argument("extent");
        return;
    }
    if (rt->check(extent))
        return;
    if (rt->behaviour(self, "null_tiles"))
        return;
    double x0 = standin::get_double(extent, "XMin", INFINITY), y0 = standin::get_double(extent, "YMin", INFINITY);
    double x1 = standin::get_double(extent, "XMax", -INFINITY), y1 = standin::get_double(extent, "YMax", -INFINITY);
    standin::Held tiles(rt->new_object(managed::IEnumerable_Raster_Web_WebTile));
    if (x0 <= x1 && y0 <= y1) {
        int64_t count = int64_t(1) << zoom;
        int64_t left = cell(x0, 1, count), right = cell(x1, 1, count);
        int64_t top = cell(y1, -1, count), bottom = cell(y0, -1, count);
        if ((right - left + 1) * (bottom - top + 1) > MOST_TILES) {
            tiles.reset();
            standin::refuse(standin::refusal::EXTENT_COVERS_TOO_MANY_TILES);
            return;
        }
        std::string url = template_of(self);
        for (int64_t y = top; y <= bottom; ++y)
            for (int64_t x = left; x <= right; ++x) {
                standin::Held tile(new_tile(url, zoom, x, y, size));
                standin::append(tiles.get(), tile.get());
            }
    }
    standin::hand_out(out, std::move(tiles));
}

void GetTiles(void* self, int32_t zoom, void* extent, PyCollectionArg* out) {
    tiles_of(self, zoom, extent, 256, out);
}

void GetTilesSized(void* self, int32_t zoom, void* extent, int32_t size, PyCollectionArg* out) {
    tiles_of(self, zoom, extent, size, out);
}

void* tile_at(void* self, int32_t zoom, int32_t x, int32_t y, int32_t size) {
    if (rt->check(self) || !request_ok(zoom, size))
        return nullptr;
    return new_tile(template_of(self), zoom, x, y, size);
}

void* GetTile(void* self, int32_t zoom, int32_t x, int32_t y) {
    return tile_at(self, zoom, x, y, 256);
}

void* GetTileSized(void* self, int32_t zoom, int32_t x, int32_t y, int32_t size) {
    return tile_at(self, zoom, x, y, size);
}

/* ---- the driver ---------------------------------------------------------------------------------- */

/// A new tile source over the connection, as the constructor makes it (a null connection keeps none).
void* OpenLayer(void*, void* connection) {
    if ((connection && rt->check(connection)))
        return nullptr;
    standin::Held made(rt->new_object(managed::Formats_XyzTile_XyzTiles));
    void* tiles = made.get();
    if (connection) {
        standin::set_reference(tiles, "Connection", connection);
    }
    return made.release();
}

/* ---- the tiles ------------------------------------------------------------------------------------- */

/// The ground a tile covers: left, top and the side of its square, in metres.
void square_of(void* tile, double* left, double* top, double* side) {
    *side = 2 * HALF_WORLD / static_cast<double>(int64_t(1) << standin::get_long(tile, "Zoom", 0));
    *left = -HALF_WORLD + static_cast<double>(standin::get_long(tile, "X", 0)) * *side;
    *top = HALF_WORLD - static_cast<double>(standin::get_long(tile, "Y", 0)) * *side;
}

void* GetExtent(void* tile) {
    double left, top, side;
    square_of(tile, &left, &top, &side);
    standin::Held made(rt->new_object(managed::Extent));
    void* extent = made.get();
    standin::set_double(extent, "XMin", left);
    standin::set_double(extent, "YMin", top - side);
    standin::set_double(extent, "XMax", left + side);
    standin::set_double(extent, "YMax", top);
    return made.release();
}

PyObject* AsBinary(void* tile) {
    std::string text = standin::utf8_prop(tile, "Url");
    return standin::bytes(text.data(), text.size());
}

PyObject* AsPath(void* tile) {
    std::u16string url = standin::get_units(tile, "Url");
    return rt->str_utf16(url.data(), static_cast<int>(url.size()));
}

void* AsRaster(void* tile) {
    standin::raster::Grid grid;
    double side;
    square_of(tile, &grid.left, &grid.top, &side);
    grid.width = grid.height = static_cast<int32_t>(standin::get_long(tile, "TileSize", 0));
    grid.bands = 3;
    grid.type = standin::raster::BAND_BYTE;
    int64_t cells = standin::product({grid.bands, grid.width, grid.height});
    if (!standin::affordable(cells, standin::ITEM_BYTES))
        return nullptr;
    grid.values.reserve(size_t(cells));
    grid.cell_width = grid.cell_height = side / std::max(grid.width, 1);
    for (int32_t b = 0; b < grid.bands; ++b)
        for (int32_t y = 0; y < grid.height; ++y)
            for (int32_t x = 0; x < grid.width; ++x)
                grid.values.push_back((x + y + 85 * b) % 256);
    return standin::raster::new_layer(grid, nullptr);
}

}  // namespace

STANDIN_ENTRIES(xyz_tiles, {cls::Formats_XyzTile_XyzTiles, "call_000_GetTiles", STANDIN_CALL(GetTiles, zoom, extent),
                            "IEnumerable`1[WebTile](Int32, Extent)"},
                {cls::Formats_XyzTile_XyzTiles, "call_001_GetTiles", STANDIN_CALL(GetTilesSized, zoom, extent, tile_size),
                 "IEnumerable`1[WebTile](Int32, Extent, Int32)"},
                {cls::Formats_XyzTile_XyzTiles, "call_000_GetTile", STANDIN_CALL(GetTile, zoom, x, y), "WebTile(Int32, Int32, Int32)"},
                {cls::Formats_XyzTile_XyzTiles, "call_001_GetTile", STANDIN_CALL(GetTileSized, zoom, x, y, tile_size),
                 "WebTile(Int32, Int32, Int32, Int32)"},
                {cls::Raster_Web_WebTile, "call_000_GetExtent", STANDIN_METHOD(GetExtent), "Extent"},
                {cls::Raster_Web_WebTile, "call_000_AsBinary", STANDIN_METHOD(AsBinary), "Byte[]"},
                {cls::Raster_Web_WebTile, "call_000_AsPath", STANDIN_METHOD(AsPath), "String"},
                {cls::Raster_Web_WebTile, "call_000_AsRaster", STANDIN_METHOD(AsRaster), "RasterLayer"},
                {cls::Formats_XyzTile_XyzTilesDriver, "call_000_OpenLayer", STANDIN_METHOD(OpenLayer, connection), "XyzTiles(XyzConnection)"});

// The geotools generators: tile generation writes one PNG tile per layer into the folder given (the layers
// read while the call runs), and the geometry generators place `Count` points, lines, polygons or stars on
// the diagonal of the rectangle given.
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "costs.h"
#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/geometry/model.h"
#include "core/string_units.h"
#include "core/refusals.h"
#include "core/streams.h"

using standin::Held;
using standin::rt;
namespace a = standin::adapters;
namespace geo = standin::geo;
using standin::append;
using standin::present;

namespace {

/// Writes "<zoom>_<n>.png" into the folder for each layer n, creating the folder when it is missing.
void write_tiles(const standin::ChargedVector<void*>& layers, const PyStringArg* folder, int32_t zoom, void* options) {
    if (!present(folder && folder->length >= 0 ? folder : nullptr, "outDirectory") || !present(options, "options") ||
        rt->check(options))
        return;
    std::u16string dir = standin::units_of(folder);
    if (!standin::usable_path(dir, "outDirectory"))
        return;
    if (dir.empty()) {
        standin::empty_path("outDirectory");
        return;
    }
    ::mkdir(standin::os_bytes_of(dir).c_str(), 0777);
    for (size_t n = 0; n < layers.size(); ++n) {
        if (!present(layers[n], "layer") || rt->check(layers[n]))
            return;
        std::u16string path = dir + u"/" + standin::utf16_of(std::to_string(zoom) + "_" + std::to_string(n) + ".png");
        FILE* f = standin::streams::open_named(path, "wb");
        if (!f) {
            standin::part_of_path_not_found(standin::utf8_of(path));
            return;
        }
        std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, f);
        std::fclose(f);
    }
}

void many(const VariantArg* layers, const PyStringArg* folder, int32_t zoom, void* options) {
    standin::ChargedVector<void*> read;
    if (present(layers && layers->value ? layers : nullptr, "layers") && a::items_of(layers, element::VectorLayer, managed::List_VectorLayer, true, read))
        write_tiles(read, folder, zoom, options);
    a::release(read);
}

void one(void* layer, const PyStringArg* folder, int32_t zoom, void* options) {
    if (present(layer, "layer"))
        write_tiles(standin::ChargedVector<void*>{layer}, folder, zoom, options);
}

/// The tiles of an extent: the layers' whole ones, as the stand-in draws no extent of its own.
void many_within(const VariantArg* l, const PyStringArg* d, int32_t z, void*, void* o) { many(l, d, z, o); }
void one_within(void* l, const PyStringArg* d, int32_t z, void*, void* o) { one(l, d, z, o); }

/// A point list of `type` through the given coordinates.
Held line(const char* type, const standin::ChargedVector<geo::Coord>& points) {
    Held h(rt->new_object(type));
    for (const geo::Coord& c : points)
        geo::add_copy(h.get(), Held(geo::new_point(c, false, false)).get());
    return h;
}

/// The corners of one item's ring: a polygon's vertices (at least 3), twice as many for a star (its outer and
/// inner ones), none for points and lines; -1 after raising OverflowException for a count beyond 32 bits.
int64_t corners_of(char kind, int32_t vertices) {
    if (kind == 'p' || kind == 'l')
        return 0;
    int64_t n = (vertices < 3 ? 3 : vertices) * int64_t(kind == 's' ? 2 : 1);
    return standin::fits_int32(n) ? n : -1;
}

/// What one item holds (costs.h), its slot in the collection with it: the point, the line and its two points,
/// or the polygon, its ring and the ring's points (the first one again at its end).
int64_t item_bytes(char kind, int64_t corners) {
    using standin::PART_BYTES;
    using standin::POINT_BYTES;
    return kind == 'p' ? POINT_BYTES : kind == 'l' ? PART_BYTES + 2 * POINT_BYTES
                                                   : 2 * PART_BYTES + (corners + 1) * POINT_BYTES;
}

/// The geometry of one generated item centred on `c` with the half size `r`; `corners` of a star or polygon.
Held shape(char kind, const geo::Coord& c, double r, int32_t corners) {
    if (kind == 'p')
        return Held(geo::new_point(c, false, false));
    if (kind == 'l')
        return line(managed::Geometries_LineString, {{c.x - r, c.y - r}, {c.x + r, c.y + r}});
    standin::ChargedVector<geo::Coord> ring;
    ring.reserve(size_t(corners) + 1);
    double step = 6.283185307179586 / corners;
    for (int32_t i = 0; i < corners; ++i) {
        double radius = kind == 's' && i % 2 ? r / 2 : r;
        ring.push_back({c.x + radius * std::cos(i * step), c.y + radius * std::sin(i * step)});
    }
    ring.push_back(ring.front());
    Held polygon(rt->new_object(managed::Geometries_Polygon));
    geo::set_ring(polygon.get(), line(managed::Geometries_LinearRing, ring).get());
    return polygon;
}

/// `Count` items on the rectangle's diagonal, each in its own cell; the lower bound of the vertices of a
/// polygon or star (`bound`) gives its corners. A ring or a set of items beyond what the runtime can hold is
/// refused before any is made: what they hold with their items in the collection is charged first.
void produce(void* rect, void* options, PyCollectionArg* out, char kind, const char* bound, const char* type) {
    if (!present(rect, "rect") ||
        !present(options, "options") || rt->check(rect) || rt->check(options))
        return;
    int32_t count = standin::get_int(options, "Count");
    if (count < 0) {
        standin::refuse(standin::refusal::COUNT_NEGATIVE);
        return;
    }
    int64_t corners = corners_of(kind, bound ? standin::get_int(options, bound) : 0);
    if (corners < 0 || !standin::affordable(corners ? corners + 1 : 0, standin::POINT_BYTES) ||
        !standin::affordable(count, item_bytes(kind, corners)))
        return;
    double x0 = standin::get_double(rect, "XMin"), y0 = standin::get_double(rect, "YMin");
    double w = (standin::get_double(rect, "XMax") - x0) / (count ? count : 1);
    double h = (standin::get_double(rect, "YMax") - y0) / (count ? count : 1);
    standin::answering_bad_alloc([&] {
        PyCollectionArg made{};
        a::new_collection(type, &made);
        Held list(made.object.handle);  // given out once it is whole
        for (int32_t i = 0; i < count; ++i) {
            geo::Coord at{x0 + (i + 0.5) * w, y0 + (i + 0.5) * h};
            append(list.get(), shape(kind, at, (w < h ? w : h) / 4, int32_t(corners)).get());
        }
        standin::hand_out(out, std::move(list));
        return true;
    });
}

void points(void* r, void* o, PyCollectionArg* out) { produce(r, o, out, 'p', nullptr, managed::IEnumerable_Geometries_IGeometry); }
void lines(void* r, void* o, PyCollectionArg* out) { produce(r, o, out, 'l', nullptr, managed::IEnumerable_Geometries_ILineString); }
void polygons(void* r, void* o, PyCollectionArg* out) {
    produce(r, o, out, 'g', "MinimumPolygonPoints", managed::IEnumerable_Geometries_IPolygon);
}
void stars(void* r, void* o, PyCollectionArg* out) { produce(r, o, out, 's', "MinimumStarVertex", managed::IEnumerable_Geometries_IPolygon); }

}  // namespace

STANDIN_ENTRIES(geotools_generators,
    {cls::GeoTools_GeneratorTiles, "call_000_GenerateTiles", STANDIN_CALL(many, layers, out_directory, zoom, options),
     "Void(IEnumerable`1[VectorLayer], String, Int32, GeneratorTilesRenderOptions)"},
    {cls::GeoTools_GeneratorTiles, "call_001_GenerateTiles", STANDIN_CALL(many_within, layers, out_directory, zoom, extent, options),
     "Void(IEnumerable`1[VectorLayer], String, Int32, Extent, GeneratorTilesRenderOptions)"},
    {cls::GeoTools_GeneratorTiles, "call_002_GenerateTiles", STANDIN_CALL(one, layer, out_directory, zoom, options),
     "Void(VectorLayer, String, Int32, GeneratorTilesRenderOptions)"},
    {cls::GeoTools_GeneratorTiles, "call_003_GenerateTiles", STANDIN_CALL(one_within, layer, out_directory, zoom, extent, options),
     "Void(VectorLayer, String, Int32, Extent, GeneratorTilesRenderOptions)"},
    {cls::GeoTools_GeoGenerator, "call_000_ProducePoints", STANDIN_CALL(points, rect, options),
     "IEnumerable`1[IGeometry](Extent, PointGeneratorOptions)"},
    {cls::GeoTools_GeoGenerator, "call_000_ProduceLines", STANDIN_CALL(lines, rect, options),
     "IEnumerable`1[ILineString](Extent, LineGeneratorOptions)"},
    {cls::GeoTools_GeoGenerator, "call_000_ProducePolygons", STANDIN_CALL(polygons, rect, options),
     "IEnumerable`1[IPolygon](Extent, PolygonGeneratorOptions)"},
    {cls::GeoTools_GeoGenerator, "call_000_ProduceStars", STANDIN_CALL(stars, rect, options),
     "IEnumerable`1[IPolygon](Extent, StarGeneratorOptions)"});

// The GeoJSON and KML drivers of the stand-in. Opening a layer reads the file its path names: a path
// string, an AbstractPath made from a local path (its Location), or one made from a Python file object
// (read through the module's raw I/O table) or a managed stream, from its position on. FileDriver's
// overloads, without options, read as the drivers' own with default options. A GeoJSON text is read where
// it lies as UTF-8, a UTF-8 byte order mark dropped (another encoding is no UTF-8); a KML text goes to expat
// as its bytes (core/xml_parser.h). The layer, of the
// format's own layer type, holds one feature per record of the text, however its lines lay the records
// out (geojson_records.h: a feature of a GeoJSON FeatureCollection, a bare Feature or geometry;
// feature_records.h: a KML Placemark element); each feature's string form is its record's text. A GeoJSON
// text that is no UTF-8 or no JSON fails the open with FormatException naming the line and column where it
// stops being so, a record that is no Feature object naming its line; a KML record left open fails naming
// its line. A missing file raises FileNotFoundException, a path holding a null character ArgumentException.
// The KML layer's Count is its number of features; it also keeps its features as the array Features, and
// one item per Region, GroundOverlay or NetworkLink element in the lists RegionList, GroundOverlayList and
// NetworkLinkList (each item's string form is its element's text, as a feature's). Each feature's geometry
// is read from its record (feature_geometries.cpp); one that does not read fails the open.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/entry.h"
#include "core/properties.h"
#include "formats/feature_geometries.h"
#include "formats/feature_records.h"
#include "formats/formats.h"
#include "formats/geojson_records.h"
#include "costs.h"
#include "core/held.h"
#include "core/python_file.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "text.h"

using standin::rt;

namespace {

/// Records of one kind that a layer keeps in a collection property of its own.
struct Records {
    const char* tag;        ///< the KML element of a record
    const char* item;       ///< managed type of the items
    const char* property;   ///< the collection property
    const char* collection; ///< its managed type
};

constexpr Records KML_RECORDS[] = {
    {"Region", managed::Formats_Kml_SpecificFields_KmlRegionInfo, "RegionList", managed::List_Formats_Kml_SpecificFields_KmlRegionInfo},
    {"GroundOverlay", managed::Formats_Kml_SpecificFields_KmlGroundOverlayInfo, "GroundOverlayList", managed::List_Formats_Kml_SpecificFields_KmlGroundOverlayInfo},
    {"NetworkLink", managed::Formats_Kml_SpecificFields_KmlNetworkLinkInfo, "NetworkLinkList", managed::List_Formats_Kml_SpecificFields_KmlNetworkLinkInfo},
};

bool geojson_geometry(void* feature, const standin::formats::Record& record) {
    return standin::geo::read_geojson_geometry(feature, record.text, static_cast<int>(record.line));
}

struct Format {
    const char* driver;     ///< wrapper class of the driver
    const char* layer;      ///< managed type of the layers it opens
    const char* name;       ///< the format, as its errors name it
    const char* tag;        ///< the KML element of a feature; null for GeoJSON's Feature objects
    bool (*geometry)(void* feature, const standin::formats::Record& record);
    const char* array;      ///< the managed type of its Features array (the same features), or null
    const Records* records; ///< the collections it also fills
    size_t record_kinds;
};

constexpr Format GEOJSON = {cls::Formats_GeoJson_GeoJsonDriver,
                            managed::Formats_GeoJson_GeoJsonLayer, "GeoJSON", nullptr, geojson_geometry,
                            nullptr, nullptr, 0};
constexpr Format KML = {cls::Formats_Kml_KmlDriver,
                        managed::Formats_Kml_KmlLayer, "KML", "Placemark", standin::geo::read_kml_geometry,
                        managed::Feature_Array, KML_RECORDS, sizeof KML_RECORDS / sizeof KML_RECORDS[0]};

/// The managed types of the two drivers, whose FileDriver overloads read as their own.

bool read_file(const std::u16string& name, standin::ChargedVector<uint8_t>& out) {
    return standin::usable_path(name) && standin::streams::read_local(name, out);
}

/// The text an AbstractPath names: its Python file object's content (a multi-stream path's: its entry
/// file's), or its local file's.
bool read_path(void* path, standin::ChargedVector<uint8_t>& out) {
    if (!path) {
        standin::null_argument("path");
        return false;
    }
    if (rt->check(path))
        return false;
    if (PyObject* file = rt->held_python(path))
        return standin::read_python_file(file, out);
    if (PyObject* file = standin::multi_stream_entry_file(path))
        return standin::read_python_file(file, out);
    StandinValue kept;
    if (rt->get_prop(path, "Stream", &kept) && kept.kind == STANDIN_V_HANDLE && kept.ptr) {
        standin::Held held(const_cast<void*>(kept.ptr));
        VariantArg stream{PyStreamArg_Handle, held.get()};
        return standin::streams::lend("Tarnex.Standin.PathReader", &stream,
                                      [&](standin::streams::Use& use) { return standin::streams::read_rest(use, out); });
    }
    return read_file(standin::get_units(path, "Location"), out);
}

/// Makes `record` the string form of `object`: the runtime keeps the one copy, charged, read from where the
/// record lies.
void set_string_form(void* object, std::string_view record) {
    rt->set_behaviour_text(object, "tostring", record.data(), record.size());
}

/// A new object of `type` whose string form is `record`.
standin::Held new_record(const char* type, std::string_view record) {
    standin::Held object(rt->new_object(type));
    set_string_form(object.get(), record);
    return object;
}

/// Reads a bare GeoJSON geometry as the geometry of its feature: the record read as a Feature's "geometry".
bool read_bare_geometry(void* feature, const standin::formats::Record& bare) {
    std::string_view geometry = bare.text;
    constexpr std::string_view HEAD = "{\"geometry\": ", TAIL = "}";
    standin::ChargedString record;
    record.reserve(HEAD.size() + geometry.size() + TAIL.size());
    record.append(HEAD).append(geometry).append(TAIL);
    return standin::geo::read_geojson_geometry(feature, record, static_cast<int>(bare.line));
}

/// Calls `fn(record, bare)` on each record of `tag` in `text` (a GeoJSON feature for no tag; `bare` for
/// a GeoJSON text that is one geometry) until it answers false; false then, and false with FormatException
/// raised for a text that does not read.
template <typename F>
bool each_record(const Format& format, const char* tag, std::string_view text, F fn) {
    if (!tag) {
        standin::formats::GeoJsonFeatures found;
        if (!standin::formats::read_geojson_features(text, found)) {
            return standin::invalid_geometry(format.name, found.failure);
        }
        for (const standin::formats::Record& r : found.records)
            if (!fn(r, found.bare))
                return false;
        return true;
    }
    auto call = [&](const standin::formats::Record& r) { return fn(r, false); };
    standin::formats::Scan scan = standin::formats::each_kml_record(text, tag, call);
    if (scan.malformed) {
        return standin::invalid_geometry(format.name, scan.malformed,
                                         std::string("the ") + tag + " element is not closed");
    }
    return !scan.stopped;
}

/// Keeps the format's record items of `text` as collections of `layer`; false with FormatException raised for
/// a malformed record.
bool keep_collections(const Format& format, void* layer, std::string_view all) {
    for (size_t k = 0; k < format.record_kinds; ++k) {
        const Records& kind = format.records[k];
        standin::Held kept(rt->new_object(kind.collection));
        bool whole = each_record(format, kind.tag, all, [&](const standin::formats::Record& record, bool) {
            standin::append(kept.get(), new_record(kind.item, record.text).get());
            return true;
        });
        if (!whole)
            return false;
        standin::set_reference(layer, kind.property, kept.get());
    }
    return true;
}

/// A new layer of the format's type with one feature per record of `text`: what it makes is charged
/// to the call with the text it is read from, and refused with OutOfMemoryException beyond the bound.
void* made_layer(const Format& format, const standin::ChargedVector<uint8_t>& text) {
    // A GeoJSON text is read where it lies, as UTF-8 (geojson_records.h); a KML text goes to expat as its
    // bytes, read in the encoding its mark and its declaration agree on.
    std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    standin::Held layer(rt->new_object(format.layer));
    // The array of the features grows with the layer's list: filled once the layer is whole, its last doubling
    // would hold its old and new slots beside every feature.
    standin::Held array(format.array ? rt->new_object(format.array) : nullptr);
    bool whole = each_record(format, format.tag, all, [&](const standin::formats::Record& record, bool bare) {
        // Its string form copied once its geometry is read, the document that is read from gone.
        standin::Held feature(rt->new_object(managed::Feature));
        if (!(bare ? read_bare_geometry : format.geometry)(feature.get(), record))
            return false;
        set_string_form(feature.get(), record.text);
        standin::append(layer.get(), feature.get());
        if (array)
            standin::append(array.get(), feature.get());
        return true;
    });
    if (!whole)
        return nullptr;
    if (!keep_collections(format, layer.get(), all))
        return nullptr;
    if (array)
        standin::set_reference(layer.get(), "Features", array.get());
    return layer.release();
}

void* layer_of(const Format& format, const standin::ChargedVector<uint8_t>& text) {
    return standin::answering_bad_alloc([&] { return made_layer(format, text); });
}

void* read_layer(const Format& format, const PyStringArg* path) {
    if (!path || path->length < 0) {
        standin::null_argument("path");
        return nullptr;
    }
    standin::ChargedVector<uint8_t> text;
    if (!read_file(standin::utf16_of(*path), text))
        return nullptr;
    return layer_of(format, text);
}

void* read_layer(const Format& format, void* path) {
    standin::ChargedVector<uint8_t> text;
    return read_path(path, text) ? layer_of(format, text) : nullptr;
}

template <const Format& F>
void* open_named(void*, const PyStringArg* path, void*) {
    return read_layer(F, path);
}

template <const Format& F>
void* open_path(void*, void* path, void*) {
    return read_layer(F, path);
}

/// The format a driver reads, or null for any other driver.
const Format* format_of(void* driver) {
    return rt->is_a(driver, managed::Formats_GeoJson_GeoJsonDriver) ? &GEOJSON : rt->is_a(driver, managed::Formats_Kml_KmlDriver) ? &KML : nullptr;
}

int32_t get_Count(void* layer) {
    return rt->item_count(layer);
}

}  // namespace

bool standin::formats::reads_files(void* driver) { return format_of(driver) != nullptr; }
void* standin::formats::open_layer(void* driver, const PyStringArg* path) { return read_layer(*format_of(driver), path); }
void* standin::formats::open_layer(void* driver, void* path) { return read_layer(*format_of(driver), path); }

#define OPENERS(F, Options)                                                                                \
    {F.driver, "call_000_OpenLayer", STANDIN_METHOD((open_named<F>), path, options), "VectorLayer(String, " #Options ")"},   \
        {F.driver, "call_001_OpenLayer", STANDIN_METHOD((open_path<F>), path, options),                                  \
         "VectorLayer(AbstractPath, DriverOptions)"},                                                         \
        {F.driver, "call_002_OpenLayer", STANDIN_METHOD((open_path<F>), path, options), "VectorLayer(AbstractPath, " #Options ")"}

STANDIN_ENTRIES(formats, OPENERS(GEOJSON, GeoJsonOptions), OPENERS(KML, KmlOptions),
                {GEOJSON.driver, "call_000_OpenAsGeoJsonLayer", STANDIN_METHOD((open_named<GEOJSON>), path, options),
                 "GeoJsonLayer(String, GeoJsonOptions)"},
                {GEOJSON.driver, "call_001_OpenAsGeoJsonLayer", STANDIN_METHOD((open_path<GEOJSON>), path, options),
                 "GeoJsonLayer(AbstractPath, GeoJsonOptions)"},
                {KML.driver, "call_000_OpenAsKmlLayer", STANDIN_METHOD((open_path<KML>), path, options),
                 "KmlLayer(AbstractPath, KmlOptions)"},
                {cls::Formats_Kml_KmlLayer, "get_Count", STANDIN_METHOD(get_Count), "Int32"});

// The GeoJSON and KML drivers of the stand-in. Opening a layer reads the file its path names: a path
// string, an AbstractPath made from a local path (its Location), or one made from a Python file object,
// read through the module's raw I/O table. The layer, of the format's own layer type, holds one feature
// per record line of the text (a line holding "\"Feature\"" in GeoJSON, "<Placemark" in KML); each
// feature's string form is its line, trimmed of blanks and a closing comma. A missing file raises
// FileNotFoundException, a path holding a null character ArgumentException. The KML layer's Count is its
// number of features. Each feature's geometry is read from its record (feature_geometries.cpp); one that
// does not read fails the open.
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "entry.h"
#include "feature_geometries.h"
#include "gen/entry_sigs.h"
#include "python_file.h"
#include "text.h"

using standin::rt;

namespace {

struct Format {
    const char* driver; ///< wrapper class of the driver
    const char* layer;  ///< managed type of the layers it opens
    const char* marker; ///< what a record line holds
    bool (*geometry)(void* feature, const std::string& record, int line);
};

constexpr Format GEOJSON = {"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_GeoJson.WrpCs_GeoJsonD_75329FB2",
                            "Tarnex.Terrava.Formats.GeoJson.GeoJsonLayer", "\"Feature\"", standin::geo::read_geojson_geometry};
constexpr Format KML = {"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Kml.WrpCs_KmlDrive_D5E046F4",
                        "Tarnex.Terrava.Formats.Kml.KmlLayer", "<Placemark", standin::geo::read_kml_geometry};
constexpr const char* KML_LAYER = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_Kml.WrpCs_KmlLayer_F8A7066B";

bool read_file(const std::string& name, std::vector<uint8_t>& out) {
    if (name.find('\0') != std::string::npos) {  // a C path would name another file
        rt->raise("ArgumentException", "Null character in path.");
        return false;
    }
    FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), "rb");
    if (!f) {
        rt->raise("FileNotFoundException", ("Could not find file '" + name + "'.").c_str());
        return false;
    }
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        out.insert(out.end(), block, block + n);
    std::fclose(f);
    return true;
}

/// The text an AbstractPath names: its Python file object's content, or its local file's.
bool read_path(void* path, std::vector<uint8_t>& out) {
    if (!path) {
        rt->raise("ArgumentNullException", "Value cannot be null. (Parameter 'path')");
        return false;
    }
    if (rt->check(path))
        return false;
    if (PyObject* file = rt->held_python(path))
        return standin::read_python_file(file, out);
    StandinValue location;
    if (!rt->get_prop(path, "Location", &location) || location.kind != STANDIN_V_TEXT || !location.ptr)
        return read_file("", out);
    return read_file(standin::utf8_of(static_cast<const char16_t*>(location.ptr), location.length), out);
}

/// A new layer of the format's type with one feature per record line of `text`.
void* layer_of(const Format& format, const std::vector<uint8_t>& text) {
    void* layer = rt->new_object(format.layer);
    std::string all(text.begin(), text.end());
    for (size_t start = 0, number = 1; start < all.size(); ++number) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        start = end + 1;
        if (line.find(format.marker) == std::string::npos)
            continue;
        size_t first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r,");
        void* feature = rt->new_object("Tarnex.Terrava.Feature");
        std::string record = line.substr(first, last - first + 1);
        rt->set_behaviour(feature, ("tostring=" + record).c_str());
        if (!format.geometry(feature, record, static_cast<int>(number))) {
            rt->free_handle(feature);
            rt->free_handle(layer);
            return nullptr;
        }
        StandinValue item{};
        item.kind = STANDIN_V_HANDLE;
        item.ptr = feature;
        rt->item_insert(layer, rt->item_count(layer), &item);
        rt->free_handle(feature);
    }
    return layer;
}

template <const Format& F, const char* Entry>
void* open_named(void* self, const PyStringArg* path, void* options) {
    if (rt->call(F.driver, Entry, "hSh", self, path, options) || rt->check(self))
        return nullptr;
    std::vector<uint8_t> text;
    if (!read_file(path ? standin::utf8_of(standin::utf16_of(*path)) : std::string(), text))
        return nullptr;
    return layer_of(F, text);
}

template <const Format& F, const char* Entry>
void* open_path(void* self, void* path, void* options) {
    if (rt->call(F.driver, Entry, "hhh", self, path, options) || rt->check(self))
        return nullptr;
    std::vector<uint8_t> text;
    return read_path(path, text) ? layer_of(F, text) : nullptr;
}

int32_t get_Count(void* layer) {
    if (rt->call(KML_LAYER, "get_Count", "h", layer) || rt->check(layer))
        return 0;
    return rt->item_count(layer);
}

constexpr char OPEN0[] = "call_000_OpenLayer";
constexpr char OPEN1[] = "call_001_OpenLayer";
constexpr char OPEN2[] = "call_002_OpenLayer";
constexpr char GEOJSON0[] = "call_000_OpenAsGeoJsonLayer";
constexpr char GEOJSON1[] = "call_001_OpenAsGeoJsonLayer";
constexpr char KML0[] = "call_000_OpenAsKmlLayer";

static_assert(std::is_same_v<decltype(&open_named<GEOJSON, OPEN0>), TxEntry_h_hSh>);
static_assert(std::is_same_v<decltype(&open_path<GEOJSON, OPEN1>), TxEntry_h_hhh>);
static_assert(std::is_same_v<decltype(&get_Count), TxEntry_i_h>);

}  // namespace

#define OPENERS(F)                                                                                    \
    {F.driver, OPEN0, STANDIN_FN((open_named<F, OPEN0>))}, {F.driver, OPEN1, STANDIN_FN((open_path<F, OPEN1>))}, \
        {F.driver, OPEN2, STANDIN_FN((open_path<F, OPEN2>))}

STANDIN_ENTRIES(formats, OPENERS(GEOJSON), OPENERS(KML),
                {GEOJSON.driver, GEOJSON0, STANDIN_FN((open_named<GEOJSON, GEOJSON0>))},
                {GEOJSON.driver, GEOJSON1, STANDIN_FN((open_path<GEOJSON, GEOJSON1>))},
                {KML.driver, KML0, STANDIN_FN((open_path<KML, KML0>))}, {KML_LAYER, "get_Count", STANDIN_FN(get_Count)});

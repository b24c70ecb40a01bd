// The MapInfo graphical objects and tokens of the stand-in. Every graphical object reports the kind of its
// run-time class (the behaviour "kind=<n>" on an object or its type reports n instead, to give a value no
// member has), whichever class's entry is asked. A polygon's interior rings set from a Python collection are
// read whole, and the polygon also keeps that collection, by a counted reference, to hand back as it was
// given; rings set from a managed list, or None, drop it. The MIF tokens handed out by MifToken's static
// properties carry their token type and text. A graphical object's GetHashCode is its managed hash code, and
// the constants of MapInfoSizes, MapBlockTypes and MapHeaderConst have values of their own, no two sizes alike.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/entry.h"
#include "core/held.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/statics.h"
#include "mapinfo/mapinfo_files.h"
#include "text.h"
#include "numbers.h"

using standin::rt;

namespace {

/// The wrapper classes that report a kind (the kinds in the order of their values: mapinfo_files.h).
constexpr const char* KIND_CLASSES[] = {
    cls::Common_Formats_MapInfo_GraphicalObjects_GraphicalObject, cls::Common_Formats_MapInfo_GraphicalObjects_None, cls::Common_Formats_MapInfo_GraphicalObjects_Point, cls::Common_Formats_MapInfo_GraphicalObjects_MultiPoint,
    cls::Common_Formats_MapInfo_GraphicalObjects_Line, cls::Common_Formats_MapInfo_GraphicalObjects_Polyline, cls::Common_Formats_MapInfo_GraphicalObjects_Region, cls::Common_Formats_MapInfo_GraphicalObjects_Rectangle,
    cls::Common_Formats_MapInfo_GraphicalObjects_RoundedRectangle, cls::Common_Formats_MapInfo_GraphicalObjects_Text, cls::Common_Formats_MapInfo_GraphicalObjects_Ellipse, cls::Common_Formats_MapInfo_GraphicalObjects_Arc,
    cls::Common_Formats_MapInfo_GraphicalObjects_GraphicalCollection};

int32_t graphical_object_type(void* h) {
    if (const char* forced = rt->behaviour(h, "kind"))
        return standin::numbers::leading_integer(forced);
    const char* name = rt->type_name(h);
    for (size_t k = 0; name && k < std::size(standin::mapinfo::KINDS); ++k)
        if (std::strcmp(name, standin::mapinfo::KINDS[k]) == 0)
            return static_cast<int32_t>(k);
    return 0;
}

template <size_t I>
int32_t hash_code(void* h) {
    return rt->hash(h);
}

/// A constant's value.
template <int32_t Value>
int32_t constant() {
    return Value;
}

/// The entry list of hash_code<I> for each class of KIND_CLASSES.
template <size_t... I>
const standin::EntryDef* hash_code_defs(std::index_sequence<I...>) {
    STANDIN_ENTRY_LIST(defs, {KIND_CLASSES[I], "call_000_GetHashCode", STANDIN_METHOD(hash_code<I>), "Int32"}...);
    return defs;
}

constexpr size_t CLASS_COUNT = sizeof(KIND_CLASSES) / sizeof(KIND_CLASSES[0]);
const standin::EntryList hash_code_list(hash_code_defs(std::make_index_sequence<CLASS_COUNT>()), CLASS_COUNT);

void get_interior_rings(void* h, PyCollectionArg* out) {
    if (PyObject* given = rt->held_python(h))  // handed back by shape, as it was given
        return standin::hand_out_python(out, given);
    standin::adapters::load_collection(h, "InteriorRings", managed::IReadOnlyList_List_Common_Coordinate, out);
}

void set_interior_rings(void* h, const VariantArg* value) {
    // A read that failed keeps what the polygon held, the Python object it kept included.
    if (!standin::adapters::store_collection(h, "InteriorRings", value, element::List_Common_Coordinate, managed::IReadOnlyList_List_Common_Coordinate))
        return;
    bool by_shape = value && value->kind > 1 && value->value;
    rt->hold_python(h, by_shape ? static_cast<PyObject*>(value->value) : nullptr);
}

void put_token(const standin::StaticKey& key, int32_t type, const char* text) {
    void* token = standin::kept_static(key);
    if (!token)
        return;
    standin::set_int(token, "TokenType", type);
    standin::set_text(token, "Text", standin::utf16_of(text));
}

void define() {
    namespace token = statics::Common_Formats_MapInfo_InterchangeFormat_MifToken;
    put_token(token::Eof, 7, "");
    put_token(token::Open, 1, "(");
    put_token(token::Close, 2, ")");
    put_token(token::Comma, 3, ",");
    put_token(token::Newline, 0, "\n");
}

}  // namespace

#define CONSTANT(C, entry, value) {C, entry, STANDIN_CALL(constant<value>), "Int32"}
#define MAP_SIZE(entry, value) CONSTANT(cls::Common_Formats_MapInfo_MapInfoSizes, entry, value)
#define MAP_BLOCK(entry, value) CONSTANT(cls::Common_Formats_MapInfo_TabFormat_Map_MapBlockTypes, entry, value)
#define MAP_HEADER(entry, value) CONSTANT(cls::Common_Formats_MapInfo_TabFormat_Map_MapHeaderConst, entry, value)

STANDIN_HAND_INIT(mapinfo_objects, define);
STANDIN_ENTRIES(mapinfo_objects,
    {KIND_CLASSES[0], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[1], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[2], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[3], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[4], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[5], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[6], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[7], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[8], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[9], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[10], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[11], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {KIND_CLASSES[12], "get_GraphicalObjectType", STANDIN_METHOD(graphical_object_type), "GraphicalObjectType"},
    {cls::Common_Formats_MapInfo_GraphicalObjects_Polygon, "get_InteriorRings", STANDIN_METHOD(get_interior_rings), "IReadOnlyList`1[List`1[Coordinate]]"},
    {cls::Common_Formats_MapInfo_GraphicalObjects_Polygon, "set_InteriorRings", STANDIN_METHOD(set_interior_rings), "Void(IReadOnlyList`1[List`1[Coordinate]])"},
    // Sizes in bytes, block type codes and the versions and magic number of a MAP file.
    MAP_SIZE("getsa_HeaderSize", 512), MAP_SIZE("getsa_ObjectsHeader", 20), MAP_SIZE("getsa_CoordinateHeader", 8),
    MAP_SIZE("getsa_UncompressedCoordinate", 16), MAP_SIZE("getsa_CompressedCoordinate", 4), MAP_SIZE("getsa_SegmentHeader", 24),
    MAP_SIZE("getsa_SegmentHeader450", 28),
    MAP_BLOCK("getsa_RawBin", -1), MAP_BLOCK("getsa_Header", 0), MAP_BLOCK("getsa_SpatialIndex", 1), MAP_BLOCK("getsa_Objects", 2),
    MAP_BLOCK("getsa_Coordinates", 3), MAP_BLOCK("getsa_Garbage", 4), MAP_BLOCK("getsa_Tool", 5),
    MAP_HEADER("getsa_MapVersion", 500), MAP_HEADER("getsa_TabVersion", 300), MAP_HEADER("getsa_FileMagicNumber", 42424242));

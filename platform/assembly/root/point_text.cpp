// Tarnex.Terrava.GeoConvert beyond the generic entries: text "<lat>,<lon>" parses into a new point (its
// coordinates as the properties Y and X); anything else does not parse. An incoming point is logged only.
#include <string>

#include "core/entry.h"
#include "core/geometry/lat_lon.h"
#include "core/string_units.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/refusals.h"

using standin::rt;

namespace {

// A new point for text of the form "<lat>,<lon>", else null.
void* parse(const PyStringArg* text) {
    if (!text || text->length < 0)
        return nullptr;
    double lat = 0, lon = 0;
    if (!standin::geo::read_lat_lon(standin::utf8(text), lat, lon))
        return nullptr;
    standin::Held made(rt->new_object(managed::Geometries_Point));
    void* point = made.get();
    standin::set_double(point, "X", lon);
    standin::set_double(point, "Y", lat);
    return made.release();
}

void ParsePointText(const PyStringArg* text, PyObjectOutArg* out) {
    standin::hand_out(out, standin::Held(parse(text)));
    if (!out->handle)
        standin::refuse(standin::refusal::TEXT_NO_POINT);
}

int TryParsePointText(const PyStringArg* text, const VariantArg*, PyObjectOutArg* out) {
    standin::hand_out(out, standin::Held(parse(text)));
    return out->handle ? 1 : 0;
}

}  // namespace

STANDIN_ENTRIES(point_text, {cls::GeoConvert, "call_000_ParsePointText", STANDIN_CALL(ParsePointText, text), "IPoint(String)"},
                {cls::GeoConvert, "call_000_TryParsePointText", STANDIN_CALL(TryParsePointText, text, point),
                 "Boolean(String, ref IPoint)"});

// Tarnex.Terrava.GeoConvert beyond the generic entries: text "<lat>,<lon>" parses into a new point (its
// coordinates as the properties Y and X); anything else does not parse. An incoming point is logged only.
#include <string>

#include "core/entry.h"
#include "numbers.h"
#include "core/string_units.h"
#include "core/held.h"
#include "core/properties.h"

using standin::rt;

namespace {

// A new point for text of the form "<lat>,<lon>", else null.
void* parse(const PyStringArg* text) {
    if (!text || text->length < 0)
        return nullptr;
    std::string s = standin::utf8(text);
    double lat = 0, lon = 0;
    size_t comma = standin::numbers::read(s, &lat);
    if (!comma || s[comma] != ',' || !standin::numbers::read_all(std::string_view(s).substr(comma + 1), &lon))
        return nullptr;
    standin::Held made(rt->new_object(managed::Geometries_Point));
    void* point = made.get();
    standin::set_double(point, "X", lon);
    standin::set_double(point, "Y", lat);
    return made.release();
}

void ParsePointText(const PyStringArg* text, PyObjectOutArg* out) {
    if (rt->call(cls::GeoConvert, "call_000_ParsePointText", "Sp", text, out))
        return;
    standin::hand_out(out, standin::Held(parse(text)));
    if (!out->handle)
        rt->raise("FormatException", "the text is no point");
}

int TryParsePointText(const PyStringArg* text, const VariantArg* point, PyObjectOutArg* out) {
    if (rt->call(cls::GeoConvert, "call_000_TryParsePointText", "Svp", text, point, out))
        return 0;
    standin::hand_out(out, standin::Held(parse(text)));
    return out->handle ? 1 : 0;
}

}  // namespace

STANDIN_ENTRIES(point_text, {cls::GeoConvert, "call_000_ParsePointText", STANDIN_FN(ParsePointText, text), "IPoint(String)"},
                {cls::GeoConvert, "call_000_TryParsePointText", STANDIN_FN(TryParsePointText, text, point),
                 "Boolean(String, ref IPoint)"});

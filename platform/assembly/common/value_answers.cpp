// Plausible answers for members of the common values that the stand-in does not otherwise compute: a
// bounding box's rectangle over its X and Y bounds, an ellipse's arc that keeps the ellipse and its ends.
#include <string>

#include "core/entry.h"
#include "core/held.h"
#include "core/properties.h"

using standin::rt;

namespace {


void* BoxRectangle(void* self) {
    standin::Held r(rt->new_object(managed::Common_BoundingRectangle));
    StandinValue v;
    bool has_values = rt->get_prop(self, "XMin", &v) != 0;
    for (const char* name : {"XMin", "YMin", "XMax", "YMax"})
        standin::set_double(r.get(), name, standin::get_double(self, name));
    standin::set_bool(r.get(), "HasValues", has_values);
    return r.release();
}

void* EllipseArc(void* self, const VariantArg* start, const VariantArg* end, bool clockwise) {
    standin::Held arc(rt->new_object(managed::Common_EllipticArc));
    standin::set_handle(arc.get(), "Ellipse", self);
    standin::set_handle(arc.get(), "StartCoordinate", start);
    standin::set_handle(arc.get(), "EndCoordinate", end);
    standin::set_bool(arc.get(), "Clockwise", clockwise);
    return arc.release();
}

}  // namespace

STANDIN_ENTRIES(value_answers,
    {cls::Common_BoundingBox, "get_BoundingRectangle", STANDIN_METHOD(BoxRectangle), "BoundingRectangle"},
    {cls::Common_Ellipse, "call_000_GetArc", STANDIN_METHOD(EllipseArc, start, end, clockwise),
     "EllipticArc(Coordinate, Coordinate, Boolean)"});

// Plausible answers for members of the MapInfo headers that the stand-in does not otherwise compute: the
// datum of a coordinate system of an earth projection (a new one: projection 0 is non-earth and has none), and
// the bounding box and coordinate system a MapInfo map header always holds (new ones until the header is read
// into). What was stored answers first.
#include <string>

#include "core/entry.h"
#include "core/properties.h"

using standin::rt;

namespace {


void* SystemDatum(void* self) {
    StandinValue v;
    if (rt->get_prop(self, "Datum", &v))
        return v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
    return standin::get_int(self, "ProjectionId") == 0 ? nullptr
                                                 : rt->new_object(managed::Common_Formats_MapInfo_Datum);
}

void* HeaderBox(void* self) {
    return standin::get_or_new(self, "BoundingBox", managed::Common_BoundingBox);
}

void* HeaderSystem(void* self) {
    return standin::get_or_new(self, "CoordinateSystem", managed::Common_Formats_MapInfo_CoordinateSystem);
}

}  // namespace

STANDIN_ENTRIES(mapinfo_answers,
    {cls::Common_Formats_MapInfo_CoordinateSystem, "get_Datum", STANDIN_METHOD(SystemDatum), "Datum"},
    {cls::Common_Formats_MapInfo_TabFormat_Map_MapHeader, "get_BoundingBox", STANDIN_METHOD(HeaderBox), "BoundingBox"},
    {cls::Common_Formats_MapInfo_TabFormat_Map_MapHeader, "get_CoordinateSystem", STANDIN_METHOD(HeaderSystem), "CoordinateSystem"});

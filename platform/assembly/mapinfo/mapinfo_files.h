// What the MapInfo entries of the stand-in share: the text of the fixture a path names.
#pragma once

#include <string_view>

#include "core/charged.h"
#include "gen/standin_names.h"
#include "runtime/marshal/abi.h"

namespace standin {
namespace mapinfo {

/// The whole text of the file a path names (a str, or an AbstractPathInternal's Location): false after
/// raising ArgumentNullException for a null path, FileNotFoundException for a file that cannot be read.
bool fixture_text(const PyStringArg* path, ChargedString* out);
bool fixture_text(void* path, ChargedString* out);

/// The graphical objects' managed types in the order of their GraphicalObjectType values (None is 0).
inline constexpr const char* KINDS[] = {
    managed::Common_Formats_MapInfo_GraphicalObjects_None,
    managed::Common_Formats_MapInfo_GraphicalObjects_Point,
    managed::Common_Formats_MapInfo_GraphicalObjects_MultiPoint,
    managed::Common_Formats_MapInfo_GraphicalObjects_Line,
    managed::Common_Formats_MapInfo_GraphicalObjects_Polyline,
    managed::Common_Formats_MapInfo_GraphicalObjects_Region,
    managed::Common_Formats_MapInfo_GraphicalObjects_Rectangle,
    managed::Common_Formats_MapInfo_GraphicalObjects_RoundedRectangle,
    managed::Common_Formats_MapInfo_GraphicalObjects_Text,
    managed::Common_Formats_MapInfo_GraphicalObjects_Ellipse,
    managed::Common_Formats_MapInfo_GraphicalObjects_Arc,
    managed::Common_Formats_MapInfo_GraphicalObjects_GraphicalCollection,
};
/// The graphical objects with no value of their own, which report None's.
inline constexpr const char* UNVALUED_KINDS[] = {
    managed::Common_Formats_MapInfo_GraphicalObjects_GraphicalObject,
    managed::Common_Formats_MapInfo_GraphicalObjects_Polygon,
};

}  // namespace mapinfo
}  // namespace standin

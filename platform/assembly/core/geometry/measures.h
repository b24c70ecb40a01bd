// The measures of the stand-in's geometries (model.h): length, area, bounds, centroid and the least distance
// between two, a circular string's points joined by arcs through each three (measures.cpp, distance.cpp).
#pragma once

#include "core/geometry/model.h"
#include "core/geometry/planar.h"

namespace standin {
namespace geo {

double length_of(void* h);  ///< of its curves, rings included
double area_of(void* h);    ///< of its surfaces, holes taken away
/// The smallest rectangle holding it; false when it has no coordinates.
bool bounds_of(void* h, Box& box);
/// Its centroid: of its surfaces by area, else of its curves by length, else of its points; false when empty.
bool centroid_of(void* h, Coord& c);
bool has_curves(void* h);   ///< whether it holds a circular string
/// The least distance between the two (0 where they meet or one lies in a polygon of the other; 0 for an
/// empty one), arcs measured as arcs (arcs.h).
double distance_between(void* a, void* b);

}  // namespace geo
}  // namespace standin

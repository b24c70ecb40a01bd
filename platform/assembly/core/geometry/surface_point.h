// The point GetPointOnSurface answers: one strictly inside a surface of the geometry (surface_point.cpp).
#pragma once

#include "core/geometry/model.h"

namespace standin {
namespace geo {

/// The point on the surface of `h`: strictly inside one of its polygons where one has an inside, else on the
/// line halfway up the first polygon that has none, which may be its boundary (either way `of_polygon` set, and
/// its Z and M are 0), else a point of its first non-empty part. False where it has no point at all.
bool point_on_surface(void* h, Coord& at, bool& of_polygon);

}  // namespace geo
}  // namespace standin

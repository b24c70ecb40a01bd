// The managed Equals and GetHashCode of every geometry type: by content (core/geometry/model.h).
#include "core/entry.h"
#include "core/geometry/model.h"

namespace standin {
namespace geo {

namespace {

int managed_equals(void* self, void* other) { return equal(self, other) ? 1 : 0; }

// Every geometry class derives from Geometry, so one override serves them all.
void override_equality() { rt->override_equality(managed::Geometries_Geometry, managed_equals, hash); }

}  // namespace

}  // namespace geo
}  // namespace standin

STANDIN_HAND_INIT(geometry_equality, standin::geo::override_equality);

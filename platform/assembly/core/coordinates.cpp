// Coordinates kept as objects (see coordinates.h).
#include "core/coordinates.h"

#include "core/held.h"
#include "core/properties.h"

namespace standin {
namespace coords {

XY point_of(void* c) { return {get_double(c, "X"), get_double(c, "Y")}; }

void* new_coordinate(const XY& p) {
    Held h(rt->new_object(managed::Common_Coordinate));
    set_double(h.get(), "X", p.x);
    set_double(h.get(), "Y", p.y);
    return h.release();
}

Points xy_items(void* h) { return points_read<XY>(h, point_of); }

void add_point(void* h, const XY& p) {
    Held c(new_coordinate(p));
    append(h, c.get());
}

}  // namespace coords
}  // namespace standin

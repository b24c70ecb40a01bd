// A geometry's spatial reference system (see system.h).
#include "core/geometry/system.h"

#include "core/properties.h"

namespace standin {
namespace geo {

namespace {
constexpr char SYSTEM[] = "SpatialReferenceSystem";
}

Held system_of(void* h) { return held_prop(h, SYSTEM); }

void set_system(void* h, void* srs) {
    if (h)
        set_handle(h, SYSTEM, srs);
}

// Both handles are tested before the property is read, so a null `source` never reaches system_of,
// which does not test for it.
void keep_system(void* made, void* source) {
    Held srs = made && source ? system_of(source) : Held();
    if (srs)
        set_system(made, srs.get());
}

// The system is set first, while `made` still holds the object; the move then gives that handle
// away.
void hand_out_made(PyObjectOutArg* out, Held made, void* source) {
    keep_system(made.get(), source);
    hand_out(out, std::move(made));
}

}  // namespace geo
}  // namespace standin

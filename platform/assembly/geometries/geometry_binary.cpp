// The entries of a geometry's well-known binary, as_binary and from_binary (written and read in
// core/geometry/wkb.cpp).
#include "core/geometry/system.h"
#include "core/geometry/wkb.h"

using namespace standin::geo;

namespace {

// Shares the writer of AsBinary1 with the variant fixed at 0, so this overload answers as the
// other does when given 0.
PyObject* AsBinary0(void* h) {
    return to_wkb(h, 0);
}
// The variant is passed on unchanged, with no range check at this level.
PyObject* AsBinary1(void* h, int32_t variant) {
    return to_wkb(h, variant);
}

void FromBinary0(const PyBytesArg* bytes, PyObjectOutArg* out) {
    from_wkb(bytes, out);
}

void FromBinary1(const PyBytesArg* bytes, void* srs, PyObjectOutArg* out) {
    from_wkb(bytes, out);
    // Has to follow from_wkb, since the handle it works on is the one that call puts into `out`.
    set_system(out->handle, srs);
}

}  // namespace

// The AsBinary entries take a receiver and are listed for both the class and the interface; the
// FromBinary ones have no receiver, hence STANDIN_CALL, and are listed for the class only.
STANDIN_ENTRIES(geometry_binary,
    {cls::Geometries_Geometry, "call_000_AsBinary", STANDIN_METHOD(AsBinary0), "Byte[]"},
    {cls::Geometries_Geometry, "call_001_AsBinary", STANDIN_METHOD(AsBinary1, variant), "Byte[](WkbVariant)"},
    {cls::Geometries_IGeometry, "call_000_AsBinary", STANDIN_METHOD(AsBinary0), "Byte[]"},
    {cls::Geometries_IGeometry, "call_001_AsBinary", STANDIN_METHOD(AsBinary1, variant), "Byte[](WkbVariant)"},
    {cls::Geometries_Geometry, "call_000_FromBinary", STANDIN_CALL(FromBinary0, wkb), "IGeometry(Byte[])"},
    {cls::Geometries_Geometry, "call_001_FromBinary", STANDIN_CALL(FromBinary1, wkb, spatial_reference_system),
     "IGeometry(Byte[], SpatialReferenceSystem)"});

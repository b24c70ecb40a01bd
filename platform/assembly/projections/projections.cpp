// Projections beyond the generic entries: a projection keeps its method and parameters and converts
// with a plain reversible scaling (degrees times the metres of one degree on the WGS 84 equator, plus
// the false easting and northing); the INVALID method answers False but still writes its outputs.
// Ellipsoid properties (and the spatial-referencing ellipsoids) derive their minor axis and
// eccentricity from the semi-major axis and inverse flattening they were made with.
#include <cmath>

#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"

using standin::rt;

namespace {

constexpr const char* ELLIPSOID[] = {cls::Projections_EllipsoidProperties,
                                     cls::SpatialReferencing_Ellipsoid};
constexpr double METRES_PER_DEGREE = 6378137.0 * 3.14159265358979323846 / 180.0;

void* Create(int32_t method, void* parameters) {
    standin::Held h(rt->new_object(managed::Projections_Projection));
    standin::set_int(h.get(), "Method", method);
    standin::set_handle(h.get(), "Parameters", parameters);
    return h.release();
}

// The false easting and northing of the projection's parameters.
void offsets(void* h, double* easting, double* northing) {
    standin::Held parameters = standin::held_prop(h, "Parameters");
    *easting = parameters ? standin::get_double(parameters.get(), "FalseEasting") : 0;
    *northing = parameters ? standin::get_double(parameters.get(), "FalseNorthing") : 0;
}

// ToProjected (longitude, latitude -> easting, northing) or ToGeographic (the reverse).
template <bool Forward>
int32_t Convert(void* h, double x, double y, double, double* x_out, double, double* y_out) {
    double fe, fn;
    offsets(h, &fe, &fn);
    *x_out = Forward ? x * METRES_PER_DEGREE + fe : (x - fe) / METRES_PER_DEGREE;
    *y_out = Forward ? y * METRES_PER_DEGREE + fn : (y - fn) / METRES_PER_DEGREE;
    return standin::get_int(h, "Method") != 0;
}

// Derived values of an ellipsoid: 0 semi-minor axis, 1 first eccentricity squared, 2 first eccentricity.
double derived(void* h, int which) {
    double a = standin::get_double(h, "SemiMajorAxis"), inverse = standin::get_double(h, "InverseFlattening");
    double f = inverse == 0 ? 0 : 1 / inverse, e2 = f * (2 - f);
    return which == 0 ? a * (1 - f) : which == 1 ? e2 : std::sqrt(e2);
}

template <int W>
double Derived(void* h) {
    return derived(h, W);
}

int32_t IsSphere(void* h) {
    return standin::get_double(h, "InverseFlattening") == 0;
}

int32_t IsValid(void* h) {
    return standin::get_double(h, "SemiMajorAxis") > 0 && standin::get_double(h, "InverseFlattening") >= 0;
}

}  // namespace

STANDIN_ENTRIES(projections, {cls::Projections_Projection, "call_000_Create", STANDIN_CALL(Create, projection_method_id, parameters),
                              "Projection(ProjectionMethodIdentifier, ProjectionParameters)"},
                {cls::Projections_Projection, "call_000_ToProjected", STANDIN_METHOD(Convert<true>, longitude, latitude, easting, northing),
                 "Boolean(Double, Double, ref Double, ref Double)"},
                {cls::Projections_Projection, "call_000_ToGeographic",
                 STANDIN_METHOD(Convert<false>, easting, northing, longitude, latitude),
                 "Boolean(Double, Double, ref Double, ref Double)"},
                {ELLIPSOID[0], "get_SemiMinorAxis", STANDIN_METHOD((Derived<0>))},
                {ELLIPSOID[0], "get_FirstEccentricitySquared", STANDIN_METHOD((Derived<1>))},
                {ELLIPSOID[0], "get_FirstEccentricity", STANDIN_METHOD((Derived<2>))},
                {ELLIPSOID[1], "get_SemiMinorAxis", STANDIN_METHOD((Derived<0>))},
                {ELLIPSOID[0], "get_IsSphere", STANDIN_METHOD(IsSphere),
                 "Boolean"}, {ELLIPSOID[1], "get_IsSphere", STANDIN_METHOD(IsSphere), "Boolean"},
                {ELLIPSOID[0], "get_IsValid", STANDIN_METHOD(IsValid),
                 "Boolean"}, {ELLIPSOID[1], "get_IsValid", STANDIN_METHOD(IsValid), "Boolean"});

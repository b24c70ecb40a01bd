// Spatial reference systems beyond the generic entries. A small table of well-known systems gives the
// static fields and the EPSG factories their values (name, code, kind, datum, units), and the static datums
// have EPSG's names and codes; systems export
// WKT of the form KIND["name",AUTHORITY["EPSG","code"]] and parse it back. The `try_` entries write
// their output also into the release slot, which the binding releases when the call fails before the
// output is wrapped (a system with the behaviour "fail_after_output" throws after writing it).
// `validate` echoes the message it is given, and leaves its output slot empty for a system with the
// behaviour "validate_null". Units apply their factor; identifiers know EPSG codes; Bursa-Wolf
// parameters are equal when their seven values are; equivalence compares codes, names and axes;
// the projection of a projected system knows its false easting and northing by name; a local system
// has as many dimensions as the axes it was made with, and gives them back by dimension.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/entry.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/statics.h"
#include "core/string_units.h"
#include "core/geometry/model.h"
#include "core/geometry/system.h"
#include "numbers.h"
#include "text.h"

using standin::Held;
using standin::rt;

namespace {

// The wrapper classes of the base and the six concrete systems, and the managed types they stand for.
constexpr const char* CLS[] = {
    cls::SpatialReferencing_SpatialReferenceSystem,
    cls::SpatialReferencing_GeographicSpatialReferenceSystem,
    cls::SpatialReferencing_ProjectedSpatialReferenceSystem,
    cls::SpatialReferencing_GeocentricSpatialReferenceSystem,
    cls::SpatialReferencing_VerticalSpatialReferenceSystem,
    cls::SpatialReferencing_CompoundSpatialReferenceSystem,
    cls::SpatialReferencing_LocalSpatialReferenceSystem,
};
// These values index CLS, TYPE, KIND and WKT alike, so a new class needs an entry at the same
// position in all four arrays. Base has to stay first and Loc last, because class_of and parse use
// them as the ends of their loops.
enum { Base, Geo, Prj, Gcc, Vrt, Cmp, Loc };
constexpr const char* TYPE[] = {
    managed::SpatialReferencing_SpatialReferenceSystem,
    managed::SpatialReferencing_GeographicSpatialReferenceSystem,
    managed::SpatialReferencing_ProjectedSpatialReferenceSystem,
    managed::SpatialReferencing_GeocentricSpatialReferenceSystem,
    managed::SpatialReferencing_VerticalSpatialReferenceSystem,
    managed::SpatialReferencing_CompoundSpatialReferenceSystem,
    managed::SpatialReferencing_LocalSpatialReferenceSystem,
};
// SpatialReferenceSystemType by class, and the WKT keyword of each.
constexpr int KIND[] = {0, 1, 3, 2, 4, 0, 5};
// The keyword of Base is empty. The loop in parse starts at Geo, so a text without a keyword, such
// as ["x"], matches no class.
constexpr const char* WKT[] = {"", "GEOGCS", "PROJCS", "GEOCCS", "VERT_CS", "COMPD_CS", "LOCAL_CS"};
// The static objects this file gives their values, by their generated keys.
namespace systems = statics::SpatialReferencing_SpatialReferenceSystem;
namespace datums = statics::SpatialReferencing_GeographicDatum;
namespace ellipsoids = statics::SpatialReferencing_Ellipsoid;
namespace units = statics::SpatialReferencing_Unit;
namespace meridians = statics::SpatialReferencing_PrimeMeridian;
namespace shifts = statics::SpatialReferencing_BursaWolfParameters;

// A row takes one of two shapes. A geographic row has base 0 and a datum, which fill_known
// dereferences. A projected row has no datum but names a base code and a method, and that base
// code must itself be in the table, because make_known and define dereference the result of the
// lookup.
struct Known {
    int code;
    const char* name;
    int cls;
    int base; // geographic base of a projected system
    standin::StaticKey field;
    const standin::StaticKey* datum; // of a geographic system
    const char* method; // the projection of a projected system, with its false easting and northing
    double false_easting, false_northing;
};
// The order matters: define fills the static objects from top to bottom, and a projected system
// copies the datum out of its base. Each base row therefore stands above the rows that use it, as
// 4258 does above 3034 and 3035.
const Known KNOWN[] = {
    {4326, "WGS 84", Geo, 0, systems::Wgs84, &datums::Wgs84, nullptr, 0, 0},
    {3857, "WGS 84 / Pseudo-Mercator", Prj, 4326, systems::WebMercator, nullptr, "Popular Visualisation Pseudo Mercator",
     0, 0},
    {4322, "WGS 72", Geo, 0, systems::Wgs72, &datums::Wgs72, nullptr, 0, 0},
    {4269, "NAD83", Geo, 0, systems::Nad83, &datums::Nad83, nullptr, 0, 0},
    {4258, "ETRS89", Geo, 0, systems::Etrs89, &datums::Etrs89, nullptr, 0, 0},
    {3034, "ETRS89 / LCC Europe", Prj, 4258, systems::Etrs89LambertConformalConic, nullptr,
     "Lambert Conic Conformal (2SP)", 4000000, 2800000},
    {3035, "ETRS89 / LAEA Europe", Prj, 4258, systems::Etrs89LambertAzimuthalEqualArea, nullptr,
     "Lambert Azimuthal Equal Area", 4321000, 3210000},
    {4277, "OSGB 1936", Geo, 0, systems::Osgb36, &datums::Osgb36, nullptr, 0, 0},
    {27700, "OSGB 1936 / British National Grid", Prj, 4277, systems::Osgb36BritishNationalGrid, nullptr,
     "Transverse Mercator", 400000, -100000},
};

// No row has code 0, so 0 can stand for "no code given" and yields null like any other code
// outside the table.
const Known* known(int code) {
    for (const Known& k : KNOWN)
        if (k.code == code)
            return &k;
    return nullptr;
}

/* ---- properties ---------------------------------------------------------------------------------- */

// The names and texts of the systems are held as UTF-8 here, every code point kept.
void set_text(void* h, const char* prop, const std::string& text) { standin::set_text(h, prop, standin::utf16_of(text)); }


std::string text_of(const PyStringArg* arg) { return standin::utf8(arg); }

// Copies a property of `from` to `to` under `name` (a handle property keeps a reference of its own).
void copy(void* to, const char* name, void* from, const char* from_name) {
    StandinValue v;
    // A null source or an absent property leaves the target as it was, with no error.
    // from_parameters relies on this, since it asks every kind of parameters object for the same
    // list of properties.
    if (!from || !rt->get_prop(from, from_name, &v))
        return;
    // The Held owns the value that was read until the end of the function, so it is still alive
    // while set_prop stores it and is let go afterwards.
    Held value = standin::held_value(v);
    rt->set_prop(to, name, &v);
}

// True only for a property that exists and carries an object; a missing property or one of another
// value kind gives false. The reference obtained by the lookup is dropped again on return.
bool holds(void* h, const char* prop) {
    StandinValue v;
    bool found = rt->get_prop(h, prop, &v) && v.kind == STANDIN_V_HANDLE;
    Held value = found ? standin::held_value(v) : Held();
    return found;
}

using standin::kept_static;

// The caller owns the result. fill_known and datum wrap it in a temporary Held that lets go once
// the property is set, while Epsg passes it straight out.
void* new_identifier(int code) {
    Held id(rt->new_object(managed::SpatialReferencing_Identifier));
    set_text(id.get(), "AuthorityName", "EPSG");
    // The code is kept as decimal text, 4326 as "4326", and GetEpsgCode reads it back from that
    // text.
    set_text(id.get(), "AuthorityUniqueIdentifier", std::to_string(code));
    return id.release();
}

// Kind, dimensions, validity and the common flags of a new system object.
void* new_system(int cls, const std::string& name, int dimensions) {
    // The Held keeps the half-built object owned until release hands it to the caller.
    Held made(rt->new_object(TYPE[cls]));
    void* h = made.get();
    set_text(h, "Name", name);
    // A compound system gets Type 0, the same as the base class, so Type alone cannot tell the two
    // apart. class_of therefore asks for the run-time type instead.
    standin::set_int(h, "Type", KIND[cls]);
    standin::set_int(h, "DimensionsCount", dimensions);
    standin::set_bool(h, "IsValid", true);
    // IsSingle and IsCompound are both derived from the class and are always opposites. No
    // EpsgCode is set here; among systems, only fill_known sets one.
    standin::set_bool(h, "IsSingle", cls != Cmp);
    standin::set_bool(h, "IsCompound", cls == Cmp);
    return made.release();
}

// Keeps a property and its flag in step: "PrimeMeridian" also sets "HasPrimeMeridian", which
// becomes false when the value is null.
void set_handle_prop(void* h, const char* prop, void* value) {
    standin::set_handle(h, prop, value);
    standin::set_bool(h, (std::string("Has") + prop).c_str(), value != nullptr);
}

// Gives a system object the values of a well-known system; `base` is its geographic base.
void fill_known(void* h, const Known& k, void* base) {
    // Works on an object that already exists, so that define can fill the static fields and
    // make_known can fill fresh objects with the same values.
    set_text(h, "Name", k.name);
    standin::set_int(h, "EpsgCode", k.code);
    standin::set_int(h, "Type", KIND[k.cls]);
    standin::set_int(h, "DimensionsCount", 2);
    standin::set_bool(h, "IsValid", true);
    standin::set_bool(h, "IsSingle", true);
    // The temporary Held lives to the end of this statement, which covers the call that stores the
    // identifier, and then drops the reference made here.
    standin::set_handle(h, "Identifier", Held(new_identifier(k.code)).get());
    set_handle_prop(h, "PrimeMeridian", kept_static(meridians::Greenwich));
    standin::set_handle(h, "AngularUnit", kept_static(units::Degree));
    // A geographic system is complete at this point and gets no Base, LinearUnit or Projection.
    // Whatever is not Geo continues as a projected system, so a table row of a third class would
    // need a branch of its own.
    if (k.cls == Geo) {
        set_handle_prop(h, "GeographicDatum", kept_static(*k.datum));
        return;
    }
    // From here on base must be a geographic system that is already filled, since its datum is
    // read on the next line and the flag after that is set without looking at the result.
    standin::set_handle(h, "Base", base);
    copy(h, "GeographicDatum", base, "GeographicDatum");
    standin::set_bool(h, "HasGeographicDatum", true);
    standin::set_handle(h, "LinearUnit", kept_static(units::Meter));
    Held kept_projection(rt->new_object(managed::SpatialReferencing_Projection));
    void* projection = kept_projection.get();
    set_text(projection, "Name", k.method);
    // Each parameter is stored as a double property under its own parameter name, because the
    // lookup by name in parameter() reads the property of that name. For 27700 these are 400000
    // and -100000.
    standin::set_double(projection, "false_easting", k.false_easting);
    standin::set_double(projection, "false_northing", k.false_northing);
    standin::set_handle(projection, "LinearParametersUnit", kept_static(units::Meter));
    standin::set_handle(projection, "AngularParametersUnit", kept_static(units::Degree));
    // The list gives callers the names they can ask for. It repeats the property names set above,
    // so a parameter added there has to be added to the loop as well.
    Held names(rt->new_object(managed::List_String));
    for (const char* name : {"false_easting", "false_northing"}) {
        // Widens the text char by char, which gives correct UTF-16 only because these names are
        // plain ASCII.
        std::u16string text(name, name + std::strlen(name));
        standin::append(names.get(), standin::text_value(text));
    }
    standin::set_handle(projection, "ParametersNames", names.get());
    // The projection refers to the list through its property now, so the local reference can go
    // early.
    names.reset();
    standin::set_handle(h, "Projection", projection);
}

// A new system object of a well-known code.
void* make_known(const Known& k) {
    // Builds a separate object on each call, including a separate base, while datum, prime
    // meridian and units are the shared static objects.
    Held h(rt->new_object(TYPE[k.cls]));
    // The recursion ends after one step: 27700 makes a 4277, whose own base is 0 and so gives
    // null. The Held drops the local reference to the base once fill_known has stored it in the
    // system.
    Held base(k.base ? make_known(*known(k.base)) : nullptr);
    fill_known(h.get(), k, base.get());
    return h.release();
}

/* ---- static objects: values of the static fields ------------------------------------------------- */

void unit(const standin::StaticKey& field, const char* name, double factor) {
    // The factor is what one of the unit is worth in metres or radians; Apply multiplies by it and
    // Deapply divides by it.
    void* u = kept_static(field);
    set_text(u, "Name", name);
    standin::set_double(u, "Factor", factor);
}

// The shape is kept as the semi-major axis in metres and the inverse flattening, so the flattening
// itself is 1 / inverse_f. equivalent_ellipsoids compares exactly these two numbers.
void ellipsoid(const standin::StaticKey& field, const char* name, double a, double inverse_f) {
    void* e = kept_static(field);
    set_text(e, "Name", name);
    standin::set_double(e, "SemiMajorAxis", a);
    standin::set_double(e, "InverseFlattening", inverse_f);
}

// The code is stored twice, as the number EpsgCode and inside the Identifier, and both must agree.
// The datums defined here share the single Null shift object, so a change to that object would
// show in each of them.
void datum(const standin::StaticKey& field, const char* name, int code, const standin::StaticKey& ellipsoid_field) {
    void* d = kept_static(field);
    set_text(d, "Name", name);
    standin::set_int(d, "EpsgCode", code);
    standin::set_handle(d, "Identifier", Held(new_identifier(code)).get());
    standin::set_handle(d, "Ellipsoid", kept_static(ellipsoid_field));
    standin::set_handle(d, "ToWgs84Parameters", kept_static(shifts::Null));
}

// Gives the static objects their values. The helpers write into the kept object of each field
// instead of making a new one, so references between them, such as a datum's ellipsoid, point at
// the same objects that the static fields return.
void define() {
    unit(units::Meter, "metre", 1.0);
    unit(units::Radian, "radian", 1.0);
    // Radians per degree: Apply turns 180 degrees into about 3.14159265358979.
    unit(units::Degree, "degree", 0.0174532925199433);
    set_text(kept_static(meridians::Greenwich), "Name", "Greenwich");
    standin::set_bool(kept_static(shifts::Null), "IsNull", true);
    ellipsoid(ellipsoids::Wgs84, "WGS 84", 6378137.0, 298.257223563);
    ellipsoid(ellipsoids::Wgs72, "WGS 72", 6378135.0, 298.26);
    // GRS 1980 has the same semi-major axis as WGS 84 and differs only from the sixth decimal of
    // the inverse flattening, so the digits must stay complete for the two to count as different
    // ellipsoids.
    ellipsoid(ellipsoids::Grs80, "GRS 1980", 6378137.0, 298.257222101);
    ellipsoid(ellipsoids::Airy, "Airy 1830", 6377563.396, 299.3249646);
    datum(datums::Wgs84, "World Geodetic System 1984", 6326, ellipsoids::Wgs84);
    datum(datums::Wgs72, "World Geodetic System 1972", 6322, ellipsoids::Wgs72);
    datum(datums::Nad83, "North American Datum 1983", 6269, ellipsoids::Grs80);
    datum(datums::Etrs89, "European Terrestrial Reference System 1989", 6258, ellipsoids::Grs80);
    datum(datums::Osgb36, "Ordnance Survey of Great Britain 1936", 6277, ellipsoids::Airy);
    // Must follow the table's order. A projected system copies the datum from the static object of
    // its base, which an earlier round of this loop has filled.
    for (const Known& k : KNOWN) {
        void* base = nullptr;
        if (k.base)
            base = kept_static(known(k.base)->field);
        // The base passed here is the static object itself, so the Base of the static WebMercator
        // is the static Wgs84, unlike the fresh base that make_known builds.
        fill_known(kept_static(k.field), k, base);
    }
}

/* ---- WKT ----------------------------------------------------------------------------------------- */

int class_of(void* h) {
    // Tries the concrete classes from last to first and leaves Base as the answer when none fits.
    // Base is not tested in the loop, because a concrete system is a base system too and would
    // match it.
    for (int c = Loc; c > Base; --c)
        if (rt->is_a(h, TYPE[c]))
            return c;
    return Base;
}

// A new system for text of the form KIND["name"] or KIND["name",AUTHORITY["EPSG","code"]], else null.
void* parse(const PyStringArg* wkt) {
    // For GEOGCS["WGS 84",AUTHORITY["EPSG","4326"]] the opening pair is found at 6 and the closing
    // quote of the name at 14, so the keyword is the first 6 characters and the name is the 6
    // characters from 8.
    std::string s = text_of(wkt);
    size_t open = s.find("[\"");
    // Without an opening pair close becomes npos as well, so the single test of close below covers
    // both a missing bracket and a missing end quote.
    size_t close = open == std::string::npos ? open : s.find('"', open + 2);
    // s.back() is reached only when a closing quote was found, so the string cannot be empty
    // there.
    if (!wkt || wkt->length < 0 || close == std::string::npos || s.back() != ']')
        return nullptr;
    // The keyword is everything before the bracket, so leading blanks make it match no class. The
    // name ends at the first quote after it and cannot contain one.
    std::string keyword = s.substr(0, open), name = s.substr(open + 2, close - open - 2);
    int32_t code = 0;
    // The search starts behind the name, so a name that happens to contain the word AUTHORITY is
    // not taken for the clause.
    size_t auth = s.find("AUTHORITY[\"EPSG\",\"", close);
    if (auth != std::string::npos) {
        // The code is the whole text between its quotes: one that is no number is no system's text.
        size_t from = auth + 18, to = s.find('"', from);
        // The searched text is 18 characters long, so from is its first position after the opening
        // quote. In the example above auth is 16, from is 34 and to is 38, which leaves "4326". A
        // missing end quote leaves the view empty.
        std::string_view digits =
            to == std::string::npos ? std::string_view() : std::string_view(s).substr(from, to - from);
        // The number has to use up the whole text: "43x" leaves a character over and is rejected,
        // as is an empty code.
        if (digits.empty() || standin::numbers::read_integer(digits, &code) != digits.size())
            return nullptr;
    }
    for (int c = Geo; c <= Loc; ++c) {
        if (keyword != WKT[c])
            continue;
        const Known* k = known(code);
        // The table is used only if the code belongs to the class that the keyword names, and then
        // the table's name replaces the one in the text. PROJCS with code 4326 does not turn into
        // a geographic system but becomes a plain projected one with the name from the text.
        if (k && k->cls == c)
            return make_known(*k);
        // A geocentric system has 3 dimensions, a vertical one 1, and the remaining kinds 2.
        return new_system(c, name, c == Gcc ? 3 : c == Vrt ? 1 : 2);
    }
    return nullptr;
}

// Writes the form that parse reads, with the keyword taken from the run-time class. The static
// Wgs84 gives GEOGCS["WGS 84",AUTHORITY["EPSG","4326"]].
PyObject* ExportToWkt(void* h) {
    std::string wkt = std::string(WKT[class_of(h)]) + "[\"" + standin::utf8_prop(h, "Name") + "\"";
    int code = standin::get_int(h, "EpsgCode");
    // Code 0 means that the system has no code, and the AUTHORITY clause is left out, which parse
    // accepts too.
    if (code)
        wkt += ",AUTHORITY[\"EPSG\",\"" + std::to_string(code) + "\"]";
    return standin::str_of(wkt + "]");
}

// Uses the same parse as TryCreateFromWkt; the difference is that a text which does not parse is
// reported as an error here, along with the null result.
void* CreateFromWkt(const PyStringArg* wkt) {
    void* h = parse(wkt);
    if (!h)
        standin::refuse(standin::refusal::NOT_SPATIAL_REFERENCE_WKT);
    return h;
}

// Knows only the codes of the table; another code is reported with its number and gives null.
void* CreateFromEpsg(int32_t code) {
    const Known* k = known(code);
    if (!k)
        standin::unknown_epsg_code(code);
    return k ? make_known(*k) : nullptr;
}

// The try_ convention: the output also goes into the release slot until the binding wraps it.
int tried(void* made, void** out, void** release) {
    *out = *release = made;
    // A null result still writes both slots, so neither keeps an old value, and the call returns
    // 0. On success both slots hold the same pointer for one reference, not two.
    return made != nullptr;
}

// No error is raised for text that does not parse; the 0 and the null output are the whole answer.
// The incoming value is ignored.
int TryCreateFromWkt(const PyStringArg* wkt, void*, void** out, void** release) {
    return tried(parse(wkt), out, release);
}

// A code outside the table gives null and 0 without the error that CreateFromEpsg raises.
int TryCreateFromEpsg(int32_t code, void*, void** out, void** release) {
    const Known* k = known(code);
    return tried(k ? make_known(*k) : nullptr, out, release);
}

/* ---- systems from parameters and components ------------------------------------------------------ */

void* from_parameters(int cls, void* parameters, void* identifier, int dimensions) {
    // Shared by the geographic, projected and geocentric factories. Their parameter objects need
    // not have all the properties copied below, and those that are absent stay unset on the
    // system.
    Held made(new_system(cls, standin::utf8_prop(parameters, "Name"), dimensions));
    void* h = made.get();
    standin::set_handle(h, "Identifier", identifier);
    copy(h, "AxisesOrder", parameters, "AxisesOrder");
    // The parameters call it Datum while the system calls it GeographicDatum, the name that the
    // rest of the code reads.
    copy(h, "GeographicDatum", parameters, "Datum");
    copy(h, "PrimeMeridian", parameters, "PrimeMeridian");
    copy(h, "AngularUnit", parameters, "AngularUnit");
    copy(h, "LinearUnit", parameters, "LinearUnit");
    copy(h, "Base", parameters, "Base");
    // The flags are taken from the new system after the copying, not from the parameters, so they
    // tell what really arrived: a property that is absent or holds no object gives false.
    standin::set_bool(h, "HasGeographicDatum", holds(h, "GeographicDatum"));
    standin::set_bool(h, "HasPrimeMeridian", holds(h, "PrimeMeridian"));
    return made.release();
}

// C is the class index and D the number of dimensions. Both are fixed at compile time, so each
// entry gets a plain function with the two arguments that the call passes.
template <int C, int D>
void* CreateFrom(void* parameters, void* identifier) {
    // Null parameters are reported under this argument name, and the null return hands that error
    // on. The identifier, by contrast, is not checked.
    if (!standin::present_named(parameters, "parameters"))
        return nullptr;
    return from_parameters(C, parameters, identifier, D);
}

void* CreateVertical(const PyStringArg* name, void* datum, void* unit, void* axis, void* identifier) {
    // A vertical system has exactly one dimension, so 0 is the only dimension that GetAxis and
    // GetUnit accept for it.
    Held made(new_system(Vrt, text_of(name), 1));
    void* h = made.get();
    standin::set_handle(h, "VerticalDatum", datum);
    standin::set_handle(h, "VerticalUnit", unit);
    standin::set_handle(h, "Axis", axis);
    standin::set_handle(h, "Identifier", identifier);
    return made.release();
}

void* CreateCompound(const PyStringArg* name, void* head, void* tail, void* identifier) {
    // The head is checked first and the test stops there, so with both missing only the head is
    // reported.
    if (!standin::present_named(head, "head") || !standin::present_named(tail, "tail"))
        return nullptr;
    // The dimensions add up: a geographic head with 2 and a vertical tail with 1 make a compound
    // of 3.
    int dimensions = standin::get_int(head, "DimensionsCount") + standin::get_int(tail, "DimensionsCount");
    Held made(new_system(Cmp, text_of(name), dimensions));
    void* h = made.get();
    standin::set_handle(h, "Head", head);
    standin::set_handle(h, "Tail", tail);
    standin::set_handle(h, "Identifier", identifier);
    // Datum and prime meridian, with their flags, come from the head alone. They are copied once,
    // so setting another datum on the head later does not reach the compound.
    copy(h, "GeographicDatum", head, "GeographicDatum");
    copy(h, "HasGeographicDatum", head, "HasGeographicDatum");
    copy(h, "PrimeMeridian", head, "PrimeMeridian");
    copy(h, "HasPrimeMeridian", head, "HasPrimeMeridian");
    return made.release();
}

// A local system: its axes, given as a managed collection or as a Python collection read whole.
void* CreateLocal(const PyStringArg* name, void* datum, void* unit, const VariantArg* axises, void* identifier) {
    // Owns the axes whichever way they arrive: a converted Python collection is a new object,
    // while a managed one is only borrowed from the caller and so gets an extra reference through
    // dup.
    Held axes;
    // A kind of 2 or more marks a Python collection, and lower kinds carry a managed object in
    // value.
    if (axises && axises->kind >= 2)
        axes.reset(standin::adapters::collection_from_python(axises, element::SpatialReferencing_Axis,
                                                             "System.Collections.Generic.List`1[Tarnex.Terrava.SpatialReferencing.Axis]"));
    else if (axises && axises->value)
        axes = Held::dup(axises->value);
    // Two cases end here. A missing or null managed argument is reported by name, while a Python
    // collection that gave no list returns null without a report from this function.
    if (!axes) {
        if (!axises || (axises->kind < 2 && !axises->value))
            standin::null_named("axises");
        return nullptr;
    }
    // The number of axes becomes the number of dimensions, so an empty collection gives a system
    // with 0 dimensions, for which GetAxis refuses every index.
    Held h(new_system(Loc, text_of(name), rt->item_count(axes.get())));
    standin::set_handle(h.get(), "LocalDatum", datum);
    standin::set_handle(h.get(), "Unit", unit);
    standin::set_handle(h.get(), "Axes", axes.get());
    standin::set_handle(h.get(), "Identifier", identifier);
    return h.release();
}

/* ---- members every system class offers on its own entries ---------------------------------------- */

int Validate(void* h, const PyStringArg* message, PyObject** out) {
    // The result depends on IsValid alone; the message affects only the output text and never the
    // verdict.
    bool valid = standin::get_bool(h, "IsValid");
    // With this behaviour set, out is not touched at all, and the verdict is still returned.
    if (!rt->behaviour(h, "validate_null")) {
        std::u16string echo = standin::utf16_of(text_of(message));  // whole, a NUL included
        *out = message && message->length >= 0 ? rt->str_utf16(echo.data(), static_cast<int>(echo.size()))
                                                : rt->str_utf8(valid ? "The system is valid." : "The system is not valid.");
    }
    return valid;
}

// True means that the error has already been raised and the caller has to return at once. With 2
// dimensions, 0 and 1 pass while 2 and -1 are refused.
bool dimension_refused(void* h, int32_t dimension) {
    if (dimension >= 0 && dimension < standin::get_int(h, "DimensionsCount"))
        return false;
    standin::no_such_dimension(dimension);
    return true;
}

void* GetAxis(void* h, int32_t dimension) {
    if (dimension_refused(h, dimension))
        return nullptr;
    // An index that passed the check is within the collection, because CreateLocal took
    // DimensionsCount from its item count.
    if (Held axes = standin::held_prop(h, "Axes")) // a local system: the axes it was made with
        return standin::held_item(axes.get(), dimension).release();
    // Rows are geographic, projected and geocentric. The first two rows have only two names, so
    // their third cell is a null pointer that must not be read; the variable up below keeps it out
    // of reach.
    static const char* const names[][3] = {{"Longitude", "Latitude"}, {"Easting", "Northing"}, {"X", "Y", "Z"}};
    // Runs parallel to names, cell by cell. As the flags below show, 3 lies on the east-west axis,
    // 1 on north-south, 5 on up-down, and 7 is none of these.
    static const int directions[][3] = {{3, 1}, {3, 1}, {7, 7, 7}};
    // Type 1 selects the geographic row and Type 2 the geocentric one; every other Type falls to
    // the projected row.
    int kind = standin::get_int(h, "Type"), row = kind == 1 ? 0 : kind == 2 ? 2 : 1;
    // Decides when the tables are bypassed. A vertical system (Type 4) is up at dimension 0.
    // Dimension 2 is up in the first two rows, but in the geocentric row it is still the table's
    // Z.
    bool up = kind == 4 || dimension > 2 || (row != 2 && dimension > 1);
    standin::Held made(rt->new_object(managed::SpatialReferencing_Axis));
    void* axis = made.get();
    set_text(axis, "Name", up ? "Up" : names[row][dimension]);
    // Must use the same condition as the name above, or name and direction would come from
    // different places. For a geographic system, dimension 1 gives "Latitude" with direction 1, so
    // only IsNorthSouthAxis is true.
    int direction = up ? 5 : directions[row][dimension];
    standin::set_int(axis, "Direction", direction);
    standin::set_bool(axis, "IsEastWestAxis", direction == 3 || direction == 4);
    standin::set_bool(axis, "IsNorthSouthAxis", direction == 1 || direction == 2);
    standin::set_bool(axis, "IsUpDownAxis", direction == 5 || direction == 6);
    standin::set_bool(axis, "IsOtherAxis", direction == 7);
    return made.release();
}

void* GetUnit(void* h, int32_t dimension) {
    // The dimension is only checked for range; the unit chosen below does not depend on it.
    if (dimension_refused(h, dimension))
        return nullptr;
    // The first property in this order that holds a unit wins, so the order of the names is part
    // of the result. Releasing the Held passes its reference to the caller.
    for (const char* prop : {"AngularUnit", "LinearUnit", "VerticalUnit", "Unit"})
        if (standin::Held unit = standin::held_prop(h, prop))
            return unit.release();
    // Without a unit of its own the system answers in metres. The static unit is kept elsewhere,
    // so the caller gets an additional reference, as it does for a unit from a property.
    return standin::Held::dup(kept_static(units::Meter)).release();
}

// get_As<Kind>: the system itself when it is of that kind, else null.
template <int K>
void* As(void* h) {
    // The result is the same object and not a copy, with a new reference for the caller to
    // release. A system of another kind gives null without an error.
    return rt->is_a(h, TYPE[K]) ? standin::Held::dup(h).release() : nullptr;
}

/* ---- transformations ----------------------------------------------------------------------------- */

void* transformation(void* source, void* target) {
    // Does not check its arguments; both callers make sure that the target is not null first.
    standin::Held made(rt->new_object(managed::SpatialReferencing_SpatialReferenceSystemTransformation));
    void* t = made.get();
    standin::set_handle(t, "Source", source);
    standin::set_handle(t, "Target", target);
    return made.release();
}

// A transformed geometry: a new copy of the geometry passed in, of its run-time class (null for null), in the
// target system, its coordinates unchanged.
void* Transform(void* h, const VariantArg* geometry) {
    // Only Target is used, and Source has no influence on the result. The geometry passed in keeps
    // its own system, because the new one is set on the copy.
    void* g = standin::geo::arg(geometry);
    standin::Held made(g ? standin::geo::copy(g) : nullptr);
    standin::geo::set_system(made.get(), standin::held_prop(h, "Target").get());
    return made.release();
}

void* CreateTransformationTo(void* h, void* target) {
    // The error names the argument targetSrs, and no transformation is made.
    if (!standin::present_named(target, "targetSrs"))
        return nullptr;
    return transformation(h, target);
}

int TryCreateTransformationTo(void* h, void* target, void*, void** out, void** release) {
    // A null target is not an error here, in contrast to CreateTransformationTo; it gives a null
    // output and 0.
    int made = tried(target ? transformation(h, target) : nullptr, out, release);
    // Has to come after tried, since the point of this behaviour is a call that fails when both
    // slots are already written.
    if (rt->behaviour(h, "fail_after_output"))
        standin::refuse(standin::refusal::LATE_CALL);
    return made;
}

/* ---- projections of projected systems: parameter values by name --------------------------------- */

bool parameter(void* h, const PyStringArg* name, double* value) {
    // A parameter is simply a double property of the projection under that name. "Name" exists too
    // but is text, so the kind test turns it away. On failure value stays as the caller set it.
    StandinValue v;
    std::string key = text_of(name);
    if (key.empty() || !rt->get_prop(h, key.c_str(), &v) || v.kind != STANDIN_V_DOUBLE)
        return false;
    *value = v.f;
    return true;
}

// The parameter type is accepted but has no effect. An unknown name raises an error that quotes
// it, and the 0 returned then carries no meaning.
double GetParameterValue(void* h, const PyStringArg* name, int32_t) {
    double value = 0;
    if (!parameter(h, name, &value))
        standin::no_parameter(text_of(name));
    return value;
}

// The flag tells a missing parameter from one that is 0: the projection of 3857 has a false
// easting of 0 and reports it with has_value 1, while an unknown name gives 0 with has_value 0 and
// no error.
double TryGetParameterValue(void* h, const PyStringArg* name, int32_t, int32_t* has_value) {
    double value = 0;
    *has_value = parameter(h, name, &value);
    return value;
}

/* ---- units and identifiers ----------------------------------------------------------------------- */

double Apply(void* h, double value) {
    // For the static degree, 90 gives about 1.5708 radians; for the metre the value stays the
    // same.
    return value * standin::get_double(h, "Factor");
}

// The inverse of Apply. A factor of 0 has no inverse, so it is refused, and the return below
// avoids the division and gives 0.
double Deapply(void* h, double value) {
    double factor = standin::get_double(h, "Factor");
    if (factor == 0)
        standin::refuse(standin::refusal::UNIT_WITHOUT_FACTOR);
    return factor == 0 ? 0 : value / factor;
}

// Takes any number as the code and does not look it up in the table, so an identifier may name a
// system that CreateFromEpsg does not know.
void* Epsg(int32_t code) {
    return new_identifier(code);
}

int32_t GetEpsgCode(void* h) {
    // Another authority is a normal case and gives 0 without an error. The comparison is exact, so
    // "epsg" in lower case counts as another authority.
    if (standin::utf8_prop(h, "AuthorityName") != "EPSG")
        return 0;
    int32_t code = 0;
    if (!standin::numbers::read_all_integer(standin::utf8_prop(h, "AuthorityUniqueIdentifier"), &code))
        standin::not_in_format();  // an EPSG identifier that is no whole number names no code
    return code;
}

// Compares the stored texts and not the numbers, so "4326" and "04326" are different identifiers.
// A null other is unequal.
int32_t Equals(void* h, void* other) {
    return other && standin::utf8_prop(h, "AuthorityName") == standin::utf8_prop(other, "AuthorityName") &&
           standin::utf8_prop(h, "AuthorityUniqueIdentifier") == standin::utf8_prop(other, "AuthorityUniqueIdentifier");
}

/* ---- equivalence ---------------------------------------------------------------------------------- */

// Systems are equivalent with the same EPSG code, or the same name and kind; ellipsoids with the same
// axis and flattening; datums with the same name. Nameless objects are equivalent to nothing.
bool equivalent_systems(void* a, void* b) {
    // When the first system has a code, the codes alone decide, and two systems with equal codes
    // match even if their names differ. Name and Type are consulted only when it has none.
    int code = standin::get_int(a, "EpsgCode");
    if (code)
        return code == standin::get_int(b, "EpsgCode");
    std::string name = standin::utf8_prop(a, "Name");
    return !name.empty() && name == standin::utf8_prop(b, "Name") && standin::get_int(a, "Type") == standin::get_int(b, "Type");
}

bool equivalent_ellipsoids(void* a, void* b) {
    // An axis of 0 or less matches nothing, which keeps two ellipsoids without values from being
    // equivalent. The numbers are compared exactly, so the static Wgs84 and Grs80 differ although
    // their axes are equal.
    double axis = standin::get_double(a, "SemiMajorAxis");
    return axis > 0 && axis == standin::get_double(b, "SemiMajorAxis") &&
           standin::get_double(a, "InverseFlattening") == standin::get_double(b, "InverseFlattening");
}

// Only the names count; codes and ellipsoids are not looked at.
bool equivalent_datums(void* a, void* b) {
    std::string name = standin::utf8_prop(a, "Name");
    return !name.empty() && name == standin::utf8_prop(b, "Name");
}

// The comparison is a template argument, so each instance is a plain function of two objects that
// fits both the static form with two arguments and the method form with self and other.
template <bool (*Same)(void*, void*)>
int32_t IsEquivalent(void* a, void* b) {
    // Null on either side gives 0, two nulls included, so the comparison functions can rely on
    // having both objects.
    return a && b && Same(a, b);
}

// The typed Equals of Bursa-Wolf parameters: the seven values.
int32_t SameParameters(void* h, void* other) {
    if (!other)
        return 0;
    // Stops at the first value that differs. The comparison is exact, with no tolerance, and a NaN
    // in any of the seven makes even an object unequal to itself.
    for (const char* p : {"Dx", "Dy", "Dz", "Rx", "Ry", "Rz", "Scale"})
        if (standin::get_double(h, p) != standin::get_double(other, p))
            return 0;
    return 1;
}

// Expands to three entries with commas between them but none at the end, so a use in the list
// below supplies its own. The handlers are the same for each class; only the class name differs.
#define SYSTEM_MEMBERS(C)                                                                                      \
    {CLS[C], "call_000_Validate", STANDIN_METHOD(Validate, error_message), "Boolean(ref String)"},          \
        {CLS[C], "call_000_GetAxis", STANDIN_METHOD(GetAxis, dimension), "Axis(Int32)"},                        \
        {CLS[C], "call_000_GetUnit", STANDIN_METHOD(GetUnit, dimension), "Unit(Int32)"}
// C is the class that offers the entry and K the kind it tests for. They differ for the entries on
// Base and for two of those on Cmp.
#define AS(C, K, entry, managed) {CLS[C], entry, STANDIN_METHOD(As<K>), managed}

}  // namespace

// Registers define as the initialiser of this group; before it has run, the static objects lack
// the values given there.
STANDIN_HAND_INIT(spatialreferencing, define);
// CreateFrom stands in extra parentheses because the preprocessor would otherwise split the macro
// argument at the comma between its template arguments. As and IsEquivalent take a single one and
// need none. On Base, IsEquivalent is call_000 for the static pair and call_001 for the method,
// while Vrt, Cmp and Loc have only the method, as call_000.
STANDIN_ENTRIES(spatialreferencing,
                {CLS[Base], "call_000_ExportToWkt", STANDIN_METHOD(ExportToWkt), "String"},
                {CLS[Base], "call_000_CreateFromWkt", STANDIN_CALL(CreateFromWkt, wkt), "SpatialReferenceSystem(String)"},
                {CLS[Base], "call_000_CreateFromEpsg", STANDIN_CALL(CreateFromEpsg, epsg),
                 "SpatialReferenceSystem(Int32)"},
                {CLS[Base], "call_000_TryCreateFromWkt", STANDIN_CALL(TryCreateFromWkt, wkt, value),
                 "Boolean(String, ref SpatialReferenceSystem)"},
                {CLS[Base], "call_000_TryCreateFromEpsg", STANDIN_CALL(TryCreateFromEpsg, epsg, value),
                 "Boolean(Int32, ref SpatialReferenceSystem)"},
                {CLS[Base], "call_000_CreateGeographic", STANDIN_CALL((CreateFrom<Geo, 2>), parameters, identifier),
                 "GeographicSpatialReferenceSystem(GeographicSpatialReferenceSystemParameters, Identifier)"},
                {CLS[Base], "call_000_CreateProjected", STANDIN_CALL((CreateFrom<Prj, 2>), parameters, identifier),
                 "ProjectedSpatialReferenceSystem(ProjectedSpatialReferenceSystemParameters, Identifier)"},
                {CLS[Base], "call_000_CreateGeocentric", STANDIN_CALL((CreateFrom<Gcc, 3>), parameters, identifier),
                 "GeocentricSpatialReferenceSystem(GeocentricSpatialReferenceSystemParameters, Identifier)"},
                {CLS[Base], "call_000_CreateVertical",
                 STANDIN_CALL(CreateVertical, name, vertical_datum, vertical_unit, vertical_axis, identifier),
                 "VerticalSpatialReferenceSystem(String, VerticalDatum, Unit, Axis, Identifier)"},
                {CLS[Base], "call_000_CreateCompound", STANDIN_CALL(CreateCompound, name, head, tail, identifier),
                 "CompoundSpatialReferenceSystem(String, SpatialReferenceSystem, SpatialReferenceSystem, Identifier)"},
                {CLS[Base], "call_000_CreateLocal", STANDIN_CALL(CreateLocal, name, datum, unit, axises, identifier),
                 "LocalSpatialReferenceSystem(String, LocalDatum, Unit, ICollection`1[Axis], Identifier)"},
                {CLS[Base], "call_000_CreateTransformationTo", STANDIN_METHOD(CreateTransformationTo, target_srs),
                 "SpatialReferenceSystemTransformation(SpatialReferenceSystem)"},
                {CLS[Base], "call_000_TryCreateTransformationTo",
                 STANDIN_METHOD(TryCreateTransformationTo, target_srs, value),
                 "Boolean(SpatialReferenceSystem, ref SpatialReferenceSystemTransformation)"},
                {cls::SpatialReferencing_SpatialReferenceSystemTransformation, "call_000_Transform", STANDIN_METHOD(Transform, geometry), "Geometry(IGeometry)"},
                SYSTEM_MEMBERS(Base), SYSTEM_MEMBERS(Gcc), SYSTEM_MEMBERS(Vrt), SYSTEM_MEMBERS(Cmp), SYSTEM_MEMBERS(Loc),
                AS(Base, Geo, "get_AsGeographic", "GeographicSpatialReferenceSystem"),
                AS(Base, Prj, "get_AsProjected", "ProjectedSpatialReferenceSystem"),
                AS(Base, Gcc, "get_AsGeocentric", "GeocentricSpatialReferenceSystem"),
                AS(Base, Vrt, "get_AsVertical", "VerticalSpatialReferenceSystem"),
                AS(Base, Loc, "get_AsLocal", "LocalSpatialReferenceSystem"),
                AS(Base, Cmp, "get_AsCompound", "CompoundSpatialReferenceSystem"),
                AS(Geo, Geo, "get_AsGeographic", "GeographicSpatialReferenceSystem"),
                AS(Prj, Prj, "get_AsProjected", "ProjectedSpatialReferenceSystem"),
                AS(Gcc, Gcc, "get_AsGeocentric", "GeocentricSpatialReferenceSystem"),
                AS(Vrt, Vrt, "get_AsVertical", "VerticalSpatialReferenceSystem"),
                AS(Cmp, Geo, "get_AsGeographic", "GeographicSpatialReferenceSystem"),
                AS(Cmp, Prj, "get_AsProjected", "ProjectedSpatialReferenceSystem"),
                AS(Cmp, Cmp, "get_AsCompound", "CompoundSpatialReferenceSystem"),
                AS(Loc, Loc, "get_AsLocal", "LocalSpatialReferenceSystem"),
                {cls::SpatialReferencing_Unit, "call_000_Apply", STANDIN_METHOD(Apply, value)},
                {cls::SpatialReferencing_Unit, "call_000_Deapply", STANDIN_METHOD(Deapply, value)},
                {cls::SpatialReferencing_Identifier, "call_000_Epsg", STANDIN_CALL(Epsg, epsg_code), "Identifier(Int32)"},
                {cls::SpatialReferencing_Identifier, "call_000_GetEpsgCode", STANDIN_METHOD(GetEpsgCode), "Int32"},
                {cls::SpatialReferencing_Identifier, "call_000_Equals", STANDIN_METHOD(Equals, other), "Boolean(Identifier)"},
                {cls::SpatialReferencing_BursaWolfParameters, "call_000_Equals", STANDIN_METHOD(SameParameters, other), "Boolean(BursaWolfParameters)"},
                {cls::SpatialReferencing_Projection, "call_000_GetParameterValue", STANDIN_METHOD(GetParameterValue, name, type),
                 "Double(String, ParameterType)"},
                {cls::SpatialReferencing_Projection, "call_000_TryGetParameterValue", STANDIN_METHOD(TryGetParameterValue, name, type),
                 "Double?(String, ParameterType)"},
                {CLS[Base], "call_000_IsEquivalent", STANDIN_CALL(IsEquivalent<equivalent_systems>, srs1, srs2), "Boolean(SpatialReferenceSystem, SpatialReferenceSystem)"},
                {CLS[Base], "call_001_IsEquivalent", STANDIN_METHOD(IsEquivalent<equivalent_systems>, other), "Boolean(SpatialReferenceSystem)"},
                {CLS[Vrt], "call_000_IsEquivalent", STANDIN_METHOD(IsEquivalent<equivalent_systems>, other), "Boolean(SpatialReferenceSystem)"},
                {CLS[Cmp], "call_000_IsEquivalent", STANDIN_METHOD(IsEquivalent<equivalent_systems>, other), "Boolean(SpatialReferenceSystem)"},
                {CLS[Loc], "call_000_IsEquivalent", STANDIN_METHOD(IsEquivalent<equivalent_systems>, other), "Boolean(SpatialReferenceSystem)"},
                {cls::SpatialReferencing_Ellipsoid, "call_000_IsEquivalent", STANDIN_CALL(IsEquivalent<equivalent_ellipsoids>, ellipsoid1, ellipsoid2),
                 "Boolean(Ellipsoid, Ellipsoid)"},
                {cls::SpatialReferencing_Ellipsoid, "call_001_IsEquivalent", STANDIN_METHOD(IsEquivalent<equivalent_ellipsoids>, other),
                 "Boolean(Ellipsoid)"},
                {cls::SpatialReferencing_GeographicDatum, "call_000_IsEquivalent", STANDIN_CALL(IsEquivalent<equivalent_datums>, datum1, datum2),
                 "Boolean(GeographicDatum, GeographicDatum)"},
                {cls::SpatialReferencing_GeographicDatum, "call_001_IsEquivalent", STANDIN_METHOD(IsEquivalent<equivalent_datums>, other),
                 "Boolean(GeographicDatum)"});

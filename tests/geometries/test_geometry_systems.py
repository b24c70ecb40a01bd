"""The spatial reference system of a geometry: `from_text` and `from_binary` set the one they are given; every
copy (`clone`, `to_editable`, a copy constructor) keeps its source's; a geometry a member makes from another
(its linear form, its lines, its centroid, its point on the surface, a union, an overlay, ...) is in the system
of the one it comes from, a union and an overlay in the receiver's, as a spatial database's functions keep their
input's SRID. Each is read back and written: the extended text and binary carry the SRID of a system with an
EPSG code (`SRID=4326;...`, the binary's SRID flag and the code after its type word, spelt by struct in
geometry_forms), the ISO and outdated variants stay as they are without a system."""
import struct

import pytest

import standin
import tarnex.terrava as tt
from geometry_forms import EXTENDED_SRID, flat, wkb, wkt

G = tt.geometries
SRS = tt.spatialreferencing.SpatialReferenceSystem
ISO, EXTENDED = G.WktVariant.ISO, G.WktVariant.EXTENDED_POST_GIS
B_ISO, B_EXTENDED, B_OUTDATED = G.WkbVariant.ISO, G.WkbVariant.EXTENDED_POST_GIS, G.WkbVariant.SIMPLE_FEATURE_ACCESS_OUTDATED

C = (1.5, -2.0, 3.25, 40.0)
D = (4.0, 5.0, -6.0, 7.5)
E = (7.0, 1.0, 9.0, 0.5)

# name: (model, dims), one row of each kind; a linear ring is the model of a line string, read and written
# under its own keyword (its binary is a line string's: well-known binary has no ring).
KINDS = {
    "point": (("POINT", C), ""),
    "empty point ZM": (("POINT", None), "ZM"),
    "line string Z": (("LINESTRING", [C, D]), "Z"),
    "linear ring M": (("LINESTRING", [C, D, E, C]), "M"),
    "circular string": (("CIRCULARSTRING", [C, D, E]), ""),
    "compound curve M": (("COMPOUNDCURVE", [("CIRCULARSTRING", [C, D, E]), ("LINESTRING", [E, C])]), "M"),
    "polygon Z": (("POLYGON", [[C, D, E, C], [D, E, C, D]]), "Z"),
    "curve polygon": (("CURVEPOLYGON", [("CIRCULARSTRING", [C, D, C]), ("LINESTRING", [D, E, C, D])]), ""),
    "multi-point M": (("MULTIPOINT", [("POINT", C), ("POINT", D)]), "M"),
    "multi-curve": (("MULTICURVE", [("LINESTRING", [C, D]), ("CIRCULARSTRING", [C, D, E])]), ""),
    "multi-line string ZM": (("MULTILINESTRING", [("LINESTRING", [C, D]), ("LINESTRING", [D, E])]), "ZM"),
    "multi-surface Z": (("MULTISURFACE", [("POLYGON", [[C, D, E, C]]),
                                          ("CURVEPOLYGON", [("CIRCULARSTRING", [C, D, C])])]), "Z"),
    "multi-polygon": (("MULTIPOLYGON", [("POLYGON", [[C, D, E, C]]), ("POLYGON", [[E, D, C, E]])]), ""),
    "collection ZM": (("GEOMETRYCOLLECTION", [("POINT", E), ("LINESTRING", [C, D]), ("GEOMETRYCOLLECTION", [])]),
                      "ZM"),
    "empty collection": (("GEOMETRYCOLLECTION", []), ""),
}


def ring(name):
    return name.startswith("linear ring")


def text_of(name, written=True, as_line=False):
    """The ISO text of the row `name` (`written`), or its outdated text, X and Y only; a ring's under its own
    keyword unless `as_line`."""
    model, dims = KINDS[name]
    text = wkt(model, dims) if written else wkt(flat(model))
    return "LINEARRING" + text[len("LINESTRING"):] if ring(name) and not as_line else text


# name: the system, made afresh for each row (None: none). The one without an EPSG code is kept and gives no SRID.
SYSTEMS = {
    "no system": lambda: None,
    "EPSG 4326": lambda: SRS.create_from_epsg(4326),
    "EPSG 27700": lambda: SRS.create_from_epsg(27700),
    "no EPSG code": lambda: SRS.create_from_wkt('LOCAL_CS["a room"]'),
}


def the_other():
    """The other geometry of a union or an overlay, in a system of its own."""
    return G.Geometry.from_text("POINT Z (9 8 7)", SRS.create_from_epsg(3857))


def is_system(got, srs):
    """Whether `got` is the system `srs` itself (None for none)."""
    if srs is None:
        return got is None
    return (type(got) is SRS and got.epsg_code == srs.epsg_code and
            standin.control().standin_same_object(standin.handle_of(got), standin.handle_of(srs)) == 1)


def srid_prefix(srs):
    return "SRID=%d;" % srs.epsg_code if srs is not None and srs.epsg_code > 0 else ""


def srid_of(srs):
    return srs.epsg_code if srs is not None and srs.epsg_code > 0 else None


def assert_written_in(g, srs, name, as_line=False):
    """`g` is in `srs` and writes the row `name` (a ring as a line string where `as_line`) in every variant, the
    extended ones with the system's SRID."""
    model, dims = KINDS[name]
    text = text_of(name, True, as_line)
    assert is_system(g.spatial_reference_system, srs)
    assert g.as_text(EXTENDED) == srid_prefix(srs) + text
    assert g.as_text(ISO) == text
    assert g.as_text() == text_of(name, False, as_line)
    assert bytes(g.as_binary(B_EXTENDED)) == wkb(model, dims, 2, srid=srid_of(srs))
    assert bytes(g.as_binary(B_ISO)) == wkb(model, dims, 1)
    assert bytes(g.as_binary(B_OUTDATED)) == wkb(model, dims, 0)


def read(name, srs):
    return G.Geometry.from_text(text_of(name), srs)


@pytest.mark.parametrize("system", SYSTEMS)
@pytest.mark.parametrize("name", ["point", "multi-point M", "collection ZM"])
def test_from_binary_gives_the_system_it_is_given_whatever_srid_the_binary_holds(no_leak, name, system):
    srs = SYSTEMS[system]()
    model, dims = KINDS[name]
    for big in (False, True):
        assert_written_in(G.Geometry.from_binary(wkb(model, dims, 2, big, srid=3857), srs), srs, name)


def as_interface(g):
    return G.IGeometry._cast_as(g).value


COPY_CONSTRUCTORS = {"point": G.Point, "empty point ZM": G.Point, "line string Z": G.LineString,
                     "linear ring M": G.LinearRing, "circular string": G.CircularString,
                     "compound curve M": G.CompoundCurve}

# name: (the copy of `g`, read from the row `name`'s text in `srs`; the kinds it applies to, None for all)
COPIES = {
    "clone": (lambda g, srs, name: g.clone(), None),
    "clone of IGeometry": (lambda g, srs, name: as_interface(g).clone(), None),
    "its class's to_editable": (lambda g, srs, name: g.to_editable(), None),
    "Geometry.to_editable": (lambda g, srs, name: G.Geometry.to_editable(g), None),
    "copy constructor": (lambda g, srs, name: COPY_CONSTRUCTORS[name](other=g), COPY_CONSTRUCTORS),
    "from_text of its ISO text": (lambda g, srs, name: G.Geometry.from_text(g.as_text(ISO), srs), None),
    "from_binary of its ISO binary": (
        lambda g, srs, name: G.Geometry.from_binary(bytes(g.as_binary(B_ISO)), srs), None),
    "from_binary of its extended binary, a bytearray": (
        lambda g, srs, name: G.Geometry.from_binary(g.as_binary(B_EXTENDED), srs), None),
}


def copy_rows():
    return [pytest.param(copy, name, system, id="%s-%s-%s" % (copy, name, system))
            for copy, (_, kinds) in COPIES.items() for name in KINDS if kinds is None or name in kinds
            for system in SYSTEMS]


@pytest.mark.parametrize("copy, name, system", copy_rows())
def test_a_copy_keeps_the_system_of_its_source(no_leak, copy, name, system):
    srs = SYSTEMS[system]()
    g = read(name, srs)
    assert_written_in(g, srs, name)
    c = COPIES[copy][0](g, srs, name)
    assert not standin.control().standin_same_object(standin.handle_of(c), standin.handle_of(g))
    as_line = ring(name) and "binary" in copy  # binary has no ring: a ring reads back as a line string
    assert c.geometry_type == (G.GeometryType.LINE_STRING if as_line else g.geometry_type)
    g.spatial_reference_system = SRS.create_from_epsg(3035)
    g.set_empty()  # the copy is a geometry of its own
    assert_written_in(c, srs, name, as_line)


# The members that make a geometry from another: name: (the call on `g`, with `other` the other geometry of a
# union or an overlay). Each is in the system of `g`, the receiver.
DERIVED = {
    "to_linear_geometry": lambda g, other: g.to_linear_geometry(),
    "to_linear_geometry with a tolerance": lambda g, other: g.to_linear_geometry(0.5),
    "replace_polygons_by_lines": lambda g, other: g.replace_polygons_by_lines(),
    "get_centroid": lambda g, other: g.get_centroid(),
    "get_point_on_surface": lambda g, other: g.get_point_on_surface(),
    "get_convex_hull": lambda g, other: g.get_convex_hull(),
    "get_buffer": lambda g, other: g.get_buffer(1.5, 8),
    "intersection": lambda g, other: g.intersection(other),
    "difference": lambda g, other: g.difference(other),
    "sym_difference": lambda g, other: g.sym_difference(other),
    "union": lambda g, other: g.union(other),
    "union with a list": lambda g, other: g.union([other, other.clone()]),
}
# Where the call goes: the receiver's own class (Geometry's entries and those of the classes that have their
# own), or the IGeometry interface's entries.
RECEIVERS = {"its class": lambda g: g, "IGeometry": as_interface}


def derived_rows():
    return [pytest.param(call, receiver, name, system, id="%s-%s-%s-%s" % (call, receiver, name, system))
            for call in DERIVED for receiver in RECEIVERS for name in KINDS for system in SYSTEMS
            if hasattr(RECEIVERS[receiver](read(name, None)), call.split(" ")[0])]


def assert_in_system_as(r, srs, twin):
    """`r` is in `srs` and writes what `twin`, the same geometry without a system, writes, but for the SRID of
    the system in its extended text and binary."""
    assert is_system(r.spatial_reference_system, srs) and twin.spatial_reference_system is None
    iso = twin.as_text(ISO)
    assert (r.as_text(ISO), r.as_text(), twin.as_text(EXTENDED)) == (iso, twin.as_text(), iso)
    assert r.as_text(EXTENDED) == srid_prefix(srs) + iso
    plain = bytes(twin.as_binary(B_EXTENDED))
    order, word = struct.unpack_from("<BI", plain)
    assert (order, word & EXTENDED_SRID) == (1, 0)
    srid = srid_of(srs)
    assert bytes(r.as_binary(B_EXTENDED)) == (
        plain if srid is None else struct.pack("<BIi", order, word | EXTENDED_SRID, srid) + plain[5:])
    assert bytes(r.as_binary(B_ISO)) == bytes(twin.as_binary(B_ISO))
    assert bytes(r.as_binary(B_OUTDATED)) == bytes(twin.as_binary(B_OUTDATED))


@pytest.mark.parametrize("call, receiver, name, system", derived_rows())
def test_what_a_geometry_makes_is_in_its_system(no_leak, call, receiver, name, system):
    srs = SYSTEMS[system]()
    made = DERIVED[call](RECEIVERS[receiver](read(name, srs)), the_other())
    twin = DERIVED[call](RECEIVERS[receiver](read(name, None)), the_other())
    assert_in_system_as(made, srs, twin)


@pytest.mark.parametrize("name", ["point", "polygon Z", "collection ZM"])
def test_the_members_of_a_union_keep_their_own_systems(no_leak, name):
    srs, other = SRS.create_from_epsg(4326), the_other()
    u = read(name, srs).union([other, read(name, None)])
    assert type(u) is G.GeometryCollection and u.count == 3
    assert is_system(u.spatial_reference_system, srs)
    assert [is_system(m.spatial_reference_system, s) for m, s in zip(u, [srs, other.spatial_reference_system, None])
            ] == [True] * 3
    assert [m.as_text(EXTENDED) for m in u] == [
        "SRID=4326;" + text_of(name), "SRID=3857;POINT Z (9 8 7)", text_of(name)]


def test_a_copy_keeps_the_system_of_each_of_its_parts(no_leak):
    srs, own = SRS.create_from_epsg(4326), SRS.create_from_epsg(27700)
    g = read("collection ZM", srs)
    g[1].spatial_reference_system = own
    c = g.to_editable()
    g[1].spatial_reference_system = None
    assert type(c) is G.GeometryCollection and is_system(c.spatial_reference_system, srs)
    assert [is_system(m.spatial_reference_system, s) for m, s in zip(c, [None, own, None])] == [True] * 3
    assert c[1].as_text(EXTENDED) == "SRID=27700;" + wkt(("LINESTRING", [C, D]), "ZM")


@pytest.mark.parametrize("target", ["EPSG 27700", "no EPSG code", "no system"])
def test_a_transformed_geometry_is_in_the_target_system(no_leak, target):
    srs, to = SRS.create_from_epsg(4326), SYSTEMS[target]()
    t = tt.spatialreferencing.SpatialReferenceSystemTransformation(srs, to)
    g = read("polygon Z", srs)
    r = t.transform(g)
    assert type(r) is G.Geometry
    assert_written_in(r, to, "polygon Z")
    assert is_system(g.spatial_reference_system, srs)

"""What the point constructors and setters, add_point, the collection constructors, the rings of polygons and
the members of collections keep, read back through the ordinates, the items, the rings and the text."""
import tarnex.terrava as tt
from readback_checks import Same, refused, row, test_reads_back

G = tt.geometries

LINES = """
a = G.LineString(); a.add_point(1.0, 2.0); a.add_point(3.0, 4.0)
b = G.LineString(); b.add_point(5.0, 6.0); b.add_point(7.0, 8.0)
ring = G.LinearRing([G.Point(0.0, 0.0), G.Point(4.0, 0.0), G.Point(4.0, 4.0), G.Point(0.0, 0.0)])
hole = G.LinearRing([G.Point(1.0, 1.0), G.Point(2.0, 1.0), G.Point(2.0, 2.0), G.Point(1.0, 1.0)])
other = G.LinearRing([G.Point(3.0, 3.0), G.Point(3.5, 3.0), G.Point(3.5, 3.5), G.Point(3.0, 3.0)])
"""

XYZM = "(p.x, p.y, p.z, p.m)"
THREE = "l = G.LineString(); l.add_point(1.0, 2.0); l.add_point(3.0, 4.0); l.add_point(5.0, 6.0)\n"
ORDINATES = "(p.x, p.y, p.z, p.m, p.has_z, p.has_m)"

READBACKS = [
    # Each point constructor: its ordinates in their places, and which of z and m it has.
    row("point x, y", "p = G.Point(1.5, 2.5)", ORDINATES, (1.5, 2.5, 0.0, 0.0, False, False)),
    row("point x, y, z", "p = G.Point(1.5, 2.5, 3.5)", ORDINATES, (1.5, 2.5, 3.5, 0.0, True, False)),
    row("point x, y, z, m", "p = G.Point(1.5, 2.5, 3.5, 4.5)", ORDINATES, (1.5, 2.5, 3.5, 4.5, True, True)),
    row("point copy", "p = G.Point(G.Point(1.5, 2.5, 3.5, 4.5))", ORDINATES, (1.5, 2.5, 3.5, 4.5, True, True)),
    row("point made empty", "p = G.Point()", "(p.is_empty, p.x, p.y)", (True, 0.0, 0.0)),
    row("point made not empty", "p = G.Point(1.5, 2.5)", "p.is_empty", False),
    row("point set x", "p = G.Point(1.5, 2.5); p.x = 7.25", "(p.x, p.y)", (7.25, 2.5)),
    row("point set y", "p = G.Point(1.5, 2.5); p.y = 8.75", "(p.x, p.y)", (1.5, 8.75)),
    row("empty point set x: no longer empty", "p = G.Point(); p.x = 7.25", "(p.is_empty, p.x)", (False, 7.25)),
    # add_point, each overload: the new last point's ordinates.
    row("add_point x, y", "l = G.LineString(); l.add_point(1.5, 2.5); p = l[0]", XYZM,
        (1.5, 2.5, 0.0, 0.0)),
    row("add_point x, y, z", "l = G.LineString(); l.add_point(1.5, 2.5, 3.5); p = l[0]", XYZM,
        (1.5, 2.5, 3.5, 0.0)),
    row("add_point x, y, z, m", "l = G.LineString(); l.add_point(1.5, 2.5, 3.5, 4.5); p = l[0]",
        XYZM, (1.5, 2.5, 3.5, 4.5)),
    row("add_point point", "l = G.LineString(); l.add_point(G.Point(1.5, 2.5, 3.5, 4.5)); p = l[0]",
        XYZM, (1.5, 2.5, 3.5, 4.5)),
    row("add_point appends", "l = G.LineString(); l.add_point(1.5, 2.5); l.add_point(3.5, 4.5)", "l.as_text()",
        "LINESTRING (1.5 2.5, 3.5 4.5)"),
    row("circular string add_point x, y, z, m", "l = G.CircularString(); l.add_point(1.5, 2.5, 3.5, 4.5); p = l[0]",
        XYZM, (1.5, 2.5, 3.5, 4.5)),
    # Item and slice assignment into a point list: each point copied into its place.
    row("point list item", THREE + "l[2] = G.Point(9.0, 9.5, 1.0, 2.0); p = l[2]", XYZM, (9.0, 9.5, 1.0, 2.0)),
    row("point list item: a copy", THREE + "q = G.Point(0.25, 0.5); l[1] = q; q.x = 100.0", "l[1].x", 0.25),
    row("point list slice", THREE + "l[0:2] = [G.Point(7.5, 8.5), G.Point(0.5, 0.25)]", "l.as_text()",
        "LINESTRING (7.5 8.5, 0.5 0.25, 5 6)"),
    row("point list step slice", THREE + "l[::2] = (G.Point(7.5, 8.5), G.Point(0.5, 0.25))", "l.as_text()",
        "LINESTRING (7.5 8.5, 3 4, 0.5 0.25)"),
    row("point list reversed from itself", THREE + "l[::-1] = l", "l.as_text()", "LINESTRING (5 6, 3 4, 1 2)"),
    row("point list slice stopped by a refused item", THREE + refused("l[0:2] = [G.Point(7.5, 8.5), 5]", "TypeError"),
        "l.as_text()", "LINESTRING (7.5 8.5, 3 4, 5 6)"),
    # What a geometry's setters keep.
    row("reference system set", THREE + "srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(4326); "
        "l.spatial_reference_system = srs", "l.spatial_reference_system == srs", True),
    row("reference system set to None", THREE + "srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg("
        "4326); l.spatial_reference_system = srs; l.spatial_reference_system = None", "l.spatial_reference_system",
        None),
    # Constructors from points or another point list: the points in their order.
    row("line string from points", "", "G.LineString([G.Point(1.0, 2.0), G.Point(3.0, 4.0)]).as_text()",
        "LINESTRING (1 2, 3 4)"),
    row("line string copy", "", "G.LineString(a).as_text()", "LINESTRING (1 2, 3 4)", LINES),
    row("linear ring from a line string", "", "G.LinearRing(a).as_text()", "LINEARRING (1 2, 3 4)", LINES),
    row("circular string from points", "", "G.CircularString([G.Point(1.0, 2.0), G.Point(3.0, 4.0)]).as_text()",
        "CIRCULARSTRING (1 2, 3 4)"),
    row("compound curve from curves", "c = G.CompoundCurve([a, b])", "(c.count, c[0] == a, c[1] == b)",
        (2, True, True), LINES),
    row("compound curve copy", "c = G.CompoundCurve(G.CompoundCurve([a, b]))", "(c.count, c[1] == b)", (2, True),
        LINES),
    row("compound curve add_curve", "c = G.CompoundCurve([a]); c.add_curve(b)", "c[1]", Same("b", G.LineString),
        LINES),
    # The rings of polygons.
    row("polygon from a ring: exterior", "p = G.Polygon(ring)", "p.exterior_ring", Same("ring", G.LinearRing), LINES),
    row("polygon from a ring: no holes", "p = G.Polygon(ring)", "p.interior_rings_count", 0, LINES),
    row("polygon with holes: exterior", "p = G.Polygon(ring, [hole, other])", "p.exterior_ring",
        Same("ring", G.LinearRing), LINES),
    row("polygon with holes: holes in order", "p = G.Polygon(ring, [hole, other])",
        "(p.interior_rings_count, p.get_interior_ring(0) == hole, p.get_interior_ring(1) == other)", (2, True, True),
        LINES),
    row("polygon made empty", "p = G.Polygon()", "(p.exterior_ring, p.interior_rings_count, p.is_empty)",
        (None, 0, True)),
    row("polygon set exterior ring", "p = G.Polygon(); p.exterior_ring = ring", "p.exterior_ring",
        Same("ring", G.LinearRing), LINES),
    row("polygon add_interior_ring", "p = G.Polygon(ring, [hole]); p.add_interior_ring(other)",
        "p.get_interior_ring(1)", Same("other", G.LinearRing), LINES),
    row("curve polygon from a curve: exterior", "p = G.CurvePolygon(a)", "p.exterior_ring",
        Same("a", G.LineString), LINES),
    row("curve polygon with holes: holes", "p = G.CurvePolygon(a, [b])", "p.get_interior_ring(0)",
        Same("b", G.LineString), LINES),
    # The members of collections.
    row("collection add", "c = G.GeometryCollection(); c.add(a); c.add(b)", "c[1]", Same("b", G.LineString), LINES),
    row("collection add_range", "c = G.GeometryCollection(); c.add(a); c.add_range([b, ring])",
        "(c.count, c[1] == b, c[2] == ring)", (3, True, True), LINES),
    row("collection remove_at", "c = G.GeometryCollection(); c.add_range([a, b, ring]); c.remove_at(1)",
        "(c.count, c[0] == a, c[1] == ring)", (2, True, True), LINES),
    # The reference system a geometry read from text is given.
    row("from_text with a reference system",
        "srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(4326)",
        "G.Geometry.from_text('POINT (1 2)', srs).spatial_reference_system == srs", True),
]

NAMES = {"tt": tt, "G": G}

"""What the reference system factories, the transformation, the projection factory and the EPSG entries keep,
read back through the systems' names, codes, parts and axes, the transformation's ends, the projected
coordinates and the entries' properties."""
import math

import tarnex.terrava as tt
from readback_checks import Same, row, test_reads_back

SR = tt.spatialreferencing
S = SR.SpatialReferenceSystem
P = tt.projections
E = tt.epsg
DEGREE = 6378137.0 * math.pi / 180.0  # metres of one degree on the WGS 84 equator

VERTICAL = """
v = S.create_vertical("Height", SR.VerticalDatum("Mean sea level", 2005, None), SR.Unit.meter,
                      SR.Axis("Up", SR.AxisDirection.UP), SR.Identifier("ME", "9"))
"""

GEOGRAPHIC = """
p = SR.GeographicSpatialReferenceSystemParameters()
p.name, p.datum, p.angular_unit = "Mine", SR.GeographicDatum.wgs84, SR.Unit.degree
p.axises_order = SR.GeographicAxisesOrder.LATITUDE_LONGITUDE
g = S.create_geographic(p, SR.Identifier("ME", "1"))
"""

PROJECTED = """
p = P.ProjectionParameters(); p.false_easting, p.false_northing = 100.0, 250.0
x = P.Projection.create(P.ProjectionMethodIdentifier.GOOGLE_MERCATOR, p)
e, n = [], []; x.to_projected(1.0, 2.0, e, n)
"""

# EPSG entries: values of their own for each, what a new entry made without them holds, where both are read.
ENTRIES = [
    ("EllipsoidEntry", ("Airy 1830", 6377563.396, 299.3249646), (None, 0.0, 0.0),
     "(u.name, u.semi_major_axis, u.inverse_flattening)"),
    ("UnitEntry", ("foot", 0.3048), (None, 0.0), "(u.name, u.factor)"),
    ("PrimeMeridianEntry", ("Paris", 2.33722917), (None, 0.0), "(u.name, u.longitude_in_degrees)"),
    ("ProjectionParameterValueEntry", (8801, 49.5), (0, 0.0), "(u.parameter_code, u.value)"),
    ("VerticalDatumEntry", ("Newlyn",), (None,), "(u.name,)"),
    ("ProjectionMethodEntry", ("Transverse Mercator",), (None,), "(u.name,)"),
]

READBACKS = [
    # Systems by code and by text.
    row("from epsg: code", "s = S.create_from_epsg(3857)", "(s.name, s.identifier.get_epsg_code())",
        ("WGS 84 / Pseudo-Mercator", 3857)),
    row("from epsg: another code", "s = S.create_from_epsg(27700)", "s.identifier.get_epsg_code()", 27700),
    row("from wkt: what the text names", "s = S.create_from_wkt(S.create_from_epsg(4258).export_to_wkt())",
        "(s.name, s.identifier.get_epsg_code())", (S.create_from_epsg(4258).name, 4258)),
    # The factories keep each part given in its own place.
    row("vertical: name and datum", VERTICAL, "(v.name, v.vertical_datum.datum_type)", ("Height", 2005)),
    row("vertical: unit and axis", VERTICAL, "(v.get_unit(0).name, v.get_axis(0).name, v.get_axis(0).direction)",
        ("metre", "Up", SR.AxisDirection.UP)),
    row("vertical: identifier", VERTICAL, "(v.identifier.authority_name, v.identifier.authority_unique_identifier)",
        ("ME", "9")),
    row("compound: head and tail in their places", VERTICAL + "c = S.create_compound('Both', S.wgs84, v, None)",
        "(c.name, c.head.name, c.tail.name, c.dimensions_count)", ("Both", "WGS 84", "Height", 3)),
    row("local: axes in order", "l = S.create_local('Site', None, SR.Unit.meter, [SR.Axis('East', "
        "SR.AxisDirection.EAST), SR.Axis('North', SR.AxisDirection.NORTH)], None)",
        "(l.name, l.dimensions_count, l.get_axis(0).name, l.get_axis(1).direction)",
        ("Site", 2, "East", SR.AxisDirection.NORTH)),
    row("geographic from parameters", GEOGRAPHIC,
        "(g.name, g.axises_order, g.angular_unit.name, g.identifier.authority_unique_identifier)",
        ("Mine", SR.GeographicAxisesOrder.LATITUDE_LONGITUDE, "degree", "1")),
    row("geographic from parameters: its datum", GEOGRAPHIC, "(g.has_geographic_datum, g.geographic_datum.name)",
        (True, SR.GeographicDatum.wgs84.name)),
    row("projected from parameters", GEOGRAPHIC + "q = SR.ProjectedSpatialReferenceSystemParameters(); q.base = g; "
        "q.name = 'Proj'; q.linear_unit = SR.Unit.meter; p = S.create_projected(q, None)",
        "(p.name, p.base.name, p.linear_unit.name, p.identifier)", ("Proj", "Mine", "metre", None)),
    row("geocentric from parameters", "c = SR.GeocentricSpatialReferenceSystemParameters(); c.name = 'Earth'; "
        "z = S.create_geocentric(c, None)", "(z.name, z.dimensions_count, [z.get_axis(i).name for i in range(3)])",
        ("Earth", 3, ["X", "Y", "Z"])),
    row("transformation: its ends", "t = S.wgs84.create_transformation_to(S.web_mercator)",
        "(t.source.name, t.target.name)", ("WGS 84", "WGS 84 / Pseudo-Mercator")),
    row("transformation: the target itself", "target = S.create_from_epsg(3035); "
        "t = S.wgs84.create_transformation_to(target)", "t.target == target", True),
    # The projection keeps its parameters: each false offset on its own axis.
    row("projection false easting", PROJECTED, "e", [1.0 * DEGREE + 100.0]),
    row("projection false northing", PROJECTED, "n", [2.0 * DEGREE + 250.0]),
    row("projection made without parameters", "x = P.Projection.create(P.ProjectionMethodIdentifier.GOOGLE_MERCATOR, "
        "None); e, n = [], []; x.to_projected(1.0, 2.0, e, n)", "(e, n)", ([1.0 * DEGREE], [2.0 * DEGREE])),
    row("ellipsoid properties", "q = P.EllipsoidProperties(6378137.0, 298.257223563)",
        "(q.semi_major_axis, q.inverse_flattening)", (6378137.0, 298.257223563)),
    # EPSG entries: the values given in their properties (below); none given, the managed default value.
    row("ellipsoid entry created", "u = E.EllipsoidEntry.create('Airy 1830', 6377563.396, 299.3249646)",
        "(u.name, u.semi_major_axis, u.inverse_flattening)", ("Airy 1830", 6377563.396, 299.3249646)),
] + [
    row("%s: what it is given" % name, "u = E.%s(*%r)" % (name, given), read, given)
    for name, given, default, read in ENTRIES
] + [
    row("%s made: the default value" % name, "u = E.%s()" % name, read, default)
    for name, given, default, read in ENTRIES
] + [
    row("reference system of an extent", "s = S.create_from_epsg(3034); x = tt.Extent(s)",
        "x.spatial_reference_system", Same("s", S)),
]

NAMES = {"tt": tt, "SR": SR, "S": S, "P": P, "E": E}

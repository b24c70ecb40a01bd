"""Every overload of the geometry members by its own arguments, as the managed library gives them: each runs its
own entry (see overload_checks)."""
import pytest
import support
import tarnex.terrava as tt
from overload_checks import test_every_overload_runs_its_own_entry

OVERLOADS = [
    ('geometries.GeometryCollection', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.MultiCurve', 'to_linear_geometry', ['tolerance:Double -> call_000_ToLinearGeometry',
        '-> call_001_ToLinearGeometry']),
    ('geometries.MultiSurface', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.Curve', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.LineString', '', ['-> ctor_000_LineString',
        'collection:[IPoint] -> ctor_001_LineString',
        'other:ILineString -> ctor_002_LineString']),
    ('geometries.LineString', 'add_point', ['point:IPoint -> call_000_AddPoint',
        'x:Double y:Double -> call_001_AddPoint',
        'x:Double y:Double z:Double -> call_002_AddPoint',
        'x:Double y:Double z:Double m:Double -> call_003_AddPoint']),
    ('geometries.LinearRing', '', ['-> ctor_000_LinearRing',
        'other:ILineString -> ctor_001_LinearRing',
        'collection:[IPoint] -> ctor_002_LinearRing']),
    ('geometries.CircularString', '', ['-> ctor_000_CircularString',
        'collection:[IPoint] -> ctor_001_CircularString',
        'other:ICircularString -> ctor_002_CircularString']),
    ('geometries.CircularString', 'add_point', ['point:IPoint -> call_000_AddPoint',
        'x:Double y:Double -> call_001_AddPoint',
        'x:Double y:Double z:Double -> call_002_AddPoint',
        'x:Double y:Double z:Double m:Double -> call_003_AddPoint']),
    ('geometries.CompoundCurve', '', ['-> ctor_000_CompoundCurve',
        'curves:[ICurve] -> ctor_001_CompoundCurve',
        'other:ICompoundCurve -> ctor_002_CompoundCurve']),
    ('geometries.Geometry', 'from_text', ['wkt:String -> call_000_FromText',
        'wkt:String spatial_reference_system:Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem -> call_001_FromText']),
    ('geometries.Geometry', 'from_binary', ['wkb:Byte[] -> call_000_FromBinary',
        'wkb:Byte[] spatial_reference_system:Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem -> call_001_FromBinary']),
    ('geometries.Geometry', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.Geometry', 'as_image', ['output_path:Tarnex.Terrava.AbstractPath width:Tarnex.Terrava.Rendering.Measurement height:Tarnex.Terrava.Rendering.Measurement renderer:Tarnex.Terrava.Rendering.Renderer symbolizer:Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer -> call_000_AsImage',
        'output_path:String width:Tarnex.Terrava.Rendering.Measurement height:Tarnex.Terrava.Rendering.Measurement renderer:Tarnex.Terrava.Rendering.Renderer symbolizer:Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer -> call_001_AsImage',
        'width:Tarnex.Terrava.Rendering.Measurement height:Tarnex.Terrava.Rendering.Measurement renderer:Tarnex.Terrava.Rendering.Renderer symbolizer:Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer -> call_002_AsImage']),
    ('geometries.Geometry', 'as_text', ['-> call_000_AsText',
        'variant:WktVariant -> call_001_AsText',
        'variant:WktVariant format:Tarnex.Terrava.NumericFormat -> call_002_AsText']),
    ('geometries.Geometry', 'as_binary', ['-> call_000_AsBinary',
        'variant:WkbVariant -> call_001_AsBinary']),
    ('geometries.Geometry', 'within', ['extent:Tarnex.Terrava.Extent -> call_000_Within',
        'other:IGeometry -> call_001_Within']),
    ('geometries.Geometry', 'intersects', ['extent:Tarnex.Terrava.Extent -> call_000_Intersects',
        'other:IGeometry -> call_001_Intersects']),
    ('geometries.Geometry', 'union', ['other:IGeometry -> call_000_Union',
        'other:[IGeometry] -> call_001_Union']),
    ('geometries.IGeometry', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.IGeometry', 'as_image', ['output_path:Tarnex.Terrava.AbstractPath width:Tarnex.Terrava.Rendering.Measurement height:Tarnex.Terrava.Rendering.Measurement renderer:Tarnex.Terrava.Rendering.Renderer symbolizer:Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer -> call_000_AsImage',
        'output_path:String width:Tarnex.Terrava.Rendering.Measurement height:Tarnex.Terrava.Rendering.Measurement renderer:Tarnex.Terrava.Rendering.Renderer symbolizer:Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer -> call_001_AsImage',
        'width:Tarnex.Terrava.Rendering.Measurement height:Tarnex.Terrava.Rendering.Measurement renderer:Tarnex.Terrava.Rendering.Renderer symbolizer:Tarnex.Terrava.Rendering.Symbolizers.VectorSymbolizer -> call_002_AsImage']),
    ('geometries.IGeometry', 'as_text', ['-> call_000_AsText',
        'variant:WktVariant -> call_001_AsText',
        'variant:WktVariant format:Tarnex.Terrava.NumericFormat -> call_002_AsText']),
    ('geometries.IGeometry', 'as_binary', ['-> call_000_AsBinary',
        'variant:WkbVariant -> call_001_AsBinary']),
    ('geometries.IGeometry', 'within', ['extent:Tarnex.Terrava.Extent -> call_000_Within',
        'other:IGeometry -> call_001_Within']),
    ('geometries.IGeometry', 'intersects', ['extent:Tarnex.Terrava.Extent -> call_000_Intersects',
        'other:IGeometry -> call_001_Intersects']),
    ('geometries.IGeometry', 'union', ['other:IGeometry -> call_000_Union',
        'other:[IGeometry] -> call_001_Union']),
    ('geometries.ICurve', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.IGeometryCollection', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.IMultiCurve', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.IMultiSurface', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.ISurface', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.Point', '', ['-> ctor_000_Point',
        'x:Double y:Double -> ctor_001_Point',
        'x:Double y:Double z:Double -> ctor_002_Point',
        'x:Double y:Double z:Double m:Double -> ctor_003_Point',
        'other:IPoint -> ctor_004_Point']),
    ('geometries.Surface', 'to_linear_geometry', ['-> call_000_ToLinearGeometry',
        'tolerance:Double -> call_001_ToLinearGeometry']),
    ('geometries.Polygon', '', ['-> ctor_000_Polygon',
        'exterior_ring:ILinearRing -> ctor_001_Polygon',
        'exterior_ring:ILinearRing interior_rings:[ILinearRing] -> ctor_002_Polygon']),
    ('geometries.Polygon', 'equals', ['other:ICurvePolygon -> call_000_Equals',
        'other:IPolygon -> call_001_Equals']),
    ('geometries.CurvePolygon', '', ['-> ctor_000_CurvePolygon',
        'exterior_ring:ICurve -> ctor_001_CurvePolygon',
        'exterior_ring:ICurve interior_rings:[ICurve] -> ctor_002_CurvePolygon']),
]


# What the two overloads of `to_linear_geometry` and `get_point_on_surface` give, against shapely: the linear form
# holds the geometry's vertices in order (arcs joined by straight lines), a point on a polygon's surface lies inside
# it, holes left out.
shapely = support.Oracle("shapely.geometry")
P = "g.Point(%r, %r)"
RING = "g.LinearRing([%s])" % ", ".join(P % c for c in [(0.0, 0.0), (6.0, 0.0), (6.0, 4.0), (0.0, 4.0), (0.0, 0.0)])
HOLE = "g.LinearRing([%s])" % ", ".join(P % c for c in [(1.0, 1.0), (5.0, 1.0), (5.0, 3.0), (1.0, 3.0), (1.0, 1.0)])
ARC = "g.CircularString([%s])" % ", ".join(P % c for c in [(0.0, 0.0), (1.0, 1.0), (2.0, 0.0)])
LINEAR = [
    (ARC, [(0, 0), (1, 1), (2, 0)]),
    ("g.CompoundCurve([g.LineString([%s, %s]), %s])" % (P % (-1.0, 0.0), P % (0.0, 0.0), ARC),
     [(-1, 0), (0, 0), (1, 1), (2, 0)]),
    (RING, [(0, 0), (6, 0), (6, 4), (0, 4), (0, 0)]),
]


@pytest.mark.parametrize("made, vertices", LINEAR, ids=[m.split("(")[0] for m, _ in LINEAR])
def test_both_linear_overloads_keep_the_vertices(no_leak, made, vertices):
    g = tt.geometries
    for linear in (eval(made).to_linear_geometry(), eval(made).to_linear_geometry(tolerance=0.5)):
        assert [(p.x, p.y) for p in linear] == [tuple(map(float, v)) for v in vertices]


# Rings left open (built by hand, their last point not their first) close from their last point to their first.
OPEN_TRIANGLE = "g.LinearRing([%s])" % ", ".join(P % c for c in [(0.0, 0.0), (6.0, 0.0), (0.0, 4.0)])
OPEN_HOLE = "g.LinearRing([%s])" % ", ".join(P % c for c in [(1.0, 1.0), (5.0, 1.0), (5.0, 3.0), (1.0, 3.0)])
SURFACES = ["g.Polygon(%s)" % RING, "g.Polygon(exterior_ring=%s, interior_rings=[%s])" % (RING, HOLE),
            "g.CurvePolygon(%s)" % RING, "g.Polygon(%s)" % OPEN_TRIANGLE,
            "g.Polygon(exterior_ring=%s, interior_rings=[%s])" % (RING, OPEN_HOLE)]


@pytest.mark.parametrize("made", SURFACES, ids=["polygon", "with a hole", "curve polygon", "open ring", "open hole"])
def test_a_point_on_the_surface_lies_inside(no_leak, made):
    g = tt.geometries
    polygon = eval(made)
    point = polygon.get_point_on_surface()
    outline = shapely.Polygon(*[[(p.x, p.y) for p in r] for r in [polygon.exterior_ring]],
                              holes=[[(p.x, p.y) for p in polygon.get_interior_ring(i)]
                                     for i in range(polygon.interior_rings_count)])
    assert outline.contains(shapely.Point(point.x, point.y)), (point.x, point.y)

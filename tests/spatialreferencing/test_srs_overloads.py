"""Every overload of the spatial reference, EPSG and projection members by its own arguments, as the managed library gives them: each runs its
own entry (see overload_checks)."""
from overload_checks import test_every_overload_runs_its_own_entry

OVERLOADS = [
    ('epsg.EllipsoidEntry', '', ['name:String semi_major_axis:Double inverse_flattening:Double -> ctor_000_EllipsoidEntry',
        '-> ctor_001_EllipsoidEntry']),
    ('epsg.PrimeMeridianEntry', '', ['name:String longitude_in_degrees:Double -> ctor_000_PrimeMeridianEntry',
        '-> ctor_001_PrimeMeridianEntry']),
    ('epsg.ProjectionMethodEntry', '', ['name:String -> ctor_000_ProjectionMethodEntry',
        '-> ctor_001_ProjectionMethodEntry']),
    ('epsg.ProjectionParameterValueEntry', '', ['parameter_code:Int32 value:Double -> ctor_000_ProjectionParameterValueEntry',
        '-> ctor_001_ProjectionParameterValueEntry']),
    ('epsg.UnitEntry', '', ['name:String factor:Double -> ctor_000_UnitEntry',
        '-> ctor_001_UnitEntry']),
    ('epsg.VerticalDatumEntry', '', ['name:String -> ctor_000_VerticalDatumEntry',
        '-> ctor_001_VerticalDatumEntry']),
    ('projections.ProjectionException', '', ['-> ctor_000_ProjectionException',
        'message:String -> ctor_001_ProjectionException']),
    ('spatialreferencing.BursaWolfParameters', '', ['dx:Double dy:Double dz:Double -> ctor_000_BursaWolfParameters',
        'dx:Double dy:Double dz:Double rx:Double ry:Double rz:Double scale:Double -> ctor_001_BursaWolfParameters']),
    ('spatialreferencing.Ellipsoid', 'is_equivalent', ['static ellipsoid1:Ellipsoid ellipsoid2:Ellipsoid -> call_000_IsEquivalent',
        'other:Ellipsoid -> call_001_IsEquivalent']),
    ('spatialreferencing.GeographicDatum', 'is_equivalent', ['static datum1:GeographicDatum datum2:GeographicDatum -> call_000_IsEquivalent',
        'other:GeographicDatum -> call_001_IsEquivalent']),
    ('spatialreferencing.SpatialReferenceSystem', 'is_equivalent', ['static srs1:SpatialReferenceSystem srs2:SpatialReferenceSystem -> call_000_IsEquivalent',
        'other:SpatialReferenceSystem -> call_001_IsEquivalent']),
    ('spatialreferencing.TransformationException', '', ['-> ctor_000_TransformationException',
        'message:String -> ctor_001_TransformationException']),
]

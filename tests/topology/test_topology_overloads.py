"""Every overload of the topology and indexing members by its own arguments, as the managed library gives them: each runs its
own entry (see overload_checks)."""
from overload_checks import test_every_overload_runs_its_own_entry, test_degenerate_input_is_refused

OVERLOADS = [
    ('topology.buffer.CurveBuilder', 'add_coordinate', ['x:Double y:Double -> call_000_AddCoordinate',
        'c:Tarnex.Terrava.Common.Coordinate -> call_001_AddCoordinate']),
    ('topology.buffer.OffsetCurveBuilder', 'build_one_side_for_line', ['line:Tarnex.Terrava.Topology.Chain distance:Double quadrant_segments:Int32 -> call_000_BuildOneSideForLine',
        'line:Tarnex.Terrava.Topology.Chain distance:Double options:BufferOptions -> call_001_BuildOneSideForLine']),
    ('topology.buffer.OffsetCurveBuilder', 'build_for_line', ['line:Tarnex.Terrava.Topology.Chain distance:Double quadrant_segments:Int32 -> call_000_BuildForLine',
        'line:Tarnex.Terrava.Topology.Chain distance:Double options:BufferOptions -> call_001_BuildForLine']),
    ('topology.buffer.OffsetCurveBuilder', 'build_for_ring', ['ring:Tarnex.Terrava.Topology.Chain distance:Double quadrant_segments:Int32 -> call_000_BuildForRing',
        'ring:Tarnex.Terrava.Topology.Chain distance:Double options:BufferOptions -> call_001_BuildForRing']),
    ('topology.Chain', '', ['cs:[Tarnex.Terrava.Common.Coordinate] -> ctor_000_Chain',
        'cs:[Tarnex.Terrava.Common.Coordinate] -> ctor_001_Chain',
        'other:Chain -> ctor_002_Chain']),
    ('topology.IntersectionMatrix', '', ['-> ctor_000_IntersectionMatrix',
        'intersection_pattern_matrix:String -> ctor_001_IntersectionMatrix']),
    ('topology.TopologyException', '', ['-> ctor_000_TopologyException',
        'message:String -> ctor_001_TopologyException']),
    ('topology.graph.NodeMap', 'get_node_at', ['x:Double y:Double -> call_000_GetNodeAt',
        'coordinate:Tarnex.Terrava.Common.Coordinate -> call_001_GetNodeAt']),
    ('topology.graph.PlanarGraph', 'build', ['geometry:Tarnex.Terrava.Topology.TopologyGeometry -> call_000_Build',
        'geometry0:Tarnex.Terrava.Topology.TopologyGeometry geometry1:Tarnex.Terrava.Topology.TopologyGeometry -> call_001_Build',
        'geometries:[Tarnex.Terrava.Topology.TopologyGeometry] -> call_002_Build']),
    ('topology.graph.PlanarGraph', 'is_area_labels_consistent', ['-> call_000_IsAreaLabelsConsistent',
        'inconsistent_star:&EdgeEndStar geometry_index:&Int32 -> call_001_IsAreaLabelsConsistent']),
    ('indexing.IndexingException', '', ['-> ctor_000_IndexingException',
        'message:String -> ctor_001_IndexingException']),
    ('indexing.qixtree.QixTree', 'open', ['path:Tarnex.Terrava.Common.AbstractPathInternal -> call_000_Open',
        'path:Tarnex.Terrava.Common.AbstractPathInternal options:QixTreeOptions -> call_001_Open']),
    ('indexing.rtree.RTree', 'open', ['path:Tarnex.Terrava.Common.AbstractPathInternal max_values_per_node:Int32 -> call_000_Open',
        'filename:String options:RTreeOptions -> call_001_Open',
        'path:Tarnex.Terrava.Common.AbstractPathInternal options:RTreeOptions -> call_002_Open']),
]

# An arc starts where the curve ends: a curve with no point yet has nowhere to start one.
REFUSALS = [
    ("C = tt.common; b = tt.topology.buffer.CurveBuilder(4)",
     "b.arc_to(end_coordinate=C.Coordinate(1.0, 1.0), center=C.Coordinate(0.0, 0.0), clockwise=False)",
     RuntimeError, r"^Proxy error\(InvalidOperationException\): The curve has no point to start the arc from\.$"),
]

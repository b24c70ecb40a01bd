"""The declared types of the topology, indexing and relationship members, as tables: the exact type of every
Boolean and wrapped result, arguments of one type reaching their own parameters, 64-bit floating-point members,
and the enumerations."""
import enum

import tarnex.terrava as tt
from member_checks import (test_results_are_of_their_declared_type, test_double_properties_keep_every_bit,
    test_enumeration_names_and_values, test_method_arguments_of_one_type_reach_their_own_parameters,
    test_types_have_their_members_and_no_others)

T, C = tt.topology, tt.common
B, A, GR = T.buffer, T.algorithms, T.graph
I = tt.indexing
G = tt._wrpgen._generic
NAMES = {"T": T, "C": C, "B": B, "A": A, "GR": GR, "I": I, "J": tt.relationship.joins}
CHAIN = "T.Chain([C.Coordinate(0, 0), C.Coordinate(2, 0), C.Coordinate(2, 2)])"
# A graph of three lines leaving (0, 0): its nodes, the star of the first and an edge end of that star.
GRAPH = ("geo = T.TopologyGeometry()\n"
         "for line in [[(0, 0), (2, 0)], [(0, 0), (0, 2)], [(0, 0), (-1, -1)]]:\n"
         "    geo.add_line_string(T.Chain([C.Coordinate(*p) for p in line]))\n"
         "g = GR.PlanarGraph.build(geo)\n"
         "node = g.nodes.get_node_at(0, 0)\n"
         "star = node.edge_end_star\n"
         "end = list(star.enumerate_clockwise())[0]\n"
         "edge = list(g.edges)[0]\n")
TREE = "tree = T.ContainmentTree([%s])\n" % CHAIN
# An index file of one entry.
INDEX = ("p = TMP + '/i.rtree'\n"
         "with I.rtree.RTree.open(C.LocalFilePath(p), 8) as t:\n"
         "    t.insert(C.BoundingRectangle(0, 0, 1, 1), 1)\n")

# Results typed Boolean: (setup, expression).
BOOLEAN = [
    ("o = T.IntersectionMatrix()", "T.IntersectionMatrix.is_valid_pattern('T*F**F***', [])"),
    ("o = T.IntersectionMatrix()", "o.matches(T.IntersectionMatrix())"),
    ("o = T.IntersectionMatrix()", "o.increase_can_change_matches(T.IntersectionMatrix())"),
    ("o = T.IntersectionMatrix()",
     "o.set_at_least(T.Location.INTERIOR, T.Location.BOUNDARY, T.IntersectionMatrixDimension.LINE_DIMENSION)"),
    ("o = T.TopologyGeometry()", "o.is_exterior_ring(None)"),
    ("o = T.TopologyGeometry()", "o.has_valid_rings_nesting()"),
    ("o = made(T.Intersection, 'Tarnex.Terrava.Topology.Intersection')", "o.has_segment2"),
    ("o = " + CHAIN, "o.contains(C.Coordinate(2, 0))"),
    ("", "T.Chain.compute_is_clockwise([C.Coordinate(0, 0), C.Coordinate(2, 0), C.Coordinate(2, 2)])"),
    ("o = " + CHAIN, "o.is_closed"),
    ("o = " + CHAIN, "o.is_clockwise"),
    ("o = %s.segment_at(0)" % CHAIN, "o.contains(C.Coordinate(1, 0))"),
    ("o = %s.segment_at(0)" % CHAIN, "o.is_subsequent_to(T.ChainSegment())"),
    ("o = %s.segment_at(0)" % CHAIN, "o.equals(T.ChainSegment())"),
    ("o = %s.segment_at(0)" % CHAIN, "o.is_upward"),
    (TREE, "tree.is_valid"),
    ("", "T.CoordinateExtensions.is_on_segment(C.Coordinate(1, 0), C.Coordinate(0, 0), C.Coordinate(2, 0))"),
    ("", "T.CoordinateExtensions.is_inside_bounding_box(C.Coordinate(1, 0), C.Coordinate(0, 0), "
         "C.Coordinate(2, 0))"),
    (GRAPH, "node.label.is_area(0)"),
    (GRAPH, "node.is_isolated"),
    (GRAPH, "g.nodes.contains(node)"),
    (GRAPH, "end.is_forward"),
    (GRAPH, "g.is_area_labels_consistent()"),
    (GRAPH, "g.has_splitted_edges()"),
    (GRAPH, "g.relate('T*F**F***')"),
    ("o = I.rtree.RTree.open_in_memory(8)", "o.is_new"),
]


# Wrapped results: (setup, expression, the exact Python type). An intersection made alone holds no segment, chain
# or coordinate: those results read None in the stand-in and show no type.
WRAPPED = [
    ("", "B.BufferOptions.all_round(8)", B.BufferOptions),
    ("o = B.BufferOptions()", "o.join_style", B.BufferJoinStyle),
    ("o = B.BufferOptions()", "o.end_cap_style", B.BufferEndCapStyle),
    ("c = " + CHAIN, "B.BufferLineSimplifier.simplify_inside(c, 0.5)", T.Chain),
    ("c = " + CHAIN, "B.BufferLineSimplifier.simplify_outside(c, 0.5)", T.Chain),
    ("c = " + CHAIN, "B.BufferLineSimplifier.simplify_left(c, 0.5)", T.Chain),
    ("c = " + CHAIN, "B.BufferLineSimplifier.simplify_right(c, 0.5)", T.Chain),
    ("o = B.CurveBuilder(8)", "o.curve", G._ListWrapper_62BB5C86),
    ("", "B.CurveBuilder.build_circle(C.Coordinate(1, 2), 1.5, 8)", G._IReadOnlyListWrapper_62BB5C86),
    ("c = " + CHAIN, "B.OffsetCurveBuilder.build_one_side_for_line(c, 1.5, 8)", G._IReadOnlyListWrapper_62BB5C86),
    ("c = " + CHAIN, "B.OffsetCurveBuilder.build_for_line(c, 1.5, B.BufferOptions())",
     G._IReadOnlyListWrapper_62BB5C86),
    ("c = " + CHAIN, "B.OffsetCurveBuilder.build_for_ring(c, 1.5, 8)", G._IReadOnlyListWrapper_62BB5C86),
    ("c = " + CHAIN, "A.Clipper.clip(c, C.BoundingRectangle(0, 0, 1, 1))", G._IReadOnlyListWrapper_B9CAA82D),
    (GRAPH, "node.label.left_location(0)", T.Location),
    (GRAPH, "node.label.on_location(0)", T.Location),
    (GRAPH, "node.label.right_location(0)", T.Location),
    (GRAPH, "node.location(0)", T.Location),
    (GRAPH, "node.coordinate", C.Coordinate),
    (GRAPH, "node.edge_end_star", GR.EdgeEndStar),
    (GRAPH, "node.label", GR.Label),
    (GRAPH, "g.nodes.get_node_at(0, 0)", GR.Node),
    (GRAPH, "g.nodes.get_node_at(C.Coordinate(0, 0))", GR.Node),
    (GRAPH, "g.nodes.coordinates", G._IterableWrapper_62BB5C86),
    (GRAPH, "edge", GR.Edge),
    (GRAPH, "edge.inner_location(0)", T.Location),
    (GRAPH, "edge.outer_location(0)", T.Location),
    (GRAPH, "edge.label", GR.Label),
    (GRAPH, "end", GR.EdgeEnd),
    (GRAPH, "end.origin", GR.EdgeEndStar),
    (GRAPH, "end.destination", GR.EdgeEndStar),
    (GRAPH, "end.opposite", GR.EdgeEnd),
    (GRAPH, "end.edge", GR.Edge),
    (GRAPH, "end.start_coordinate", C.Coordinate),
    (GRAPH, "end.end_coordinate", C.Coordinate),
    (GRAPH, "end.label", GR.Label),
    (GRAPH, "star.enumerate_clockwise()", G._IterableWrapper_320151C8),
    (GRAPH, "star.enumerate_counter_clockwise()", G._IterableWrapper_320151C8),
    (GRAPH, "star.enumerate_clockwise_from(end)", G._IterableWrapper_320151C8),
    (GRAPH, "star.enumerate_counter_clockwise_from(end)", G._IterableWrapper_320151C8),
    (GRAPH, "star.node", GR.Node),
    (GRAPH, "star.coordinate", C.Coordinate),
    (GRAPH, "g.get_intersection_matrix()", T.IntersectionMatrix),
    (GRAPH, "g.select_overlay(GR.OverlayCode.UNION)", GR.PlanarGraph),
    (GRAPH, "g.select_intersection()", GR.PlanarGraph),
    (GRAPH, "g.select_union()", GR.PlanarGraph),
    (GRAPH, "g.select_difference()", GR.PlanarGraph),
    (GRAPH, "g.select_sym_difference()", GR.PlanarGraph),
    (GRAPH, "g.build_geometry(True)", T.TopologyGeometry),
    (GRAPH, "g.edges", G._IColWrapper_FD95F768),
    (GRAPH, "g.edge_ends", G._IReadOnlyListWrapper_320151C8),
    (GRAPH, "g.nodes", GR.NodeMap),
    ("o = T.IntersectionMatrix()", "o.get(T.Location.INTERIOR, T.Location.EXTERIOR)", T.IntersectionMatrixDimension),
    ("o = T.TopologyGeometry()", "o.get_intersections()", G._IterableWrapper_F9DFB34C),
    ("o = made(T.Intersection, 'Tarnex.Terrava.Topology.Intersection')", "o.intersection_type", T.IntersectionType),
    ("o = T.TopologyGeometry()", "o.buffer(1.5, None)", T.TopologyGeometry),
    ("o = T.TopologyGeometry()", "o.exterior_rings", G._IReadOnlyColWrapper_B9CAA82D),
    ("o = T.TopologyGeometry()", "o.interior_rings", G._IReadOnlyColWrapper_B9CAA82D),
    ("o = T.TopologyGeometry()", "o.lines", G._IReadOnlyColWrapper_B9CAA82D),
    ("o = T.TopologyGeometry()", "o.points", G._IReadOnlyColWrapper_62BB5C86),
    ("o = " + CHAIN, "o.segment_at(0)", T.ChainSegment),
    ("o = " + CHAIN, "o.locate(C.Coordinate(1, 0))", T.Location),
    ("o = " + CHAIN, "o.take_coordinates_dangerous()", G._ListWrapper_62BB5C86),
    ("o = " + CHAIN, "o.start_coordinate", C.Coordinate),
    ("o = " + CHAIN, "o.end_coordinate", C.Coordinate),
    ("o = " + CHAIN, "iter(o)", G._IterWrapper_62BB5C86),
    ("o = %s.segment_at(0)" % CHAIN, "o.c1", C.Coordinate),
    ("o = %s.segment_at(0)" % CHAIN, "o.c2", C.Coordinate),
    ("o = %s.segment_at(0)" % CHAIN, "o.chain", T.Chain),
    (TREE + "c = list(tree.top_level_nodes)[0].chain", "tree.get_tree_node_of(c)", T.ContainmentTreeNode),
    (TREE, "tree.top_level_nodes", G._IReadOnlyColWrapper_604FE355),
    (TREE, "tree.nodes", G._IterableWrapper_604FE355),
    (TREE, "list(tree.top_level_nodes)[0].chain", T.Chain),
    (TREE, "list(tree.top_level_nodes)[0].children", G._IReadOnlyColWrapper_604FE355),
    ("", "T.CoordinateExtensions.get_orientation(C.Coordinate(1, 1), C.Coordinate(0, 0), C.Coordinate(2, 0))",
     T.Orientation),
    ("o = J.JoinOptions(); o.join_attribute_names = ['a', 'b']", "o.join_attribute_names", G._ListWrapper_CBE911FC),
    ("", "I.rtree.RTree.open_in_memory(8)", I.rtree.RTree),
    ("", "I.rtree.RTree.open(C.LocalFilePath(TMP + '/i.rtree'), 8)", I.rtree.RTree),
    ("", "I.rtree.RTree.open(TMP + '/i.rtree', I.rtree.RTreeOptions())", I.rtree.RTree),
    (INDEX, "I.qixtree.QixTree.open(C.LocalFilePath(p))", I.qixtree.QixTree),
    (INDEX, "I.qixtree.QixTree.open(C.LocalFilePath(p), I.qixtree.QixTreeOptions())", I.qixtree.QixTree),
    (INDEX + "q = I.qixtree.QixTree.open(C.LocalFilePath(p))\n",
     "q.where_intersects_candidates(C.BoundingRectangle(0, 0, 1, 1))", G._ListWrapper_A4A29720),
    (INDEX + "q = I.qixtree.QixTree.open(C.LocalFilePath(p))\n", "q.nearest_candidate_to(C.Coordinate(1, 2))",
     G._ListWrapper_A4A29720),
    ("o = I.rtree.RTree.open_in_memory(8)", "o.where_intersects(C.BoundingRectangle(0, 0, 1, 1))",
     G._ListWrapper_A4A29720),
    ("o = I.rtree.RTree.open_in_memory(8)", "o.nearest_candidate_to(C.Coordinate(1, 2))", G._ListWrapper_A4A29720),
]


W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Topology."
CURVE, NODES = W + "WrpNs_Buffer.WrpCs_CurveBui_74F5C9E5", W + "WrpNs_Graph.WrpCs_NodeMap_32D215C6"
MATRIX, EXTENSIONS = W + "WrpCs_Intersec_EAD870D2", W + "WrpCs_Coordina_9CC9C09C"
PLANAR = W + "WrpNs_Graph.WrpCs_PlanarGr_5AC98684"
POINTS = "a, b, c = C.Coordinate(1, 2), C.Coordinate(3, 4), C.Coordinate(5, 6)\n"
CELL = "m = T.IntersectionMatrix(); L, D = T.Location, T.IntersectionMatrixDimension\n"
# Members with two or more parameters of one type, called with distinct values by position and by their keywords
# in reverse order: (setup, the two calls, the wrapper class whose entry is called, the entry, its trailing
# arguments as the stand-in log writes them, with the names of the setup's wrappers in braces).
ABC = ["1:{a}", "1:{b}", "1:{c}"]
CALLED = [
    ("o = B.CurveBuilder(8)", ("o.add_coordinate(1.5, 2.5)", "o.add_coordinate(y=2.5, x=1.5)"),
     CURVE, "call_000_AddCoordinate", ["1.5", "2.5"]),
    ("o = B.CurveBuilder(8); o.add_coordinate(0, 0)\n" + POINTS,
     ("o.arc_to(a, b, True)", "o.arc_to(clockwise=True, center=b, end_coordinate=a)"),
     CURVE, "call_000_ArcTo", ["1:{a}", "1:{b}", "True"]),
    (GRAPH, ("g.nodes.get_node_at(1.5, 2.5)", "g.nodes.get_node_at(y=2.5, x=1.5)"),
     NODES, "call_000_GetNodeAt", ["1.5", "2.5"]),
    (CELL, ("m.get(L.BOUNDARY, L.EXTERIOR)", "m.get(location2=L.EXTERIOR, location1=L.BOUNDARY)"),
     MATRIX, "call_000_Get", ["2", "1"]),
    (CELL, ("m.set(L.BOUNDARY, L.EXTERIOR, D.AREA_DIMENSION)",
            "m.set(dimension=D.AREA_DIMENSION, location2=L.EXTERIOR, location1=L.BOUNDARY)"),
     MATRIX, "call_000_Set", ["2", "1", "8"]),
    (CELL, ("m.set_at_least(L.INTERIOR, L.BOUNDARY, D.LINE_DIMENSION)",
            "m.set_at_least(dimension=D.LINE_DIMENSION, location2=L.BOUNDARY, location1=L.INTERIOR)"),
     MATRIX, "call_000_SetAtLeast", ["3", "2", "4"]),
    (POINTS, ("T.CoordinateExtensions.is_on_segment(a, b, c)", "T.CoordinateExtensions.is_on_segment(p2=c, p1=b, c=a)"),
     EXTENSIONS, "call_000_IsOnSegment", ABC),
    (POINTS, ("T.CoordinateExtensions.is_inside_bounding_box(a, b, c)",
              "T.CoordinateExtensions.is_inside_bounding_box(p2=c, p1=b, c=a)"),
     EXTENSIONS, "call_000_IsInsideBoundingBox", ABC),
    (POINTS, ("T.CoordinateExtensions.distance_to(a, b, c)", "T.CoordinateExtensions.distance_to(l2=c, l1=b, c=a)"),
     EXTENSIONS, "call_000_DistanceTo", ABC),
    (POINTS, ("T.CoordinateExtensions.get_orientation(a, b, c)",
              "T.CoordinateExtensions.get_orientation(p2=c, p1=b, c=a)"),
     EXTENSIONS, "call_000_GetOrientation", ABC),
    ("a, b = T.TopologyGeometry(), T.TopologyGeometry()",
     ("GR.PlanarGraph.build(a, b)", "GR.PlanarGraph.build(geometry1=b, geometry0=a)"),
     PLANAR, "call_001_Build", ["{a}", "{b}"]),
]


# Double members: (setup, object, attribute); each reads back the value exactly.
DOUBLE = [
    ("o = B.BufferOptions()", "o", "miter_limit"),
    ("o = J.JoinByGeometryOptions()", "o", "radius"),
]


ENUMERATIONS = [
    (B.BufferEndCapStyle, [("ROUND", 0), ("FLAT", 1)]),
    (B.BufferJoinStyle, [("ROUND", 0), ("MITER", 1)]),
    (GR.OverlayCode, [("INTERSECTION", 0), ("UNION", 1), ("DIFFERENCE", 2), ("SYM_DIFFERENCE", 3)]),
    (I.ValuesFilterType, [("GREATER", 0), ("SMALLER", 1), ("GREATER_OR_EQUAL", 2), ("SMALLER_OR_EQUAL", 3),
                          ("EQUAL", 4), ("NOT_EQUAL", 5)]),
    (T.IntersectionMatrixDimension, [("NO_DIMENSION", 1), ("POINT_DIMENSION", 2), ("LINE_DIMENSION", 4),
                                     ("AREA_DIMENSION", 8), ("ANY_DIMENSION", 14), ("IRRELEVANT", 15)], enum.IntFlag),
    (T.IntersectionType, [("SEGMENT_WITH_SEGMENT", 0), ("SEGMENT_WITH_SEGMENT_OVERLAPPING", 1),
                          ("SEGMENT_WITH_POINT", 2)]),
    (T.Location, [("UNDEFINED", 0), ("EXTERIOR", 1), ("BOUNDARY", 2), ("INTERIOR", 3)]),
    (T.Orientation, [("COLLINEAR", 0), ("CLOCKWISE", 1), ("COUNTER_CLOCKWISE", 2)]),
]

# The topology geometry's members by keyword, and its member list in table order (the standard helpers left out).
GEOMETRY = "o = T.TopologyGeometry()\n"
KEYWORDS = [
    (GEOMETRY, "o.is_exterior_ring(chain=%s)" % CHAIN, bool),
    (GEOMETRY, "o.has_valid_rings_nesting()", bool),
    (GEOMETRY, "o.buffer(distance=1.5, buffer_options=None)", T.TopologyGeometry),
    (GEOMETRY, "o.points", G._IReadOnlyColWrapper_62BB5C86),
]
MEMBER_LISTS = [
    (T.TopologyGeometry, "is_exterior_ring add_line_string add_polygon_exterior_ring add_polygon_interior_ring"
                         " add_point has_valid_rings_nesting get_intersections buffer",
     "exterior_rings interior_rings lines points"),
]

RESULTS = [(setup, expression, bool) for setup, expression in BOOLEAN] + WRAPPED + KEYWORDS
DOUBLES = DOUBLE

"""What the intersection matrix's pattern and cell setters, the chain constructors, the topology geometry's
adds, the curve builder and the R-tree's inserts keep, read back through the cells, the coordinates, the
geometry's collections, the curve and the searches."""
import tarnex.terrava as tt
from readback_checks import Same, refused, row, test_reads_back

T = tt.topology
C = tt.common
L = T.Location
D = T.IntersectionMatrixDimension

CELLS = "[m.get(a, b) for a in (L.INTERIOR, L.BOUNDARY, L.EXTERIOR) for b in (L.INTERIOR, L.BOUNDARY, L.EXTERIOR)]"
NONE = D.NO_DIMENSION

CHAINS = """
cs = [C.Coordinate(0.0, 0.0), C.Coordinate(2.0, 0.5), C.Coordinate(2.5, 3.0)]
ch = T.Chain(cs)
ring = T.Chain([C.Coordinate(0.0, 0.0), C.Coordinate(4.0, 0.0), C.Coordinate(4.0, 4.0), C.Coordinate(0.0, 0.0)])
tg = T.TopologyGeometry()
"""

NESTED = """
square = lambda a, b: T.Chain([C.Coordinate(a, a), C.Coordinate(a, b), C.Coordinate(b, b), C.Coordinate(b, a),
                               C.Coordinate(a, a)])
outer, inner, apart = square(0, 9), square(1, 8), square(20, 21)
tree = T.ContainmentTree([outer, inner, apart])
"""

ARC = "b = T.buffer.CurveBuilder(%d); b.add_coordinate(1.0, 0.0); " \
      "b.arc_to(C.Coordinate(0.0, 1.0), C.Coordinate(0.0, 0.0), False)"

ENDS = "(c.start_coordinate.x, c.start_coordinate.y, c.end_coordinate.x, c.end_coordinate.y, c.segments_count)"

READBACKS = [
    # The matrix: each pattern character in its cell, rows and columns interior, boundary, exterior.
    row("matrix from a pattern", "m = T.IntersectionMatrix('0F1T2F*FF')", CELLS,
        [D.POINT_DIMENSION, NONE, D.LINE_DIMENSION, D.ANY_DIMENSION, D.AREA_DIMENSION, NONE, D.IRRELEVANT, NONE,
         NONE]),
    row("matrix made: no dimension anywhere", "m = T.IntersectionMatrix()", CELLS, [NONE] * 9),
    row("matrix set: its one cell", "m = T.IntersectionMatrix(); m.set(L.BOUNDARY, L.EXTERIOR, D.LINE_DIMENSION)",
        CELLS, [NONE] * 5 + [D.LINE_DIMENSION] + [NONE] * 3),
    row("matrix set: the transposed cell",
        "m = T.IntersectionMatrix(); m.set(L.EXTERIOR, L.BOUNDARY, D.AREA_DIMENSION)",
        CELLS, [NONE] * 7 + [D.AREA_DIMENSION, NONE]),
    row("matrix set: a composite dimension",
        "m = T.IntersectionMatrix(); m.set(L.INTERIOR, L.INTERIOR, D.POINT_DIMENSION | D.LINE_DIMENSION)",
        "m.get(L.INTERIOR, L.INTERIOR)", D.POINT_DIMENSION | D.LINE_DIMENSION),
    row("matrix set_at_least raises", "m = T.IntersectionMatrix('FFFFFFFFF')",
        "(m.set_at_least(L.INTERIOR, L.EXTERIOR, D.LINE_DIMENSION), m.get(L.INTERIOR, L.EXTERIOR))",
        (True, D.LINE_DIMENSION)),
    row("matrix set_at_least keeps a larger", "m = T.IntersectionMatrix('FF2FFFFFF')",
        "(m.set_at_least(L.INTERIOR, L.EXTERIOR, D.LINE_DIMENSION), m.get(L.INTERIOR, L.EXTERIOR))",
        (False, D.AREA_DIMENSION)),
    row("matrix refused location stores nothing", "m = T.IntersectionMatrix()\n" +
        refused("m.set(L.UNDEFINED, L.INTERIOR, D.AREA_DIMENSION)"), CELLS, [NONE] * 9),
    # Chains: the coordinates in their order, whichever constructor.
    row("chain from a list", "c = ch", ENDS, (0.0, 0.0, 2.5, 3.0, 2), CHAINS),
    row("chain from a list: every coordinate", "c = ch", "[(p.x, p.y) for p in c]",
        [(0.0, 0.0), (2.0, 0.5), (2.5, 3.0)], CHAINS),
    row("chain copy", "c = T.Chain(ch)", ENDS, (0.0, 0.0, 2.5, 3.0, 2), CHAINS),
    row("chain segment made: the default value", "s = T.ChainSegment()", "(s.index, s.chain, s.is_upward)",
        (0, None, False)),
    row("chain segment of a chain", "s = ch.segment_at(1)", "(s.index, s.chain == ch, s.c1.x, s.c2.y)",
        (1, True, 2.0, 3.0), CHAINS),
    row("chain closed", "c = ring", "(c.is_closed, ch.is_closed)", (True, False), CHAINS),
    # The topology geometry: each add in its own collection.
    row("topology geometry add_line_string", "tg.add_line_string(ch)", "list(tg.lines)", [Same("ch", T.Chain)],
        CHAINS),
    row("topology geometry add_line_string: no ring", "tg.add_line_string(ch)",
        "(len(tg.exterior_rings), len(tg.interior_rings))", (0, 0), CHAINS),
    row("topology geometry add exterior ring", "tg.add_polygon_exterior_ring(ring)", "list(tg.exterior_rings)",
        [Same("ring", T.Chain)], CHAINS),
    row("topology geometry add exterior ring: is exterior", "tg.add_polygon_exterior_ring(ring)",
        "(tg.is_exterior_ring(ring), tg.is_exterior_ring(ch))", (True, False), CHAINS),
    row("topology geometry add interior ring", "tg.add_polygon_interior_ring(ring)", "list(tg.interior_rings)",
        [Same("ring", T.Chain)], CHAINS),
    row("topology geometry add interior ring: not exterior", "tg.add_polygon_interior_ring(ring)",
        "(len(tg.exterior_rings), tg.is_exterior_ring(ring))", (0, False), CHAINS),
    row("topology geometry add_point", "tg.add_point(C.Coordinate(5.5, 6.5))", "[(p.x, p.y) for p in tg.points]",
        [(5.5, 6.5)], CHAINS),
    row("topology geometry made: empty", "",
        "(len(tg.lines), len(tg.exterior_rings), len(tg.interior_rings), len(tg.points))", (0, 0, 0, 0), CHAINS),
    # The curve builder appends each coordinate to its curve.
    row("curve builder add_coordinate x, y", "b = T.buffer.CurveBuilder(8); b.add_coordinate(1.5, 2.5)",
        "[(p.x, p.y) for p in b.curve]", [(1.5, 2.5)]),
    row("curve builder add_coordinate coordinate",
        "b = T.buffer.CurveBuilder(8); b.add_coordinate(1.5, 2.5); b.add_coordinate(C.Coordinate(3.5, 4.5))",
        "[(p.x, p.y) for p in b.curve]", [(1.5, 2.5), (3.5, 4.5)]),
    row("curve builder arc: its quadrant segments", ARC % 2, "[(round(p.x, 9), round(p.y, 9)) for p in b.curve]",
        [(1.0, 0.0), (round(0.5 ** 0.5, 9), round(0.5 ** 0.5, 9)), (0.0, 1.0)]),
    row("curve builder arc: other quadrant segments", ARC % 5, "len(b.curve)", 6),
    # Clockwise, its end's angle below its start's: the points step back round the circle.
    row("curve builder arc: clockwise", "b = T.buffer.CurveBuilder(2); b.add_coordinate(0.0, 1.0); "
        "b.arc_to(C.Coordinate(1.0, 0.0), C.Coordinate(0.0, 0.0), True)",
        "[(round(p.x, 9), round(p.y, 9)) for p in b.curve]",
        [(0.0, 1.0), (round(0.5 ** 0.5, 9), round(0.5 ** 0.5, 9)), (1.0, 0.0)]),
    row("curve builder made: empty curve", "b = T.buffer.CurveBuilder(8)", "len(b.curve)", 0),
    # The R-tree finds each entry under the rectangle and id it was inserted with.
    row("rtree insert", "t = tt.indexing.rtree.RTree.open_in_memory(8); "
        "t.insert(C.BoundingRectangle(0, 0, 1, 1), 11); t.insert(C.BoundingRectangle(5, 5, 6, 6), 22)",
        "(list(t.where_intersects(C.BoundingRectangle(4, 4, 5.5, 5.5))), "
        "list(t.where_intersects(C.BoundingRectangle(0.5, 0.5, 0.75, 0.75))))", ([22], [11])),
    row("rtree insert: the largest id", "t = tt.indexing.rtree.RTree.open_in_memory(8); "
        "t.insert(C.BoundingRectangle(0, 0, 1, 1), 2 ** 31 - 1)",
        "list(t.where_intersects(C.BoundingRectangle(0, 0, 1, 1)))", [2 ** 31 - 1]),
    # The containment tree: each chain in its node, nested as deep as the chains around it.
    row("containment tree: the chain of a node", NESTED + "node = tree.get_tree_node_of(inner)",
        "(node.chain == inner, node.depth, len(node.children))", (True, 1, 0), CHAINS),
    row("containment tree: depths", NESTED, "sorted(n.depth for n in tree.nodes)", [0, 0, 1], CHAINS),
]

NAMES = {"tt": tt, "T": T, "C": C, "L": L, "D": D}

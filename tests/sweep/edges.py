"""The sweep's step of edges: receivers of known counts (generic collections holding two items, point lists,
collections of geometries, layers and their attributes, tables, composite WKT values, chains, datasets), and for every member that
takes an index, the last valid index and the first invalid one.

- Item access (`x[i]`, `x[i] = v`, `pop(i)`): at count - 1 it answers; at the count it raises IndexError "list
  index out of range" ("pop index out of range" for `pop`); an index of 2**31 raises OverflowError "the index
  (2147483648) is out of the INT32 range" and one beyond Py_ssize_t the interpreter's IndexError. A receiver
  with a length counts negative indexes from it (minus the count answers, one below raises, and the length is
  the count); one without counts them from 2147483647 (-1 raises IndexError).
- A method with an index parameter (`index` or a name ending in `_index`; what its entry does out of range is
  the managed side's): at count - 1 no range refusal (IndexError, a managed ArgumentOutOfRangeException); -1
  and the count refused alike or answered alike; 2**31 and 2**63 refused (the converter's OverflowError, a
  group's TypeError of its attempts' messages, or a managed refusal of a 64-bit index), never answered.

An answer where a refusal is due is a finding, as is a range refusal at the last valid index or any exception
of another type; each call goes through the first step's checks (`odd_calls.Sweep.call`: no handle or reference
left behind, nothing the entry guards catch).
"""
import itertools
import re

import odd_calls
import receivers
import tarnex.terrava as tt
from odd_calls import ALLOWED

LIST_INDEX = "list index out of range"
POP_INDEX = "pop index out of range"
INT32_INDEX = "the index (%d) is out of the INT32 range"
BEYOND_SSIZE = "cannot fit 'int' into an index-sized integer"
INDEX_PARAMETER = re.compile(r"^(index|\w+_index)$")


class EdgeFinding(Exception):
    """What a call at an edge did wrong (not among the exceptions the first step allows: it is reported)."""


def _range_refusal(error):
    return isinstance(error, IndexError) or (
        isinstance(error, RuntimeError) and "OutOfRange" in str(error).partition(")")[0])


def answers(call):
    """The last valid index: no range refusal."""
    try:
        return call()
    except ALLOWED as e:
        if _range_refusal(e):
            raise EdgeFinding("refused the last valid index: %s: %s" % (type(e).__name__, str(e)[:200])) from None
        raise


def refuses(call, kind, message=None):
    """The first invalid index: exactly `kind` (one of them, for a tuple), with the text `message` when given."""
    due = "%s%s" % ("/".join(k.__name__ for k in (kind if isinstance(kind, tuple) else (kind,))),
                    "" if message is None else " %r" % message)
    try:
        result = call()
    except kind as e:
        if message is None or str(e) == message:
            return None
        raise EdgeFinding("raised %s %r where %s was due" % (type(e).__name__, str(e)[:200], due)) from None
    except Exception as e:  # noqa: B902  another type is the finding
        raise EdgeFinding("raised %s %r where %s was due" % (type(e).__name__, str(e)[:200], due)) from None
    raise EdgeFinding("answered %s where %s was due" % (repr(result)[:100], due))


# ---- receivers of known counts -----------------------------------------------------------------------------

g = tt.geometries


def _geometry(text):
    return lambda: g.Geometry.from_text(text)


def _multipoint():
    mp = g.MultiPoint()
    for x in (1.0, 2.0):
        mp.add(g.Point(x, 0.0))
    return mp


def _compound():
    cc = g.CompoundCurve()
    for text in ("LINESTRING (0 0, 1 1)", "CIRCULARSTRING (1 1, 2 2, 3 1)"):
        cc.add_curve(g.Geometry.from_text(text))
    return cc


def _chain():
    C = tt.common.Coordinate
    return tt.topology.Chain([C(0.0, 0.0), C(3.0, 4.0), C(6.0, 8.0)])


def _dbase():
    db = tt.common.formats.dbase
    table = db.DBase.create("edges.dbf", db.DBaseOptions())
    table.add_field("A", "C", 5, 0)
    for _ in range(2):
        table.add_record()
    return table


def _gdbtable():
    table = tt.common.formats.gdbtable.GdbTableFile.create("edges.gdbtable")
    for _ in range(2):
        row = table.create_row()
        row.write_int32(5)
        table.add_row(row)
    return table


def _attributes():
    layer = tt.Drivers.in_memory.create_layer()
    for name in ("a", "b"):
        layer.attributes.add(tt.FeatureAttribute(name, tt.AttributeDataType.LONG))
    return layer.attributes


def _dataset():
    """Two layers through the dataset's own overloads and two through its base's attempts, all four in one
    list that the members of both reach."""
    G = tt.formats.geopackage
    dataset = G.GeoPackageDataset(tt.AbstractPath.from_local_path("edges.gpkg"), G.GeoPackageOptions())
    for name in ("a", "b"):
        dataset.create_layer(name, G.GeoPackageOptions(), None)
        tt.Dataset.create_layer(dataset)
    return dataset


# (type, name, maker, counts): counts maps "items" to what the indexer holds, and a member's or a parameter's
# name to the count its index runs over ("index" for the members whose parameter is called so).
COUNTED = [
    (tt.VectorLayer, "an in-memory layer of two features", receivers._in_memory_layer, {"items": 2, "index": 2}),
    (tt.BaseFeatureAttributeCollection, "the attributes of a layer, two", _attributes, {"items": 2, "index": 2}),
    (g.LineString, "a line string of three points", _geometry("LINESTRING (0 0, 1 1, 2 0)"), {"items": 3}),
    (g.Polygon, "a polygon with two holes",
     _geometry("POLYGON ((0 0, 9 0, 9 9, 0 9, 0 0), (1 1, 2 1, 2 2, 1 1), (5 5, 6 5, 6 6, 5 5))"), {"index": 2}),
    (g.GeometryCollection, "a collection of a point and a line",
     _geometry("GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))"), {"items": 2, "index": 2}),
    (g.MultiPoint, "a multipoint of two points", _multipoint, {"items": 2, "index": 2}),
    (g.CompoundCurve, "a compound curve of two curves", _compound, {"items": 2}),
    (tt.common.formats.wkt.WktCompositeValue, "a parsed WKT value of three values",
     lambda: tt.common.formats.wkt.WktValue.create('A[1,"b",B[2.5]]'), {"items": 3, "index": 3}),
    (tt.topology.Chain, "a chain of three coordinates", _chain, {"items": 3, "index": 2}),
    (tt.common.formats.dbase.DBase, "a table of two records of one field", _dbase,
     {"record_index": 2, "field_index": 1}),
    (tt.common.formats.gdbtable.GdbTableFile, "a table of two rows", _gdbtable, {"row_index": 2}),
    (tt.formats.geopackage.GeoPackageDataset, "a dataset of four layers", _dataset,
     {"index": 4, "get_tile_layer_name": 0, "open_tile_layer_at": 0}),
    (tt.raster.RasterLayer, "a raster of one band", receivers._grid, {"index": 1, "band_index": 1}),
]


def counted_within(t):
    """(name, maker, counts) of the receivers of the type and of the types derived from it; a generic
    collection of a known element holds two items."""
    found = [(name, make, counts) for made, name, make, counts in COUNTED if issubclass(made, t)]
    holding = receivers.holding_items(t)
    if holding is not None:
        found.append(("a collection of two items", holding, {"items": 2}))
    return found


def counted_keys():
    """The keys of the types that have receivers of known counts."""
    return [key for key, t in odd_calls.package_types() if counted_within(t)]


# ---- the step --------------------------------------------------------------------------------------------

class EdgeSweep(odd_calls.Sweep):
    def check(self, key, member, how, make, invoke):
        """One call on a new receiver through the first step's checks; `invoke(receiver)` makes it."""
        self.call(key, member, "%s, %s" % (how, self.receiver), "-", lambda: (make(), []),
                  lambda o, _: invoke(o))

    def sweep_type(self, key, t):
        own = dict(odd_calls.members(t))
        for self.receiver, make, counts in counted_within(t):
            print("@", key, self.receiver, flush=True)
            n = counts.get("items")
            if n is not None and "__getitem__" in own:
                self.sweep_items(key, t, make, n, own)
            for member, how in own.items():
                if how in ("instance", "mixed") and not member.startswith("__"):
                    self.sweep_method(key, t, member, make, counts)

    def sweep_items(self, key, t, make, n, own):
        sized = any("__len__" in vars(c) for c in type.mro(t))
        check = lambda how, invoke, member="__getitem__": self.check(key, member, how, make, invoke)  # noqa: E731
        if sized:
            check("the length", lambda o: len(o) == n or _raise("a length of %d where %d items are held" % (len(o), n)))
            check("minus the count", lambda o: answers(lambda: o[-n]))
            check("one below minus the count", lambda o: refuses(lambda: o[-n - 1], IndexError, LIST_INDEX))
        else:
            check("-1 of no length", lambda o: refuses(lambda: o[-1], IndexError, LIST_INDEX))
        check("the last index", lambda o: answers(lambda: o[n - 1]))
        check("the count", lambda o: refuses(lambda: o[n], IndexError, LIST_INDEX))
        check("2**31", lambda o: refuses(lambda: o[2 ** 31], OverflowError, INT32_INDEX % 2 ** 31))
        check("beyond Py_ssize_t", lambda o: refuses(lambda: o[2 ** 63], IndexError, BEYOND_SSIZE))
        if "__setitem__" in own:
            check("set the last index", lambda o: answers(lambda: o.__setitem__(n - 1, o[0])), "__setitem__")
            check("set at the count", lambda o: refuses(lambda: o.__setitem__(n, o[0]), IndexError, LIST_INDEX),
                  "__setitem__")
        if "pop" in own:
            check("the last index", lambda o: answers(lambda: o.pop(n - 1)), "pop")
            check("the count", lambda o: refuses(lambda: o.pop(n), IndexError, POP_INDEX), "pop")
        if "insert" in own:
            check("the count", lambda o: answers(lambda: o.insert(n, o[0])), "insert")
            check("2**31", lambda o: refuses(lambda: o.insert(2 ** 31, o[0]), OverflowError, INT32_INDEX % 2 ** 31),
                  "insert")

    def sweep_method(self, key, t, member, make, counts):
        def bind(o):  # the key type's own member, also on a receiver of a derived type that shadows it
            return vars(t)[member].__get__(o, type(o))

        try:
            attempts = odd_calls.signatures(bind(make()))
        except ALLOWED:
            return
        group = len(attempts or []) > 1
        for names in attempts or []:
            for p, name in enumerate(names or []):
                n = counts.get(member, counts.get(name)) if name and INDEX_PARAMETER.match(name) else None
                if n is not None:
                    self.sweep_index(key, member, make, bind, names, p, n, group)

    def sweep_index(self, key, member, make, bind, names, p, n, group):
        """The index at position p of an attempt whose parameters are `names` (the other indexes 0, the other
        parameters the first fillers the last valid index takes): the last valid index meets no range
        refusal; -1 and the count are refused alike (an entry that checks one end of its range and not the
        other reads past it); 2**31 and 2**63 never answer."""
        others = [q for q, other in enumerate(names) if q != p and not (other and INDEX_PARAMETER.match(other))]

        def at(i, fill):
            args = [0] * len(names)
            for q, value in zip(others, fill):
                args[q] = value
            args[p] = i
            return lambda o: bind(o)(*args)

        fill = _fill(lambda f: at(max(n - 1, 0), f), make, len(others))
        if fill is None:  # no filler reaches the call: what the index does is out of sight
            return
        how = "%s of (%s)" % (names[p], ", ".join(n or "?" for n in names))
        if n > 0:
            self.check(key, member, how + " at the last index", make, lambda o: answers(lambda: at(n - 1, fill)(o)))
        self.check(key, member, how + " at -1 and at the count", make, lambda o: alike(at(-1, fill), at(n, fill), o))
        wide = (OverflowError, RuntimeError) + ((TypeError,) if group else ())
        for i in (2 ** 31, 2 ** 63):
            self.check(key, member, "%s at %d" % (how, i), make, lambda o, i=i: refuses(lambda: at(i, fill)(o), wide))


def _fill(call_with, make, count):
    """The first fillers, one per other parameter, with which a call passes its parser (None when none do)."""
    for fill in itertools.islice(itertools.product(odd_calls.FILLERS, repeat=count), 25):
        try:
            call_with(list(fill))(make())
        except TypeError:
            continue
        except Exception:  # noqa: B902  refused past the parser: the call reaches the managed side
            pass
        return list(fill)
    return None


def _outcome(call, o):
    try:
        call(o)
        return None
    except ALLOWED as e:
        return e if _range_refusal(e) else None


def alike(below, past, o):
    """-1 and the count: both refused as out of range, or neither."""
    low, high = _outcome(below, o), _outcome(past, o)
    if (low is None) != (high is None):
        refused, answered = ("-1", "the count") if low is not None else ("the count", "-1")
        raise EdgeFinding("refused %s (%s: %s) but answered %s" % (
            refused, type(low or high).__name__, str(low or high)[:150], answered))


def _raise(text):
    raise EdgeFinding(text)


def sweep(keys, counts=None, reached=None):
    """Sweeps the types named by `keys` at their edges; returns (findings, calls), as odd_calls.sweep does."""
    s = EdgeSweep()
    for key in keys:
        s.sweep_type(key, odd_calls.resolve(key))
    return s.handed_over(counts, reached)

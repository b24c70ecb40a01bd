"""Keywords of well-known text in any case under a locale whose case folding is not ASCII's (Turkish and
Azerbaijani fold "i" to a dotted capital I): a child set to that locale, as CPython sets LC_CTYPE at start, reads
every keyword, tag and EMPTY written in mixed case as the same geometry as its capitals name."""
import json

import pytest

import standin
from locales import locale_or_skip

# (a text in mixed case, the ISO text of what it reads as)
TEXTS = [
    ("Point (1 2)", "POINT (1 2)"),
    ("point z (1 2 3)", "POINT Z (1 2 3)"),
    ("pOiNt m (1 2 3)", "POINT M (1 2 3)"),
    ("Point Zm (1 2 3 4)", "POINT ZM (1 2 3 4)"),
    ("point empty", "POINT EMPTY"),
    ("LineString (1 2, 3 4)", "LINESTRING (1 2, 3 4)"),
    ("linearring (0 0, 1 0, 1 1, 0 0)", "LINEARRING (0 0, 1 0, 1 1, 0 0)"),
    ("Polygon ((0 0, 1 0, 1 1, 0 0))", "POLYGON ((0 0, 1 0, 1 1, 0 0))"),
    ("MultiPoint ((1 2), Empty)", "MULTIPOINT ((1 2), EMPTY)"),
    ("MultiLineString ((1 2, 3 4))", "MULTILINESTRING ((1 2, 3 4))"),
    ("MultiPolygon (((0 0, 1 0, 1 1, 0 0)))", "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)))"),
    ("GeometryCollection (Point (1 2), LineString Empty)", "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING EMPTY)"),
    ("CircularString (0 0, 1 1, 2 0)", "CIRCULARSTRING (0 0, 1 1, 2 0)"),
    ("CompoundCurve (CircularString (0 0, 1 1, 2 0), (2 0, 3 0))",
     "COMPOUNDCURVE (CIRCULARSTRING (0 0, 1 1, 2 0), (2 0, 3 0))"),
    ("CurvePolygon (CircularString (0 0, 1 1, 0 0))", "CURVEPOLYGON (CIRCULARSTRING (0 0, 1 1, 0 0))"),
    ("MultiCurve ((0 0, 1 1), CircularString (0 0, 1 1, 2 0))",
     "MULTICURVE ((0 0, 1 1), CIRCULARSTRING (0 0, 1 1, 2 0))"),
    ("multisurface (((0 0, 1 0, 1 1, 0 0)), curvepolygon (circularstring (0 0, 1 1, 0 0)))",
     "MULTISURFACE (((0 0, 1 0, 1 1, 0 0)), CURVEPOLYGON (CIRCULARSTRING (0 0, 1 1, 0 0)))"),
    ("MULTILINESTRING m ((1 2 3, 4 5 6))", "MULTILINESTRING M ((1 2 3, 4 5 6))"),
]

CHILD = r'''
import json, locale
print(locale.setlocale(locale.LC_CTYPE))
import tarnex.terrava as tt
G, ISO = tt.geometries.Geometry, tt.geometries.WktVariant.ISO
out = []
for text in %r:
    try:
        out.append(G.from_text(text).as_text(ISO))
    except RuntimeError as e:
        out.append(str(e))
print(json.dumps(out))
'''


@pytest.mark.parametrize("name", ["tr_TR.UTF-8", "tr_TR.ISO-8859-9", "az_AZ.UTF-8", "C"])
def test_keywords_in_any_case_read_under_the_locale(tmp_path, name):
    env = locale_or_skip(tmp_path, name) if name != "C" else {"LC_ALL": "C"}
    r = standin.run(CHILD % [t for t, _ in TEXTS], env, log=False)
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    assert lines[0] == name  # the child's LC_CTYPE, set at its start
    assert json.loads(lines[1]) == [iso for _, iso in TEXTS]

"""What one GeoJSON open takes, for files written as people write them (Python's pretty-printing, six decimals,
CRLF): the README's figures of positions of a line and of features of a layer are held from both sides, the
figure made and 2% more refused with OutOfMemoryException naming the open, leaving nothing alive. After a
change of what an open holds, `PYTHONPATH=tests tools/run-python 3.11 tests/formats/test_geojson_bounds.py`
measures each figure again.
What the parser holds is charged as it is allocated: a long string outside every feature, held by the reader
while it reads, and the values of a feature, held in the document its geometry is read from. A refusal at any
charge of an open answers OutOfMemoryException and leaves nothing alive."""
import io

import pytest

import figures
import standin
import tarnex.terrava as tt
from support import BOUND_REACHED, BoundReached

MIB = 1 << 20

CHILD = r'''
import gc, json, os
import standin, tarnex.terrava as tt


def six(k):  # a number written with six decimals, the last not 0
    return (10 * k + 3) / 1e6


def written_as_people_do(value):
    return json.dumps(value, indent=2).replace("\n", "\r\n") + "\r\n"


def line(n):
    return written_as_people_do({"type": "FeatureCollection", "features": [{
        "type": "Feature", "properties": {"name": "track"},
        "geometry": {"type": "LineString", "coordinates": [[six(400000 + i), six(5100000 + i)] for i in range(n)]}}]})


def point(i):
    return {"type": "Point", "coordinates": [six(400000 + i), six(5100000 + i)]}


def square(i):  # a small polygon: a ring of five positions
    x, y = 400000 + 10 * i, 5100000 + 10 * i
    return {"type": "Polygon", "coordinates": [[[six(x), six(y)], [six(x + 5), six(y)], [six(x + 5), six(y + 5)],
                                                [six(x), six(y + 5)], [six(x), six(y)]]]}


def layer(n, shape):  # features without properties, as the README's figures say
    return written_as_people_do({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": None, "geometry": shape(i)} for i in range(n)]})


def named(n):  # a long string outside every feature
    return '{"type": "FeatureCollection", "name": "%%s", "features": []}' %% ("x" * n)


def listed(n):  # many small values inside one feature
    return ('{"type": "Feature", "properties": {"samples": [' + "1," * (n - 1) + '1]}, '
            '"geometry": {"type": "Point", "coordinates": [1, 2]}}')


path = os.path.join(%(folder)r, "input.json")
handles, objects = standin.live_handles(), standin.live_objects()


def attempt(n):
    with open(path, "w", newline="") as f:
        f.write(%(text)s)
    try:
        made = tt.Drivers.geo_json.open_as_geo_json_layer(path, tt.formats.geojson.GeoJsonOptions())
        answer = "made"
    except RuntimeError as e:
        answer = str(e)
    made = None
    gc.collect()
    return answer


%(body)s
'''

ATTEMPTS = """
for n in %(sizes)r:
    print(attempt(n))
print(standin.live_handles() - handles, standin.live_objects() - objects)
"""


def program(folder, text, body):
    return CHILD % dict(folder=str(folder), text=text, body=body)


def opens(run, folder, text, below, above):
    r = run(program(folder, text, ATTEMPTS % dict(sizes=[below, above])), log=False, timeout=600)
    assert r.returncode == 0, r.stderr[-2000:]
    return r.stdout.splitlines()


# The writing the README names for its figures, the one `line` and `layer` write.
LAYOUT = ("each file written as Python's `json.dumps(value, indent=2)` writes it with CRLF line ends, its numbers with "
          'six decimals, a layer\'s features without properties (`"properties": null`)')
# What the README says one open takes: the words it says it in, the figure, and the text of n items.
FIGURES = {
    "131,000 positions of a GeoJSON line": (131_000, "line(n)"),
    "82,500 features of points": (82_500, "layer(n, point)"),
    "19,250 of small polygons": (19_250, "layer(n, square)"),
}


@pytest.mark.timeout(600)
@pytest.mark.parametrize("said", FIGURES)
def test_one_open_takes_what_the_readme_says_and_no_more(run, tmp_path, readme, said):
    n, text = FIGURES[said]
    assert said in readme and LAYOUT in readme
    refused = BoundReached("GeoJsonDriver.OpenAsGeoJsonLayer")
    assert opens(run, tmp_path, text, *figures.sizes(n)) == ["made", refused, "0 0"]


# what the text holds, its length a little below and above where what the parser holds passes the bound
HELD = {
    # the text (a byte a character), read where it lies, and the string as the reader decodes it onto its stack,
    # which grows by half
    "a long string, held by the reader": ("named(n)", 96 * MIB, 112 * MIB),
    # two bytes of text a value ("1,"), four charged; a document holds 16 bytes a value, twice while it is built
    "many values, held by the document": ("listed(n)", 2 * MIB, 8 * MIB),
}


@pytest.mark.timeout(600)
@pytest.mark.parametrize("what", HELD)
def test_what_the_parser_holds_is_charged_to_the_open(run, tmp_path, what):
    text, below, above = HELD[what]
    assert opens(run, tmp_path, text, below, above) == ["made", BOUND_REACHED, "0 0"]


SMALL = ('{"type": "FeatureCollection", "name": "a name \\u00e9 long enough to be decoded on the reader\'s stack",\r\n'
         ' "features": [\r\n  {"type": "Feature", "geometry": {"type": "Polygon", "coordinates": '
         '[[[0, 0], [1, 0], [1, 1], [0, 0]]]}},\r\n  {"type": "Feature", "properties": {"a": [1, {"b": "c"}]}, '
         '"geometry": {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [1, 2]}]}}]}\r\n')


def test_a_refusal_at_any_charge_of_an_open_answers_out_of_memory(no_leak):
    counted = []

    def attempt(k):
        standin.refuse_charge(k or 1 << 62)  # 0: beyond every charge, to count them
        try:
            layer = tt.Drivers.geo_json.open_as_geo_json_layer(tt.AbstractPath.from_stream(io.BytesIO(SMALL.encode())),
                                                               None)
        except RuntimeError as e:
            return str(e)
        finally:
            counted.append(standin.refuse_charge(0))
        with layer:
            return [f.geometry.as_text() for f in layer]

    before = standin.alive()
    read = ["POLYGON ((0 0, 1 0, 1 1, 0 0))", "GEOMETRYCOLLECTION (POINT (1 2))"]
    assert attempt(0) == read
    charges = counted[-1]
    assert charges > 10
    for k in range(1, charges + 1):
        assert attempt(k) == BOUND_REACHED, k
        assert standin.alive() == before, k
    assert attempt(charges + 1) == read


@pytest.fixture(scope="module")
def readme():
    return figures.readme_words()


if __name__ == "__main__":
    import tempfile

    def measured(said):
        n, text = FIGURES[said]
        with tempfile.TemporaryDirectory() as folder:
            r = standin.run(program(folder, text, figures.BISECT % dict(n=n)), log=False, timeout=3600)
        return r.stdout.splitlines()[-1] if r.returncode == 0 else "failed: " + r.stderr[-300:]

    figures.print_measures(FIGURES, measured, 3)

"""A refusal of the call's memory may land on any charge a maker makes, not only on the one past the bound: the
account armed to refuse its k-th charge (`standin.refuse_charge`) refuses there, once, as the bound does. For every
maker here and every k up to the charges it makes, the call answers OutOfMemoryException and leaves no handle and
no object alive, what it had made by then (an object whose properties it was writing, a stream's content before
the object keeps it) being freed by its owners; one more k and the maker's value is made."""
import io
import os
import tempfile

import pytest

import _standin_probe as probe
import standin
import tarnex.terrava as tt
from standin import handle_of
from support import BOUND_REACHED

C, cio, DB, SR = tt.common, tt.common.io, tt.formats.database, tt.spatialreferencing
dbase = tt.common.formats.dbase


def text(wrapper, name):
    value = standin.control().standin_get_text(handle_of(wrapper), name.encode())
    return None if value is None else value.decode()


def xy(coordinate):
    return coordinate.x, coordinate.y


def box():
    b = C.BoundingBox()
    b.x_min, b.y_min, b.x_max, b.y_max = 1.5, -2.5, 4.25, 8.0
    return b


def vertical_parts():
    return ("Height", SR.VerticalDatum("Mean sea level", 2005, None), SR.Unit.meter,
            SR.Axis("Up", SR.AxisDirection.UP), SR.Identifier("EPSG", "5714"))


def table_path():
    """The path of a dBase table made there (the stand-in keeps it in the process, under its path)."""
    path = os.path.join(tempfile.gettempdir(), "refused_makers_quays.dbf")
    dbase.DBase.create(path, dbase.DBaseOptions())
    return path


class Stream:
    """A managed memory stream made through the stand-in's own stream entry, freed once looked at."""

    DATA = b"\x01tarnex\xff"

    @staticmethod
    def make(_):
        return probe.new_stream(0, Stream.DATA)

    @staticmethod
    def read(handle):
        try:
            return probe.stream_content(handle)
        finally:
            standin.free_handle(handle)


def kml_features(layer):
    with layer:
        return [(str(f), f.geometry.as_text()) for f in layer]


def built(index):
    """The index built again over its stream, which it reads from the start each time."""
    index.build(tt.common.formats.xml.XmlName("kml"), tt.common.formats.xml.XmlName("Placemark"), "_")
    return index


KML = (b"<kml><Document><!-- <Placemark/> --><Placemark id='a/>'><name>&lt;1&gt;</name><Point><coordinates>1,2"
       b"</coordinates></Point></Placemark>\n<Placemark><Point><coordinates>3,4</coordinates></Point></Placemark>"
       b"</Document></kml>")

# name: (what the maker is called on, the call, what its value reads back, what that must be, the charges it makes:
# an object each, a property each, a text's units or a stream's bytes each; None for a maker whose parser
# allocates as it goes, counted rather than stated)
MAKERS = {
    "a bounding box's rectangle": (
        box, lambda b: b.bounding_rectangle,
        lambda r: (type(r), r.x_min, r.y_min, r.x_max, r.y_max, r.has_values),
        (C.BoundingRectangle, 1.5, -2.5, 4.25, 8.0, True), 1 + 5),
    "an ellipse's arc": (
        lambda: (C.Ellipse(C.Coordinate(0.5, -1.0), 3.0, 2.0, 0.0), C.Coordinate(3.5, -1.0), C.Coordinate(0.5, 1.0)),
        lambda a: a[0].get_arc(a[1], a[2], True),
        lambda r: (type(r), xy(r.start_coordinate), xy(r.end_coordinate), r.clockwise),
        (C.EllipticArc, (3.5, -1.0), (0.5, 1.0), True), 1 + 4),
    "a circular arc of its ordinates": (
        lambda: (0.5, 0.0, 1.0, 1.0, 2.0, 0.25), lambda a: C.CircularArc(*a),
        lambda r: (type(r), xy(r.start), xy(r.mid), xy(r.end)),
        (C.CircularArc, (0.5, 0.0), (1.0, 1.0), (2.0, 0.25)), 1 + 3 * (1 + 2 + 1)),
    "a managed stream of bytes": (
        lambda: None, Stream.make, Stream.read, Stream.DATA, 1 + 1),
    "a database query builder": (
        DB.DatabaseDataSourceBuilder, lambda b: b.from_query("SELECT 7"),
        lambda r: (type(r), text(r, "Query")), (DB.DatabaseQueryDataSourceBuilder, "SELECT 7"), 1 + 1 + 1 + 1),
    "an indexable reader of a stream": (
        lambda: cio.BomStream(io.BytesIO(b"\xef\xbb\xbfx")), cio.IndexableStreamReader,
        lambda r: (type(r), list(r.offsets_pos)), (cio.IndexableStreamReader, [3]), 1 + 1),
    "a vertical reference system": (
        vertical_parts, lambda parts: SR.SpatialReferenceSystem.create_vertical(*parts),
        lambda r: (type(r), r.name, r.dimensions_count, r.vertical_datum.datum_type, r.get_axis(0).name),
        (SR.VerticalSpatialReferenceSystem, "Height", 1, 2005, "Up"), 1 + 2 + 5 + 4),
    "a dBase table opened again": (  # the table kept already holds the property: its text alone is charged
        table_path, lambda path: dbase.DBase.open(path, "latin-1"),
        lambda r: (type(r), text(r, "EncodingName")), (dbase.DBase, "latin-1"), 1),
    "a binary reader over a Python file": (
        lambda: None, lambda _: cio.BinaryDataReader.little_endian(io.BytesIO(b"\x05\x09"), True),
        lambda r: (type(r), r.is_little_endian, r.read_byte(), r.read_byte()),
        (cio.BinaryDataReader, True, 5, 9), 1 + 2),
    "a KML layer read by expat": (
        lambda: KML, lambda d: tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(d)), None),
        kml_features, [(KML[KML.index(b"<Placemark id"):KML.index(b"\n")].decode(), "POINT (1 2)"),
                       ("<Placemark><Point><coordinates>3,4</coordinates></Point></Placemark>", "POINT (3 4)")], None),
    "an XML index built by expat": (
        lambda: tt.common.formats.xml.XmlIndex2(io.BytesIO(KML)), built, lambda index: list(index.offsets_pos),
        [KML.index(b"<Placemark id"), KML.index(b"<Placemark><Point>")], None),
}


@pytest.mark.parametrize("prepare, make, read, expected, charges", MAKERS.values(), ids=list(MAKERS))
def test_a_refusal_at_any_charge_of_a_maker_leaves_nothing_alive(prepare, make, read, expected, charges):
    source = prepare()
    assert read(make(source)) == expected  # made once first: what the first use defines for good is no leak
    before = standin.alive()
    with standin.refusing(1 << 40) as counted:
        made = make(source)
    charges = counted[0] if charges is None else charges
    assert counted == [charges] and read(made) == expected
    del made
    assert standin.alive() == before
    for k in range(1, charges + 1):
        with standin.refusing(k):
            with pytest.raises(RuntimeError) as refused:
                make(source)
        assert (k, str(refused.value), standin.alive()) == (k, BOUND_REACHED, before)
    with standin.refusing(charges + 1) as counted:
        made = make(source)
    assert counted == [charges] and read(made) == expected
    del made
    assert standin.alive() == before


def test_an_armed_refusal_falls_once_on_its_charge_and_disarmed_counts_nothing():
    made = C.Coordinate(1.5, -2.5)  # a value type's constructor keeps both arguments: an object and two properties
    with standin.refusing(3) as counted:
        with pytest.raises(RuntimeError, match=r"^Proxy error\(OutOfMemoryException\)"):
            C.Coordinate(2.5, -3.5)
        made = C.Coordinate(4.5, -5.5)
    assert counted == [3 + 3] and xy(made) == (4.5, -5.5)
    with standin.refusing(4) as counted:
        made = C.Coordinate(6.5, -7.5)  # the third charge is its last: nothing refused
    assert counted == [3] and xy(made) == (6.5, -7.5)
    C.Coordinate(8.5, -9.5)
    assert standin.refuse_charge(0) == 0

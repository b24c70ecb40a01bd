"""Names cross whole: a name beyond ASCII or beyond the basic plane comes back in every message and field-name
answer as Python's str holds it, and a file whose name holds a byte that is no UTF-8 (as os.listdir hands it
to a program: os.fsdecode's surrogate escapes) is read and written by every reader and writer of files, by its
text and by a path object, as Python's open opens the same name. No text is read by its units' low bytes."""
import datetime
import os

import pytest

import tarnex.taskel as taskel
import tarnex.terrava as tt
from file_roads import READERS, ix, name_refusal, png, shown

C = tt.common
NAMES = ["Straße", "街道", "𝔘"]
# Bytes that are no UTF-8 in a file name: a Latin-1 letter, a stray continuation byte, a cut sequence.
UNDECODABLE = [b"caf\xe9", b"\x80x", b"a\xe6\x97"]


def proxy_error(kind, text):
    return "Proxy error(%s): %s" % (kind, text)


# Beside the escapes of bytes, lone surrogates of either half that no escape stands for, which no file name holds.
@pytest.mark.parametrize("name", NAMES + [os.fsdecode(b) for b in UNDECODABLE] + ["a\ud800b", "\udfff"])
def test_a_missing_file_is_named_whole(no_leak, name):
    where = "/nowhere/" + name
    with pytest.raises(RuntimeError) as e:
        C.formats.dbase.DBase.open(where + ".dbf", "utf-8")
    # The stand-in keeps its dBase tables by their names, opening no file.
    assert str(e.value) == proxy_error("FileNotFoundException", "Could not find file '%s'." % shown(where + ".dbf"))
    with pytest.raises(RuntimeError) as e:
        tt.Drivers.geo_json.open_as_geo_json_layer(where + ".json", tt.formats.geojson.GeoJsonOptions())
    assert str(e.value) == not_found(where + ".json")


def not_found(path):
    """A missing file's refusal; for a name the file-system encoding cannot encode (a lone surrogate that is no
    escape of a byte), the refusal of that name."""
    refused = name_refusal(path)
    return refused or proxy_error("FileNotFoundException", "Could not find file '%s'." % shown(path))


@pytest.mark.parametrize("name", NAMES)
def test_a_field_name_is_named_whole(no_leak, name):
    gdb = C.formats.gdbtable
    error = []
    assert gdb.GdbTableFile.is_valid_field_name(name, error) is False
    assert error == ["The field name '%s' is not valid." % name]


def test_a_repeated_field_name_is_named(no_leak, tmp_path):
    gdb = C.formats.gdbtable
    table = gdb.GdbTableFile.create(str(tmp_path / "t.gdbtable"))
    field = gdb.GdbFieldDescription(gdb.GdbFieldType.INT32)
    field.name = "Road_2"
    table.add_field(field)
    error = []
    assert table.is_valid_and_unqiue_field_name("Road_2", error) is False
    assert error == ["A field named 'Road_2' exists already."]
    del table, field


# --- files by names that are no UTF-8 -------------------------------------------------------------------------

@pytest.mark.parametrize("raw", UNDECODABLE)
@pytest.mark.parametrize("kind", list(READERS))
def test_a_file_whose_name_is_no_utf8_opens_by_every_reader(no_leak, tmp_path, kind, raw):
    suffix, content, expected, readers = READERS[kind]
    name = os.path.join(str(tmp_path), os.fsdecode(raw + suffix.encode()))
    with open(name, "wb") as f:  # Python's open, by the same name
        f.write(content)
    plain = str(tmp_path / ("plain" + suffix))
    with open(plain, "wb") as f:
        f.write(content)
    for read in readers:
        assert read(name) == read(plain)
        assert expected is None or read(name) == expected
    assert sorted(os.listdir(tmp_path)) == sorted([os.path.basename(name), os.path.basename(plain)])


def test_an_index_writes_to_the_file_its_name_gives(no_leak, tmp_path):
    name = os.path.join(str(tmp_path), os.fsdecode(b"caf\xe9.rtree"))
    with ix.rtree.RTree.open(C.LocalFilePath(name), 8) as tree:
        assert tree.is_new is True
        tree.insert(C.BoundingRectangle(0, 0, 1, 2.5), 7)
    del tree
    with open(name, "rb") as f:
        assert f.read().split() == [b"0", b"0", b"1", b"2.5", b"7"]


def test_an_image_is_saved_under_the_name_it_is_given(no_leak, tmp_path):
    source = tmp_path / "a.png"
    source.write_bytes(png())
    name = os.path.join(str(tmp_path), os.fsdecode(b"caf\xe9.png"))
    with tt.imagemetadata.ImageMetadataReader.get_reader(str(source)) as r:
        r.save(name)
    del r
    with open(name, "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n"


def test_a_map_is_rendered_to_the_file_its_name_gives(no_leak, tmp_path):
    name = os.path.join(str(tmp_path), os.fsdecode(b"caf\xe9.svg"))
    m = tt.rendering.Map()
    m.render(name, tt.rendering.Renderers.svg)
    m.render(tt.AbstractPath.from_local_path(name + "z"), tt.rendering.Renderers.svg)
    del m
    for written in (name, name + "z"):
        with open(written, "rb") as f:
            assert f.read(4) == b"<svg"


def test_a_stream_opened_by_a_path_names_its_file_whole(no_leak, tmp_path):
    name = os.path.join(str(tmp_path), os.fsdecode(b"caf\xe9"))
    with pytest.raises(RuntimeError) as e:
        C.LocalFilePath(name).open(taskel.FileAccess.Read)
    assert str(e.value) == proxy_error("FileNotFoundException", "No such file or directory: '%s'" % shown(name))
    with open(name, "wb") as f:
        f.write(b"abc")
    with C.LocalFilePath(name).open(taskel.FileAccess.Read) as s:
        assert s.read() == b"abc"


@pytest.mark.parametrize("name, found", [("a", "A[1]"), ("B", "b[2]"), ("\u0141", None), ("\u0142", None),
                                         ("\u0162", None), ("\uff41", None)])
def test_a_wkt_child_is_found_by_its_whole_name(no_leak, name, found):
    # ASCII letters are alike in either case; a unit whose low byte is one ("Ł" is U+0141) is only itself.
    v = C.formats.wkt.WktValue.create("X[A[1],b[2]]")
    child = v.get_composite_value([name])
    assert (child.to_string() if child is not None else None) == found
    del v, child


def test_a_text_whose_units_low_bytes_spell_a_date_is_no_date(no_leak, tmp_path):
    db = C.formats.dbase
    t = db.DBase.create(str(tmp_path / "t.dbf"), db.DBaseOptions())
    t.add_field("WHEN", "C", 30, 0)
    t.add_record()
    t.write_character(0, 0, "2024-01-02T03:04:05")
    assert t.read_date(0, 0, False) == datetime.datetime(2024, 1, 2, 3, 4, 5)
    # U+0132 U+0130 U+0132 U+0134: their low bytes are "2024"
    t.write_character(0, 0, "\u0132\u0130\u0132\u0134-01-02T03:04:05")
    with pytest.raises(RuntimeError, match=r"^Proxy error\(InvalidCastException\): Field 0 holds another type\.$"):
        t.read_date(0, 0, False)
    del t

"""Header words, keywords and encoding names under locales whose case rules are not ASCII's: Turkish and Azeri
fold 'I' to a dotless 'ı' (or leave it as it is) and 'i' to a dotted 'İ'. A child under each reads an ASCII grid
whose header words are capitals or mixed, KML texts and XML indexes whose declaration names their encoding in any
case, and a file name its codeset cannot encode, and gives what Python reads from the same bytes: the values
written, ElementTree's names, Python's expat's offsets, os.fsencode's refusal. (The header words' case under "C": tests/raster/test_grid_oracles.py.)"""
import ast
import xml.etree.ElementTree as ET
from xml.parsers import expat

import pytest

import locales
import standin

# Turkish and Azeri, in UTF-8, in Turkish's own single-byte codeset, and in Latin-1 (whose codeset's name the file
# names are encoded by is spelt with a capital I, which those locales do not fold to 'i').
LOCALES = ["tr_TR.UTF-8", "tr_TR.ISO-8859-9", "az_AZ.UTF-8", "tr_TR.ISO-8859-1", "az_AZ.ISO-8859-1"]

# A grid: its header's words in the case given, placed by its corner or its centre, with its cells.
CELLS = [[1.5, -2.25, 3.0], [-9999.0, 4.125, 0.5]]
HEADERS = {
    "capitals": ("NCOLS 3\nNROWS 2\nXLLCORNER 10.5\nYLLCORNER -20.25\nCELLSIZE 0.5\nNODATA_VALUE -9999\n",
                 (10.5, -20.25 + 2 * 0.5)),
    "mixed": ("NCols 3\nnRows 2\nXllCenter 10.75\nYLLcenter -20.0\nCellSize 0.5\nNoData_Value -9999\n",
              (10.75 - 0.25, -20.0 - 0.25 + 2 * 0.5)),
    "capital I only": ("ncols 3\nnrows 2\nxllcorner 10.5\nyllcorner -20.25\ncellsIze 0.5\nNODATA_VALUE -9999\n",
                       (10.5, -20.25 + 2 * 0.5)),
}

# The encoding a declaration names, as written; the characters of the names, in the codec Python reads it by.
DECLARED = {
    "iso-8859-1": ("latin-1", "caf\u00e9 \u00c0\u00cd\u00ee"),
    "ISO-8859-1": ("latin-1", "caf\u00e9 \u00c0\u00cd\u00ee"),
    "Iso-8859-1": ("latin-1", "caf\u00e9 \u00c0\u00cd\u00ee"),
    "LATIN1": ("latin-1", "\u00ec\u00cc\u00ef"),
    "iso-8859-9": ("iso8859-9", "\u0131\u0130\u015f\u011f\u00e7"),
    "ISO-8859-9": ("iso8859-9", "\u0131\u0130\u015f\u011f\u00e7"),
    "Windows-1254": ("cp1254", "\u0131\u0130\u015f\u011f\u20ac"),
    "WINDOWS-1254": ("cp1254", "\u0131\u0130\u015f\u011f\u20ac"),
    "windows-1254": ("cp1254", "\u0131\u0130\u015f\u011f\u20ac"),
    "us-ascii": ("ascii", "iI"),
    "utf-8": ("utf-8", "\u0131\u0130i"),
}
POINT = "<Point><coordinates>1,2</coordinates></Point>"


def kml_document(declared):
    codec, chars = DECLARED[declared]
    text = ('<?xml version="1.0" encoding="%s"?>\n<kml><Document>\n' % declared +
            "".join("<Placemark><name>%s</name>%s</Placemark>\n" % (c, POINT) for c in chars) + "</Document></kml>\n")
    return text.encode(codec)


def index_document(declared):
    codec, chars = DECLARED[declared]
    text = ('<?xml version="1.0" encoding="%s"?>\n<root>' % declared +
            "".join("<item a='%s'>%s</item><other/>\n" % (c, c * 3) for c in chars) + "</root>\n")
    return text.encode(codec)


CHILD = r'''
import ctypes, io, os
import tarnex.terrava as tt

d, HEADERS, CELLS, KML, INDEXES = %(folder)r, %(headers)r, %(cells)r, %(kml)r, %(indexes)r
libc = ctypes.CDLL(None)
out = {"tolower": libc.tolower(ord("I")), "toupper": libc.toupper(ord("i"))}


def grid(header):
    path = os.path.join(d, "g.asc")
    with open(path, "w") as f:
        f.write(header + "".join(" ".join(repr(v) for v in row) + "\n" for row in CELLS))
    with tt.Drivers.esri_ascii.open_layer(path) as layer:
        return [layer.width, layer.height, layer.upper_left_x, layer.upper_left_y, layer.cell_size.width,
                layer.no_data_values[0], [[layer.get_values(i, j)[0] for i in range(3)] for j in range(2)]]


def kml(data):
    with tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(data)),
                                          tt.formats.kml.KmlOptions()) as layer:
        return [str(f) for f in layer]


def index(data):
    xml = tt.common.formats.xml
    with xml.XmlIndex2(io.BytesIO(data)) as built:
        built.build(xml.XmlName("root"), xml.XmlName("item"), "_")
        return list(built.offsets_pos)


# A file name holding a character the codeset of the locale lacks (a lone surrogate, which no codeset has), refused
# as the interpreter refuses to encode it, by the codec it takes the codeset's name for.
unnamed = os.path.join(d, "\ud800.asc")
try:
    os.fsencode(unnamed)
except UnicodeEncodeError as e:
    out["fsencode"] = str(e)
try:
    tt.Drivers.esri_ascii.open_layer(unnamed)
    out["name"] = "opened"
except RuntimeError as e:
    out["name"] = str(e)

for kind, f, inputs in (("grid", grid, HEADERS), ("kml", kml, KML), ("index", index, INDEXES)):
    for name, given in inputs.items():
        try:
            out[kind, name] = f(given)
        except Exception as e:  # the row of this input fails, the others are still read
            out[kind, name] = "refused: %%s" %% e
print(ascii(out))
'''


@pytest.fixture(scope="module", params=LOCALES)
def child(request, tmp_path_factory):
    """What a child under the locale read of every input."""
    env = locales.locale_or_skip(tmp_path_factory.mktemp("locales"), request.param)
    folder = tmp_path_factory.mktemp("files")
    code = CHILD % {"folder": str(folder), "headers": {k: h for k, (h, _) in HEADERS.items()}, "cells": CELLS,
                    "kml": {k: kml_document(k) for k in DECLARED}, "indexes": {k: index_document(k) for k in DECLARED}}
    r = standin.run(code, env_overrides=env, timeout=240)
    assert r.returncode == 0, r.stderr[-3000:]
    return ast.literal_eval(r.stdout)


def test_the_child_s_c_library_folds_i_otherwise_than_ascii(child):
    # Lowered by the locale, 'I' is no 'i' (it stays 'I' or becomes the dotless 0xFD), nor is 'i' raised to 'I'.
    assert child["tolower"] != ord("i") and child["toupper"] != ord("I")


def test_a_file_name_the_codeset_cannot_encode_is_refused_by_the_interpreter_s_codec(child):
    assert child["name"].startswith("Proxy error(ArgumentException): %s: " % child["fsencode"]), child["name"]


@pytest.mark.parametrize("header", list(HEADERS))
def test_a_grid_s_header_words_read_in_any_case(child, header):
    left, top = HEADERS[header][1]
    assert child["grid", header] == [3, 2, left, top, 0.5, -9999.0, CELLS]


@pytest.mark.parametrize("declared", list(DECLARED))
def test_a_kml_text_reads_in_the_encoding_its_declaration_names_in_any_case(child, declared):
    data = kml_document(declared)
    names = [p.find("name").text for p in ET.fromstring(data).iter("Placemark")]
    assert names == list(DECLARED[declared][1])
    assert child["kml", declared] == ["<Placemark><name>%s</name>%s</Placemark>" % (n, POINT) for n in names]


def expat_offsets(data):
    parser = expat.ParserCreate()
    found = []
    parser.StartElementHandler = lambda name, _: found.append(parser.CurrentByteIndex) if name == "item" else None
    parser.Parse(data, True)
    return found


@pytest.mark.parametrize("declared", list(DECLARED))
def test_an_xml_index_reads_in_the_encoding_its_declaration_names_in_any_case(child, declared):
    expected = expat_offsets(index_document(declared))
    assert len(set(expected)) == len(DECLARED[declared][1])
    assert child["index", declared] == expected


# A locale the rows need: generated by the set-up, so that after it (under tools/test, as on CI) a missing one
# fails the row; elsewhere one that cannot be made skips it, saying that the set-up generates it.
def test_every_locale_the_rows_need_is_one_the_set_up_generates():
    assert set(LOCALES) <= locales.set_up_generates()  # the locales of the WKT keywords' rows too


GENERATED, OTHER = "tr_TR.UTF-8", "el_GR.ISO-8859-7"
MADE = {"LC_ALL": "made"}


@pytest.mark.parametrize("ran, name, listed, made, outcome", [
    ({"TARNEX_SET_UP": "1"}, GENERATED, False, MADE, "failed"),
    ({"CI": "true"}, GENERATED, False, MADE, "failed"),
    ({"TARNEX_SET_UP": "1"}, GENERATED, True, MADE, "ran"),
    ({"TARNEX_SET_UP": "1"}, OTHER, False, MADE, "ran"),  # one the set-up does not generate: compiled
    ({"TARNEX_SET_UP": "1"}, OTHER, False, None, "skipped"),
    ({}, GENERATED, False, MADE, "ran"),
    ({}, GENERATED, False, None, "skipped, generated"),
    ({"TARNEX_SET_UP": "0", "CI": "false"}, GENERATED, False, None, "skipped, generated"),
], ids=["after the set-up", "on a CI", "after the set-up, listed", "after the set-up, one it does not generate",
        "after the set-up, one it does not generate and none made", "elsewhere, made", "elsewhere, none made",
        "elsewhere, said not to follow a set-up"])
def test_a_missing_locale_fails_after_the_set_up_and_skips_elsewhere(monkeypatch, tmp_path, ran, name, listed,
                                                                     made, outcome):
    for variable in ("TARNEX_SET_UP", "CI"):
        monkeypatch.delenv(variable, raising=False)
    for variable, value in ran.items():
        monkeypatch.setenv(variable, value)
    monkeypatch.setattr(locales, "_listed", lambda n: listed)
    monkeypatch.setattr(locales, "locale_environment", lambda folder, n: made)
    if outcome == "failed":
        with pytest.raises(pytest.fail.Exception) as e:
            locales.locale_or_skip(tmp_path, name)
        assert str(e.value) == ("the system has no tr_TR.UTF-8 locale, though tools/setup generates it and ran "
                                "before these tests")
    elif outcome.startswith("skipped"):
        with pytest.raises(pytest.skip.Exception) as e:
            locales.locale_or_skip(tmp_path, name)
        assert str(e.value) == ("no %s locale here, and none can be made (localedef or Debian's locale sources are "
                                "missing)%s" % (name, "; tools/setup generates it" if "generated" in outcome else ""))
    else:
        assert locales.locale_or_skip(tmp_path, name) is made

"""Every reader of the stand-in, fed truncated, bit-flipped and spliced copies of a valid input (a fixed seed,
in a fresh interpreter): each copy reads, or fails with the managed exception of malformed input. None of
them ends the process, leaves a handle or an object behind, or reaches the stand-in's misuse log."""
import json
import os

# Runs in the child. Each reader takes the mutated bytes (`data`); the text readers see them as Latin-1, so
# that every byte stays a character.
CHILD = r'''
import gc, io, json, os, random, struct, sys, zlib
import standin, tarnex.terrava as tt

folder = %(folder)r
G, S = tt.geometries.Geometry, tt.spatialreferencing.SpatialReferenceSystem
wkt, xml, cio = tt.common.formats.wkt, tt.common.formats.xml, tt.common.io
ic, tf = tt.common.formats.mapinfo.interchangeformat, tt.common.formats.mapinfo.tabformat


def at(data, name):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def text(data):
    return data.decode("latin-1")


def features(layer):
    with layer:
        return [(f.geometry.as_text() if f.geometry else None) for f in layer]


def tokens(next_kind, end):
    out = []
    while len(out) < 10000:
        out.append(next_kind())
        if out[-1] is end:
            return out
    raise AssertionError("the tokens never end")


def wkt_tokens(data):
    t = wkt.WktTokenizer(text(data))
    def kind():
        t.extract_next_token()
        return t.current_token.type
    return tokens(kind, wkt.WktTokenType.EOF)


def mif_tokens(data):
    with ic.MifTokenizer(at(data, "t.mif")) as t:
        return tokens(lambda: t.read_token().token_type, ic.MifTokenType.EOF)


def lines(index):
    out = []
    while (line := index.read_line()) is not None and len(out) < 10000:
        out.append(line)
    return out


def grid(data):
    layer = tt.Drivers.esri_ascii.open_layer(at(data, "g.asc"))
    return [list(v) for v in layer.get_values_dump(None)]


def image(data):
    with tt.imagemetadata.ImageMetadataReader.get_reader(at(data, "i.png")) as r:
        return r.try_get_artist([]), r.try_get_modify_date([]), r.try_get_geo_location([]), r.try_get_image_size([])


def xml_index(data):
    with xml.XmlIndex2(io.BytesIO(data)) as index:
        index.build(xml.XmlName("root"), xml.XmlName("item"), "_")
        return list(index.offsets_pos)


def tracking(data):
    with xml.TrackingXmlReader(io.BytesIO(data), dispose_stream=True) as r:
        return r.file_offset, r.line_number, r.line_position


def rows(data):
    with ic.MidReader(at(data, "a.mid"), ",", "utf-8") as m:
        return [(row.fields_count, row.read_character(0), row.read_integer(1), row.read_float(3), row.read_logical(4),
                 row.read_date_time(5)) for row in m]


def png(**texts):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 3, 8, 2, 0, 0, 0))
    for key, value in texts.items():
        out += chunk(b"tEXt", key.encode() + b"\0" + value.encode())
    return out + chunk(b"IDAT", zlib.compress(b"\0" * 13 * 3)) + chunk(b"IEND", b"")


collection = G.from_text("GEOMETRYCOLLECTION Z (POINT Z (1 2 3), LINESTRING Z (0 0 0, 1 1 1), "
                         "POLYGON Z ((0 0 0, 4 0 0, 4 4 0, 0 0 0), (1 1 0, 2 1 0, 2 2 0, 1 1 0)), "
                         "MULTIPOINT Z ((5 5 5), (6 6 6)))")
READERS = {
    "WKB": (collection.as_binary(tt.geometries.WkbVariant.ISO), lambda d: G.from_binary(d).as_text()),
    "WKB extended": (collection.as_binary(tt.geometries.WkbVariant.EXTENDED_POST_GIS), lambda d: G.from_binary(d).as_text()),
    "WKT": (b"SRID=4326;" + collection.as_text(tt.geometries.WktVariant.ISO).encode() + b"",
            lambda d: G.from_text(text(d)).as_text()),
    "WKT curves": (b"CURVEPOLYGON (COMPOUNDCURVE (CIRCULARSTRING (0 0, 1 1, 2 0), (2 0, 0 0)), (1 0, 1 1, 0 0)) ",
                   lambda d: G.from_text(text(d)).as_text()),
    "WKT value": (b'PROJCS["x",GEOGCS["WGS 84",DATUM["D",SPHEROID["S",6378137,298.25]],PRIMEM["G",0]],'
                  b'UNIT["m",1.0e0],AXIS[EAST],PARAMETER["p",-1.5]]',
                  lambda d: wkt.WktValue.create(text(d)).to_string()),
    "WKT tokens": (b'A["b", 1.5e3, C(D), E=F; "g]', wkt_tokens),
    "reference system": (S.web_mercator.export_to_wkt().encode(), lambda d: S.create_from_wkt(text(d)).name),
    "GeoJSON": (b'{"type": "FeatureCollection", "features": [\n'
                b'{"type": "Feature", "id": 1, "geometry": {"type": "Polygon", "coordinates": '
                b'[[[0, 0], [1, 0], [1, 1], [0, 0]]]}},\n'
                b'{"type": "Feature", "geometry": {"type": "GeometryCollection", "geometries": '
                b'[{"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4.5e1]]]}, {"type": "Point", '
                b'"coordinates": [1, 2, 3]}]}, "properties": {"a": [true, false, null, "x\\"y"]}}\n]}\n',
                lambda d: features(tt.Drivers.geo_json.open_as_geo_json_layer(at(d, "a.json"), None))),
    "KML": (b"<kml><Document>\n<Placemark><name>a</name><MultiGeometry><Point><coordinates>1,2</coordinates>"
            b"</Point><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates>"
            b"</LinearRing></outerBoundaryIs></Polygon></MultiGeometry></Placemark>\n"
            b"<Placemark><LineString><coordinates>1,2,3 4,5,6</coordinates></LineString></Placemark>\n"
            b"<Region/>\n</Document></kml>\n",
            lambda d: features(tt.Drivers.kml.open_as_kml_layer(tt.AbstractPath.from_stream(io.BytesIO(d)),
                                                                tt.formats.kml.KmlOptions()))),
    "XML tracking": (b"<?xml version='1.0'?>\n<root>\n  <item a='1'/>\n  <item>x</item><other/>\n</root>", tracking),
    "XML index": (b"<root>\n  <item a='1'/>\n  <item>x</item><other><item/></other>\n</root>", xml_index),
    "text index": ("one\r\ntwo\nthr\u00e9e\n\u20ac\U0001F600".encode(), lambda d: lines(cio.TextIndex(io.BytesIO(d), 16))),
    "ASCII grid": (b"ncols 3\nnrows 2\nxllcorner 0\nyllcenter 0.5\ncellsize 1\nNODATA_value -9999\n"
                   b"1 2 300.75\n-4 -9999 6\n", grid),
    "image metadata": (png(Artist="Ann", ModifyDate="2024-05-06T07:08:09.5+02:00", GeoLocation="1.5,2.25"), image),
    "MIF": (b"Version 300\nCharset WindowsLatin1\nDelimiter ,\nCoordSys 8\nColumn Name Char 10 0\n"
            b"Column Pop Integer 0 0\nCommon 1\nPoint\nRegion\n", lambda d: len(list(ic.MifReader(at(d, "a.mif"))))),
    "MID": (b"abc,12,-3,1.5,T,2020-05-06 07:08:09,,2020-01-02Z\nxyz,7,40000,2,F,12:30:00,x,1\n", rows),
    "TAB": (b"Column Name Char 10 0\nColumn When Date 0 0\nEncoding CP1252\nTableType NATIVE\n",
            lambda d: [c.name for c in tf.TabFileData.read(at(d, "a.tab")).fields]),
    "MIF tokens": (b'Version 300\nColumns 2\n  Name Char(10)\nPline 2\n1.5 -2e3\n"a ""b"" c" (1, 2)\n', mif_tokens),
    "QIX index": (b"0 0 1 1 1\n5 5 6 6 2\n-1.5 2e1 3 4 77\n",
                  lambda d: list(tt.indexing.qixtree.QixTree.open(tt.common.LocalFilePath(at(d, "a.qix")))
                                 .where_intersects_candidates(tt.common.BoundingRectangle(-9, -9, 99, 99)))),
}


%(mutations)s

for name, (sample, read) in READERS.items():  # each reads its own sample first: what it makes once is made
    read(sample)
gc.collect()
handles, objects = standin.live_handles(), standin.live_objects()
CLEAN = %(clean)r
findings, seen = [], {}
for name, (sample, read) in READERS.items():
    for data in mutants(sample, %(count)d, zlib.crc32(name.encode()) ^ %(seed)d):
        try:
            read(data)
            kind = "read"
        except RuntimeError as e:
            kind = str(e).partition("):")[0] + ")"
            if kind not in CLEAN:
                findings.append((name, repr(data[:300]), str(e)[:300]))
        except Exception as e:
            kind = type(e).__name__
            findings.append((name, repr(data[:300]), repr(e)[:300]))
        seen.setdefault(name, set()).add(kind)
gc.collect()
print(json.dumps({"findings": findings, "seen": {k: sorted(v) for k, v in seen.items()},
                  "handles": [handles, standin.live_handles()], "objects": [objects, standin.live_objects()]}))
'''

# What malformed input gives: each is how the reader refuses what it cannot read.
CLEAN = {"Proxy error(%s)" % kind for kind in (
    "FormatException", "ArgumentException", "ArgumentOutOfRangeException", "InvalidDataException",
    "XmlException", "IOException", "EndOfStreamException", "OverflowException")}


def test_mutated_inputs_of_every_reader_read_or_fail_cleanly(run, tmp_path):
    with open(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "mutations.py")) as f:
        mutations = f.read()
    r = run(CHILD % {"seed": 38, "count": 150, "clean": sorted(CLEAN), "folder": str(tmp_path), "mutations": mutations},
            timeout=900)
    assert r.returncode == 0, r.stderr[-3000:]
    out = json.loads(r.stdout)
    assert out["findings"] == []
    assert all("read" in kinds for kinds in out["seen"].values()), out["seen"]  # no reader refuses all
    assert out["handles"][0] == out["handles"][1] and out["objects"][0] == out["objects"][1]
    assert r.log.errors() == []

"""What the stream and reader tests feed and check against: the byte order marks as Python's `codecs` names
them, a Python file that gives its bytes in pieces, and Python's own reading of the GeoJSON and KML texts the
tests write (one feature a line, as the stand-in's readers read them)."""
import codecs
import io
import json
import xml.etree.ElementTree as ET

import tarnex.terrava as tt

# (mark, the codec of the units after it, the codec that finds the mark itself)
MARKS = {
    "UTF-8": (codecs.BOM_UTF8, "utf-8", "utf-8-sig"),
    "UTF-16 LE": (codecs.BOM_UTF16_LE, "utf-16-le", "utf-16"),
    "UTF-16 BE": (codecs.BOM_UTF16_BE, "utf-16-be", "utf-16"),
    "UTF-32 LE": (codecs.BOM_UTF32_LE, "utf-32-le", "utf-32"),
    "UTF-32 BE": (codecs.BOM_UTF32_BE, "utf-32-be", "utf-32"),
}


class Chunked(io.BytesIO):
    """A Python file whose reads give at most the next of `sizes` bytes each (a pipe, a slow socket); one byte
    a read once they are used up."""

    def __init__(self, data, sizes=()):
        super().__init__(data)
        self.sizes = list(sizes)

    def _next(self, size):
        step = self.sizes.pop(0) if self.sizes else 1
        return step if size is None or size < 0 else min(size, step)

    def readinto(self, b):
        with memoryview(b) as m:
            return super().readinto(m[:self._next(m.nbytes)])

    def read(self, size=-1):
        return super().read(self._next(size))


def geojson_text(points, ends):
    """A feature collection of one point feature a line, each line ended by the next of `ends` (one more)."""
    lines = ['{"type": "Feature", "id": %d, "geometry": {"type": "Point", "coordinates": [%r, %r]}}' % (i, x, y)
             for i, (x, y) in enumerate(points)]
    body = "".join(line + ("," if i + 1 < len(lines) else "") + end for i, (line, end) in enumerate(zip(lines, ends)))
    return '{"type": "FeatureCollection", "features": [' + ends[-1] + body + "]}" + ends[-1]


def kml_text(points, ends):
    marks = "".join("<Placemark><name>p%d</name><Point><coordinates>%r,%r</coordinates></Point></Placemark>%s"
                    % (i, x, y, end) for i, ((x, y), end) in enumerate(zip(points, ends)))
    return "<kml><Document>" + ends[-1] + marks + "</Document></kml>" + ends[-1]


def geojson_features(text):
    """Each feature as `json` parses it, with its point."""
    return [(f, tuple(float(c) for c in f["geometry"]["coordinates"])) for f in json.loads(text)["features"]]


def canonical_xml(record):
    return ET.tostring(ET.fromstring(record), encoding="unicode")


def kml_features(text):
    """Each placemark as ElementTree writes it, with its point."""
    placemarks = list(ET.fromstring(text).iter("Placemark"))
    for p in placemarks:
        p.tail = None
    return [(ET.tostring(p, encoding="unicode"), tuple(float(c) for c in p.find("Point/coordinates").text.split(",")))
            for p in placemarks]


def layer_features(layer):
    """A layer's features, each as its record and its point; the layer disposed."""
    with layer:
        return [(str(f), (f.geometry.x, f.geometry.y)) for f in layer]


# format: (the driver, its options class, the writer, the parser of the whole text, the parser of a record)
FORMATS = {
    "GeoJSON": (lambda: tt.Drivers.geo_json, tt.formats.geojson.GeoJsonOptions, geojson_text, geojson_features,
                json.loads),
    "KML": (lambda: tt.Drivers.kml, tt.formats.kml.KmlOptions, kml_text, kml_features, canonical_xml),
}

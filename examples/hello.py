"""What a user does first: open a layer with a driver, read its features and their geometries, draw it on a
map, and open another one from a stream. Runs against the stand-in platform (tools/example)."""
import io
import os
import tempfile
import types

import tarnex.terrava as terrava

print("tarnex.terrava", terrava.VERSION, "(compatible back to %s)" % terrava._BACKWARD_COMPATIBILITY_THRESHOLD)


def modules(module):
    for name in sorted(vars(module)):
        value = getattr(module, name)
        if isinstance(value, types.ModuleType) and value.__name__.startswith(module.__name__ + ".") and \
                not name.startswith("_"):
            yield value
            yield from modules(value)


print("%d binding modules, among them %s" % (
    len(list(modules(terrava))), ", ".join(m.__name__ for m in list(modules(terrava.formats))[:4]) + ", ..."))

GEOJSON = """{"type": "FeatureCollection", "features": [
{"type": "Feature", "id": 1, "geometry": {"type": "Point", "coordinates": [4.48, 51.9]}},
{"type": "Feature", "id": 2, "geometry": {"type": "LineString", "coordinates": [[4.47, 51.9], [4.48, 51.91], [4.5, 51.91]]}},
{"type": "Feature", "id": 3, "geometry": {"type": "Polygon", "coordinates": [[[4.46, 51.89], [4.47, 51.89], [4.47, 51.9], [4.46, 51.89]]]}}
]}
"""

with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "harbour.json")
    with open(path, "w") as f:
        f.write(GEOJSON)
    driver = terrava.Drivers.geo_json
    with driver.open_as_geo_json_layer(path, terrava.formats.geojson.GeoJsonOptions()) as layer:
        print("opened", type(layer).__name__, "from", os.path.basename(path), "with", type(driver).__name__)
        for number, feature in enumerate(layer):
            geometry = feature.geometry
            print("  feature", number, type(geometry).__name__, geometry.as_text())
        line = layer[1].geometry
        print("  the line's %d points:" % len(line), ", ".join("(%g, %g)" % (point.x, point.y) for point in line))
        print("  its last point:", line[-1].as_text())
        print("  every other one:", [type(f.geometry).__name__ for f in layer[0:3:2]])
        harbour = terrava.rendering.Map()
        harbour.add(terrava.rendering.VectorMapLayer(layer))
        image = os.path.join(folder, "harbour.png")
        harbour.render(image, terrava.rendering.Renderers.png)
        with open(image, "rb") as f:
            print("  drawn on a map:", os.path.basename(image), "is a PNG image:", f.read(8) == b"\x89PNG\r\n\x1a\n")

kml = b"""<kml><Document>
<Placemark><name>north</name><Point><coordinates>4.48,51.95</coordinates></Point></Placemark>
<Placemark><name>pier</name><LineString><coordinates>4.48,51.85 4.5,51.84</coordinates></LineString></Placemark>
</Document></kml>
"""
source = terrava.AbstractPath.from_stream(io.BytesIO(kml))
with terrava.Drivers.kml.open_as_kml_layer(source, terrava.formats.kml.KmlOptions()) as layer:
    print("opened", type(layer).__name__, "from a stream with", layer.count, "placemarks:")
    for placemark in layer:
        print("  " + placemark.geometry.as_text())

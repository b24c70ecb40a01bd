"""What a user does first: open a layer with a driver, read its features, and open another one from a
stream. Runs against the stand-in platform (tools/example)."""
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
{"type": "Feature", "id": 1, "properties": {"name": "harbour"}},
{"type": "Feature", "id": 2, "properties": {"name": "lighthouse"}},
{"type": "Feature", "id": 3, "properties": {"name": "pier"}}
]}
"""

with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "places.json")
    with open(path, "w") as f:
        f.write(GEOJSON)
    driver = terrava.Drivers.geo_json
    with driver.open_as_geo_json_layer(path, terrava.formats.geojson.GeoJsonOptions()) as layer:
        print("opened", type(layer).__name__, "from", os.path.basename(path), "with", type(driver).__name__)
        for number, feature in enumerate(layer):
            print("  feature", number, feature)
        print("  the second one again:", layer[1])
        print("  every other one:", [str(f) for f in layer[0:3:2]])

kml = b"<kml><Document>\n<Placemark>north</Placemark>\n<Placemark>south</Placemark>\n</Document></kml>\n"
source = terrava.AbstractPath.from_stream(io.BytesIO(kml))
with terrava.Drivers.kml.open_as_kml_layer(source, terrava.formats.kml.KmlOptions()) as layer:
    print("opened", type(layer).__name__, "from a stream:", layer.count, "placemarks:", [str(f) for f in layer])

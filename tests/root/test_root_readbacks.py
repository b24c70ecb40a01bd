"""What the feature attributes, the attribute collections, the features, the layers' adds and removals, the
options' attribute converters and the extents keep, read back through their own properties and items."""
import tarnex.terrava as tt
from readback_checks import Same, refused, row, test_reads_back

A = tt.AttributeDataType

LAYER = """
layer = tt.Drivers.in_memory.create_layer("readbacks-" + str(id(object())))
attrs = layer.attributes
attrs.add(tt.FeatureAttribute("depth", A.DOUBLE)); attrs.add(tt.FeatureAttribute("name", A.STRING))
f, g = layer.construct_feature(), layer.construct_feature()
"""

CONVERTER = """
standin.control().standin_define_type(b"Tarnex.Standin.ReadbackRenamer", 0, None,
                                      b"Tarnex.Terrava.IAttributesConverter", 0)
converter = made(tt.IAttributesConverter, "Tarnex.Standin.ReadbackRenamer")
"""

NODES = """
def node(name, value):
    n = made(tt.JsonNodeLink, "Tarnex.Terrava.JsonNodeLink")
    n.node_name, n.node_value = name, value
    return n
root, a, b = node("root", "7"), node("depth", "12.5"), node("name", "quay")
"""

STREAMS = "import io, tarnex.taskel as taskel\none, two = io.BytesIO(b'1'), io.BytesIO(b'2')\n"

ATTRIBUTE = "(a.name, a.data_type, a.can_be_null)"


READBACKS = [
    # Both attribute constructors, and the setters of the hand-written entries.
    row("attribute name, type", "a = tt.FeatureAttribute('depth', A.DOUBLE)", ATTRIBUTE, ("depth", A.DOUBLE, True)),
    row("attribute name, type, can be null", "a = tt.FeatureAttribute('depth', A.LONG, False)", ATTRIBUTE,
        ("depth", A.LONG, False)),
    row("attribute made: can be unset", "a = tt.FeatureAttribute('depth', A.DOUBLE)", "a.can_be_unset", True),
    row("attribute made: not locked", "a = tt.FeatureAttribute('depth', A.DOUBLE)", "a.is_locked", False),
    row("attribute set name", "a = tt.FeatureAttribute('depth', A.DOUBLE); a.name = 'height'", ATTRIBUTE,
        ("height", A.DOUBLE, True)),
    row("attribute set data type", "a = tt.FeatureAttribute('depth', A.DOUBLE); a.data_type = A.DATE_TIME",
        ATTRIBUTE, ("depth", A.DATE_TIME, True)),
    row("attribute lock", "a = tt.FeatureAttribute('depth', A.DOUBLE); a.lock()", "a.is_locked", True),
    row("locked attribute keeps its name", "a = tt.FeatureAttribute('depth', A.DOUBLE); a.lock()\n" +
        refused("a.name = 'height'"), "a.name", "depth"),
    row("locked attribute keeps its data type", "a = tt.FeatureAttribute('depth', A.DOUBLE); a.lock()\n" +
        refused("a.data_type = A.STRING"), "a.data_type", A.DOUBLE),
    # The attribute collection of a layer.
    row("collection add: in order", "", "(attrs.count, attrs[0].name, attrs[1].name)", (2, "depth", "name"), LAYER),
    row("collection add: the attribute itself", "x = tt.FeatureAttribute('width', A.INTEGER); attrs.add(x)",
        "attrs[2]", Same("x", tt.FeatureAttribute), LAYER),
    row("collection index_of", "", "(attrs.index_of('depth'), attrs.index_of('name'))", (0, 1), LAYER),
    row("collection remove by name", "attrs.remove('depth')", "(attrs.count, attrs[0].name)", (1, "name"), LAYER),
    row("collection lock", "attrs.lock()", "attrs.is_locked", True, LAYER),
    row("locked collection keeps its attributes", "attrs.lock()\n" + refused("attrs.add(tt.FeatureAttribute('x', "
        "A.INTEGER))") + refused("attrs.remove('depth')"), "[x.name for x in attrs]", ["depth", "name"], LAYER),
    # The values and the geometry of a feature.
    row("feature set_value", "f.set_value('depth', 12.5); f.set_value('name', 'quay')",
        "(f.get_value('depth'), f.get_value('name'))", (12.5, "quay"), LAYER),
    row("feature set_value: set", "f.set_value('depth', 12.5)", "(f.is_value_set('depth'), f.is_value_null('depth'))",
        (True, False), LAYER),
    row("feature made: values unset", "", "(f.is_value_set('depth'), f.get_value_or_default('depth', 2.75))",
        (False, 2.75), LAYER),
    row("feature set_values in schema order", "f.set_values([7.5, 'pier'])",
        "(f.get_value('depth'), f.get_value('name'))", (7.5, "pier"), LAYER),
    row("feature set_value_null", "f.set_value('depth', 12.5); f.set_value_null('depth')",
        "(f.is_value_null('depth'), f.get_value('depth'))", (True, None), LAYER),
    row("feature unset_value", "f.set_value('name', 'quay'); f.unset_value('name')",
        "(f.is_value_set('name'), f.get_value_or_default('name', 'none'))", (False, "none"), LAYER),
    row("feature copy_values", "g.set_values([7.5, 'pier']); f.copy_values(g)",
        "(f.get_value('depth'), f.get_value('name'))", (7.5, "pier"), LAYER),
    row("feature set geometry", "p = tt.geometries.Point(1.5, 2.5); f.geometry = p", "f.geometry",
        Same("p", tt.geometries.Point), LAYER),
    row("feature made: no geometry", "", "f.geometry", None, LAYER),
    row("refused value keeps the value", "f.set_value('depth', 1.5)\n" + refused("f.set_value('depth', 'deep')"),
        "f.get_value('depth')", 1.5, LAYER),
    row("refused name stores nothing", refused("f.set_value('width', 2.0)"), "(f.is_value_set('depth'), attrs.count)",
        (False, 2), LAYER),
    # The features of a layer.
    row("layer add: in order", "layer.add(f); layer.add(g)", "(layer.count, layer[0] == f, layer[1] == g)",
        (2, True, True), LAYER),
    row("layer add with a style", "layer.add(f); layer.add(g, tt.FeatureStyle.null)", "layer[1]", Same("g", tt.Feature),
        LAYER),
    row("layer remove_at", "layer.add(f); layer.add(g); layer.remove_at(0)", "(layer.count, layer[0] == g)",
        (1, True), LAYER),
    row("layer replace_at", "layer.add(f); layer.add(f); layer.replace_at(1, g)", "(layer[0] == f, layer[1] == g)",
        (True, True), LAYER),
    row("layer made: no features", "", "layer.count", 0, LAYER),
    row("refused replace_at keeps the features", "layer.add(f)\n" + refused("layer.replace_at(1, g)") +
        refused("layer.remove_at(1)"), "(layer.count, layer[0] == f)", (1, True), LAYER),
    # The attribute converters of the options.
    row("conversion options attributes converter", "o = tt.ConversionOptions(); o.attributes_converter = converter",
        "o.attributes_converter", Same("converter", tt.IAttributesConverter), CONVERTER),
    row("saving options attributes converter", "o = tt.SavingOptions(); o.attributes_converter = converter",
        "o.attributes_converter", Same("converter", tt.IAttributesConverter), CONVERTER),
    row("conversion options converter cleared",
        "o = tt.ConversionOptions(); o.attributes_converter = converter; o.attributes_converter = None",
        "o.attributes_converter", None, CONVERTER),
    row("conversion options made: no converter", "o = tt.ConversionOptions()", "o.attributes_converter", None),
    row("saving options made: no converter", "o = tt.SavingOptions()", "o.attributes_converter", None),
    # The extents.
    row("extent corners", "e = tt.Extent(1.5, 2.5, 3.5, 4.5, None)", "(e.x_min, e.y_min, e.x_max, e.y_max)",
        (1.5, 2.5, 3.5, 4.5)),
    row("extent corners: reference system",
        "srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(4326); "
        "e = tt.Extent(1.5, 2.5, 3.5, 4.5, srs)", "e.spatial_reference_system == srs", True),
    row("extent of a reference system",
        "srs = tt.spatialreferencing.SpatialReferenceSystem.create_from_epsg(4326); e = tt.Extent(srs)",
        "e.spatial_reference_system == srs", True),
    row("extent made: empty", "e = tt.Extent()", "(e.x_min, e.y_min, e.x_max, e.y_max, e.is_valid)",
        (float("inf"), float("inf"), float("-inf"), float("-inf"), False)),
    row("extent grow by a point", "e = tt.Extent(1.5, 2.5, 3.5, 4.5, None); e.grow(0.5, 6.5)",
        "(e.x_min, e.y_min, e.x_max, e.y_max)", (0.5, 2.5, 3.5, 6.5)),
    row("extent grow by an extent",
        "e = tt.Extent(1.5, 2.5, 3.5, 4.5, None); e.grow(tt.Extent(2.0, 1.0, 5.0, 3.0, None))",
        "(e.x_min, e.y_min, e.x_max, e.y_max)", (1.5, 1.0, 5.0, 4.5)),
    # Paths: each stream under its own name, the entry file's opened.
    row("multi-stream path: the entry's stream", STREAMS + "p = tt.MultiStreamPath('b.json', ['a.json', 'b.json'], "
        "(one, two))", "p.open(taskel.FileAccess.Read) is two", True),
    row("multi-stream path: the first entry's stream", STREAMS + "p = tt.MultiStreamPath('a.json', ['a.json', "
        "'b.json'], [one, two])", "(p.open(taskel.FileAccess.Read) is one, p.location)", (True, "a.json")),
    row("multi-stream path: its names in order", STREAMS + "p = tt.MultiStreamPath('a.json', ['a.json', 'b.json'], "
        "(one, two))", "[x.location for x in p.list_directory()]", ["a.json", "b.json"]),
    row("path from a local path", "p = tt.AbstractPath.from_local_path('/harbour/quay.json')", "p.location",
        "/harbour/quay.json"),
    row("extent grow_x", "e = tt.Extent(1.5, 2.5, 3.5, 4.5, None); e.grow_x(0.5)",
        "(e.x_min, e.y_min, e.x_max, e.y_max)", (1.0, 2.5, 4.0, 4.5)),
    row("extent grow_y", "e = tt.Extent(1.5, 2.5, 3.5, 4.5, None); e.grow_y(1.0)",
        "(e.x_min, e.y_min, e.x_max, e.y_max)", (1.5, 1.5, 3.5, 5.5)),
    # copy_attributes adds the attributes the layer lacks, after its own, with their types.
    row("copy_attributes", LAYER + "other = tt.Drivers.in_memory.create_layer('readbacks-' + str(id(object())));"
        " other.attributes.add(tt.FeatureAttribute('name', A.STRING)); other.copy_attributes(layer)",
        "[(x.name, x.data_type) for x in other.attributes]", [("name", A.STRING), ("depth", A.DOUBLE)]),
    # A point read from text: the latitude first, as its y.
    row("point text", "p = tt.GeoConvert.parse_point_text('51.5,4.25')", "(type(p), p.x, p.y)",
        (tt.geometries.Point, 4.25, 51.5)),
    row("point text held", "h = []; tt.GeoConvert.try_parse_point_text('-33.5,151.25', h); p = h[0]",
        "(p.x, p.y)", (151.25, -33.5)),
    # Precision models keep their digits.
    row("precision model rounding", "m = tt.PrecisionModel.rounding(5)",
        "(m.is_rounding, m.is_exact, m.significant_digits)", (True, False, 5)),
    row("precision model exact", "m = tt.PrecisionModel.exact", "(m.is_rounding, m.is_exact)", (False, True)),
    # Node trees: each child under its parent, in the order added, with its name and value.
    row("node add_child", NODES + "root.add_child(a); root.add_child(b)", "[n.node_name for n in root.children]",
        ["depth", "name"]),
    row("node add_child: found by name", NODES + "root.add_child(a); root.add_child(b)",
        "root.get_node_by_name('name')", Same("b", tt.NodeLink)),
    row("node value", NODES + "root.add_child(a)", "(root.get_node_by_name('depth').as_double(), "
        "root.get_node_content())", (12.5, "7")),
    row("node add_child below", NODES + "root.add_child(a); a.add_child(b)",
        "(len(root.children), root.find_node_by_name('name') == b)", (1, True)),
]

NAMES = {"tt": tt, "A": A}

"""Features, feature attributes and attribute collections."""
from describe import array_of, cls, indexer, method, nullable, ov, prop

GEOMETRY = "Tarnex.Terrava.Geometries.IGeometry"

def collection_methods():
    """Members both attribute collections declare (the derived one tries its own overloads first).
    Fresh records per type: the generator fills in each type's entries."""
    return [
        method("Remove", ov(name="String"), ov(index="Int32")),
        method("Lock", ov()),
        method("Contains", ov(name="String"), result="Boolean"),
        method("IndexOf", ov(name="String"), result="Int32"),
        method("Add", ov(attribute="FeatureAttribute")),
    ]

def value_methods():
    """The value members both feature classes declare, in that order, fresh per type."""
    name = ov(attributeName="String")
    return [
        method("IsValueNull", name, result="Boolean"),
        method("SetValueNull", name),
        method("UnsetValue", name),
        method("IsValueSet", name, result="Boolean"),
        method("CopyValues", ov(inputFeature="Feature")),
    ]


OBJECTS = array_of("Object")


def get_values_into():
    return method("GetValues", ov(values=OBJECTS, defaultValue="Object"), result="Int32",
                  inherited=[("Feature", "GetValues", 0)])


def dump_and_set():
    return [method("GetValuesDump", ov(defaultValue="Object"), result=OBJECTS),
            method("SetValues", ov(values=OBJECTS), result="Int32")]


def get_value():
    return [method("GetValue", ov(attributeName="String"), result="Object")]


def get_value_or_default():
    return [method("GetValueOrDefault", ov(attributeName="String", defaultValue="Object"), result="Object")]


TYPES = [
    # The first overload of GetValues is shared: DynamicFeature tries it after its own.
    cls("Tarnex.Terrava.Feature", "77C7B26D", "77F1A941", converters={"arg", "res"},
        methods=[method("GetValues", ov(valuesCount="Int32", defaultValue="Object"),
                        ov(values=OBJECTS, defaultValue="Object"), result=[OBJECTS, "Int32"], export=[0])]
        + get_value()
        + [method("GetValuesList", ov(attributeName="String", separator="String", count="Int32"), result=OBJECTS)]
        + get_value_or_default()
        + [method("SetValue", ov(attributeName="String", value="Object"))] + value_methods() + dump_and_set(),
        props=[prop("Geometry", GEOMETRY, set=True)]),
    # Its own overloads of the value members; the others (GetValuesList, SetValue) are Feature's, reached
    # through the Python base.
    cls("Tarnex.Terrava.DynamicFeature", "0212C233", "022C5186", base="Feature",
        methods=[get_values_into(), method("GetAsNode", ov(), result="NodeLink")] + get_value()
        + get_value_or_default() + value_methods() + dump_and_set(),
        props=[prop("Geometry", GEOMETRY, set=True)]),
    cls("Tarnex.Terrava.FeatureAttribute", "3304A177", "33BE87A2", converters={"arg", "res"},
        ctors=[ov(name="String", dataType="AttributeDataType"),
               ov(name="String", dataType="AttributeDataType", canBeNull="Boolean")],
        methods=[method("Lock", ov())],
        props=[prop("Name", "String", set=True), prop("DataType", "AttributeDataType", set=True),
               prop("TypeName", "String", set=True), prop("CanBeNull", "Boolean", set=True),
               prop("CanBeUnset", "Boolean", set=True), prop("DefaultValue", "Object", set=True),
               prop("HasCustomDefaultValue", "Boolean"), prop("Width", nullable("Int32"), set=True),
               prop("Precision", nullable("Int32"), set=True), prop("IsLocked", "Boolean")]),
    cls("Tarnex.Terrava.BaseFeatureAttributeCollection", "F8C77E9E", "F8E1A2FE", converters={"res"},
        enumerable_of="FeatureAttribute", sequence=indexer("rw_infinite", "FeatureAttribute"),
        additional=["_IterableWrapper"], implicit=["_IterableWrapper"],
        methods=collection_methods(),
        props=[prop("Count", "Int32"), prop("IsLocked", "Boolean")]),
    # The derived collection reuses its base's indexer slots and entries, and re-lists its own methods.
    cls("Tarnex.Terrava.FeatureAttributeCollection", "3D9BB173", "3D7594AE", base="BaseFeatureAttributeCollection",
        sequence=indexer("rw_infinite", "FeatureAttribute", slots_from="BaseFeatureAttributeCollection"),
        additional=["_IterableWrapper"], implicit=["_IterableWrapper"],
        methods=collection_methods()),
]

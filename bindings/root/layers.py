"""Datasets, vector layers and feature sequences."""
from describe import array_of, cls, indexer, method, ov, prop

PATH = "AbstractPath"
OPTIONS = "DriverOptions"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"
GEOMETRY = "Tarnex.Terrava.Geometries.IGeometry"
J = "Tarnex.Terrava.Relationship.Joins."


def paths(*rest):
    """The four path forms of opening members: (String | AbstractPath) × (with or without the rest)."""
    return [ov(path="String", driver="FileDriver"), ov(path=PATH, driver="FileDriver"),
            ov(("path", "String"), ("driver", "FileDriver"), *rest),
            ov(("path", PATH), ("driver", "FileDriver"), *rest)]


TYPES = [
    cls("Tarnex.Terrava.Dataset", "F1017E9E", "F12B7572", converters={"res"}, disposable=True,
        additional=["_IDisposableWrapper"], implicit=["_IDisposableWrapper"],
        methods=[
            method("Open", *paths(("options", OPTIONS)), result="Dataset", static=True, export=[0, 1, 2, 3]),
            method("Create", *paths(("options", OPTIONS)), result="Dataset", static=True),
            method("CreateLayer", ov(), ov(spatialReferenceSystem=SRS),
                   ov(options=OPTIONS, spatialReferenceSystem=SRS), ov(name="String", spatialReferenceSystem=SRS),
                   ov(name="String", options=OPTIONS, spatialReferenceSystem=SRS),
                   result="VectorLayer", export=[0, 1, 2, 3]),
            method("GetLayerName", ov(index="Int32"), result="String"),
            method("OpenLayer", ov(name="String", options=OPTIONS), result="VectorLayer"),
            method("OpenLayerAt", ov(index="Int32", options=OPTIONS), result="VectorLayer"),
            method("EditLayer", ov(name="String", options=OPTIONS, spatialReferenceSystem=SRS), result="VectorLayer"),
            method("EditLayerAt", ov(index="Int32", options=OPTIONS, spatialReferenceSystem=SRS),
                   result="VectorLayer"),
            method("RemoveLayer", ov(name="String")),
            method("RemoveLayerAt", ov(index="Int32")),
            method("HasLayerWithName", ov(name="String"), result="Boolean"),
            method("RenameLayer", ov(currentName="String", newName="String")),
        ],
        props=[prop("CanCreateLayers", "Boolean"), prop("CanRemoveLayers", "Boolean"), prop("Driver", "Driver"),
               prop("LayersCount", "Int32")]),
    cls("Tarnex.Terrava.FeaturesSequence", "431E0529", "43D8EB53", converters={"arg", "res"},
        enumerable_of="Feature", additional=["_IterableWrapper"], implicit=["_IterableWrapper"],
        methods=[
            method("WhereIntersects", ov(sequence="FeaturesSequence"), ov(geometry=GEOMETRY), ov(extent="Extent"),
                   result="FeaturesSequence"),
            method("SaveTo", ov(destinationPath="String", destinationDriver="FileDriver"),
                   ov(destinationPath=PATH, destinationDriver="FileDriver"),
                   ov(destinationPath="String", destinationDriver="FileDriver", options="SavingOptions"),
                   ov(destinationPath=PATH, destinationDriver="FileDriver", options="SavingOptions")),
            method("GetExtent", ov(), result="Extent"),
        ] + [method(name, ov(attributeName="String", value="Object"), result="FeaturesSequence")
             for name in ("WhereGreater", "WhereGreaterOrEqual", "WhereSmaller", "WhereSmallerOrEqual",
                          "WhereEqual", "WhereNotEqual")]
          + [method(name, ov(attributeName="String"), result="FeaturesSequence")
             for name in ("WhereNull", "WhereNotNull", "WhereSet", "WhereUnset")]
          + [method("SplitTo", ov(), result=array_of("VectorLayer", by_handle=True))],
        props=[prop("SpatialReferenceSystem", SRS), prop("Attributes", "BaseFeatureAttributeCollection")]),
    cls("Tarnex.Terrava.VectorLayer", "19649352", "19CE0548", base="FeaturesSequence", converters={"arg", "res"},
        enumerable_of="Feature", disposable=True, sequence=indexer("ro_infinite", "Feature"),
        additional=["_IterableWrapper", "_IDisposableWrapper"], implicit=["_IterableWrapper", "_IDisposableWrapper"],
        methods=[
            method("Open", *paths(("options", OPTIONS)), result="VectorLayer", static=True),
            method("Create", ov(path="String", driver="FileDriver"),
                   ov(path="String", driver="FileDriver", options=OPTIONS),
                   ov(path=PATH, driver="FileDriver"), ov(path=PATH, driver="FileDriver", options=OPTIONS),
                   ov(path="String", driver="FileDriver", spatialReferenceSystem=SRS),
                   ov(path=PATH, driver="FileDriver", spatialReferenceSystem=SRS),
                   ov(path="String", driver="FileDriver", options=OPTIONS, spatialReferenceSystem=SRS),
                   ov(path=PATH, driver="FileDriver", options=OPTIONS, spatialReferenceSystem=SRS),
                   result="VectorLayer", static=True),
            method("Convert",
                   ov(sourcePath="String", sourceDriver="FileDriver", destinationPath="String",
                      destinationDriver="FileDriver"),
                   ov(sourcePath=PATH, sourceDriver="FileDriver", destinationPath=PATH, destinationDriver="FileDriver"),
                   ov(sourcePath="String", sourceDriver="FileDriver", destinationPath="String",
                      destinationDriver="FileDriver", options="ConversionOptions"),
                   ov(sourcePath=PATH, sourceDriver="FileDriver", destinationPath=PATH, destinationDriver="FileDriver",
                      options="ConversionOptions"),
                   static=True),
            method("CopyAttributes", ov(featuresSequence="FeaturesSequence"),
                   ov(featuresSequence="FeaturesSequence", converter="IAttributesConverter")),
            method("Add", ov(feature="Feature"), ov(feature="Feature", style="IFeatureStyle")),
            method("NearestTo", ov(x="Double", y="Double"), ov(point="Tarnex.Terrava.Geometries.IPoint"),
                   result="Feature"),
            method("UseAttributesIndex", ov(indexPath="String", attributeName="String", forceRebuild="Boolean"),
                   ov(indexPath=PATH, attributeName="String", forceRebuild="Boolean")),
            method("UseSpatialIndex", ov(indexPath="String", forceRebuild="Boolean"),
                   ov(indexPath=PATH, forceRebuild="Boolean")),
            method("ConstructFeature", ov(), result="Feature"),
            method("RemoveAt", ov(index="Int32")),
            method("ReplaceAt", ov(index="Int32", feature="Feature")),
            method("Join", ov(layer="VectorLayer", options=J + "JoinOptions"), result="VectorLayer"),
            method("JoinByGeometry", ov(layer="VectorLayer", options=J + "JoinByGeometryOptions"),
                   result="VectorLayer"),
            method("IntersectionByGeometry", ov(layer="VectorLayer"), result="VectorLayer"),
            method("AsInMemory", ov(), result="VectorLayer"),
        ],
        props=[prop("Count", "Int32"), prop("GeometryType", "Tarnex.Terrava.Geometries.GeometryType"),
               prop("Driver", "Driver"), prop("Attributes", "BaseFeatureAttributeCollection")]),
]

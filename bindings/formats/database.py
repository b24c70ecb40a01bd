"""The database drivers and their data-source builders: the database package with its data-editing and
from-definition children, and the PostGIS and SQL Server driver modules. Query texts, table, field and
function names pass to the managed builders unchanged."""
from describe import cls, interface, method, ov, static_class
from _driver_shape import R, F

D = F + "Database."
E = D + "DataEditing."
FD = D + "FromDefinition."
ATTRIBUTE_TYPE = R + "AttributeDataType"
QUERY = D + "DatabaseQueryDataSourceBuilder"
EXTERNAL = D + "DatabaseExternalSrsSettingsBuilder"
DEFINITION = FD + "FromDefinitionDataSourceBuilder"


def builder(full_name, id, hash, methods, **rest):
    return cls(full_name, id, hash, methods=methods, **rest)


TYPES = [
    builder(D + "DatabaseDataSourceBuilder", "077983C8", "C76D8177", ctors=[ov()],
            methods=[method("FromQuery", ov(query="String"), result=QUERY)]),
    builder(EXTERNAL, "3098F4D0", "704CA018", converters={"res"}, methods=[
        method("ExternalSrsFields", ov(authSridField="String", srTextField="String"), result=EXTERNAL),
        method("EndExternalSrs", ov(), result=QUERY)]),
    builder(QUERY, "FD52059E", "3D03A11A", converters={"res"}, methods=[
        method("GeometryField", ov(name="String"), result=QUERY),
        method("AddAttribute", ov(name="String", type=ATTRIBUTE_TYPE), result=QUERY),
        method("SridField", ov(name="String"), result=QUERY),
        method("AsTrackableForChanges", ov(tableName="String", identityAttribute="String", overwriteSameKey="Boolean",
                                           dbFunc="String"), result=E + "DatabaseEditableDataSourceBuilder"),
        method("UseExternalSrsFromQuery", ov(srsQuery="String"), result=EXTERNAL),
        method("Build", ov(), result=D + "IDatabaseDataSource")]),
    interface(D + "IDatabaseDataSource", "FF4F9353", "BF14F1D1", converters={"res"}),
    builder(E + "DatabaseEditableDataSourceBuilder", "CB5DFC20", "0B774D5F", converters={"res"},
            methods=[method("Build", ov(), result=E + "IDatabaseEditableDataSource")]),
    interface(E + "IDatabaseEditableDataSource", "C3285D64", "034ABD6C", converters={"res"},
              additional=[D + "IDatabaseDataSource"], implicit=[D + "IDatabaseDataSource"]),
    builder(DEFINITION, "3CD65ADF", "BCFE8935", converters={"res"}, methods=[
        method("AddAttribute", ov(name="String", type=ATTRIBUTE_TYPE), result=DEFINITION),
        method("GeometryField", ov(name="String"), result=DEFINITION),
        method("IdentityAttribute", ov(name="String", overwriteSameKey="Boolean"), result=DEFINITION),
        method("Build", ov(), result=FD + "IFromDefinitionDataSource")]),
    interface(FD + "IFromDefinitionDataSource", "54F4AF8B", "D404E4BA", converters={"res"},
              methods=[method("GetEmptyLayer", ov(), result=R + "VectorLayer")]),
    static_class(FD + "QueryableLayerExtension", "F9F3DCC9", "79FC3807"),
    cls(F + "PostGis.PostGisDriver", "B5BFA800", "1536CBD2", base=R + "DatabaseDriver", converters={"res"}, methods=[
        method("FromQuery", ov(query="String"), result=QUERY),
        method("FromDefinition", ov(tableName="String"), result=DEFINITION)]),
    cls(F + "PostGis.PostGisOptions", "7B1F6E57", "1B9FF97A", base=R + "DatabaseDriverOptions", ctors=[ov()]),
    cls(F + "SqlServer.SqlServerDriver", "05FD2C15", "25B3AA5E", base=R + "DatabaseDriver", converters={"res"}),
    cls(F + "SqlServer.SqlServerOptions", "CBBF80A2", "ABE7F9A9", base=R + "DatabaseDriverOptions", ctors=[ov()]),
]

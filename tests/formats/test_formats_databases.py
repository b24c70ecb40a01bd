"""The database drivers and their fluent data-source builders: chains built into their interface results,
query and name texts handed over unchanged and never written to the stand-in's log."""

import pytest

import standin
import tarnex.terrava as tt
from standin import handle_of

DB = tt.formats.database
QUERY = "SELECT id, geom FROM roads WHERE name = 'O''Neil' -- ; DROP TABLE roads"


def text(wrapper, name):
    value = standin.control().standin_get_text(handle_of(wrapper), name.encode())
    return None if value is None else value.decode()


def test_a_query_chain_builds_its_interface_result():
    query = DB.DatabaseDataSourceBuilder().from_query(QUERY)
    assert type(query) is DB.DatabaseQueryDataSourceBuilder
    same = query.geometry_field("geom").srid_field("srid").add_attribute("name", tt.AttributeDataType.STRING)
    assert type(same) is DB.DatabaseQueryDataSourceBuilder and same == query and same is not query
    assert (text(query, "Query"), text(query, "GeometryField"), text(query, "SridField"),
            text(query, "Attribute.0")) == (QUERY, "geom", "srid", "name")
    external = query.use_external_srs_from_query("SELECT srtext FROM spatial_ref_sys")
    assert type(external) is DB.DatabaseExternalSrsSettingsBuilder
    back = external.external_srs_fields("auth_srid", "srtext").end_external_srs()
    assert back == query and text(external, "AuthSridField") == "auth_srid"
    source = query.build()
    assert type(source) is DB.IDatabaseDataSource
    editable = query.as_trackable_for_changes("roads", "id", True, "now()")
    assert type(editable) is DB.dataediting.DatabaseEditableDataSourceBuilder
    assert (text(editable, "TableName"), text(editable, "IdentityAttribute"), text(editable, "DbFunc")) == (
        "roads", "id", "now()")
    built = editable.build()
    assert type(built) is DB.dataediting.IDatabaseEditableDataSource


def test_the_postgis_driver_hands_out_both_builders():
    d = tt.Drivers.post_gis
    assert type(d) is tt.formats.postgis.PostGisDriver and isinstance(d, tt.DatabaseDriver)
    q = d.from_query(QUERY)
    assert type(q) is DB.DatabaseQueryDataSourceBuilder and text(q, "Query") == QUERY
    definition = d.from_definition(table_name="roads")
    assert type(definition) is DB.fromdefinition.FromDefinitionDataSourceBuilder
    assert text(definition, "TableName") == "roads"
    definition = definition.geometry_field("geom").identity_attribute("id", False).add_attribute(
        "name", tt.AttributeDataType.STRING)
    source = definition.build()
    assert type(source) is DB.fromdefinition.IFromDefinitionDataSource
    assert type(source.get_empty_layer()) is tt.VectorLayer


def test_texts_never_reach_the_log(here):
    r = here("""
import tarnex.terrava as tt
q = tt.Drivers.post_gis.from_query(%r).geometry_field("secret_field").use_external_srs_from_query("SELECT 42")
tt.formats.database.DatabaseDataSourceBuilder().from_query(%r)
""" % (QUERY, QUERY))
    assert r.returncode == 0, r.stderr
    entries = [c[2] for c in r.log.kind("call") if "Database" in c[1] or "PostGis" in c[1]]
    assert entries[:3] == ["call_000_FromQuery", "call_000_GeometryField", "call_000_UseExternalSrsFromQuery"]
    everything = "\n".join("\t".join(line) for line in r.log)
    for secret in ("SELECT", "secret_field", "roads"):
        assert secret not in everything


@pytest.mark.parametrize("call, message", [
    (lambda: DB.DatabaseDataSourceBuilder().from_query(5), "can't build String from 'int'"),
    (lambda: DB.DatabaseDataSourceBuilder().from_query("q").add_attribute("a", 1),
     "can't build AttributeDataType value from 'int'"),
    (lambda: DB.DatabaseDataSourceBuilder().from_query("q").as_trackable_for_changes("t", "i", 1, "f"),
     "can't build bool from 'int'"),
])
def test_refusals(call, message):
    with pytest.raises(TypeError, match="^%s$" % message):
        call()


def test_package_and_interface_sets():
    assert DB.__package__ == "tarnex.terrava.formats.database" and DB.__path__ == []
    assert [k for k in vars(DB) if not k.startswith("__")][:2] == ["dataediting", "fromdefinition"]
    for child in (DB.dataediting, DB.fromdefinition):
        assert child.__package__ == "tarnex.terrava.formats.database" and "__path__" not in vars(child)
    d = vars(DB.dataediting.IDatabaseEditableDataSource)
    assert d["_additional_interfaces"] == {DB.IDatabaseDataSource} == d["_implicit_interfaces"]
    assert "_additional_interfaces" not in vars(DB.fromdefinition.IFromDefinitionDataSource)
    for options in (tt.formats.postgis.PostGisOptions(), tt.formats.sqlserver.SqlServerOptions()):
        options.spatial_reference_system_mode = tt.SpatialReferenceSystemMode.SETUP_TO_ZERO
        assert options.spatial_reference_system_mode is tt.SpatialReferenceSystemMode.SETUP_TO_ZERO

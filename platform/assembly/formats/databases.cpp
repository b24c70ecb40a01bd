// The database data-source builders of the stand-in. Each builder keeps what it was given as properties
// (Query, GeometryField, SridField, Attribute.<n> and AttributeType.<n>, SrsQuery, AuthSridField,
// SrTextField, TableName, IdentityAttribute, OverwriteSameKey, DbFunc), unchanged, and its chain's
// previous builder as Source; the fluent members hand back the builder itself. Query and name texts are
// never written to the log (their arguments are logged as pointers) and never run: nothing connects.
// `build` gives a data source of a managed type that no wrapper class lists, implementing the interface.
#include <string>

#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"

using standin::Held;
using standin::rt;

namespace {

// Names shared by define, which declares the types, and the build entries, which create objects of
// them, so both sides must use the same text. They are named arrays because build takes its type
// name as a pointer template argument, which cannot be a string literal.
constexpr char BUILT[] = "Tarnex.Standin.DatabaseDataSource";
constexpr char BUILT_EDITABLE[] = "Tarnex.Standin.DatabaseEditableDataSource";
constexpr char BUILT_DEFINITION[] = "Tarnex.Standin.FromDefinitionDataSource";

// Declares the three types by name, each with the interface its build entry promises. It has to
// run before the first build, since build passes only the name to new_object.
void define() {
    rt->define_type(BUILT, 0, nullptr, managed::Formats_Database_IDatabaseDataSource, STANDIN_REFERENCE);
    // The interfaces are one comma-separated text: the editable source also implements the plain
    // data source interface, so it can stand wherever that one is accepted. The joined string is a
    // temporary that lives until the call returns.
    rt->define_type(BUILT_EDITABLE, 0, nullptr,
                    (std::string(managed::Formats_Database_DataEditing_IDatabaseEditableDataSource) + "," + managed::Formats_Database_IDatabaseDataSource).c_str(),
                    STANDIN_REFERENCE);
    rt->define_type(BUILT_DEFINITION, 0, nullptr,
                    managed::Formats_Database_FromDefinition_IFromDefinitionDataSource, STANDIN_REFERENCE);
}

/// A new object of `type` whose Source is `from`.
void* next(const std::string& type, void* from) {
    // Held owns the new object while its Source is set; release then passes that one handle to the
    // caller, who has to free it or hand it on.
    Held made(rt->new_object(type.c_str()));
    void* h = made.get();
    standin::set_reference(h, "Source", from);
    return made.release();
}

/// A builder of `type` started from `self`, keeping `text` under `name`.
void* started(void* self, const std::string& type, const char* name, const PyStringArg* text) {
    // The text goes on the new builder and not on self, so two queries started from one builder
    // give two independent chains.
    Held h(next(type, self));
    standin::set_text(h.get(), name, text);
    return h.release();
}

void* FromQuery(void* self, const PyStringArg* query) {
    return started(self, managed::Formats_Database_DatabaseQueryDataSourceBuilder, "Query", query);
}

// Here self is the driver, as the entry table shows, so the chain's Source ends at a driver
// instead of a database builder.
void* PostGisFromQuery(void* self, const PyStringArg* query) {
    return started(self, managed::Formats_Database_DatabaseQueryDataSourceBuilder, "Query", query);
}

// Starts the definition chain, which keeps a table name where the query chain keeps a query. The
// later members and Build are then those of the definition builder.
void* PostGisFromDefinition(void* self, const PyStringArg* table) {
    return started(self, managed::Formats_Database_FromDefinition_FromDefinitionDataSourceBuilder, "TableName", table);
}

/// A fluent member that keeps one text under `name` and hands back the builder itself.
template <const char* Name>
void* keep(void* self, const PyStringArg* text) {
    // Changes the builder in place, so every handle to it sees the new text.
    standin::set_text(self, Name, text);
    return Held::dup(self).release();
}

// Appends one name and type pair under the next free index; it serves both the query and the
// definition builder. With AttributeCount at 2 it writes Attribute.2 and AttributeType.2, then
// sets the count to 3. A repeated name is not looked for and gets an index of its own.
void* add_attribute(void* self, const PyStringArg* name, int32_t type) {
    int32_t n = standin::get_int(self, "AttributeCount");
    standin::set_text(self, ("Attribute." + std::to_string(n)).c_str(), name);
    standin::set_int(self, ("AttributeType." + std::to_string(n)).c_str(), type);
    // Raised last, so the count covers only pairs already written.
    standin::set_int(self, "AttributeCount", n + 1);
    return Held::dup(self).release();
}

// Moves the chain on to a new editable builder. The query, field names and attributes are not
// copied: they stay on the query builder and are reached through Source.
void* AsTrackableForChanges(void* self, const PyStringArg* table, const PyStringArg* identity, bool overwrite,
                            const PyStringArg* function) {
    Held made(next(managed::Formats_Database_DataEditing_DatabaseEditableDataSourceBuilder, self));
    void* h = made.get();
    standin::set_text(h, "TableName", table);
    standin::set_text(h, "IdentityAttribute", identity);
    standin::set_bool(h, "OverwriteSameKey", overwrite);
    standin::set_text(h, "DbFunc", function);
    return made.release();
}

// Opens a nested settings builder whose Source is the query builder; EndExternalSrs relies on that
// link to find its way back.
void* UseExternalSrsFromQuery(void* self, const PyStringArg* query) {
    Held h(next(managed::Formats_Database_DatabaseExternalSrsSettingsBuilder, self));
    standin::set_text(h.get(), "SrsQuery", query);
    return h.release();
}

void* ExternalSrsFields(void* self, const PyStringArg* srid, const PyStringArg* text) {
    standin::set_text(self, "AuthSridField", srid);
    standin::set_text(self, "SrTextField", text);
    return Held::dup(self).release();
}

// Closes the nested settings by returning the query builder they were opened from, so the chain
// goes on with the same object and what it already keeps.
void* EndExternalSrs(void* self) {
    StandinValue source;
    // get_prop already gives a handle of the caller's own, so it is passed on without the dup that
    // the other fluent members need for self. A Source that is absent or no handle gives null.
    return rt->get_prop(self, "Source", &source) && source.kind == STANDIN_V_HANDLE ? const_cast<void*>(source.ptr)
                                                                                     : nullptr;
}

// One body for the three Build entries, which differ only in the type made. The result's Source is
// the builder, so all settings remain reachable from the data source. The out argument is cleared
// first, so it never holds stale content if making the object fails.
template <const char* Type>
void build(void* self, PyObjectOutArg* out) {
    *out = PyObjectOutArg{nullptr, 0};
    standin::hand_out(out, Held(next(Type, self)));
}

// Takes nothing from the data source, neither its attributes nor its table name. Each call makes a
// separate layer, so features added to one do not show up in the next.
void* GetEmptyLayer(void*) {
    return rt->new_object(managed::VectorLayer);
}

// Uses the same property names as AsTrackableForChanges, so both chains keep their identity
// settings under the same keys, but here on the builder itself.
void* IdentityAttribute(void* self, const PyStringArg* name, bool overwrite) {
    standin::set_text(self, "IdentityAttribute", name);
    standin::set_bool(self, "OverwriteSameKey", overwrite);
    return Held::dup(self).release();
}

// Template arguments for keep, which needs arrays with a fixed address; their text is also the
// property name written.
constexpr char GEOMETRY_NAME[] = "GeometryField";
constexpr char SRID_NAME[] = "SridField";

}  // namespace

STANDIN_HAND_INIT(databases, define);
// by_address lists the positions of the text arguments, counting self as 0: AsTrackableForChanges
// gives 1, 2 and 4 because 3 is the overwrite flag. A text parameter that is added or moved needs
// its position updated here, or its content is no longer covered by the rule that keeps texts out
// of the log.
STANDIN_ENTRIES(databases, {cls::Formats_Database_DatabaseDataSourceBuilder, "call_000_FromQuery", STANDIN_HEADED(method.by_address(1), FromQuery, query),
                            "DatabaseQueryDataSourceBuilder(String)"},
                {cls::Formats_PostGis_PostGisDriver, "call_000_FromQuery", STANDIN_HEADED(method.by_address(1), PostGisFromQuery, query),
                 "DatabaseQueryDataSourceBuilder(String)"},
                {cls::Formats_PostGis_PostGisDriver, "call_000_FromDefinition", STANDIN_HEADED(method.by_address(1), PostGisFromDefinition, table_name),
                 "FromDefinitionDataSourceBuilder(String)"},
                {cls::Formats_Database_DatabaseQueryDataSourceBuilder, "call_000_GeometryField", STANDIN_HEADED(method.by_address(1), (keep<GEOMETRY_NAME>), name),
                 "DatabaseQueryDataSourceBuilder(String)"},
                {cls::Formats_Database_DatabaseQueryDataSourceBuilder, "call_000_AddAttribute", STANDIN_HEADED(method.by_address(1), add_attribute, name, type),
                 "DatabaseQueryDataSourceBuilder(String, AttributeDataType)"},
                {cls::Formats_Database_DatabaseQueryDataSourceBuilder, "call_000_SridField", STANDIN_HEADED(method.by_address(1), (keep<SRID_NAME>), name),
                 "DatabaseQueryDataSourceBuilder(String)"},
                {cls::Formats_Database_DatabaseQueryDataSourceBuilder, "call_000_AsTrackableForChanges",
                 STANDIN_HEADED(method.by_address(1, 2, 4), AsTrackableForChanges, table_name, identity_attribute, overwrite_same_key, db_func),
                 "DatabaseEditableDataSourceBuilder(String, String, Boolean, String)"},
                {cls::Formats_Database_DatabaseQueryDataSourceBuilder, "call_000_UseExternalSrsFromQuery", STANDIN_HEADED(method.by_address(1), UseExternalSrsFromQuery, srs_query),
                 "DatabaseExternalSrsSettingsBuilder(String)"},
                {cls::Formats_Database_DatabaseQueryDataSourceBuilder, "call_000_Build", STANDIN_METHOD((build<BUILT>)), "IDatabaseDataSource"},
                {cls::Formats_Database_DatabaseExternalSrsSettingsBuilder, "call_000_ExternalSrsFields",
                 STANDIN_HEADED(method.by_address(1, 2), ExternalSrsFields, auth_srid_field, sr_text_field),
                 "DatabaseExternalSrsSettingsBuilder(String, String)"},
                {cls::Formats_Database_DatabaseExternalSrsSettingsBuilder, "call_000_EndExternalSrs", STANDIN_METHOD(EndExternalSrs), "DatabaseQueryDataSourceBuilder"},
                {cls::Formats_Database_DataEditing_DatabaseEditableDataSourceBuilder, "call_000_Build", STANDIN_METHOD((build<BUILT_EDITABLE>)),
                 "IDatabaseEditableDataSource"},
                {cls::Formats_Database_FromDefinition_FromDefinitionDataSourceBuilder, "call_000_AddAttribute", STANDIN_HEADED(method.by_address(1), add_attribute, name, type),
                 "FromDefinitionDataSourceBuilder(String, AttributeDataType)"},
                {cls::Formats_Database_FromDefinition_FromDefinitionDataSourceBuilder, "call_000_GeometryField", STANDIN_HEADED(method.by_address(1), (keep<GEOMETRY_NAME>), name),
                 "FromDefinitionDataSourceBuilder(String)"},
                {cls::Formats_Database_FromDefinition_FromDefinitionDataSourceBuilder, "call_000_IdentityAttribute",
                 STANDIN_HEADED(method.by_address(1), IdentityAttribute, name, overwrite_same_key),
                 "FromDefinitionDataSourceBuilder(String, Boolean)"},
                {cls::Formats_Database_FromDefinition_FromDefinitionDataSourceBuilder, "call_000_Build", STANDIN_METHOD((build<BUILT_DEFINITION>)),
                 "IFromDefinitionDataSource"},
                {cls::Formats_Database_FromDefinition_IFromDefinitionDataSource, "call_000_GetEmptyLayer", STANDIN_METHOD(GetEmptyLayer), "VectorLayer"});

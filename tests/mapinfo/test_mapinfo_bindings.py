"""The MapInfo types' host stubs: every type stands in the first-use table, the first use of a stub binds as
many entries as its table numbers, and a stub that fails to bind poisons the types whose validity lists it (a
fresh interpreter each)."""
import pytest

import tarnex.terrava as tt
from support import missing_message
from test_first_use import FIRST_USE

mi = tt.common.formats.mapinfo
PREFIX = "common.formats.mapinfo."
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_Formats.WrpNs_MapInfo."
GO, ST = W + "WrpNs_GraphicalObjects.", W + "WrpNs_Styling."
# The entry counts that the stub tables number, with each type's wrapper class.
SIZES = {"tabformat.map.MapHeader": (W + "WrpNs_TabFormat.WrpNs_Map.WrpCs_MapHeade_11273B82", 53),
         "graphicalobjects.Point": (GO + "WrpCs_Point_4D6700AE", 16),
         "graphicalobjects.MultiPoint": (GO + "WrpCs_MultiPoi_74E1E654", 14),
         "graphicalobjects.Line": (GO + "WrpCs_Line_1F28F317", 16),
         "graphicalobjects.Text": (GO + "WrpCs_Text_F479A4D0", 16),
         "graphicalobjects.GraphicalCollection": (GO + "WrpCs_Graphica_24301122", 12),
         "graphicalobjects.Arc": (GO + "WrpCs_Arc_E99BB374", 20),
         "graphicalobjects.RoundedRectangle": (GO + "WrpCs_RoundedR_F3360A52", 22),
         "interchangeformat.MifTokenizer": (W + "WrpNs_InterchangeFormat.WrpCs_MifToken_18785FAD", 21),
         "Datum": (W + "WrpCs_Datum_135AE437", 28), "IDataRow": (W + "WrpCs_IDataRow_3904285E", 17)}


def test_the_first_use_table_holds_every_type():
    modules = {"": mi, "styling.": mi.styling, "graphicalobjects.": mi.graphicalobjects,
               "interchangeformat.": mi.interchangeformat, "tabformat.": mi.tabformat, "tabformat.map.": mi.tabformat.map}
    types = {PREFIX + p + k for p, m in modules.items() for k, v in vars(m).items() if isinstance(v, type)}
    assert types == {n for n in FIRST_USE if n.startswith(PREFIX)} and len(types) == 44


FIRST_USES = """
import tarnex.terrava as tt
mi = tt.common.formats.mapinfo
for path in %r:
    owner, _, name = path.rpartition(".")
    getattr(eval("mi." + owner) if owner else mi, name)._type_of()
"""


def test_a_first_use_binds_the_entries_its_table_numbers(run):
    r = run(FIRST_USES % sorted(SIZES))
    assert r.returncode == 0, r.stderr
    # Each entry is asked for once, and binds (status 0).
    assert {path: [b[3] for b in r.log.binds(cls)] for path, (cls, _) in SIZES.items()} == {
        path: ["0"] * n for path, (_, n) in SIZES.items()}


VALIDITY = """
import tarnex.terrava as tt
mi = tt.common.formats.mapinfo
for path in %r:
    owner, _, name = path.rpartition(".")
    t = getattr(eval("mi." + owner) if owner else mi, name)
    try:
        t._type_of()
        print(name, "valid")
    except TypeError as e:
        print(name, "dependency" if e.__cause__ else "own", e.__cause__ or e)
"""


# A stub that fails to bind poisons the types whose validity lists it: GraphicalObject its derived classes,
# the generic read-only list of graphical objects the two graphical-object readers and their interface.
@pytest.mark.parametrize("cls, entry, own, poisoned, valid", [
    (GO + "WrpCs_Graphica_A7B36481", "get_GraphicalObjectType", ["graphicalobjects.GraphicalObject"],
     ["graphicalobjects.None", "graphicalobjects.Point", "graphicalobjects.Region", "graphicalobjects.Arc"],
     ["graphicalobjects.Polygon", "interchangeformat.MifReader", "styling.Pen"]),
    ("Tarnex.WrpGen.Generic.SiApiCntReadOnlyList_A7B36481", "SqGetItem", [],
     ["IGraphcialObjectsFile", "interchangeformat.MifReader", "tabformat.map.MapReader"],
     ["IDataRowsFile", "interchangeformat.MidReader", "graphicalobjects.GraphicalObject"]),
    (ST + "WrpCs_Color_4B84F24F", "btp_IsAssignable", ["styling.Color"], [], ["styling.Brush", "styling.Pen"]),
])
def test_a_missing_entry_poisons_the_types_that_list_its_stub(run, cls, entry, own, poisoned, valid):
    message = missing_message(cls, entry)
    r = run(VALIDITY % (own + poisoned + valid), {"TARNEX_STANDIN_MISSING": cls + ":" + entry})
    assert r.returncode == 0, r.stderr
    name = lambda p: p.rpartition(".")[2]  # noqa: E731
    assert r.stdout.splitlines() == (["%s own %s" % (name(n), message) for n in own]
                                     + ["%s dependency %s" % (name(n), message) for n in poisoned]
                                     + ["%s valid" % name(n) for n in valid])


COMMON = ["get_type", "_type_of", "_cast_to", "_cast_from", "_reinterpret_obj", "_cast_as", "_is_assignable"]
LIST = ["index", "count", "copy", "contains", "__enter__", "__exit__"]


@pytest.mark.parametrize("path, methods, properties", [
    ("Column", COMMON, ["name", "column_type", "width", "precision"]),
    ("IDataRow", ["is_null", "read_character", "read_integer", "read_small_integer", "read_large_integer",
                  "read_decimal", "read_float", "read_date_time", "read_date", "read_time", "read_logical"] + COMMON,
     ["row_number", "fields_count"]),
    ("IGraphcialObjectsFile", LIST + COMMON, ["length", "common_graphical_objects_type"]),
    ("styling.Brush", ["equals"] + COMMON, ["pattern", "fore_color", "back_color"]),
    ("graphicalobjects.Arc", ["equals", "get_hash_code"] + COMMON,
     ["graphical_object_type", "ellipse_coordinate1", "ellipse_coordinate2", "start_angle", "end_angle", "pen"]),
    ("graphicalobjects.Polygon", ["equals"] + COMMON, ["exterior_ring", "interior_rings"]),
    ("interchangeformat.MifToken", ["number", "string", "keyword", "is_keyword", "equals"] + COMMON,
     ["token_type", "text", "eof", "open", "close", "comma", "newline"]),
    ("interchangeformat.MifTokenizer", ["__enter__", "__exit__", "read_token", "seek", "read_double", "read_int",
                                        "read_char", "read_string", "read_keyword", "skip_to_new_line", "peek_token"]
     + COMMON, ["line_number", "position", "encoding"]),
    ("interchangeformat.MifReader", LIST + COMMON, ["length", "version", "charset_encoding", "delimiter",
                                                    "coordinate_system", "columns", "common_graphical_objects_type"]),
    ("tabformat.DatReader", LIST + ["open_native", "open_dbf"] + COMMON, ["length"]),
    ("tabformat.TabFileData", ["read"] + COMMON, ["fields", "table_encoding", "coordinate_system", "table_type"]),
    ("tabformat.map.MapTransform", ["apply", "to_int_coordinate"] + COMMON,
     ["coordinates_origin_quadrant", "coordinates_origin_quadrant_byte", "x_displacement", "y_displacement", "x_scale",
      "y_scale"]),
    ("tabformat.map.MapReader", LIST + COMMON, ["length", "coordinate_system", "common_graphical_objects_type"]),
])
def test_method_and_property_tables_in_their_order(path, methods, properties):
    owner, _, name = path.rpartition(".")
    own = [k for k in vars(getattr(eval("mi." + owner) if owner else mi, name))
           if not k.startswith("__") or k in ("__enter__", "__exit__")]
    members = [k for k in own if not k.startswith("_tarnex") and not k.endswith("_interfaces")]
    assert members == methods + properties

"""The generic kinds: one row per kind, read by tools/gen/generic.py with the element table.

A row gives the kind's identity (stub word, Python prefix, adapter class prefix, function word), its
operation entries in binding order with their native signatures, its helper family (interface kinds:
btp_TypeOf, btp_CastTo, btp_CastAs, btp_IsAssignable; class kinds also btp_ReInterpretObj, and bare
handles), the validity dependencies after the own stub (kinds of the same element, or predefined
queries), the predefined members of its interface sets, its argument converter, and its Python side:
the functions every stub with operations has (`functions`: suffix -> (signature, body), `{rec}` the
stub's record, `{ops}` its list-protocol record) and the tables of its own type, whose entries name functions as
`<kind code>.<suffix>` (a function of the same element) or verbatim.

Signature tokens: h handle, i int32, v VariantArg*, o PyObjectOutArg*, P void**; ea the element as an
argument, eo a pointer to the element's out record, er the element as the result of an unchecked read,
eoi `eo` for interface and nested elements only (their unchecked reads fill a record).
"""
from describe import generic_kind

VIEW = "PyObject* {name}(PyObject* self, PyObject* value)"
NOARGS = "PyObject* {name}(PyObject* self, PyObject*)"

# The functions of the kinds over the list protocol: each is a call of the shared engine
# (runtime/interop/list_protocol.h, collection_protocol.h) with the kind's list-protocol record of the element
# (`{ops}`, made once: LIST_RECORDS). `protocol` names those the kind has; a kind that reads its elements
# through its own enumerator (`enumerated`) concatenates and repeats through the collection engine.
SIGNATURES = {
    "sq_length": ("Py_ssize_t {name}(PyObject* self)", "PyPh_list_length({ops}, self)"),
    "length": ("PyObject* {name}(PyObject* self, void*)", "PyPh_list_length_getter({ops}, self)"),
    "sq_item": ("PyObject* {name}(PyObject* self, Py_ssize_t i)", "PyPh_list_item({ops}, self, i)"),
    "sq_ssitem": ("int {name}(PyObject* self, Py_ssize_t i, PyObject* value)", "PyPh_list_ass_item({ops}, self, i, value)"),
    "sq_contains": ("int {name}(PyObject* self, PyObject* value)", "PyPh_list_sq_contains({ops}, self, value)"),
    "mp_subscript": (VIEW, "PyPh_list_subscript({ops}, self, value)"),
    "mp_ssubscript": ("int {name}(PyObject* self, PyObject* key, PyObject* value)",
                      "PyPh_list_ass_subscript({ops}, self, key, value)"),
    "sq_concat": (VIEW, "PyPh_list_concat({ops}, self, value)"),
    "sq_repeat": ("PyObject* {name}(PyObject* self, Py_ssize_t n)", "PyPh_list_repeat({ops}, self, n)"),
    "sq_inplace_concat": (VIEW, "PyPh_list_inplace_concat({ops}, self, value)"),
    "sq_inplace_repeat": ("PyObject* {name}(PyObject* self, Py_ssize_t n)", "PyPh_list_inplace_repeat({ops}, self, n)"),
    "contains": (VIEW, "PyPh_list_contains({ops}, self, value)"), "count": (VIEW, "PyPh_list_count({ops}, self, value)"),
    "append": (VIEW, "PyPh_list_append({ops}, self, value)"), "remove": (VIEW, "PyPh_list_remove({ops}, self, value)"),
    "extend": (VIEW, "PyPh_list_extend({ops}, self, value)"),
    "insert": ("PyObject* {name}(PyObject* self, PyObject* args)", "PyPh_list_insert({ops}, self, args)"),
    "pop": ("PyObject* {name}(PyObject* self, PyObject* args)", "PyPh_list_pop({ops}, self, args)"),
    "index": ("PyObject* {name}(PyObject* self, PyObject* args)", "PyPh_list_index({ops}, self, args)"),
    "sort": ("PyObject* {name}(PyObject* self, PyObject* args, PyObject* kwargs)",
             "PyPh_list_sort({ops}, self, args, kwargs)"),
    "clear": (NOARGS, "PyPh_list_clear({ops}, self)"), "reverse": (NOARGS, "PyPh_list_reverse({ops}, self)"),
    "copy": (NOARGS, "PyPh_list_repeat({ops}, self, 1)"),
}
ENUMERATED = {"sq_concat": "PyPh_collection_concat({ops}, self, value)",
              "sq_repeat": "PyPh_collection_repeat({ops}, self, n)", "copy": "PyPh_collection_repeat({ops}, self, 1)"}


def protocol(ops, enumerated=False):
    functions = {}
    for op in ops.split():
        sig, call = SIGNATURES[op]
        functions[op] = (sig, "return %s;" % (ENUMERATED.get(op, call) if enumerated else call))
    return functions


# The list-protocol record of each kind over an element (PyPhListOps, runtime/interop/list_protocol.h): the
# entry of each operation by name, in the kind's own stub, or after "~" in its sibling's (a read-only list reads
# its length from the element's read-only collection; a list interface its length, append, remove, clear and
# membership from the element's collection); the deletion rules.
LIST_RECORDS = {
    "RC": dict(length="SqLength", contains="SqContains", count_of="CountOf", no_removal=True),
    "RL": dict(length="~SqLength", getitem="SqGetItem", getitem_nocheck="SqGetItemNoCheck", contains="SqContains",
               index_by="IndexBy", count_of="CountOf", no_removal=True),
    "C": dict(length="SqLength", add="Add", remove="Remove", clear="Clear", inplace_concat="SqInplaceConcat",
              inplace_repeat="SqInplaceRepeat", contains="SqContains", count_of="CountOf"),
    "IL": dict(length="~SqLength", getitem="SqGetItem", getitem_nocheck="SqGetItemNoCheck", setitem="SqSetItem",
               setitem_nocheck="SqSetItemNoChek", add="~Add", insert="Insert", remove="~Remove", remove_at="RemoveAt",
               pop="Pop", clear="~Clear", inplace_concat="SqInplaceConcat", inplace_repeat="SqInplaceRepeat",
               set_items="MpSetItems", remove_items="MpRemoveItems", reverse="Reverse", sort="Sort",
               index_by="IndexBy", contains="~SqContains", count_of="CountOf"),
    "L": dict(length="SqLength", getitem="SqGetItem", getitem_nocheck="SqGetItemNoCheck", setitem="SqSetItem",
              setitem_nocheck="SqSetItemNoChek", add="Add", insert="Insert", remove="Remove", remove_at="RemoveAt",
              pop="Pop", clear="Clear", inplace_concat="SqInplaceConcat", inplace_repeat="SqInplaceRepeat",
              set_items="MpSetItems", remove_items="MpRemoveItems", reverse="Reverse", sort="Sort", index_by="IndexBy",
              contains="SqContains", count_of="CountOf", ensure_capacity="EnsureCapacity", lowest_start=True),
    "A": dict(length="SqLength", getitem="SqGetItem", getitem_nocheck="SqGetItemNoCheck", setitem="SqSetItem",
              setitem_nocheck="SqSetItemNoChek", set_items="MpSetItems", reverse="Reverse", sort="Sort",
              index_by="IndexBy", contains="SqContains", count_of="CountOf", no_removal=True),
}


LIST_OPS = ("sq_length length sq_item sq_ssitem sq_contains mp_subscript mp_ssubscript sq_concat sq_repeat "
            "sq_inplace_concat sq_inplace_repeat contains count append remove extend insert pop index sort clear "
            "reverse copy")
LIST_SEQUENCE = {"sq_concat": "{k}.sq_concat", "sq_repeat": "{k}.sq_repeat", "sq_item": "{k}.sq_item",
                 "sq_ass_item": "{k}.sq_ssitem", "sq_inplace_concat": "{k}.sq_inplace_concat",
                 "sq_inplace_repeat": "{k}.sq_inplace_repeat"}


def table(rows, k):
    return {slot: ref.format(k=k) for slot, ref in rows.items()}


GENERIC_KINDS = [
    generic_kind(
        "I", "Iter", "iter", "_IterWrapper_", "SiApiEnumerator",
        ops=[("MoveNext", "move_next", "i", "h eo")],
        deps=["wrpPye_bltp_idisposable_is_not_valid"], interfaces=["_IterWrapper", "_IDisposableWrapper"],
        functions={
            "iternext": ("PyObject* {name}(PyObject* self)", "return PyGn_iter_next(&{rec}, self);"),
        },
        iter="PyGn_self_iter", iternext="I.iternext",
        methods=[("__enter__", "wrpPye_bltp_idisposable_enter", "METH_NOARGS"),
                 ("__exit__", "wrpPye_bltp_idisposable_exit", "METH_VARARGS")]),
    generic_kind(
        "E", "Iterable", "iterable", "_IterableWrapper_", "SiApiEnumerable",
        ops=[("GetEnumerator", "get_enumerator", "i", "h o")],
        interfaces=["_IterableWrapper"], sibling="I", converter=("iterable", "IEnumerable", "iterable"),
        functions={
            "iter": ("PyObject* {name}(PyObject* self)", "return PyGn_iterable_iter(&{rec}, self);"),
        },
        iter="E.iter"),
    generic_kind(
        "RC", "IRoCol", "irocol", "_IReadOnlyColWrapper_", "SiApiCntReadOnlyCollection",
        ops=[("SqLength", "sq_length", "i", "h"), ("SqContains", "sq_contains", "i", "h ea"),
             ("CountOf", "count_of", "i", "h ea")],
        deps=["E"], interfaces=["_IterableWrapper"],
        functions=protocol("sq_length length sq_contains contains count copy sq_concat sq_repeat", enumerated=True),
        iter="E.iter",
        sequence={"sq_length": "RC.sq_length", "sq_concat": "RC.sq_concat", "sq_repeat": "RC.sq_repeat",
                  "sq_contains": "RC.sq_contains"},
        methods=[("count", "RC.count", "METH_O"), ("copy", "RC.copy", "METH_NOARGS"),
                 ("contains", "RC.contains", "METH_O")],
        getset=[("length", "RC.length")]),
    generic_kind(
        "RL", "IRoList", "irolist", "_IReadOnlyListWrapper_", "SiApiCntReadOnlyList",
        ops=[("SqGetItem", "sq_item", "i", "h i eo"), ("SqGetItemNoCheck", "sq_item_nocheck", "er", "h i eoi"),
             ("SqContains", "sq_contains", "i", "h ea"), ("IndexBy", "index_by", "i", "h i i i i ea"),
             ("CountOf", "count_of", "i", "h ea")],
        deps=["RC", "E"], interfaces=["_IterableWrapper"], sibling="RC",
        converter=("irolist", "IReadOnlyList", "sequence"),
        functions=protocol("sq_item mp_subscript sq_contains sq_concat sq_repeat copy index count contains"),
        iter="E.iter",
        sequence={"sq_length": "RC.sq_length", "sq_concat": "RL.sq_concat", "sq_repeat": "RL.sq_repeat",
                  "sq_item": "RL.sq_item", "sq_contains": "RL.sq_contains"},
        mapping={"mp_length": "RC.sq_length", "mp_subscript": "RL.mp_subscript"},
        methods=[("index", "RL.index", "METH_VARARGS"), ("count", "RL.count", "METH_O"),
                 ("copy", "RL.copy", "METH_NOARGS"), ("contains", "RL.contains", "METH_O")],
        getset=[("length", "RC.length")]),
    # The mutable kinds.
    generic_kind(
        "C", "ICol", "icol", "_IColWrapper_", "SiApiCntCollection",
        ops=[("SqLength", "sq_length", "i", "h"), ("Add", "add", "i", "h ea"), ("Remove", "remove", "i", "h ea"),
             ("Clear", "clear", "i", "h"), ("SqInplaceConcat", "sq_inplace_concat", "i", "h v"),
             ("SqInplaceRepeat", "sq_inplace_repeat", "i", "h i"), ("SqContains", "sq_contains", "i", "h ea"),
             ("CountOf", "count_of", "i", "h ea")],
        deps=["E"], interfaces=["_IterableWrapper"], converter=("icol", "ICollection", "sized"), iter="E.iter",
        functions=protocol("sq_length length sq_contains sq_concat sq_repeat sq_inplace_concat sq_inplace_repeat "
                           "contains count append remove extend clear copy", enumerated=True),
        sequence={"sq_length": "C.sq_length", "sq_concat": "C.sq_concat", "sq_repeat": "C.sq_repeat",
                  "sq_contains": "C.sq_contains", "sq_inplace_concat": "C.sq_inplace_concat",
                  "sq_inplace_repeat": "C.sq_inplace_repeat"},
        methods=[("append", "C.append", "METH_O"), ("remove", "C.remove", "METH_O"), ("clear", "C.clear", "METH_NOARGS"),
                 ("extend", "C.extend", "METH_O"), ("contains", "C.contains", "METH_O"),
                 ("count", "C.count", "METH_O"), ("copy", "C.copy", "METH_NOARGS")],
        getset=[("length", "C.length")]),
    generic_kind(
        "IL", "IList", "ilist", "_IListWrapper_", "SiApiCntList",
        ops=[("SqGetItem", "sq_item", "i", "h i eo"), ("SqGetItemNoCheck", "sq_item_nocheck", "er", "h i eoi"),
             ("SqSetItem", "sq_ssitem", "i", "h i ea"), ("SqSetItemNoChek", "sq_ssitem_nocheck", "i", "h i ea"),
             ("Insert", "insert", "i", "h i ea"), ("RemoveAt", "remove_at", "i", "h i"),
             ("Pop", "pop", "i", "h i i eo"), ("SqInplaceConcat", "sq_inplace_concat", "i", "h v"),
             ("SqInplaceRepeat", "sq_inplace_repeat", "i", "h i"), ("MpSetItems", "mp_subscript", "i", "h v i i i"),
             ("MpRemoveItems", "mp_remove", "i", "h i i i"), ("Reverse", "reverse", "i", "h"),
             ("Sort", "sort", "i", "h i"), ("IndexBy", "index_by", "i", "h i i i i ea"),
             ("CountOf", "count_of", "i", "h ea")],
        deps=["C", "E"], interfaces=["_IterableWrapper"], sibling="C", iter="E.iter",
        functions=protocol("sq_item sq_ssitem mp_subscript mp_ssubscript sq_concat sq_repeat sq_inplace_concat "
                           "sq_inplace_repeat count extend insert pop index sort reverse copy"),
        sequence=dict(table(LIST_SEQUENCE, "IL"), sq_length="C.sq_length", sq_contains="C.sq_contains"),
        mapping={"mp_length": "C.sq_length", "mp_subscript": "IL.mp_subscript", "mp_ass_subscript": "IL.mp_ssubscript"},
        methods=[("extend", "IL.extend", "METH_O"), ("insert", "IL.insert", "METH_VARARGS"),
                 ("pop", "IL.pop", "METH_VARARGS"), ("index", "IL.index", "METH_VARARGS"),
                 ("count", "IL.count", "METH_O"), ("sort", "IL.sort", "METH_VARARGS | METH_KEYWORDS"),
                 ("reverse", "IL.reverse", "METH_NOARGS"), ("copy", "IL.copy", "METH_NOARGS"),
                 ("append", "C.append", "METH_O"), ("remove", "C.remove", "METH_O"), ("clear", "C.clear", "METH_NOARGS"),
                 ("contains", "C.contains", "METH_O")],
        getset=[("length", "C.length")]),
    generic_kind(
        "L", "List", "list", "_ListWrapper_", "SiApiList", class_kind=True,
        ops=[("SqLength", "sq_length", "i", "h"), ("Add", "add", "i", "h ea"), ("Remove", "remove", "i", "h ea"),
             ("Clear", "clear", "i", "h"), ("SqContains", "sq_contains", "i", "h ea"),
             ("SqGetItem", "sq_item", "i", "h i eo"), ("SqGetItemNoCheck", "sq_item_nocheck", "er", "h i eoi"),
             ("SqSetItem", "sq_ssitem", "i", "h i ea"), ("SqSetItemNoChek", "sq_ssitem_nocheck", "i", "h i ea"),
             ("Insert", "insert", "i", "h i ea"), ("RemoveAt", "remove_at", "i", "h i"),
             ("Pop", "pop", "i", "h i i eo"), ("SqInplaceConcat", "sq_inplace_concat", "i", "h v"),
             ("SqInplaceRepeat", "sq_inplace_repeat", "i", "h i"), ("MpSetItems", "mp_subscript", "i", "h v i i i"),
             ("MpRemoveItems", "mp_remove", "i", "h i i i"), ("Reverse", "reverse", "i", "h"),
             ("Sort", "sort", "i", "h i"), ("IndexBy", "index_by", "i", "h i i i i ea"),
             ("CountOf", "count_of", "i", "h ea"), ("EnsureCapacity", "ensure_capacity", "i", "h i")],
        deps=["E"], interfaces=["_IterableWrapper", "_IListWrapper", "_IColWrapper"],
        converter=("list", "List", "list"), iter="E.iter",
        functions=protocol(LIST_OPS),
        sequence=dict(table(LIST_SEQUENCE, "L"), sq_length="L.sq_length", sq_contains="L.sq_contains"),
        mapping={"mp_length": "L.sq_length", "mp_subscript": "L.mp_subscript", "mp_ass_subscript": "L.mp_ssubscript"},
        methods=[("extend", "L.extend", "METH_O"), ("append", "L.append", "METH_O"), ("insert", "L.insert", "METH_VARARGS"),
                 ("remove", "L.remove", "METH_O"), ("pop", "L.pop", "METH_VARARGS"), ("clear", "L.clear", "METH_NOARGS"),
                 ("index", "L.index", "METH_VARARGS"), ("count", "L.count", "METH_O"),
                 ("sort", "L.sort", "METH_VARARGS | METH_KEYWORDS"), ("reverse", "L.reverse", "METH_NOARGS"),
                 ("copy", "L.copy", "METH_NOARGS"), ("contains", "L.contains", "METH_O")],
        getset=[("length", "L.length")]),
    generic_kind(
        "A", "Array", "array", "_ArrayWrapper_", "SiApiArray", class_kind=True, base="PyShArrayType",
        ops=[("SqLength", "sq_length", "i", "h"), ("SqContains", "sq_contains", "i", "h ea"),
             ("SqGetItem", "sq_item", "i", "h i eo"), ("SqGetItemNoCheck", "sq_item_nocheck", "er", "h i eoi"),
             ("SqSetItem", "sq_ssitem", "i", "h i ea"), ("SqSetItemNoChek", "sq_ssitem_nocheck", "i", "h i ea"),
             ("MpSetItems", "mp_subscript", "i", "h v i i i"), ("Reverse", "reverse", "i", "h"),
             ("Sort", "sort", "i", "h i"), ("IndexBy", "index_by", "i", "h i i i i ea"),
             ("CountOf", "count_of", "i", "h ea")],
        deps=["wrpPye_bltp_array_is_not_valid", "E"], interfaces=["_IListWrapper", "_IColWrapper", "_IterableWrapper"],
        converter=("array", "Array", "list"), iter="E.iter",
        # No in-place entries: `+=` and `*=` on an array make a new list (the base has none either).
        functions=protocol("sq_length length sq_item sq_ssitem sq_contains mp_subscript mp_ssubscript sq_concat "
                           "sq_repeat contains count index sort reverse copy"),
        sequence={"sq_length": "A.sq_length", "sq_concat": "A.sq_concat", "sq_repeat": "A.sq_repeat",
                  "sq_item": "A.sq_item", "sq_ass_item": "A.sq_ssitem", "sq_contains": "A.sq_contains"},
        mapping={"mp_length": "A.sq_length", "mp_subscript": "A.mp_subscript", "mp_ass_subscript": "A.mp_ssubscript"},
        methods=[("index", "A.index", "METH_VARARGS"), ("count", "A.count", "METH_O"),
                 ("sort", "A.sort", "METH_VARARGS | METH_KEYWORDS"), ("reverse", "A.reverse", "METH_NOARGS"),
                 ("copy", "A.copy", "METH_NOARGS"), ("contains", "A.contains", "METH_O")],
        getset=[("length", "A.length")]),
]

for _kind in GENERIC_KINDS:
    _kind["list_record"] = LIST_RECORDS.get(_kind["code"])

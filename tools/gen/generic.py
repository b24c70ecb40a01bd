"""The closed generic wrappers: the element table and the kind table (bindings/generic/) made into host
stubs, records, Python types and the `_generic` module (module side), and adapter entries (stand-in side).

One stub per kind and element that the element row lists; its entries follow the entry-set rule: the
operations when anything uses the kind's operations over the element, the helper entries when the kind's
own Python type exists, btp_IsAssignable after the operations (or alone) when only a converter needs it.
"""
from naming import c_str, sig_name
from values import CTYPES

# Per category: C enumerator, argument letter, out-record letter, unchecked-read result letter.
CATEGORIES = {
    "class": ("PyGnCat_Class", "h", "P", "h"),
    "struct": ("PyGnCat_Struct", "v", "P", "h"),
    "interface": ("PyGnCat_Interface", "v", "o", "V"),
    "int32": ("PyGnCat_Int32", "i", "I", "i"),
    "int64": ("PyGnCat_Int64", "l", "T", "l"),
    "double": ("PyGnCat_Double", "d", "D", "d"),
    "float32": ("PyGnCat_Float32", "f", None, None),
    "string": ("PyGnCat_String", "S", "R", "O"),
    "object": ("PyGnCat_Object", "v", "R", "O"),
    "stream": ("PyGnCat_Stream", "v", None, None),
    "nested": (None, "v", "c", "V"),
}
PRIMITIVE_ARG = {"int32": "fn_conv_py_long_to_clr_int32", "int64": "fn_conv_py_long_to_clr_int64",
                 "double": "fn_conv_py_float_to_clr_double", "string": "fn_conv_py_string_to_clr_string",
                 "object": "fn_conv_py_variant_to_clr_variant", "float32": "fn_conv_py_float_to_clr_float",
                 "stream": "wrpPye_conv_py_to_clr_stream"}
MANAGED_ELEMENT = {"int32": "System.Int32", "int64": "System.Int64", "double": "System.Double",
                   "float32": "System.Single", "string": "System.String", "object": "System.Object",
                   "stream": "System.IO.Stream"}
MANAGED_KIND = {"I": "System.Collections.Generic.IEnumerator`1[%s]",
                "E": "System.Collections.Generic.IEnumerable`1[%s]",
                "RC": "System.Collections.Generic.IReadOnlyCollection`1[%s]",
                "RL": "System.Collections.Generic.IReadOnlyList`1[%s]",
                "C": "System.Collections.Generic.ICollection`1[%s]", "IL": "System.Collections.Generic.IList`1[%s]",
                "L": "System.Collections.Generic.List`1[%s]", "A": "%s[]"}
HELPERS = {False: [("btp_TypeOf", "i", "P"), ("btp_CastTo", "i", "vP"), ("btp_CastAs", "i", "vP"),
                   ("btp_IsAssignable", "i", "v")],
           True: [("btp_TypeOf", "i", "P"), ("btp_CastTo", "i", "vP"), ("btp_ReInterpretObj", "i", "hP"),
                  ("btp_CastAs", "i", "hP"), ("btp_IsAssignable", "i", "h")]}
# An enumeration's helpers beyond a class's: its value boxed, and the type of a value ("=" the value's letter).
ENUM_ONLY_HELPERS = [("btp_AsUniEnum", "i", "=P"), ("btp_GetType", "i", "=P")]
PASS = {"iterable": "PyGnPass_Iterable", "sequence": "PyGnPass_Sequence", "sized": "PyGnPass_Sized",
        "list": "PyGnPass_List"}
PREDEFINED = {"_IterWrapper": "PyShIterType", "_IDisposableWrapper": "PyShIDisposableType",
              "_IterableWrapper": "PyShIterableType", "_IColWrapper": "PyShIColType", "_IListWrapper": "PyShIListType"}
COUNTS = {"stubs": {"I": 53, "E": 55, "RC": 22, "RL": 20, "C": 4, "IL": 2, "L": 15, "A": 16},
          "types": {"I": 53, "E": 13, "RC": 3, "RL": 13, "C": 1, "IL": 2, "L": 12, "A": 11}}
HELPER_METHODS = [("_type_of", "type_of", "METH_NOARGS | METH_STATIC"), ("_cast_to", "cast_to", "METH_O | METH_STATIC"),
                  ("_cast_from", "cast_from", "METH_O"), ("_reinterpret_obj", "reinterpret_obj", "METH_O | METH_STATIC"),
                  ("_cast_as", "cast_as", "METH_O | METH_STATIC"), ("_is_assignable", "is_assignable", "METH_O | METH_STATIC")]
SEQ_FIELDS = ["sq_length", "sq_concat", "sq_repeat", "sq_item", "was_sq_slice", "sq_ass_item", "was_sq_ass_slice",
              "sq_contains", "sq_inplace_concat", "sq_inplace_repeat"]
MAP_FIELDS = ["mp_length", "mp_subscript", "mp_ass_subscript"]
# The entry positions of a list-protocol record (PyPhListOps), in its order; the collection stub's are those
# the protocol looks up there (append, remove, clear, membership), the others it looks up in the own stub.
LIST_FIELDS = ["length", "getitem", "getitem_nocheck", "setitem", "setitem_nocheck", "add", "insert", "remove",
               "remove_at", "pop", "clear", "inplace_concat", "inplace_repeat", "set_items", "remove_items", "reverse",
               "sort", "index_by", "contains", "count_of", "ensure_capacity"]
COLLECTION_FIELDS = ("add", "remove", "clear", "contains")


def fail(text):
    raise SystemExit("generic wrappers: " + text)


class Generic:
    def __init__(self, model, elements, kinds, order, interfaces, converters):
        self.model = model
        self.kinds = {k["code"]: k for k in kinds}
        self.kind_order = [k["code"] for k in kinds]
        self.elements = {e["id"]: e for e in elements}
        self.order, self.extra = order, interfaces
        self.by_type = {}  # element type full name -> element
        conv_of = {}
        for word, ids in converters.items():
            for i in ids:
                conv_of[(word, i)] = True
        self.stubs, self.types = [], {}
        for e in sorted(elements, key=lambda x: x["id"]):
            if isinstance(e["type"], str):
                self.by_type[e["type"]] = e
            e["stubs"] = {}
            for mark in e["kinds"]:
                code = mark.rstrip("*").split("+")[0].split("=")[0]
                if code not in self.kinds:
                    fail("%s: unknown kind %r" % (e["id"], mark))
                self.add_stub(e, self.kinds[code], mark[len(code):], conv_of)
        for word, i in conv_of:
            if not any(s["converter"] == word for s in self.elements[i]["stubs"].values()):
                fail("converter %s_%s has no stub" % (word, i))
        for what, want in COUNTS.items():
            got = {c: 0 for c in want}
            for s in self.stubs:
                if what == "stubs" or s["own"]:
                    got[s["kind"]["code"]] += 1
            if got != want:
                fail("%s per kind are %s, not %s" % (what, got, want))
        if sorted(order) != sorted(self.types) or len(set(order)) != len(order):
            fail("the module order does not list the %d types once each" % len(self.types))

    def add_stub(self, e, kind, mark, conv_of):
        own = mark == "*"
        ops = mark in ("", "*", "+a")
        cat = e["category"]
        entries = []
        if ops:
            for name, member, ret, args in kind["ops"]:
                entries.append(self.entry(name, member, ret, args, cat))
        if own:
            for name, ret, args in HELPERS[kind["class_kind"]]:
                entries.append({"name": name, "member": name, "ret": ret, "args": list(args)})
        elif mark in ("+a", "=a"):
            name, ret, args = HELPERS[kind["class_kind"]][-1]
            entries.append({"name": name, "member": name, "ret": ret, "args": list(args)})
        elif mark:
            fail("%s: unknown mark %r" % (e["id"], mark))
        word = kind["word"]
        conv = kind["converter"][0] if kind["converter"] and conv_of.get((kind["converter"][0], e["id"])) else None
        if conv is None and mark in ("+a", "=a"):
            fail("%s %s binds btp_IsAssignable but has no converter" % (kind["name"], e["id"]))
        s = {"kind": kind, "element": e, "own": own, "ops": ops, "entries": entries, "converter": conv,
             "cls": "PyHost_gn_%s_%s" % (kind["name"], e["id"]), "rec": "PyGn_%s_%s" % (kind["code"], e["id"]),
             "adapter": "%s_%s" % (kind["adapter"], e["id"]), "fn": "wrpPygn_bltp_%s_%s_" % (e["id"], word),
             "type": "wrpPygn_tyds_%s_%s" % (e["id"], word) if own else None,
             "py": kind["prefix"] + e["id"], "managed": MANAGED_KIND[kind["code"]] % self.managed_element(e)}
        for i, x in enumerate(entries):
            x["index"] = i
        e["stubs"][kind["code"]] = s
        self.stubs.append(s)
        if own:
            self.types[s["py"]] = s

    def managed_element(self, e):
        if e["category"] == "nested":
            code, of = e["type"]
            return MANAGED_KIND[{"IRoList": "RL", "List": "L"}[code]] % self.managed_element(self.elements[of])
        return MANAGED_ELEMENT.get(e["category"]) or e["type"]

    @staticmethod
    def entry(name, member, ret, args, cat):
        _, arg, out, nocheck = CATEGORIES[cat]
        letters = []
        for tok in args.split():
            if tok == "ea":
                letters.append(arg)
            elif tok == "eo":
                letters.append(out)
            elif tok == "eoi":
                if nocheck == "V":
                    letters.append(out)
            else:
                letters.append(tok)
        if ret == "er":
            ret = nocheck
        if None in letters or ret is None:
            fail("%s cannot cross %s elements" % (name, cat))
        return {"name": name, "member": member, "ret": ret, "args": letters}

    # ---- names -------------------------------------------------------------------------------------

    def stub_of(self, e, code):
        s = e["stubs"].get(code)
        if not s:
            fail("element %s has no %s stub" % (e["id"], code))
        return s

    def ref(self, s, ref):
        """A table entry of the kind row: `<code>.<suffix>` of the same element, or a verbatim name."""
        if "." not in ref:
            return ref
        code, suffix = ref.split(".", 1)
        other = self.stub_of(s["element"], code)
        if suffix not in other["kind"]["functions"]:
            fail("%s has no function %s" % (other["kind"]["name"], suffix))
        return other["fn"] + suffix

    def deps(self, s):
        out = []
        for d in s["kind"]["deps"]:
            out.append(self.stub_of(s["element"], d)["fn"] + "is_not_valid" if d in self.kinds else d)
        return out

    def element_type(self, e, need):
        """The described type of a class, struct or interface element, with the converter `need` (arg/res)."""
        model = self.model
        if e["type"] not in model.types:
            fail("element %s: %s is not described (describe its identity in its area's pending file)"
                 % (e["id"], e["type"]))
        t = model.types[e["type"]]
        if t["kind"] != e["category"]:
            fail("element %s: %s is a %s, not a %s" % (e["id"], e["type"], t["kind"], e["category"]))
        if need not in t["converters"]:
            fail("element %s: %s lists no %s converter" % (e["id"], e["type"], need))
        return t

    def element_record(self, e):
        cat = e["category"]
        if cat == "nested":
            code, of = e["type"]
            kcode = {"IRoList": "RL", "List": "L"}[code]
            target = self.stub_of(self.elements[of], kcode)
            conv = self.stub_of(self.elements[of], kcode)
            if not conv["converter"]:
                fail("element %s needs the %s converter of %s" % (e["id"], code, of))
            return ("PyGnCat_NestedRo" if kcode == "RL" else "PyGnCat_NestedList", "nullptr",
                    "wrpPygn_conv_py_to_clr_%s_%s" % (conv["converter"], of), "&" + target["type"])
        if cat in PRIMITIVE_ARG:
            return CATEGORIES[cat][0], "nullptr", PRIMITIVE_ARG[cat], "nullptr"
        uses = set(k for k, s in e["stubs"].items() if s["ops"] or s["own"])
        res = arg = "nullptr"
        if uses & {"I", "RL", "IL", "L", "A"}:
            res = "wrpPy_conv_clr_to_py_" + self.element_type(e, "res")["tag"]
        if uses & {"RC", "RL", "C", "IL", "L", "A"}:
            arg = "wrpPy_conv_py_to_clr_" + self.element_type(e, "arg")["tag"]
        return CATEGORIES[cat][0], res, arg, "nullptr"

    def is_assignable_index(self, s):
        for x in s["entries"]:
            if x["name"] == "btp_IsAssignable":
                return x["index"]
        return -1

    def first_helper(self, s):
        return len(s["kind"]["ops"])

    # ---- list-protocol records ----------------------------------------------------------------------

    @staticmethod
    def list_record(stubs, positions, element_id, lowest_start=False, no_removal=False, counted=False):
        """A PyPhListOps initializer: the (own, length, collection) stub getters, the entry positions by field
        (absent: -1), the deletion rules, and the generic element layer over the element."""
        named = list(zip(("stub", "length_stub", "collection_stub"), stubs))
        named += [(f, str(positions.get(f, -1))) for f in LIST_FIELDS]
        named += [(f, "true" if x else "false") for f, x in (("lowest_start", lowest_start), ("no_removal", no_removal))]
        named += [("elements", "&PyGn_elements"), ("ctx", "&PyGn_element_" + element_id),
                  ("counted_set_items", "true" if counted else "false")]
        # Each field by its name, so that a record reads, and a diff of one shows what changed.
        return "{%s}" % ", ".join(".%s = %s" % pair for pair in named)

    def ops_record(self, s):
        """The list-protocol record of a stub with operations, from its kind's row of LIST_RECORDS."""
        row, kind = s["kind"]["list_record"], s["kind"]
        own = {x["name"]: x["index"] for x in s["entries"]}
        sibling = None
        if kind["sibling"]:
            other = self.stub_of(s["element"], kind["sibling"])
            sibling = (other, {x["name"]: x["index"] for x in other["entries"]})
        positions, borrowed = {}, set()
        for field in LIST_FIELDS:
            name = row.get(field)
            if name is None:
                continue
            entries = own
            if name.startswith("~"):
                if not sibling:
                    fail("%s: %s lies in a sibling, and the kind has none" % (kind["name"], field))
                entries, name = sibling[1], name[1:]
                borrowed.add(field)
            if name not in entries:
                fail("%s %s has no entry %s for %s" % (kind["name"], s["element"]["id"], name, field))
            positions[field] = entries[name]
        if borrowed - {"length"} - set(COLLECTION_FIELDS):
            fail("%s: only the length and %s lie in a sibling" % (kind["name"], ", ".join(COLLECTION_FIELDS)))
        collection = set(f for f in COLLECTION_FIELDS if f in row)
        if borrowed & collection and not collection <= borrowed:
            fail("%s: %s lie in one stub" % (kind["name"], ", ".join(COLLECTION_FIELDS)))
        getter = "stub_" + s["rec"]
        other = "stub_" + sibling[0]["rec"] if sibling else getter
        stubs = [getter, other if "length" in borrowed else getter, other if borrowed & collection else getter]
        return self.list_record(stubs, positions, s["element"]["id"], row.get("lowest_start", False),
                                row.get("no_removal", False))

    def sizable_record(self, stub, element_id, set_item, set_nocheck, set_items):
        """The writing side of an API type that is a sizable list of an element: its own stub's item, unchecked
        item and counted slice writers, the length from the element's read-only collection."""
        e = self.elements[element_id]
        rc = self.stub_of(e, "RC")
        length = {x["name"]: x["index"] for x in rc["entries"]}["SqLength"]
        length_stub = "stub_" + rc["rec"]
        return self.list_record([stub, length_stub, length_stub],
                                {"length": length, "setitem": set_item, "setitem_nocheck": set_nocheck,
                                 "set_items": set_items}, e["id"], no_removal=True, counted=True)

    # ---- module side ---------------------------------------------------------------------------------

    def header(self):
        out = ["/* Generated by tools/gen/gen.py from bindings/generic/: the closed generic wrappers. Do not edit. */",
               "#ifndef TARNEX_GEN_GENERIC_H", "#define TARNEX_GEN_GENERIC_H", "",
               '#include "runtime/host/py_compat.h"', '#include "runtime/interop/generic_wrappers.h"', ""]
        for e in sorted(self.elements.values(), key=lambda x: x["id"]):
            out.append("extern const PyGnElement PyGn_element_%s;" % e["id"])
        out.append("")
        for s in self.stubs:
            out.append("extern const PyGnStub %s;" % s["rec"])
            out.append("PyHostStubBase& stub_%s();" % s["rec"])
            out.append("bool %sis_not_valid(std::string& message);" % s["fn"])
            if s["own"]:
                out.append("extern PyTypeObject %s;" % s["type"])
            if s["converter"]:
                out.append("int wrpPygn_conv_py_to_clr_%s_%s(PyObject* value, VariantArg* out);"
                           % (s["converter"], s["element"]["id"]))
            if s["ops"]:
                for suffix, (sig, _) in sorted(s["kind"]["functions"].items()):
                    out.append(sig.format(name=s["fn"] + suffix) + ";")
        out += ["", "#endif", ""]
        return "\n".join(out)

    def kind_unit(self, code):
        kind = self.kinds[code]
        out = ["/* Generated by tools/gen/gen.py from bindings/generic/: the %s stubs and types. Do not edit. */"
               % kind["name"], '#include "gen/generic.h"', '#include "gen/bindings.h"',
               '#include "runtime/interop/interop_wrappers.h"', "", "namespace {", ""]
        w = out.append
        for s in [x for x in self.stubs if x["kind"] is kind]:
            n = len(s["entries"])
            w("/* ---- %s (%s) */" % (s["cls"], s["managed"]))
            w("const char* const names_%s[%d] = {%s};" % (s["cls"], n, ", ".join(c_str(x["name"]) for x in s["entries"])))
            w("struct %s : PyHostStubBase {" % s["cls"])
            w("    void* slots[%d] = {};" % n)
            w("    %s() { PyHostStub_bind(*this, %s, names_%s, slots, %d); }" % (s["cls"], c_str(s["adapter"]), s["cls"], n))
            w("    static %s& get_instance() { static %s stub; return stub; }" % (s["cls"], s["cls"]))
            for x in s["entries"]:
                params = ", ".join("%s a%d" % (CTYPES[a], i) for i, a in enumerate(x["args"]))
                actual = ", ".join("a%d" % i for i in range(len(x["args"])))
                w("    %s %s(%s) const { %sreinterpret_cast<%s>(slots[%d])(%s); }" % (
                    CTYPES[x["ret"]], x["member"], params, "" if x["ret"] == "V" else "return ",
                    sig_name(x["ret"], x["args"]), x["index"], actual))
            w("};")
            deps = self.deps(s) if s["own"] else []
            if deps:
                w("const PyBndValidityQuery deps_%s[] = {%s};" % (s["rec"], ", ".join(deps)))
            w("std::once_flag once_%s;" % s["rec"])
            w("PyHostState state_%s;" % s["rec"])
            w("} // namespace")
            w("PyHostStubBase& stub_%s() { return %s::get_instance(); }" % (s["rec"], s["cls"]))
            e = s["element"]
            name = c_str(kind["converter"][1]) if kind["converter"] else "nullptr"
            sib = "&" + self.stub_of(e, kind["sibling"])["rec"] if kind["sibling"] and s["ops"] else "nullptr"
            w("const PyGnStub %s = {.pattern = {.stub = stub_%s, .deps = %s, .dep_count = %d, .once = &once_%s, "
              ".state = &state_%s, .own = %s, .class_kind = %s, .is_assignable = %d, .managed_name = %s, .pass = %s}, "
              ".element = &PyGn_element_%s, .sibling = %s};" % (
                s["rec"], s["rec"], "deps_" + s["rec"] if deps else "nullptr", len(deps), s["rec"], s["rec"],
                "&" + s["type"] if s["own"] else "nullptr", "true" if kind["class_kind"] else "false",
                self.is_assignable_index(s), name, PASS[kind["converter"][2]] if kind["converter"] else "0", e["id"], sib))
            if s["ops"] and kind["list_record"]:
                w("const PyPhListOps ops_%s = %s;" % (s["rec"], self.ops_record(s)))
            w("bool %sis_not_valid(std::string& message) { return PyPh_is_not_valid(%s.pattern, message, %s); }"
              % (s["fn"], s["rec"], "true" if kind["class_kind"] else "false"))
            if s["converter"]:
                w("int wrpPygn_conv_py_to_clr_%s_%s(PyObject* value, VariantArg* out) { return PyPh_convert(%s.pattern, value, out); }"
                  % (s["converter"], e["id"], s["rec"]))
            if s["ops"]:
                for suffix, (sig, body) in sorted(kind["functions"].items()):
                    w("%s { %s }" % (sig.format(name=s["fn"] + suffix), body.format(rec=s["rec"], ops="ops_" + s["rec"])))
            if s["own"]:
                self.type_object(s, w)
            w("namespace {")
            w("")
        out += ["} // namespace", ""]
        return "\n".join(out)

    def type_object(self, s, w):
        kind, e, rec, fn = s["kind"], s["element"], s["rec"], s["fn"]
        check = "wrpPygn_uafn_%s_%s_invalidate" % (e["id"], kind["word"])
        w("bool %s() { return PyPh_invalidate(%s.pattern); }" % (check, rec))
        tp_new = "wrpPygn_tpsb_%s_%s_tp_new" % (e["id"], kind["word"])
        w("PyObject* %s(PyTypeObject* type, PyObject*, PyObject*) { return PyPh_tp_new(%s.pattern, type); }" % (tp_new, rec))
        w("static const PyBndCastInfo cast_%s = {&%s, %s, stub_%s, %d, %s};" % (
            rec, s["type"], check, rec, self.first_helper(s), "PyBndKind_Class" if kind["class_kind"] else "PyBndKind_Interface"))
        w("PyObject* %stype_of(PyObject*, PyObject*) { return PyBnd_type_of(&cast_%s); }" % (fn, rec))
        w("PyObject* %scast_from(PyObject* self, PyObject* value) { return PyBnd_cast_from(self, value); }" % fn)
        for h in ("cast_to", "reinterpret_obj", "cast_as", "is_assignable"):
            w("PyObject* %s%s(PyObject*, PyObject* value) { return PyBnd_%s(&cast_%s, value); }" % (fn, h, h, rec))
        w("namespace {")
        methods = ['{"%s", %s%s, %s, nullptr}' % (name, fn, f, flags) for name, f, flags in HELPER_METHODS]
        methods.append('{"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}')
        for name, ref, flags in kind["methods"]:
            methods.append('{"%s", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(%s)), %s, nullptr}'
                           % (name, self.ref(s, ref), flags))
        w("PyMethodDef methods_%s[] = {%s, {nullptr, nullptr, 0, nullptr}};" % (rec, ", ".join(methods)))
        seq = mapping = getset = "nullptr"
        if kind["sequence"]:
            w("PySequenceMethods sequence_%s = {%s};" % (rec, ", ".join(
                self.ref(s, kind["sequence"][f]) if f in kind["sequence"] else "nullptr" for f in SEQ_FIELDS)))
            seq = "&sequence_" + rec
        if kind["mapping"]:
            w("PyMappingMethods mapping_%s = {%s};" % (rec, ", ".join(
                self.ref(s, kind["mapping"][f]) if f in kind["mapping"] else "nullptr" for f in MAP_FIELDS)))
            mapping = "&mapping_" + rec
        if kind["getset"]:
            w("PyGetSetDef getset_%s[] = {%s, {nullptr, nullptr, nullptr, nullptr, nullptr}};" % (rec, ", ".join(
                '{"%s", %s, nullptr, nullptr, nullptr}' % (name, self.ref(s, ref)) for name, ref in kind["getset"])))
            getset = "getset_" + rec
        w("} // namespace")
        it = self.ref(s, kind["iter"]) if kind["iter"] else "nullptr"
        nxt = self.ref(s, kind["iternext"]) if kind["iternext"] else "nullptr"
        w("PyTypeObject %s = PYGN_TYPE_OBJECT(%s, %s, %s, %s, %s, methods_%s, %s, %s, %s);" % (
            s["type"], c_str("tarnex.terrava._wrpgen._generic." + s["py"]), seq, mapping, it, nxt, rec, getset,
            "&" + kind["base"] if kind["base"] else "nullptr", tp_new))

    def elements_unit(self):
        out = ["/* Generated by tools/gen/gen.py from bindings/generic/: the element records and the module table."
               " Do not edit. */", '#include "gen/generic.h"', '#include "gen/bindings.h"',
               '#include "runtime/interop/interop_wrappers.h"', "#include \"runtime/interop/stream_wrapper.h\"", ""]
        for e in sorted(self.elements.values(), key=lambda x: x["id"]):
            cat, res, arg, nested = self.element_record(e)
            out.append("const PyGnElement PyGn_element_%s = {.category = %s, .to_python = %s, .from_python = %s, "
                       ".nested = %s};" % (
                e["id"], cat, "reinterpret_cast<void*>(&%s)" % res if res != "nullptr" else "nullptr",
                "reinterpret_cast<PyGnArgConv>(&%s)" % arg if arg != "nullptr" else "nullptr", nested))
        out.append("")
        out.append("namespace {")
        for name in self.order:
            s = self.types[name]
            members = [PREDEFINED[x] for x in s["kind"]["interfaces"]]
            members += [self.types[x]["type"] for x in self.extra.get(name, ())]
            out.append("PyTypeObject* const set_%s[] = {%s};" % (name, ", ".join("&" + m for m in members)))
        out.append("")
        out.append("const PyGnModuleEntry module_types[%d] = {" % len(self.order))
        for name in self.order:
            s = self.types[name]
            n = len(s["kind"]["interfaces"]) + len(self.extra.get(name, ()))
            out.append("    {&%s, %s, set_%s, %d}," % (s["type"], c_str(name), name, n))
        out.append("};")
        out.append("} // namespace")
        out.append("")
        out.append("PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers() { return PyGn_init_module(module_types, %d); }"
                   % len(self.order))
        return "\n".join(out) + "\n"

    def iteration_slot(self, type_full):
        """The element's iteration slot and enumerable validity query, for a type enumerable of `type_full`."""
        e = self.element_for(type_full)
        s = self.stub_of(e, "E")
        if not s["ops"]:
            fail("element %s has no enumerable operations" % e["id"])
        return s["fn"] + "iter", s["fn"] + "is_not_valid"

    # ---- the generic forms of descriptions ------------------------------------------------------------

    BUILTIN_ELEMENTS = {"Double": "1BA766B5", "Int32": "A4A29720", "Int64": "E7C32114", "String": "CBE911FC",
                        "Object": "F372CE9B", "Single": "FCB07591", "Stream": "D28651D3"}

    def element_for(self, full):
        """The element whose type is `full` (a managed name, a built-in, or a generic key of a nested one)."""
        if full in self.BUILTIN_ELEMENTS:
            return self.elements[self.BUILTIN_ELEMENTS[full]]
        if full.startswith("generic:"):
            _, code, of = full.split(":")
            for e in self.elements.values():
                if e["category"] == "nested" and e["type"] == (self.kinds[code]["name"], of):
                    return e
        elif full in self.by_type:
            return self.by_type[full]
        fail("%s is not an element type of the generic collections" % full)

    def key(self, code, element_full):
        """The type key of a parameter, result, property or field typed as kind `code` of `element_full`."""
        e = self.element_for(element_full)
        if code not in e["stubs"]:
            fail("there is no %s of %s (element %s)" % (self.kinds[code]["name"], element_full, e["id"]))
        return "generic:%s:%s" % (code, e["id"])

    def stub_for(self, key):
        _, code, eid = key.split(":")[:3]
        return self.elements[eid]["stubs"][code]

    @staticmethod
    def by_handle(key):
        """Whether a result of this key crosses as a plain handle (`array_of(T, by_handle=True)`)."""
        return key.endswith(":handle")

    def converter(self, key):
        # A by-handle array still comes in through its kind's converter (the setter of such a property).
        s = self.stub_for(key)
        if not s["converter"]:
            fail("%s has no generic argument converter: a parameter of that type is not generated" % s["py"])
        return "wrpPygn_conv_py_to_clr_%s_%s" % (s["converter"], s["element"]["id"])

    def result_type(self, key):
        s = self.stub_for(key)
        if not s["own"]:
            fail("%s has no Python type: a result of that type is not generated" % s["py"])
        return s["type"], s["managed"], s["kind"]["class_kind"]

    def api_tables(self, code, element_full):
        """What an API type that is a read-only list (RL) or collection (RC) of an element takes over: the
        kind's sequence and mapping slots, methods and properties, with the validity queries it consults."""
        e = self.element_for(element_full)
        s = self.stub_of(e, code)
        if not s["ops"]:
            fail("element %s has no %s operations" % (e["id"], self.kinds[code]["name"]))
        kind = s["kind"]
        mapping = {f: self.ref(s, r) for f, r in kind["mapping"].items()} if code == "RL" else {}
        deps = [self.stub_of(e, c)["fn"] + "is_not_valid" for c in (["RL"] if code == "RL" else []) + ["RC"]]
        return {"sequence": {f: self.ref(s, r) for f, r in kind["sequence"].items()}, "mapping": mapping,
                "methods": [(n, self.ref(s, r), f) for n, r, f in kind["methods"]],
                "getset": [(n, self.ref(s, r)) for n, r in kind["getset"]], "deps": deps}

    # ---- stand-in side -------------------------------------------------------------------------------

    def standin_unit(self):
        out = ["/* Generated by tools/gen/gen.py from bindings/generic/: the generic adapter entries of the stand-in,",
               " * over the adapters of core/adapters.h. Hand-written entries of the same class and name replace",
               " * them. Do not edit. */",
               '#include "core/entry.h"', '#include "core/adapters.h"', '#include "generic/generic_entries.h"',
               '#include "gen/entry_sigs.h"', "", "#include <type_traits>", "", "using standin::rt;",
               "namespace ga = standin::adapters;", "namespace g = standin::generic;", "", "namespace {", ""]
        regs = []
        for s in self.stubs:
            e, kind = s["element"], s["kind"]
            cat = CATEGORIES[e["category"]][0] or ("PyGnCat_NestedRo" if e["type"][0] == "IRoList" else "PyGnCat_NestedList")
            cat = cat.replace("PyGnCat_", "ga::")
            out.append("constexpr const char* CLS_%s = %s;" % (s["rec"], c_str(s["adapter"])))
            out.append("constexpr const char* T_%s = %s;" % (s["rec"], c_str(s["managed"])))
            for x in s["entries"]:
                fn = "e_%s_%s" % (s["rec"], x["name"])
                params = ", ".join("%s a%d" % (CTYPES[a], i) for i, a in enumerate(x["args"])) or "void"
                failure = {"V": 0, "h": 0, "O": 0}.get(x["ret"], -1)
                if x["name"] == "MoveNext":
                    failure = 2
                elif x["name"] in ("btp_TypeOf", "btp_ReInterpretObj", "btp_IsAssignable", "SqContains", "CountOf"):
                    failure = 0
                out.append("%s %s(%s)" % (CTYPES[x["ret"]], fn, params))
                out.append("{")
                out.append("    " + self.standin_body(s, x, cat))
                out.append("}")
                out.append("static_assert(std::is_same_v<decltype(&%s), %s>);" % (fn, sig_name(x["ret"], x["args"])))
                # The head writes the call line, and checks the receiver of all but the helpers.
                head = "METHOD" if x["args"] and x["args"][0] == "h" and not x["name"].startswith("btp_") else "CALL"
                listing = "STANDIN_%s_FAILING(%d, %s)" % (head, failure, fn) if failure else "STANDIN_%s(%s)" % (head, fn)
                regs.append('{CLS_%s, "%s", %s}' % (s["rec"], x["name"], listing))
            out.append("")
        out += ["} // namespace", "", "STANDIN_GENERATED_ENTRIES(generic_adapters,"]
        out.append(",\n".join("    " + r for r in regs) + ");")
        return "\n".join(out) + "\n"

    def standin_body(self, s, x, cat):
        name, rec = x["name"], s["rec"]
        arg = {"h": "ga::arg_handle", "v": "ga::arg_variant", "i": "ga::arg_int", "l": "ga::arg_int",
               "d": "ga::arg_double", "S": "ga::arg_text"}
        last = "a%d" % (len(x["args"]) - 1)
        if name == "btp_TypeOf":
            return "return g::type_of(T_%s, a0);" % rec
        if name in ("btp_CastTo", "btp_CastAs", "btp_ReInterpretObj"):
            src = "a0 ? a0->value : nullptr" if x["args"][0] == "v" else "a0"
            return "return g::cast(T_%s, %s, a1);" % (rec, src)
        if name == "btp_IsAssignable":
            src = "a0 ? a0->value : nullptr" if x["args"][0] == "v" else "a0"
            return "return g::is_assignable(T_%s, %s);" % (rec, src)
        if name == "MoveNext":
            return "return ga::move_next(a0, %s, a1);" % cat
        if name == "GetEnumerator":
            return "return ga::get_enumerator(a0, a1);"
        if name == "SqLength":
            return "return ga::length(a0);"
        if name in ("SqContains", "CountOf"):
            return "return ga::%s(a0, %s, %s(a1));" % ("contains" if name == "SqContains" else "count_of", cat,
                                                        arg[x["args"][1]])
        if name == "IndexBy":
            return "return ga::index_by(a0, a1, a2, a3, a4, %s, %s(a5));" % (cat, arg[x["args"][5]])
        if name == "SqGetItem":
            return "return ga::get_item(a0, a1, %s, a2);" % cat
        if name == "SqGetItemNoCheck":
            record = "a2" if len(x["args"]) > 2 else "nullptr"
            value = ga_result(x["ret"])
            call = "ga::get_item_nocheck(a0, a1, %s, %s)" % (cat, record)
            return "%s;" % call if not value else "return %s.%s;" % (call, value)
        # The mutable kinds (platform/assembly/generic/generic_lists.cpp); the element argument is the last one.
        element = "%s(%s)" % (arg.get(x["args"][-1], ""), last)
        mutable = {
            "Add": "ga::add(a0, %s, %s)" % (cat, element), "Remove": "ga::remove(a0, %s, %s)" % (cat, element),
            "Clear": "ga::clear(a0)", "SqSetItem": "ga::set_item(a0, a1, %s, %s)" % (cat, element),
            "SqSetItemNoChek": "ga::set_item_nocheck(a0, a1, %s, %s)" % (cat, element),
            "Insert": "ga::insert(a0, a1, %s, %s)" % (cat, element), "RemoveAt": "ga::remove_at(a0, a1)",
            "Pop": "ga::pop(a0, a1, a2, %s, a3)" % cat, "SqInplaceConcat": "ga::inplace_concat(a0, a1)",
            "SqInplaceRepeat": "ga::inplace_repeat(a0, a1)", "MpSetItems": "ga::set_items(a0, a1, a2, a3, a4)",
            "MpRemoveItems": "ga::remove_items(a0, a1, a2, a3, %s)" % ("true" if s["kind"]["code"] == "L" else "false"),
            "Reverse": "ga::reverse(a0)", "Sort": "ga::sort(a0, a1)", "EnsureCapacity": "ga::ensure_capacity(a0, a1)",
        }
        if name not in mutable:
            fail("%s: the stand-in has no adapter for %s" % (s["adapter"], name))
        return "return %s;" % mutable[name]

    def sources(self):
        return ["generic_%s.cpp" % self.kinds[c]["word"] for c in self.kind_order] + ["generic_elements.cpp"]


def ga_result(letter):
    return {"h": "h", "O": "o", "i": "i", "l": "l", "d": "d", "V": None}[letter]

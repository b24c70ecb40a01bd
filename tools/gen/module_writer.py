"""The module side: one translation unit per binding module, the fixed pattern of its types and enumerations."""
from generic import MAP_FIELDS, SEQ_FIELDS
from model import ENUM_CODE, ENUM_CTYPE, HELPERS, KIND_CODE, PREDEFINED
from naming import c_str, py_name, sig_name
from values import ARG_TESTS, ARGS, BYREF_OUT, CTYPES, RESULTS, array_decl


def static_form_name(t, m):
    """The shared static form of a mixed name: one overload (htfn) or a group (hgfn)."""
    count = sum(1 for x in m["statics"] if x)
    return "wrpPy_%s_%s_000_%s" % ("htfn" if count == 1 else "hgfn", t["tag"], m["py"])


def method_cast(fname, flags):
    if "KEYWORDS" in flags:
        return "reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(%s))" % fname
    return fname


class ModuleWriter:
    def __init__(self, model, module):
        self.model, self.m = model, module
        self.out = []
        self.kwlists = {}
        self.testlists = {}

    def w(self, text=""):
        self.out.append(text)

    def kw(self, params):
        key = tuple(p["py"] for p in params)
        if key not in self.kwlists:
            self.kwlists[key] = "kw_" + ("_".join(key) if key else "none")
        return self.kwlists[key]

    # The acceptance test record of a parameter: {family, form, type[, generic converter record]}.
    def arg_test(self, a):
        form = {"nullable": "Nullable", "ref": "ByRef", "out": "ByRef"}.get(a["mod"], "Plain")
        full, family, type_ref = a["full"], "Any", "nullptr"
        if form == "ByRef":
            pass
        elif self.model.kind_of(full) == "generic":
            return "{PyBndTest_Collection, PyBndForm_%s, nullptr, &%s}" % (form, self.model.generic.stub_for(full)["rec"])
        elif full in ARG_TESTS:
            family = ARG_TESTS[full]
        elif full in self.model.types:
            t = self.model.types[full]
            family = {"class": "Class", "struct": "Struct", "interface": "Interface", "enum": "Enum"}.get(t["kind"], "Any")
            if family in ("Class", "Struct", "Interface"):
                type_ref = "&wrpPy_tpob_" + t["tag"]
        return "{PyBndTest_%s, PyBndForm_%s, %s}" % (family, form, type_ref)

    # The name of an attempt's acceptance tests (one array per distinct list in the module), or nullptr
    # when no parameter has a test.
    def tests(self, params):
        key = tuple(self.arg_test(a) for a in params)
        if all(k == "{PyBndTest_Any, PyBndForm_Plain, nullptr}" for k in key):
            return "nullptr"
        if key not in self.testlists:
            self.testlists[key] = "tests_%d" % len(self.testlists)
        return self.testlists[key]

    def conv_arg(self, full):
        if full in ARGS:
            return ARGS[full][3]
        if self.model.kind_of(full) == "generic":
            return self.model.generic.converter(full)
        t = self.model.types[full]
        if t["kind"] == "companion":
            if not t["arg"]:
                raise SystemExit("%s is used as a parameter but lists no argument converter" % full)
            return "caps_arg_" + t["name"]
        if "arg" not in t["converters"]:
            raise SystemExit("%s is used as a parameter but lists no argument converter" % full)
        return "wrpPy_conv_py_to_clr_" + t["tag"]

    # A parameter's local: (C type, initialiser, what the entry receives, address for the converter).
    def arg_local(self, full):
        if full in ARGS:
            row = ARGS[full]
            return row[1], row[2], row[4], row[5] if len(row) > 5 else "&{}"
        if self.model.kind_of(full) == "generic":
            return "VariantArg", "{0, nullptr}", "&{}", "&{}"
        t = self.model.types[full]
        if t["kind"] == "enum":
            return ENUM_CTYPE[t["value"]], "0", "{}", "&{}"
        if t["kind"] in ("struct", "interface"):
            return "VariantArg", "{0, nullptr}", "&{}", "&{}"
        if t["kind"] == "companion" and t["record"]:
            return t["record"], "{}", "&{}", "&{}"
        if t["kind"] == "companion":
            return t["arg"], "0" if t["arg"] == "int32_t" else "nullptr", "{}", "&{}"
        return "void*", "nullptr", "{}", "&{}"

    # Declarations, the converter and its address, and the entry arguments of parameter `a` as local `v`;
    # a by-reference parameter also names its output slot.
    def arg_plan(self, a, v):
        ctype, init, passed, addr = self.arg_local(a["full"])
        conv = self.conv_arg(a["full"])
        decls = [array_decl(ctype, v, init)]
        actual = [passed.format(v)]
        if a["mod"] == "nullable":
            decls.append("PyNullableArg n%s = {0, reinterpret_cast<PyShArgConverter>(%s), %s};"
                         % (v, conv, addr.format(v)))
            return decls, "fn_conv_py_nullable_to_clr_nullable", "&n" + v, ["n%s.has_value" % v] + actual
        if a["mod"]:
            _, octype, oinit, _, _ = BYREF_OUT[self.model.byref_key(a["full"])]
            decls.append("PyParamByRef r%s = {nullptr, reinterpret_cast<PyShArgConverter>(%s), %s};"
                         % (v, conv, addr.format(v)))
            decls.append(array_decl(octype, "o" + v, oinit))
            actual.append(("o" if "[" in octype else "&o") + v)
            if a["release"]:
                decls.append("void* x%s = nullptr;" % v)
                if a["release"] != "last":  # else call_body passes it after the last parameter
                    actual.append("&x" + v)
            return decls, "fn_conv_py_parbyref_to_clr_parbyref", "&r" + v, actual
        return decls, conv, addr.format(v), actual

    # The result steps of calling `fn` with `actual`: lines ending in a return.
    def result(self, full, fn, actual, nullable=False):
        extra, decls = [], []
        if nullable:
            decls.append("int32_t has = 0;")
            extra = ["&has"]
        k = self.model.kind_of(full)
        if k == "builtin":
            ret, out, octype, oinit, form = RESULTS[full]
            if out:
                decls.insert(0, array_decl(octype, "o", oinit))
                extra.insert(0, "o" if "[" in octype else "&o")
            call = "%s(%s)" % (fn, ", ".join(actual + extra))
            if ret == "V":
                conv = form.format(o="o")
                return decls + ["%s;" % call, "return %s;" % conv]
            if nullable:
                return decls + ["auto r = %s;" % call,
                                "return PyErr_Occurred() ? nullptr : !has ? PyBnd_result_none() : %s;" % form.format(r="r")]
            # The value is taken first: a conversion that checks for a pending error must see the call's.
            return decls + ["auto r = %s;" % call, "return %s;" % form.format(r="r")]
        if k == "generic":
            if nullable:
                raise SystemExit("nullable results of %s are not generated yet" % full)
            gtype, _, list_rule = self.model.generic.result_type(full)
            if self.model.generic.by_handle(full):  # a plain handle: the declared wrapper type
                return ["PyCollectionArg o = {0, {%s(%s), 0}};" % (fn, ", ".join(actual)),
                        "return PyGn_result(&o, &%s, true);" % gtype]
            return ["PyCollectionArg o = {0, {nullptr, 0}};", "%s(%s);" % (fn, ", ".join(actual + ["&o"])),
                    "return PyGn_result(&o, &%s, %s);" % (gtype, "true" if list_rule else "false")]
        t = self.model.types[full]
        if k == "companion":
            if not t["res"]:
                raise SystemExit("%s is used as a result but lists no result converter" % full)
            if t["record"]:  # zeroed first: an entry that writes nothing gives the empty record
                return ["%s o = {};" % t["record"], "%s(%s);" % (fn, ", ".join(actual + ["&o"])),
                        "return PyBnd_result_record(&o, wrpPyl_convcaps_clr_to_py_%s, %s);" % (t["slot"], c_str(t["name"]))]
            return ["return PyBnd_result_capsule(%s(%s), wrpPyl_convcaps_clr_to_py_%s, %s);"
                    % (fn, ", ".join(actual), t["slot"], c_str(t["name"]))]
        if "res" not in t["converters"]:
            raise SystemExit("%s is used as a result but lists no result converter" % full)
        conv = "wrpPy_conv_clr_to_py_" + t["tag"]
        if k == "enum":
            call = "%s(%s)" % (fn, ", ".join(actual + extra))
            missing = "!has ? PyBnd_result_none() : " if nullable else ""
            return decls + ["%s r = %s;" % (ENUM_CTYPE[t["value"]], call),
                            "return PyErr_Occurred() ? nullptr : %s%s(r);" % (missing, conv)]
        if k == "interface":
            return ["PyObjectOutArg o = {nullptr, 0};", "%s(%s);" % (fn, ", ".join(actual + ["&o"])),
                    "return PyBnd_result_interface(&o, %s);" % conv]
        if nullable:  # a value type: its handle, with the has-value flag beside it
            return decls + ["void* r = %s(%s);" % (fn, ", ".join(actual + extra)),
                            "return PyBnd_result_nullable_value(r, has, %s);" % conv]
        return ["return PyBnd_result_%s(%s(%s), %s);" % ("value" if k == "struct" else "handle", fn, ", ".join(actual), conv)]

    def result_conv(self, full):
        t = self.model.types[full]
        return "wrpPy_conv_clr_to_py_" + t["tag"]

    # The body that parses `args` into locals and calls `entry`; `fail` is the parse-failure statement and
    # `tail(fn, actual)` the result steps.
    def call_body(self, t, entry, args, instance, fail, tail, attempt=False):
        lines, convs, actual, byrefs = [], [], [], []
        for i, a in enumerate(args):
            decls, conv, addr, passed = self.arg_plan(a, "a%d" % i)
            lines += decls
            convs.append(", %s, %s" % (conv, addr))
            actual += passed
            if a["mod"] in ("ref", "out"):
                byrefs.append((i, a))
        if args or attempt:
            lines.append('if (!PyArg_ParseTupleAndKeywords(args, kwargs, "%s", %s%s))'
                         % ("O&" * len(args), self.kw(args), "".join(convs)))
            lines.append("    " + fail)
        actual = (["PyBnd_handle(self)"] if instance else []) + actual + \
            ["&xa%d" % i for i, a in byrefs if a["release"] == "last"]
        fn = "PyHost_cs_%s::get_instance().%s" % (t["tag"], entry["name"])
        if not byrefs:
            return lines + tail(fn, actual)
        # The result first, then each output in order, which go back into the caller's lists. An output
        # slot never converted is released; so is a release slot when the call failed before the wrapping.
        lines.append("PyObject* result = [&]() -> PyObject* {")
        lines += ["    " + x for x in tail(fn, actual)]
        lines.append("}();")
        n = len(byrefs)
        lines.append("PyObject* outputs[%d] = {};" % n)
        lines.append("bool converted = result != nullptr;")
        for k, (i, a) in enumerate(byrefs):
            key = self.model.byref_key(a["full"])
            _, _, _, oconv, orelease = BYREF_OUT[key]
            conv = self.result_conv(a["full"]) if key in ("class", "struct", "interface") else ""
            o = "oa%d" % i
            if a["release"]:  # a slot not handed to the output's wrapper is released either way
                lines.append("if (!converted) {")
                lines.append("    PyBnd_release_slots(xa%d, %s);" % (i, o))
                lines.append("} else {")
                lines.append("    converted = (outputs[%d] = %s) != nullptr;" % (k, oconv.format(o=o, conv=conv)))
                lines.append("    PyBnd_release_unless(xa%d, %s);" % (i, o))
                lines.append("}")
                continue
            elif orelease:
                lines.append("if (!converted)")
                lines.append("    %s;" % orelease.format(o=o))
                lines.append("else")
            else:
                lines.append("if (converted)")
            lines.append("    converted = (outputs[%d] = %s) != nullptr;" % (k, oconv.format(o=o, conv=conv)))
        lines.append("PyObject* const lists[%d] = {%s};" % (n, ", ".join("ra%d.list" % i for i, _ in byrefs)))
        lines.append("return PyBnd_byref_done(result, lists, outputs, %d);" % n)
        return lines

    def function(self, signature, body, static=True):
        self.w(("static " if static else "") + signature)
        self.w("{")
        for line in body:
            self.w("    " + line)
        self.w("}")
        self.w()

    # A function other types or modules call (declared in bindings.h): outside the anonymous namespace.
    def extern_function(self, signature, body):
        self.w("} // namespace")
        self.w()
        self.function(signature, body, static=False)
        self.w("namespace {")
        self.w()

    def write_type(self, t):
        m, tag, model = self.m, t["tag"], self.model
        kind = t["kind"]
        self.w("/* ==== %s (%s, %s) %s */" % (t["py_full"], t["full_name"], kind, "=" * 20))
        self.w()
        # Host stub.
        n = len(t["entries"])
        self.w("const char* const entry_names_%s[%d] = {" % (tag, n))
        for e in t["entries"]:
            self.w("    %s," % c_str(e["name"]))
        self.w("};")
        self.w()
        self.w("struct PyHost_cs_%s : PyHostStubBase {" % tag)
        self.w("    void* slots[%d] = {};" % n)
        self.w("    PyHost_cs_%s() { PyHostStub_bind(*this, %s, entry_names_%s, slots, %d); }"
               % (tag, c_str(t["wrapper"]), tag, n))
        self.w("    PYBND_HOT static PyHost_cs_%s& get_instance() { static PyHost_cs_%s stub; return stub; }" % (tag, tag))
        for e in t["entries"]:
            if e["ret"] is None:
                continue
            params = ", ".join("%s a%d" % (CTYPES[a], i) for i, a in enumerate(e["args"]))
            actual = ", ".join("a%d" % i for i in range(len(e["args"])))
            ret = "" if e["ret"] == "V" else "return "
            self.w("    %s %s(%s) const { %sreinterpret_cast<%s>(slots[%d])(%s); }"
                   % (CTYPES[e["ret"]], e["name"], params, ret, sig_name(e["ret"], e["args"]), e["index"], actual))
        if kind == "class":
            self.w("    int btp_IsAssignable(void* a0) const { return reinterpret_cast<Btp_IsAssignableObj>(slots[%d])(a0); }"
                   % (t["first_helper"] + 4))
        elif kind in ("struct", "interface"):
            self.w("    int btp_IsAssignable(const VariantArg* a0) const { return reinterpret_cast<Btp_IsAssignableVar>(slots[%d])(a0); }"
                   % (t["first_helper"] + (4 if kind == "struct" else 3)))
        self.w("};")
        self.w()
        self.w("PyHostStubBase& stub_%s() { return PyHost_cs_%s::get_instance(); }" % (tag, tag))
        self.w()
        # Validity.
        deps = self.validity_list(t) if t["validity"] is not None else self.validity_deps(t)
        self.w("} // namespace")
        self.w()
        self.w("void wrpPy_uafn_%s_create_aggregate_host_state(PyHostState& state)" % tag)
        self.w("{")
        if deps:
            self.w("    static const PyBndValidityQuery deps[] = {%s};" % ", ".join(deps))
        self.w("    PyBnd_aggregate_state(state, PyHost_cs_%s::get_instance(), %s, %d);"
               % (tag, "deps" if deps else "nullptr", len(deps)))
        self.w("}")
        self.w()
        self.w("static PyHostState& state_%s()" % tag)
        self.w("{")
        self.w("    static PyHostState state = [] { PyHostState s; wrpPy_uafn_%s_create_aggregate_host_state(s); return s; }();" % tag)
        self.w("    return state;")
        self.w("}")
        self.w()
        self.w("bool wrpPy_uafn_%s_invalidate() { return PyBnd_raise_state(state_%s()); }" % (tag, tag))
        if kind == "interface":  # others include an interface through its own stub only
            self.w("bool wrpPy_bltp_%s_is_not_valid(std::string& message) { return PyBnd_query_stub(PyHost_cs_%s::get_instance(), message); }"
                   % (tag, tag))
        else:
            self.w("bool wrpPy_bltp_%s_is_not_valid(std::string& message) { return PyBnd_query_state(state_%s(), message); }"
                   % (tag, tag))
        self.w()
        # Converters.
        if "arg" in t["converters"] and kind == "class":
            self.function("int wrpPy_conv_py_to_clr_%s(PyObject* value, void** out)" % tag, [
                "int taken = PyBnd_class_arg(value, &wrpPy_tpob_%s, %s, out);" % (tag, c_str(t["name"])),
                "if (taken >= 0)",
                "    return taken;",
                "if (wrpPy_uafn_%s_invalidate())" % tag,
                "    return 0;",
                "if (PyHost_cs_%s::get_instance().btp_IsAssignable(*out) && !PyErr_Occurred())" % tag,
                "    return 1;",
                "*out = nullptr;",
                "return PyBnd_cannot_build(value, %s);" % c_str(t["name"]),
            ], static=False)
        elif "arg" in t["converters"]:
            self.function("int wrpPy_conv_py_to_clr_%s(PyObject* value, VariantArg* out)" % tag, [
                "int taken = PyBnd_%s_arg(value, &wrpPy_tpob_%s, %s, out);" % (kind, tag, c_str(t["name"])),
                "if (taken >= 0)",
                "    return taken;",
                "if (wrpPy_uafn_%s_invalidate())" % tag,
                "    return 0;",
                "if (PyHost_cs_%s::get_instance().btp_IsAssignable(out) && !PyErr_Occurred())" % tag,
                "    return 1;",
                "*out = {0, nullptr};",
                "return PyBnd_cannot_build(value, %s);" % c_str(t["name"]),
            ], static=False)
        if "res" in t["converters"] and kind == "interface":
            self.function("PyObject* wrpPy_conv_clr_to_py_%s(const PyObjectOutArg& result)" % tag,
                          ["return fn_conv_clr_ifcimpl_to_py_ifcimpl(result, &wrpPy_tpob_%s);" % tag], static=False)
        elif "res" in t["converters"]:
            self.function("PyObject* wrpPy_conv_clr_to_py_%s(void* handle)" % tag,
                          ["return fn_conv_clr_clsobj_to_py_clsobj(handle, &wrpPy_tpob_%s);" % tag], static=False)
        self.w("namespace {")
        self.w()
        self.function("PyObject* wrpPy_tpsb_%s_tp_new(PyTypeObject* type, PyObject*, PyObject*)" % tag,
                      ["return PyBnd_tp_new(type, wrpPy_uafn_%s_invalidate);" % tag])
        # Constructors.
        store = lambda fn, actual: ["return PyBnd_store_handle(self, %s(%s), %s);" % (
            fn, ", ".join(actual), "true" if kind == "struct" else "false")]
        if t["ctor_entries"]:
            refs = []
            for n, (e, args) in enumerate(t["ctor_entries"]):
                fname = "wrpPy_mtgn_%s_%03d_ctor" % (tag, n)
                self.function("PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** failure)" % fname,
                              self.call_body(t, e, args, False, "return PyBnd_attempt_failed(failure);", store, True))
                refs.append("{%s, %d, %s, %s}" % (fname, len(args), self.kw(args), self.tests(args)))
            if len(refs) == 1:  # one overload: its own error, no list
                body = ["return PyBnd_init_single(wrpPy_mtgn_%s_000_ctor, self, args, kwargs);" % tag]
            else:
                body = ["static const PyBndAttempt attempts[] = {%s};" % ", ".join(refs),
                        "return PyBnd_init_group(attempts, %d, self, args, kwargs);" % len(refs)]
            self.function("int wrpPy_tpsb_%s_tp_init(PyObject* self, PyObject* args, PyObject* kwargs)" % tag, body)
        # Methods.
        table, t["mixed_rows"] = [], []
        rows = {id(m): self.write_method(t, m) for m in t["methods"]}
        # The table: own members (mixed names go to the post-initialisation) and other interfaces' shared forms.
        table = [rows[id(m)] if owner is t else self.method_row(owner, m)
                 for _, owner, m in t["method_rows"] if owner is not t or rows[id(m)]]
        # Properties (a generic sequence's own first).
        getset = ['{"%s", %s, nullptr, nullptr, nullptr},' % (n, fn) for n, fn in (t["generic_seq"] or {}).get("getset", ())]
        for p in t["props"]:
            getter = self.getter_name(t, p)
            (self.extern_function if p.get("shared_form") else self.function)(
                "PyObject* %s(PyObject* self, void*)" % getter,
                self.result(p["full"], "PyHost_cs_%s::get_instance().%s" % (tag, p["get_entry"]["name"]),
                            ["PyBnd_handle(self)"], p["nullable"]))
            setter = "nullptr"
            if p["set"]:
                setter = "wrpPy_pafn_%s_000_set_%s" % (tag, p["py"])
                decls, conv, addr, actual = self.arg_plan(p["param"], "v")
                self.function("int %s(PyObject* self, PyObject* value, void*)" % setter, [
                    "if (!value)",
                    "    return PyBnd_refuse_delete(self, %s);" % c_str(p["py"])] + decls + [
                    "if (!%s(value, %s))" % (conv, addr),
                    "    return -1;",
                    "PyHost_cs_%s::get_instance().%s(%s);"
                    % (tag, p["set_entry"]["name"], ", ".join(["PyBnd_handle(self)"] + actual)),
                    "return PyBnd_setter_done();"])
            p["setter_fn"] = setter
        for _, owner, p in t["prop_rows"]:
            getset.append('{%s, %s, %s, nullptr, nullptr},' % (
                c_str(p["py"]), self.getter_name(owner, p), p["setter_fn"] if owner is t else "nullptr"))
        # Static fields.
        fields = []
        for f in t["statics"]:
            getter = "wrpPy_spvg_%s_000_get_%s" % (tag, f["py"])
            self.function("PyObject* %s(PyObject*, void*)" % getter,
                          ["if (wrpPy_uafn_%s_invalidate())" % tag, "    return nullptr;"] +
                          self.result(f["full"], "PyHost_cs_%s::get_instance().%s" % (tag, f["entry"]["name"]), []))
            fields.append('{%s, %s, nullptr, nullptr, nullptr}, // wrpPy_sgsf_%s_000_%s'
                          % (c_str(f["py"]), getter, tag, f["py"]))
        # Cast helpers.
        self.w("const PyBndCastInfo cast_info_%s = {&wrpPy_tpob_%s, wrpPy_uafn_%s_invalidate, stub_%s, %d, %s};"
               % (tag, tag, tag, tag, t["first_helper"], KIND_CODE[kind]))
        self.w()
        for h, form in (("type_of", "PyObject*, PyObject*"), ("cast_to", "PyObject*, PyObject* value"),
                        ("reinterpret_obj", "PyObject*, PyObject* value"), ("cast_as", "PyObject*, PyObject* value"),
                        ("is_assignable", "PyObject*, PyObject* value")):
            arg = "" if h == "type_of" else ", value"
            self.w("PyObject* wrpPy_blts_%s_000_%s(%s) { return PyBnd_%s(&cast_info_%s%s); }"
                   % (tag, h, form, h, tag, arg))
        self.w()
        slots = self.write_indexer(t)
        family = "wrapClrStruct" if kind == "struct" else "wrapClrObject"
        self.w("PyMethodDef methods_%s[] = {" % tag)
        for name, fn, flags in (t["generic_seq"] or {}).get("methods", ()):
            self.w('    {"%s", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(%s)), %s, nullptr},'
                   % (name, fn, flags))
        if t["disposable"]:
            self.w('    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},')
            self.w('    {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},')
        for row in table:
            self.w("    " + row)
        if not any(m["py"] == "get_type" for m in t["methods"]):  # an own get_type takes the helper's place
            self.w('    {"get_type", %s_get_type, METH_NOARGS, nullptr},' % family)
        for h, flags in (("type_of", "METH_NOARGS | METH_STATIC"), ("cast_to", "METH_O | METH_STATIC")):
            self.w('    {"_%s", wrpPy_blts_%s_000_%s, %s, nullptr},' % (h, tag, h, flags))
        self.w('    {"_cast_from", PyBnd_cast_from, METH_O, nullptr},')
        for h in ("reinterpret_obj", "cast_as", "is_assignable"):
            self.w('    {"_%s", wrpPy_blts_%s_000_%s, METH_O | METH_STATIC, nullptr},' % (h, tag, h))
        self.w("    {nullptr, nullptr, 0, nullptr},")
        self.w("};")
        self.w()
        if getset:
            self.w("PyGetSetDef getset_%s[] = {" % tag)
            for row in getset:
                self.w("    " + row)
            self.w("    {nullptr, nullptr, nullptr, nullptr, nullptr},")
            self.w("};")
            self.w()
        if fields:
            self.w("PyGetSetDef static_fields_%s[] = {" % tag)
            for row in fields:
                self.w("    " + row)
            self.w("};")
            self.w()
        mixed = t["mixed_rows"]
        if mixed:
            self.w("PyMethodDef mixed_defs_%s[] = {" % tag)
            for py, static_fn, instance_fn in mixed:
                for fn, flags in ((static_fn, "METH_VARARGS | METH_KEYWORDS | METH_STATIC"),
                                  (instance_fn, "METH_VARARGS | METH_KEYWORDS")):
                    self.w("    {%s, %s, %s, nullptr}," % (c_str(py), method_cast(fn, flags), flags))
            self.w("};")
            self.w("const PyBndMixed mixed_%s[] = {%s};" % (
                tag, ", ".join("{&mixed_defs_%s[%d], &mixed_defs_%s[%d]}" % (tag, 2 * i, tag, 2 * i + 1)
                               for i in range(len(mixed)))))
            self.w()
        self.w("} // namespace")
        self.w()
        if fields or mixed:
            self.w("int wrpPy_eypi_%s() { return PyBnd_post_init(&wrpPy_tpob_%s, %s, %d, %s, %d); }" % (
                tag, tag, "static_fields_" + tag if fields else "nullptr", len(fields),
                "mixed_" + tag if mixed else "nullptr", len(mixed)))
            self.w()
        base = "&wrpPy_tpob_%s" % model.types[t["base_full"]]["tag"] if t["base_full"] else "nullptr"
        layout = "PyClrObject"
        if t["predefined_base"]:
            base, layout = "&" + t["predefined_base"]["type"], t["predefined_base"]["object"]
        init = "wrpPy_tpsb_%s_tp_init" % tag if t["ctor_entries"] else "wrapClrObject_tp_init_fault"
        seq, mapping = slots or ("nullptr", "nullptr")
        self.w("PyTypeObject wrpPy_tpob_%s = PYBND_TYPE_OBJECT_OF(%s, " % (tag, layout))
        self.w("    %s, %s_tp_dealloc, %s_str, %s, %s, %s_hash," % (c_str(t["py_full"]), family, family, seq, mapping, family))
        self.w("    %s_tp_richcompare, %s, methods_%s, %s, %s," % (
            family, t["iteration"][0] if t["iteration"] else "nullptr", tag,
            "getset_" + tag if getset else "nullptr", base))
        self.w("    %s, wrpPy_tpsb_%s_tp_new);" % (init, tag))
        for key in ("additional", "implicit"):
            if t[key]:
                self.w("PyTypeObject* const %s_%s[] = {%s};" % (key, tag, ", ".join("&" + self.type_object(x, t) for x in t[key])))
        self.w()
        self.w("namespace {")
        self.w()
        t["has_post_init"] = bool(fields or mixed)

    # The type object of an interface-set member: a predefined wrapper or a described type.
    def type_object(self, name, t):
        if name in PREDEFINED:
            return PREDEFINED[name]
        if name in self.model.generic.types:  # a generic wrapper type, readied before the module's own
            return self.model.generic.types[name]["type"]
        return "wrpPy_tpob_" + self.model.types[self.model.resolve(name, t["namespace"])]["tag"]

    # An explicit validity list: described types by name (a class's aggregate state, an interface's own
    # stub) and other queries by their C names, in the described order.
    def validity_list(self, t):
        out = []
        for ref in t["validity"]:
            if ref.startswith("wrp"):
                out.append(ref)
            else:
                out.append("wrpPy_bltp_%s_is_not_valid" % self.model.types[self.model.resolve(ref, t["namespace"])]["tag"])
        return out

    @staticmethod
    def getter_name(t, p):
        return "wrpPy_%s_%s_000_get_%s" % ("phfn" if p.get("shared_form") else "pafn", t["tag"], p["py"])

    # The function of a plain (not mixed) method and its table flags, from the model alone: a shared form's
    # row is written in other types' tables before or after its declarer's code.
    @staticmethod
    def method_ref(t, m):
        shared = m.get("shared_form")
        if len(m["entries"]) == 1 and not m["inherited"]:
            fname = "wrpPy_%s_%s_000_%s" % ("htfn" if shared else "mtfn", t["tag"], m["py"])
            flags = "METH_VARARGS | METH_KEYWORDS" if m["entries"][0][1] else "METH_NOARGS"
        else:
            fname = "wrpPy_%s_%s_000_%s" % ("hgfn" if shared else "mgfn", t["tag"], m["py"])
            flags = "METH_VARARGS | METH_KEYWORDS"
        return fname, flags + (" | METH_STATIC" if m["statics"][0] else "")

    def method_row(self, t, m):
        fname, flags = self.method_ref(t, m)
        return '{%s, %s, %s, nullptr},' % (c_str(m["py"]), method_cast(fname, flags), flags)

    # The validity queries after the own stub: the base, the enumerable and disposable adapters the type
    # object uses; for an interface the own stubs of its base interfaces, nearest first.
    def validity_deps(self, t):
        model = self.model
        deps = ["wrpPy_bltp_%s_is_not_valid" % model.types[t["base_full"]]["tag"]] if t["base_full"] else []
        if t["predefined_base"]:
            deps.append(t["predefined_base"]["validity"])
        if t["kind"] == "interface":
            deps += ["wrpPy_bltp_%s_is_not_valid" % model.types[model.resolve(b, t["namespace"])]["tag"]
                     for b in t["base_interfaces"]]
        if t["generic_seq"]:
            deps += t["generic_seq"]["deps"]
        if t["iteration"]:
            deps.append(t["iteration"][1])
        if t["disposable"]:
            deps.append("wrpPye_bltp_idisposable_is_not_valid")
        return deps

    # The sequence and mapping slots of an indexer, named after the type that owns the functions.
    def write_indexer(self, t):
        ix = t["indexer"]
        if t["generic_seq"]:
            return self.write_generic_slots(t)
        if not ix:
            return None
        owner = self.model.types[ix["slots_from"]] if ix["slots_from"] else t
        otag = owner["tag"]
        rw = ix["mode"].startswith("rw")
        if owner is t:
            pos = {k: e["index"] for k, e in ix["entries"].items()}
            if ix["element"] == "Double":  # the engine's double form: no converters
                forms = ["nullptr", "nullptr", "nullptr", "nullptr", "true"]
            else:
                el = self.model.types[ix["element"]]
                if rw and "arg" not in el["converters"]:
                    raise SystemExit("%s: the indexer element %s lists no argument converter" % (t["full_name"], el["full_name"]))
                if "res" not in el["converters"]:
                    raise SystemExit("%s: the indexer element %s lists no result converter" % (t["full_name"], el["full_name"]))
                wrap = "wrpPy_conv_clr_to_py_" + el["tag"]
                conv = "wrpPy_conv_py_to_clr_" + el["tag"] if rw else "nullptr"
                # Interface elements go through the out-record and VariantArg forms of the engine.
                forms = ["nullptr", "nullptr", wrap, conv] if el["kind"] == "interface" else [wrap, conv, "nullptr", "nullptr"]
                forms.append("false")
            self.w("const PyBndIndexer indexer_%s = {.stub = stub_%s, .get = %d, .get_nocheck = %d, .set = %d, "
                   ".set_nocheck = %d, .set_items = %d, .wrap = %s, .convert = %s, .sizable = false, .wrap_record = %s, "
                   ".convert_variant = %s, .doubles = %s};" % (
                otag, otag, pos["btp_SqGetItem"], pos["btp_SqGetItemNoCheck"], pos.get("btp_SqSetItem", -1),
                pos.get("btp_SqSetItemNoChek", -1), pos.get("btp_MpSetItemsInfinite", -1), *forms))
            self.w()
            self.w("} // namespace")
            self.w()
            self.w("PyObject* wrpPy_blts_%s_sq_item(PyObject* self, Py_ssize_t i) { return PyBnd_sq_item(&indexer_%s, self, i); }" % (otag, otag))
            self.w("PyObject* wrpPy_blts_%s_mp_subscript_infinite(PyObject* self, PyObject* key) { return PyBnd_mp_subscript(&indexer_%s, self, key); }" % (otag, otag))
            if rw:
                self.w("int wrpPy_blts_%s_sq_ssitem(PyObject* self, Py_ssize_t i, PyObject* v) { return PyBnd_sq_ass_item(&indexer_%s, self, i, v); }" % (otag, otag))
                self.w("int wrpPy_blts_%s_mp_ssubscript_infinite(PyObject* self, PyObject* key, PyObject* v) { return PyBnd_mp_ass_subscript(&indexer_%s, self, key, v); }" % (otag, otag))
            self.w()
            self.w("namespace {")
            self.w()
        ass_item = "wrpPy_blts_%s_sq_ssitem" % otag if rw else "nullptr"
        ass_sub = "wrpPy_blts_%s_mp_ssubscript_infinite" % otag if rw else "nullptr"
        self.w("PySequenceMethods sequence_%s = {nullptr, nullptr, nullptr, wrpPy_blts_%s_sq_item, nullptr, %s, nullptr, nullptr, nullptr, nullptr};"
               % (t["tag"], otag, ass_item))
        self.w("PyMappingMethods mapping_%s = {nullptr, wrpPy_blts_%s_mp_subscript_infinite, %s};" % (t["tag"], otag, ass_sub))
        self.w()
        return "&sequence_%s" % t["tag"], "&mapping_%s" % t["tag"]

    # The slot tables of a read-only list or collection of an element, from its generic kind.
    def write_generic_slots(self, t):
        gs, tag = t["generic_seq"], t["tag"]
        sequence, mapping_slots = dict(gs["sequence"]), dict(gs["mapping"])
        sz = t["sizable"]
        if sz:  # item and slice assignment through the type's own entries (or its owner's)
            owner = self.model.types[sz["slots_from"]] if sz["slots_from"] else t
            otag = owner["tag"]
            if owner is t:
                pos = {k: e["index"] for k, e in sz["entries"].items()}
                self.w("} // namespace")
                self.w()
                record = self.model.generic.sizable_record(
                    "stub_" + tag, sz["element"], pos["btp_SqSetItem"], pos["btp_SqSetItemNoChek"],
                    pos["btp_MpSetItemsSizable"])
                self.w("static const PyPhListOps sizable_%s = %s;" % (tag, record))
                self.w("int wrpPy_blts_%s_sq_ssitem(PyObject* self, Py_ssize_t i, PyObject* v) { return PyPh_list_ass_item(sizable_%s, self, i, v); }" % (tag, tag))
                self.w("int wrpPy_blts_%s_mp_ssubscript_sizable(PyObject* self, PyObject* key, PyObject* v) { return PyPh_list_ass_subscript(sizable_%s, self, key, v); }" % (tag, tag))
                self.w()
                self.w("namespace {")
                self.w()
            sequence["sq_ass_item"] = "wrpPy_blts_%s_sq_ssitem" % otag
            mapping_slots["mp_ass_subscript"] = "wrpPy_blts_%s_mp_ssubscript_sizable" % otag
        seq = ", ".join(sequence.get(f, "nullptr") for f in SEQ_FIELDS)
        self.w("PySequenceMethods sequence_%s = {%s};" % (tag, seq))
        mapping = "nullptr"
        if mapping_slots:
            self.w("PyMappingMethods mapping_%s = {%s};" % (tag, ", ".join(mapping_slots.get(f, "nullptr") for f in MAP_FIELDS)))
            mapping = "&mapping_" + tag
        self.w()
        return "&sequence_" + tag, mapping

    def write_method(self, t, m):
        """The method-table row of a name, or None for a mixed name (its forms go to the post-initialisation)."""
        if m["mixed"]:
            statics = [(n, x) for n, x in enumerate(m["entries"]) if m["statics"][n]]
            if m["static_from"]:
                base = self.model.types[self.model.resolve(m["static_from"], t["namespace"])]
                bm = next((x for x in base["methods"] if x["name"] == m["name"] and x["mixed"]), None)
                if not bm or bm["static_from"]:
                    raise SystemExit("%s.%s: %s has no static form of its own to lend" % (t["full_name"], m["name"], base["full_name"]))
                static_fn = static_form_name(base, bm)
            else:
                static_fn = self.write_form(t, m, statics, True, "htfn", "hgfn", extern=True)
            instance = [(n, x) for n, x in enumerate(m["entries"]) if not m["statics"][n]]
            t["mixed_rows"].append((m["py"], static_fn, self.write_form(t, m, instance, False, "mtfn", "mgfn")))
            return None
        shared = bool(m.get("shared_form"))
        self.write_form(t, m, list(enumerate(m["entries"])), m["statics"][0], "htfn" if shared else "mtfn",
                        "hgfn" if shared else "mgfn", extern=shared, plain=True)
        return self.method_row(t, m)

    # One form of a name over its (overload number, (entry, args)) pairs: a function of its own for one
    # overload, a group of attempts otherwise; its name. `plain`: a parameterless single overload takes no
    # arguments (METH_NOARGS); the forms of a mixed name always take arguments and keywords.
    def write_form(self, t, m, numbered, static, single, group, extern=False, plain=False):
        tag = t["tag"]
        pre = ["if (wrpPy_uafn_%s_invalidate())" % tag, "    return nullptr;"] if static else []
        def tail_of(n):
            return lambda fn, actual: self.result(m["results_full"][n], fn, actual, m["result_nullable"])

        def emit(sig, body, shared):
            if shared:
                self.w("} // namespace")
                self.w()
                self.function(sig, body, static=False)
                self.w("namespace {")
                self.w()
            else:
                self.function(sig, body)

        if len(numbered) == 1 and not m["inherited"]:
            n, (e, args) = numbered[0]
            tail = tail_of(n)
            fname = "wrpPy_%s_%s_000_%s" % (single, tag, m["py"])
            if args or not plain:
                sig = "PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs)" % fname
            else:
                sig = "PyObject* %s(PyObject* self, PyObject*)" % fname
            emit(sig, pre + self.call_body(t, e, args, not static, "return nullptr;", tail, not plain), extern)
            return fname
        refs = []
        exported = {n: i for i, n in enumerate(m["export"])}
        for n, (e, args) in numbered:
            if n in exported:
                aname = "wrpPy_htgn_%s_%03d_%s" % (tag, exported[n], m["py"])
            else:
                aname = "wrpPy_mtgn_%s_%03d_%s" % (tag, n, m["py"])
            sig = "PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** failure)" % aname
            emit(sig, self.call_body(t, e, args, not static, "return PyBnd_attempt_failed(failure);", tail_of(n), True),
                 n in exported)
            refs.append("{%s, %d, %s, %s}" % (aname, len(args), self.kw(args), self.tests(args)))
        for owner, name, index in m["inherited"]:
            base = self.model.types[self.model.resolve(owner, t["namespace"])]
            bm = next(x for x in base["methods"] if x["name"] == name)
            args = bm["entries"][bm["export"][index]][1]
            refs.append("{wrpPy_htgn_%s_%03d_%s, %d, %s, %s}" % (base["tag"], index, bm["py"], len(args),
                                                                self.kw(args), self.tests(args)))
        fname = "wrpPy_%s_%s_000_%s" % (group, tag, m["py"])
        emit("PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs)" % fname, pre + [
            "static const PyBndAttempt attempts[] = {",
            *["    %s," % r for r in refs],
            "};",
            "return PyBnd_call_group(attempts, %d, self, args, kwargs);" % len(refs)], extern)
        return fname

    def write_enum(self, t):
        tag, ctype = t["tag"], ENUM_CTYPE[t["value"]]
        self.w("/* ==== %s (%s, enumeration) %s */" % (t["py_full"], t["full_name"], "=" * 20))
        self.w()
        self.w("const char* const entry_names_%s[7] = {%s};" % (tag, ", ".join(c_str(h) for h in HELPERS["enum"])))
        self.w()
        self.w("struct PyHost_cs_%s : PyHostStubBase {" % tag)
        self.w("    void* slots[7] = {};")
        self.w("    PyHost_cs_%s() { PyHostStub_bind(*this, %s, entry_names_%s, slots, 7); }" % (tag, c_str(t["wrapper"]), tag))
        self.w("    static PyHost_cs_%s& get_instance() { static PyHost_cs_%s stub; return stub; }" % (tag, tag))
        self.w("};")
        self.w()
        self.w("PyHostStubBase& stub_%s() { return PyHost_cs_%s::get_instance(); }" % (tag, tag))
        self.w()
        self.w("PyObject* class_slot_%s = nullptr;" % tag)
        self.w()
        self.w("const PyBndEnumMember members_%s[] = {" % tag)
        for name, value in t["members"]:
            self.w("    {%s, %d}," % (c_str(py_name(name, upper=True)), value))
        self.w("};")
        self.w()
        self.w("} // namespace")
        self.w()
        self.w("bool wrpPy_uafn_%s_invalidate()" % tag)
        self.w("{")
        self.w("    static PyHostState state = [] { PyHostState s; PyBnd_aggregate_state(s, PyHost_cs_%s::get_instance(), nullptr, 0); return s; }();" % tag)
        self.w("    return PyBnd_raise_state(state);")
        self.w("}")
        self.w()
        self.w("namespace {")
        self.w()
        helpers = [("type_of", "METH_NOARGS | METH_STATIC", "PyObject*, PyObject*", ""),
                   ("cast_to", "METH_O | METH_STATIC", "PyObject*, PyObject* value", ", value"),
                   ("cast_from", "METH_O", None, None),
                   ("reinterpret_obj", "METH_O | METH_STATIC", "PyObject*, PyObject* value", ", value"),
                   ("as_uni_enum", "METH_NOARGS", "PyObject* self, PyObject*", ", self"),
                   ("cast_as", "METH_O | METH_STATIC", "PyObject*, PyObject* value", ", value"),
                   ("is_assignable", "METH_O | METH_STATIC", "PyObject*, PyObject* value", ", value"),
                   ("get_type", "METH_NOARGS", "PyObject* self, PyObject*", ", self")]
        for h, _, form, _ in helpers:
            if form:
                self.w("PyObject* wrpPy_blts_%s_000_%s(%s);" % (tag, h, form))
        self.w()
        self.w("PyMethodDef helpers_%s[8] = {" % tag)
        for h, flags, form, _ in helpers:
            fn = "wrpPy_blts_%s_000_%s" % (tag, h) if form else "PyBnd_cast_from"
            name = h if h == "get_type" else "_" + h
            self.w('    {"%s", %s, %s, nullptr},' % (name, fn, flags))
        self.w("};")
        self.w()
        self.w("const PyBndEnumInfo enum_info_%s = {%s, %s, %s, %s, members_%s, %d, &class_slot_%s," % (
            tag, c_str(t["name"]), c_str(t["py_full"]), "true" if t["flags"] else "false", ENUM_CODE[t["value"]],
            tag, len(t["members"]), tag))
        self.w("    wrpPy_uafn_%s_invalidate, stub_%s, helpers_%s};" % (tag, tag, tag))
        self.w()
        for h, _, form, arg in helpers:
            if form:
                self.w("PyObject* wrpPy_blts_%s_000_%s(%s) { return PyBnd_enum_%s(&enum_info_%s%s); }"
                       % (tag, h, form, h, tag, arg))
        self.w()
        self.w("} // namespace")
        self.w()
        self.w("PyObject* wrpPy_eypi_%s() { return PyBnd_build_enum(&enum_info_%s); }" % (tag, tag))
        if "arg" in t["converters"]:
            self.w("int wrpPy_conv_py_to_clr_%s(PyObject* value, %s* out) { return PyBnd_enum_arg(&enum_info_%s, value, out); }"
                   % (tag, ctype, tag))
        if "res" in t["converters"]:
            self.w("PyObject* wrpPy_conv_clr_to_py_%s(%s value) { return PyBnd_enum_result(&enum_info_%s, value); }"
                   % (tag, ctype, tag))
        self.w()
        self.w("namespace {")
        self.w()

    def render(self):
        m, model = self.m, self.model
        body_start = len(self.out)
        self.w("namespace {")
        self.w()
        for t in m["enums"]:
            self.write_enum(t)
        for t in m["types"]:
            self.write_type(t)
        # Module table.
        last = m["py"].rpartition(".")[2]
        self.w("} // namespace")
        self.w()
        self.w("PyModuleDef wrpPy_mlds_%s_%s = {" % (m["id"], last))
        # The root's size is 0, not -1: the interpreter then calls the init function again for every
        # import instead of copying the first module's dictionary, so another interpreter is refused.
        self.w("    PyModuleDef_HEAD_INIT, %s, nullptr, %d, %s, nullptr, nullptr, nullptr, nullptr," % (
            c_str(m["py"]), 0 if m["is_root"] else -1, "root_methods" if m["is_root"] else "nullptr"))
        self.w("};")
        self.w()
        self.w("namespace {")
        self.w()
        if m["children"]:
            self.w("const PyBndChild children[] = {")
            for c in m["children"]:
                cm = model.modules[c]
                self.w("    {wrpPy_mlit_%s_%s, %s, %s}," % (cm["id"], cm["last"], c_str(cm["last"]), c_str(cm["py"])))
            self.w("};")
            self.w()
        if m["enums"]:
            self.w("const PyBndEnumEntry enums[] = {")
            for t in m["enums"]:
                self.w("    {wrpPy_eypi_%s, %s, %s}," % (t["tag"], c_str(t["name"]), c_str(t["py_full"])))
            self.w("};")
            self.w()
        if m["types"]:
            self.w("const PyBndTypeEntry types[] = {")
            for t in m["types"]:
                post = "wrpPy_eypi_%s" % t["tag"] if t.get("has_post_init") else "nullptr"
                sets = ", ".join("%s_%s, %d" % (k, t["tag"], len(t[k])) if t[k] else "nullptr, 0"
                                 for k in ("additional", "implicit"))
                self.w("    {&wrpPy_tpob_%s, %s, u%s, %s, %s, %s}," % (
                    t["tag"], c_str(t["name"]), c_str(t["full_name"]), "true" if t["kind"] == "struct" else "false",
                    sets, post))
            self.w("};")
            self.w()
        ready = sorted({self.type_object(x, t) for t in m["types"] for k in ("additional", "implicit") for x in t[k]}
                       - {"wrpPy_tpob_" + t["tag"] for t in m["types"]})
        if ready:
            self.w("PyTypeObject* const ready_first[] = {%s};" % ", ".join("&" + r for r in ready))
            self.w()
        self.w("const PyBndModuleSpec module_spec = {")
        self.w("    &wrpPy_mlds_%s_%s, %s, %s, %s, %s," % (m["id"], last, c_str(m["py"]), c_str(m["parent_py"]),
                                                  "true" if m["is_package"] else "false",
                                                  "true" if m["is_root"] else "false"))
        self.w("    %s, %d, %s, %d, %s, %d, %s, %d," % (
            "children" if m["children"] else "nullptr", len(m["children"]),
            "ready_first" if ready else "nullptr", len(ready),
            "enums" if m["enums"] else "nullptr", len(m["enums"]),
            "types" if m["types"] else "nullptr", len(m["types"])))
        self.w("};")
        self.w()
        self.w("} // namespace")
        self.w()
        self.w("PyObject* wrpPy_mlit_%s_%s() { return PyBnd_init_module(&module_spec); }" % (m["id"], last))
        body = self.out[body_start:]
        head = ["/* Generated by tools/gen/gen.py from %s. Do not edit. */" % ", ".join(sorted(m["sources"])),
                '#include "gen/bindings.h"', '#include "runtime/host/companion_capsules.h"',
                '#include "runtime/interop/interop_wrappers.h"', '#include "runtime/interop/stream_wrapper.h"', ""]
        if m["is_root"]:
            head += ['#include "bindings/root/root_methods.h"', ""]
        head += ["namespace {", ""]
        for key, name in sorted(self.kwlists.items(), key=lambda kv: kv[1]):
            head.append("char* %s[] = {%s};" % (name, ", ".join(["const_cast<char*>(%s)" % c_str(k) for k in key] + ["nullptr"])))
        for key, name in self.testlists.items():
            head.append("const PyBndArgTest %s[] = {%s};" % (name, ", ".join(key)))
        head += ["", "} // namespace", ""]
        return "\n".join(head + body) + "\n"

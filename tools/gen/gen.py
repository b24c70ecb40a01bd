#!/usr/bin/env python3
"""Generates the bindings from the type descriptions under bindings/ (see docs/description-format.md).

    gen.py <source root> <output folder>

Writes into <output folder>/gen/:
  entry_sigs.h                 the native signature of every described entry (module and stand-in)
  bindings.h                   cross-module declarations: type objects, validity, converters, attempts
  module_<id>_<name>.cpp       one per binding module: the fixed pattern of its types and enumerations
  standin_<id>_<name>.cpp      one per binding module: the stand-in entries of its types
  sources.cmake                the two file lists, for the build
Files are rewritten only when their text changes, so a rerun rebuilds only what changed.
"""
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

HELPERS = {
    "class": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"],
    "struct": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"],
    "interface": ["btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"],
    "static": ["btp_TypeOf"],
    "enum": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs",
             "btp_IsAssignable", "btp_GetType"],
}
KIND_CODE = {"class": "PyBndKind_Class", "struct": "PyBndKind_Struct", "interface": "PyBndKind_Interface",
             "static": "PyBndKind_Static"}
ENUM_CTYPE = {"i32": "int32_t", "u32": "uint32_t", "u8": "uint8_t"}
ENUM_CODE = {"i32": "PyBndEnum_I32", "u32": "PyBndEnum_U32", "u8": "PyBndEnum_U8"}
ENUM_LETTER = {"i32": "i", "u32": "u", "u8": "y"}

# Signature letters: one per argument or result, shared by the typedef names and the stand-in's log.
CTYPES = {"h": "void*", "S": "const PyStringArg*", "b": "bool", "i": "int32_t", "u": "uint32_t",
          "y": "uint8_t", "l": "long long", "d": "double", "f": "float", "v": "const VariantArg*",
          "O": "PyObject*", "V": "void", "I": "int32_t*"}
LOG_LETTER = {"y": "u", "f": "d", "I": "p"}

# Built-in managed types: (parameter letter, converter, C type of the parsed value, initial value,
# result letter, result form).
BUILTINS = {
    "Void": (None, None, None, None, "V", "none"),
    "String": ("S", "fn_conv_py_string_to_clr_string", "PyStringArg", "PYBND_NULL_STRING", "O", "object"),
    "Boolean": ("b", "fn_conv_py_bool_to_clr_bool", "bool", "false", "i", "bool"),
    "Int32": ("i", "fn_conv_py_long_to_clr_int32", "int32_t", "0", "i", "long"),
    "Double": ("d", "fn_conv_py_float_to_clr_double", "double", "0", "d", "double"),
}


# ---- names -------------------------------------------------------------------------------------------

def words(name):
    """Managed name -> words, by the package's naming rule."""
    out, cur, i, n = [], "", 0, len(name)
    while i < n:
        c = name[i]
        if c.isdigit():
            j = i
            while j < n and name[j].isdigit():
                j += 1
            if j < n and name[j].isupper():  # digits followed by a capital: a word of their own
                if cur:
                    out.append(cur)
                    cur = ""
                out.append(name[i:j])
            else:
                cur += name[i:j]
            i = j
            continue
        if c.isupper() and cur:
            prev, nxt = name[i - 1], name[i + 1] if i + 1 < n else ""
            if prev.islower() or prev.isdigit() or (prev.isupper() and nxt.islower()):
                out.append(cur)
                cur = ""
        cur += c
        i += 1
    if cur:
        out.append(cur)
    return out


def py_name(name, upper=False):
    joined = "_".join(words(name))
    return joined.upper() if upper else joined.lower()


def c_str(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# ---- loading -----------------------------------------------------------------------------------------

class Model:
    def __init__(self, root):
        self.root = root
        self.modules = {}  # namespace -> module dict
        self.types = {}    # full name -> type or enum dict
        for path in sorted(glob.glob(os.path.join(root, "bindings", "*", "*.py"))):
            scope = {"__file__": path}
            with open(path, encoding="utf-8") as f:
                exec(compile(f.read(), path, "exec"), scope)
            rel = os.path.relpath(path, root)
            for m in scope.get("MODULES", ()):
                m["source"] = rel
                self.modules[m["namespace"]] = m
            for t in list(scope.get("TYPES", ())) + list(scope.get("ENUMS", ())):
                t["source"] = rel
                if t["full_name"] in self.types:
                    raise SystemExit("%s: %s described twice" % (rel, t["full_name"]))
                self.types[t["full_name"]] = t
        for m in self.modules.values():
            m["types"], m["enums"] = [], []
        for t in self.types.values():
            ns, _, t["name"] = t["full_name"].rpartition(".")
            t["namespace"] = ns
            if ns not in self.modules:
                raise SystemExit("%s: no module for namespace %s" % (t["source"], ns))
            self.modules[ns]["enums" if t["kind"] == "enum" else "types"].append(t)
            t["py_full"] = self.py_module(ns) + "." + t["name"]
            t["tag"] = t["id"] + "_" + t["name"]
            segs = ["WrpNs_" + s for s in ns.split(".")]
            t["wrapper"] = ".".join(segs) + ".WrpCs_" + t["name"][:8] + "_" + t["hash"]
        for m in self.modules.values():
            m["types"].sort(key=lambda t: t["full_name"].encode("utf-16-be"))
            m["enums"].sort(key=lambda t: t["full_name"].encode("utf-16-be"))
        for t in self.types.values():
            if t["kind"] != "enum":
                self.prepare(t)

    def py_module(self, ns):
        parts = ns.split(".")
        return ".".join([p.lower() for p in parts])

    def resolve(self, ref, ns):
        if isinstance(ref, dict):
            ref = ref["type"]
        if ref in BUILTINS:
            return ref
        for name in (ns + "." + ref, ref):
            if name in self.types:
                return name
        raise SystemExit("unknown type %r (from namespace %s)" % (ref, ns))

    # The entries of a type in binding order, each {name, ret, args}.
    def prepare(self, t):
        ns = t["namespace"]
        entries = []
        t["base_full"] = self.resolve(t["base"], ns) if t["base"] else None

        def add(name, ret, args):
            entries.append({"name": name, "ret": ret, "args": args, "index": len(entries)})
            return entries[-1]

        t["ctor_entries"] = []
        for n, o in enumerate(t["ctors"]):
            args = [self.param(p, ns) for p in o]
            t["ctor_entries"].append((add("ctor_%03d_%s" % (n, t["name"]), "h", [a["letter"] for a in args]), args))
        for m in t["methods"]:
            statics = m["static"] if isinstance(m["static"], list) else [m["static"]] * len(m["overloads"])
            m["statics"] = statics
            m["py"] = m["python"] or py_name(m["name"])
            m["result_full"] = self.resolve(m["result"], ns)
            m["entries"] = []
            for n, o in enumerate(m["overloads"]):
                args = [self.param(p, ns) for p in o]
                letters = ([] if statics[n] else ["h"]) + [a["letter"] for a in args]
                e = add("call_%03d_%s" % (n, m["name"]), self.result_letter(m["result_full"]), letters)
                m["entries"].append((e, args))
        for p in t["props"]:
            p["py"] = p["python"] or py_name(p["name"])
            p["full"] = self.resolve(p["type"], ns)
            p["get_entry"] = add("get_" + p["name"], self.result_letter(p["full"]), ["h"])
            if p["set"]:
                p["set_entry"] = add("set_" + p["name"], "V", ["h", self.param_letter(p["full"])])
        for f in t["statics"]:
            f["py"] = f["python"] or py_name(f["name"], upper=f["const"])
            f["full"] = self.resolve(f["type"], ns)
            f["entry"] = add("getsa_" + f["name"], self.result_letter(f["full"]), [])
        t["first_helper"] = len(entries)
        for h in HELPERS[t["kind"]]:
            add(h, None, None)
        t["entries"] = entries

    def param(self, p, ns):
        name, ref = p
        full = self.resolve(ref, ns)
        return {"managed": name, "py": py_name(name), "full": full, "letter": self.param_letter(full)}

    def kind_of(self, full):
        return "builtin" if full in BUILTINS else self.types[full]["kind"]

    def param_letter(self, full):
        k = self.kind_of(full)
        if k == "builtin":
            return BUILTINS[full][0]
        if k == "enum":
            return ENUM_LETTER[self.types[full]["value"]]
        if k == "class":
            return "h"
        raise SystemExit("parameters of kind %s (%s) are not generated yet" % (k, full))

    def result_letter(self, full):
        k = self.kind_of(full)
        if k == "builtin":
            return BUILTINS[full][4]
        if k == "enum":
            return ENUM_LETTER[self.types[full]["value"]]
        if k == "class":
            return "h"
        raise SystemExit("results of kind %s (%s) are not generated yet" % (k, full))


def sig_name(ret, args):
    return "TxEntry_%s_%s" % (ret, "".join(args))


def sig_decl(ret, args, name="(*%s)"):
    params = ", ".join(CTYPES[a] for a in args) or "void"
    return "%s %s(%s)" % (CTYPES[ret], name, params)


# ---- module side -------------------------------------------------------------------------------------

class ModuleWriter:
    def __init__(self, model, module):
        self.model, self.m = model, module
        self.out = []
        self.kwlists = {}

    def w(self, text=""):
        self.out.append(text)

    def kw(self, params):
        key = tuple(p["py"] for p in params)
        if key not in self.kwlists:
            self.kwlists[key] = "kw_" + ("_".join(key) if key else "none")
        return self.kwlists[key]

    def conv_arg(self, full):
        if full in BUILTINS:
            return BUILTINS[full][1]
        t = self.model.types[full]
        if "arg" not in t["converters"]:
            raise SystemExit("%s is used as a parameter but lists no argument converter" % full)
        return "wrpPy_conv_py_to_clr_" + t["tag"]

    def arg_decl(self, full):
        if full in BUILTINS:
            return BUILTINS[full][2], BUILTINS[full][3]
        t = self.model.types[full]
        if t["kind"] == "enum":
            return ENUM_CTYPE[t["value"]], "0"
        return "void*", "nullptr"

    def arg_pass(self, full, var):
        return "&" + var if full == "String" else var

    def result(self, full, call):
        if full in BUILTINS:
            form = BUILTINS[full][5]
            if form == "none":
                return ["%s;" % call, "return PyBnd_result_none();"]
            return ["return PyBnd_result_%s(%s);" % (form, call)]
        t = self.model.types[full]
        if "res" not in t["converters"]:
            raise SystemExit("%s is used as a result but lists no result converter" % full)
        conv = "wrpPy_conv_clr_to_py_" + t["tag"]
        if t["kind"] == "enum":
            return ["%s r = %s;" % (ENUM_CTYPE[t["value"]], call),
                    "return PyErr_Occurred() ? nullptr : %s(r);" % conv]
        return ["return PyBnd_result_handle(%s, %s);" % (call, conv)]

    # The body that parses `args` into locals and calls `entry`; `fail` is the parse-failure statement.
    def call_body(self, t, entry, args, instance, fail, tail, attempt=False):
        lines = []
        for i, a in enumerate(args):
            ctype, init = self.arg_decl(a["full"])
            lines.append("%s a%d = %s;" % (ctype, i, init))
        if args or attempt:
            conv = "".join(", %s, &a%d" % (self.conv_arg(a["full"]), i) for i, a in enumerate(args))
            lines.append('if (!PyArg_ParseTupleAndKeywords(args, kwargs, "%s", %s%s))'
                         % ("O&" * len(args), self.kw(args), conv))
            lines.append("    " + fail)
        actual = (["PyBnd_handle(self)"] if instance else []) + \
                 [self.arg_pass(a["full"], "a%d" % i) for i, a in enumerate(args)]
        call = "PyHost_cs_%s::get_instance().%s(%s)" % (t["tag"], entry["name"], ", ".join(actual))
        return lines + tail(call)

    def function(self, signature, body, static=True):
        self.w(("static " if static else "") + signature)
        self.w("{")
        for line in body:
            self.w("    " + line)
        self.w("}")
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
        self.w("    static PyHost_cs_%s& get_instance() { static PyHost_cs_%s stub; return stub; }" % (tag, tag))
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
        self.w("};")
        self.w()
        self.w("PyHostStubBase& stub_%s() { return PyHost_cs_%s::get_instance(); }" % (tag, tag))
        self.w()
        # Validity.
        deps = list(t["validity"]) if t["validity"] is not None else (
            ["wrpPy_bltp_%s_is_not_valid" % model.types[t["base_full"]]["tag"]] if t["base_full"] else [])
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
        self.w("bool wrpPy_bltp_%s_is_not_valid(std::string& message) { return PyBnd_query_state(state_%s(), message); }"
               % (tag, tag))
        self.w()
        # Converters.
        if "arg" in t["converters"]:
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
        if "res" in t["converters"]:
            self.function("PyObject* wrpPy_conv_clr_to_py_%s(void* handle)" % tag,
                          ["return fn_conv_clr_clsobj_to_py_clsobj(handle, &wrpPy_tpob_%s);" % tag], static=False)
        self.w("namespace {")
        self.w()
        self.function("PyObject* wrpPy_tpsb_%s_tp_new(PyTypeObject* type, PyObject*, PyObject*)" % tag,
                      ["return PyBnd_tp_new(type, wrpPy_uafn_%s_invalidate);" % tag])
        # Constructors.
        if t["ctor_entries"]:
            refs = []
            for n, (e, args) in enumerate(t["ctor_entries"]):
                fname = "wrpPy_mtgn_%s_%03d_ctor" % (tag, n)
                self.function("PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** failure)" % fname,
                              self.call_body(t, e, args, False, "return PyBnd_attempt_failed(failure);",
                                             lambda call: ["return PyBnd_store_handle(self, %s);" % call], True))
                refs.append("{%s, %d, %s}" % (fname, len(args), self.kw(args)))
            self.function("int wrpPy_tpsb_%s_tp_init(PyObject* self, PyObject* args, PyObject* kwargs)" % tag, [
                "static const PyBndAttempt attempts[] = {%s};" % ", ".join(refs),
                "return PyBnd_init_group(attempts, %d, self, args, kwargs);" % len(refs)])
        # Methods.
        table = []
        for m in t["methods"]:
            table.append(self.write_method(t, m))
        # Properties.
        getset = []
        for p in t["props"]:
            getter = "wrpPy_pafn_%s_000_get_%s" % (tag, p["py"])
            self.function("PyObject* %s(PyObject* self, void*)" % getter,
                          self.result(p["full"], "PyHost_cs_%s::get_instance().%s(PyBnd_handle(self))"
                                      % (tag, p["get_entry"]["name"])))
            setter = "nullptr"
            if p["set"]:
                setter = "wrpPy_pafn_%s_000_set_%s" % (tag, p["py"])
                ctype, init = self.arg_decl(p["full"])
                self.function("int %s(PyObject* self, PyObject* value, void*)" % setter, [
                    "if (!value)",
                    "    return PyBnd_refuse_delete(self, %s);" % c_str(p["py"]),
                    "%s v = %s;" % (ctype, init),
                    "if (!%s(value, &v))" % self.conv_arg(p["full"]),
                    "    return -1;",
                    "PyHost_cs_%s::get_instance().%s(PyBnd_handle(self), %s);"
                    % (tag, p["set_entry"]["name"], self.arg_pass(p["full"], "v")),
                    "return PyBnd_setter_done();"])
            getset.append('{%s, %s, %s, nullptr, nullptr},' % (c_str(p["py"]), getter, setter))
        # Static fields.
        fields = []
        for f in t["statics"]:
            getter = "wrpPy_spvg_%s_000_get_%s" % (tag, f["py"])
            self.function("PyObject* %s(PyObject*, void*)" % getter,
                          ["if (wrpPy_uafn_%s_invalidate())" % tag, "    return nullptr;"] +
                          self.result(f["full"], "PyHost_cs_%s::get_instance().%s()" % (tag, f["entry"]["name"])))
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
        self.w("PyMethodDef methods_%s[] = {" % tag)
        for row in table:
            self.w("    " + row)
        self.w('    {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},')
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
        self.w("} // namespace")
        self.w()
        if fields:
            self.w("int wrpPy_eypi_%s() { return PyBnd_post_init(&wrpPy_tpob_%s, static_fields_%s, %d, nullptr, 0); }"
                   % (tag, tag, tag, len(fields)))
            self.w()
        base = "&wrpPy_tpob_%s" % model.types[t["base_full"]]["tag"] if t["base_full"] else "nullptr"
        init = "wrpPy_tpsb_%s_tp_init" % tag if t["ctor_entries"] else "wrapClrObject_tp_init_fault"
        self.w("PyTypeObject wrpPy_tpob_%s = PYBND_TYPE_OBJECT(" % tag)
        self.w("    %s, wrapClrObject_tp_dealloc, wrapClrObject_str, nullptr, nullptr, wrapClrObject_hash," % c_str(t["py_full"]))
        self.w("    wrapClrObject_tp_richcompare, nullptr, methods_%s, %s, %s," % (tag, "getset_" + tag if getset else "nullptr", base))
        self.w("    %s, wrpPy_tpsb_%s_tp_new);" % (init, tag))
        self.w()
        self.w("namespace {")
        self.w()
        t["has_post_init"] = bool(fields)

    def write_method(self, t, m):
        tag = t["tag"]
        static = m["statics"][0]
        if len(set(m["statics"])) > 1:
            raise SystemExit("%s.%s: mixed static and instance overloads are not generated yet" % (t["full_name"], m["name"]))
        flags = "METH_VARARGS | METH_KEYWORDS"
        pre = ["if (wrpPy_uafn_%s_invalidate())" % tag, "    return nullptr;"] if static else []
        if len(m["entries"]) == 1 and not m["inherited"]:
            e, args = m["entries"][0]
            fname = "wrpPy_mtfn_%s_000_%s" % (tag, m["py"])
            if args:
                sig = "PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs)" % fname
            else:
                sig = "PyObject* %s(PyObject* self, PyObject*)" % fname
                flags = "METH_NOARGS"
            self.function(sig, pre + self.call_body(t, e, args, not static, "return nullptr;",
                                                    lambda call: self.result(m["result_full"], call)))
        else:
            refs = []
            exported = {n: i for i, n in enumerate(m["export"])}
            for n, (e, args) in enumerate(m["entries"]):
                if n in exported:
                    fname = "wrpPy_htgn_%s_%03d_%s" % (tag, exported[n], m["py"])
                else:
                    fname = "wrpPy_mtgn_%s_%03d_%s" % (tag, n, m["py"])
                sig = "PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** failure)" % fname
                body = self.call_body(t, e, args, not static, "return PyBnd_attempt_failed(failure);",
                                      lambda call: self.result(m["result_full"], call), True)
                if n in exported:
                    self.w("} // namespace")
                    self.w()
                    self.function(sig, body, static=False)
                    self.w("namespace {")
                    self.w()
                else:
                    self.function(sig, body)
                refs.append("{%s, %d, %s}" % (fname, len(args), self.kw(args)))
            for owner, name, index in m["inherited"]:
                base = self.model.types[self.model.resolve(owner, t["namespace"])]
                bm = next(x for x in base["methods"] if x["name"] == name)
                args = bm["entries"][bm["export"][index]][1]
                refs.append("{wrpPy_htgn_%s_%03d_%s, %d, %s}" % (base["tag"], index, bm["py"], len(args), self.kw(args)))
            fname = "wrpPy_mgfn_%s_000_%s" % (tag, m["py"])
            self.function("PyObject* %s(PyObject* self, PyObject* args, PyObject* kwargs)" % fname, pre + [
                "static const PyBndAttempt attempts[] = {",
                *["    %s," % r for r in refs],
                "};",
                "return PyBnd_call_group(attempts, %d, self, args, kwargs);" % len(refs)])
        if static:
            flags += " | METH_STATIC"
        cast = "reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(%s))" % fname if "KEYWORDS" in flags else fname
        return '{%s, %s, %s, nullptr},' % (c_str(m["py"]), cast, flags)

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
        self.w("    PyModuleDef_HEAD_INIT, %s, nullptr, -1, %s, nullptr, nullptr, nullptr, nullptr," % (
            c_str(m["py"]), "root_methods" if m["is_root"] else "nullptr"))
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
                self.w("    {&wrpPy_tpob_%s, %s, u%s, %s, nullptr, 0, nullptr, 0, %s}," % (
                    t["tag"], c_str(t["name"]), c_str(t["full_name"]), "true" if t["kind"] == "struct" else "false", post))
            self.w("};")
            self.w()
        self.w("const PyBndModuleSpec module_spec = {")
        self.w("    &wrpPy_mlds_%s_%s, %s, %s, %s, %s," % (m["id"], last, c_str(m["py"]), c_str(m["parent_py"]),
                                                  "true" if m["is_package"] else "false",
                                                  "true" if m["is_root"] else "false"))
        self.w("    %s, %d, nullptr, 0, %s, %d, %s, %d," % (
            "children" if m["children"] else "nullptr", len(m["children"]),
            "enums" if m["enums"] else "nullptr", len(m["enums"]),
            "types" if m["types"] else "nullptr", len(m["types"])))
        self.w("};")
        self.w()
        self.w("} // namespace")
        self.w()
        self.w("PyObject* wrpPy_mlit_%s_%s() { return PyBnd_init_module(&module_spec); }" % (m["id"], last))
        body = self.out[body_start:]
        head = ["/* Generated by tools/gen/gen.py from %s. Do not edit. */" % ", ".join(sorted(m["sources"])),
                '#include "gen/bindings.h"', ""]
        if m["is_root"]:
            head += ['#include "bindings/root/root_methods.h"', ""]
        head += ["namespace {", ""]
        for key, name in sorted(self.kwlists.items(), key=lambda kv: kv[1]):
            head.append("char* %s[] = {%s};" % (name, ", ".join(["const_cast<char*>(%s)" % c_str(k) for k in key] + ["nullptr"])))
        head += ["", "} // namespace", ""]
        return "\n".join(head + body) + "\n"


def write_declarations(model):
    out = ["/* Generated by tools/gen/gen.py: declarations shared by the generated modules. Do not edit. */",
           "#ifndef TARNEX_GEN_BINDINGS_H", "#define TARNEX_GEN_BINDINGS_H", "",
           '#include "runtime/marshal/binding_engine.h"', '#include "gen/entry_sigs.h"', ""]
    for ns in sorted(model.modules):
        m = model.modules[ns]
        out.append("PyObject* wrpPy_mlit_%s_%s();" % (m["id"], m["last"]))
    out.append("")
    for full in sorted(model.types):
        t = model.types[full]
        tag = t["tag"]
        out.append("// %s" % t["py_full"])
        if t["kind"] == "enum":
            ctype = ENUM_CTYPE[t["value"]]
            out.append("bool wrpPy_uafn_%s_invalidate();" % tag)
            out.append("PyObject* wrpPy_eypi_%s();" % tag)
            if "arg" in t["converters"]:
                out.append("int wrpPy_conv_py_to_clr_%s(PyObject* value, %s* out);" % (tag, ctype))
            if "res" in t["converters"]:
                out.append("PyObject* wrpPy_conv_clr_to_py_%s(%s value);" % (tag, ctype))
            continue
        out.append("extern PyTypeObject wrpPy_tpob_%s;" % tag)
        out.append("bool wrpPy_uafn_%s_invalidate();" % tag)
        out.append("bool wrpPy_bltp_%s_is_not_valid(std::string& message);" % tag)
        out.append("void wrpPy_uafn_%s_create_aggregate_host_state(PyHostState& state);" % tag)
        if "arg" in t["converters"]:
            out.append("int wrpPy_conv_py_to_clr_%s(PyObject* value, void** out);" % tag)
        if "res" in t["converters"]:
            out.append("PyObject* wrpPy_conv_clr_to_py_%s(void* handle);" % tag)
        if t["statics"]:
            out.append("int wrpPy_eypi_%s();" % tag)
        for m in t["methods"]:
            for i, _ in enumerate(m["export"]):
                out.append("PyObject* wrpPy_htgn_%s_%03d_%s(PyObject* self, PyObject* args, PyObject* kwargs, "
                           "PyObject** failure);" % (tag, i, m["py"]))
    out += ["", "#endif", ""]
    return "\n".join(out)


def write_signatures(model):
    sigs = set()
    for t in model.types.values():
        for e in t.get("entries", ()):
            if e["ret"] is not None:
                sigs.add((e["ret"], tuple(e["args"])))
    out = ["/* Generated by tools/gen/gen.py: the native signature of every described entry point, shared by",
           " * the module and the stand-in interop assembly. Boolean results cross as 32-bit ints, Boolean",
           " * parameters as bool. Do not edit. */",
           "#ifndef TARNEX_GEN_ENTRY_SIGS_H", "#define TARNEX_GEN_ENTRY_SIGS_H", "",
           '#include "runtime/marshal/abi.h"', ""]
    for ret, args in sorted(sigs):
        out.append("typedef %s;" % sig_decl(ret, args, "(*%s)" % sig_name(ret, args)))
    out += ["", "#endif", ""]
    return "\n".join(out)


# ---- stand-in side -----------------------------------------------------------------------------------

def standin_module(model, m):
    out = ["/* Generated by tools/gen/gen.py from %s: stand-in entries with generic behaviour." % ", ".join(sorted(m["sources"])),
           " * Hand-written entries registered under the same class and name replace them. Do not edit. */",
           '#include "entry.h"', '#include "generic_entries.h"', '#include "gen/entry_sigs.h"', "",
           "#include <type_traits>", "", "using standin::rt;", "namespace g = standin::generic;", "", "namespace {", ""]
    regs, types = [], []
    for t in m["enums"] + m["types"]:
        tag = t["tag"]
        out.append("constexpr const char* CLS_%s = %s;" % (tag, c_str(t["wrapper"])))
        out.append("constexpr const char* T_%s = %s;" % (tag, c_str(t["full_name"])))
        kind = {"enum": "STANDIN_VALUE", "struct": "STANDIN_VALUE", "interface": "STANDIN_INTERFACE"}.get(t["kind"], "STANDIN_REFERENCE")
        types.append("{T_%s, %s, %s}" % (tag, c_str(t["base_full"]) if t.get("base_full") else "nullptr", kind))
    out.append("")
    for t in m["enums"]:
        tag, v = t["tag"], ENUM_CTYPE[t["value"]]
        L = ENUM_LETTER[t["value"]]
        fns = [
            ("btp_TypeOf", "int e_%s_btp_TypeOf(void** out)" % tag, "p", "out", "return g::type_of(T_%s, out);" % tag),
            ("btp_CastTo", "int e_%s_btp_CastTo(const VariantArg* o, %s* out)" % (tag, v), "vp", "o, out",
             "return g::enum_cast(T_%s, o ? o->value : nullptr, out);" % tag),
            ("btp_ReInterpretObj", "int e_%s_btp_ReInterpretObj(void* o, %s* out)" % (tag, v), "hp", "o, out",
             "return g::enum_cast(T_%s, o, out);" % tag),
            ("btp_AsUniEnum", "int e_%s_btp_AsUniEnum(%s v, void** out)" % (tag, v), LOG_LETTER.get(L, L) + "p", "v, out",
             "return g::enum_box(T_%s, v, out);" % tag),
            ("btp_CastAs", "int e_%s_btp_CastAs(void* o, %s* out)" % (tag, v), "hp", "o, out",
             "return g::enum_cast(T_%s, o, out);" % tag),
            ("btp_IsAssignable", "int e_%s_btp_IsAssignable(void* o)" % tag, "h", "o",
             "return g::is_assignable(T_%s, o);" % tag),
            ("btp_GetType", "int e_%s_btp_GetType(%s v, void** out)" % (tag, v), LOG_LETTER.get(L, L) + "p", "v, out",
             "return g::enum_type(T_%s, v, out);" % tag),
        ]
        for entry, sig, letters, actual, body in fns:
            out.append(sig)
            out.append("{")
            out.append('    if (rt->call(CLS_%s, "%s", "%s", %s))' % (tag, entry, letters, actual))
            out.append("        return 0;")
            out.append("    " + body)
            out.append("}")
            regs.append('{CLS_%s, "%s", STANDIN_FN(e_%s_%s)}' % (tag, entry, tag, entry))
        out.append("")
    for t in m["types"]:
        tag = t["tag"]
        for e in t["entries"]:
            fn = "e_%s_%s" % (tag, e["name"])
            if e["ret"] is None:
                out += standin_helper(t, e["name"], fn)
            else:
                params = ", ".join("%s a%d" % (CTYPES[a], i) for i, a in enumerate(e["args"])) or "void"
                letters = "".join(LOG_LETTER.get(a, a) for a in e["args"])
                actual = "".join(", a%d" % i for i in range(len(e["args"])))
                instance = bool(e["args"]) and e["args"][0] == "h" and not e["name"].startswith("ctor_") and \
                    not (e["name"].startswith("call_") and is_static_entry(t, e))
                fail = standin_default(e["ret"])
                out.append("%s %s(%s)" % (CTYPES[e["ret"]], fn, params))
                out.append("{")
                cond = 'rt->call(CLS_%s, "%s", "%s"%s)' % (tag, e["name"], letters, actual)
                if instance:
                    cond += " || rt->check(a0)"
                out.append("    if (%s)" % cond)
                out.append("        return%s;" % (" " + fail if fail else ""))
                out += ["    " + line for line in standin_behaviour(model, t, e)]
                out.append("}")
                out.append("static_assert(std::is_same_v<decltype(&%s), %s>);" % (fn, sig_name(e["ret"], e["args"])))
            regs.append('{CLS_%s, "%s", STANDIN_FN(%s)}' % (tag, e["name"], fn))
            out.append("")
    out.append("const g::TypeDef types[] = {%s};" % ", ".join(types))
    statics = []
    for t in m["types"]:
        for f in t["statics"]:
            if model.kind_of(f["full"]) == "class":
                statics.append("{T_%s, %s, %s}" % (t["tag"], c_str(f["entry"]["name"]), c_str(f["full"])))
    if statics:
        out.append("const g::StaticDef statics[] = {%s};" % ", ".join(statics))
    out.append("")
    out.append("void define() { g::define_types(types, %d); %s}" % (
        len(types), "g::define_statics(statics, %d); " % len(statics) if statics else ""))
    out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("STANDIN_INIT(m_%s, define);" % m["id"])
    if regs:
        out.append("STANDIN_GENERATED_ENTRIES(m_%s," % m["id"])
        out.append(",\n".join("    " + r for r in regs) + ");")
    return "\n".join(out) + "\n"


def is_static_entry(t, e):
    for m in t["methods"]:
        for n, (me, _) in enumerate(m["entries"]):
            if me is e:
                return m["statics"][n]
    return False


def standin_default(ret):
    return {"V": "", "h": "nullptr", "O": "nullptr", "i": "0", "u": "0", "y": "0", "d": "0", "l": "0"}[ret]


def standin_behaviour(model, t, e):
    name, ret = e["name"], e["ret"]
    tag = t["tag"]
    if name.startswith("ctor_"):
        return ['return g::construct(T_%s, "%s"%s);' % (tag, "".join(LOG_LETTER.get(a, a) for a in e["args"]),
                                                         "".join(", a%d" % i for i in range(len(e["args"]))))]
    if name.startswith("get_"):
        prop = name[4:]
        p = next(x for x in t["props"] if x["name"] == prop)
        return ["return g::get_%s(a0, %s);" % (value_kind(model, p["full"]), c_str(prop))]
    if name.startswith("set_"):
        prop = name[4:]
        p = next(x for x in t["props"] if x["name"] == prop)
        return ["g::set_%s(a0, %s, a1);" % (value_kind(model, p["full"]), c_str(prop))]
    if name.startswith("getsa_"):
        f = next(x for x in t["statics"] if x["entry"] is e)
        if model.kind_of(f["full"]) == "class":
            return ['return g::static_object(T_%s, "%s");' % (tag, name)]
        return ["return %s;" % standin_default(ret)]
    # Methods: a class result is a new object of the declared type; other results their default.
    m = next(x for x in t["methods"] if any(me is e for me, _ in x["entries"]))
    if ret == "h":
        return ["return g::new_result(%s);" % c_str(m["result_full"])]
    if ret == "V":
        return []
    if ret == "O":
        return ["return g::none();"]
    return ["return %s;" % standin_default(ret)]


def value_kind(model, full):
    k = model.kind_of(full)
    if k == "builtin":
        return {"Boolean": "bool", "Int32": "int", "Double": "double", "String": "text"}[full]
    return {"class": "handle", "enum": "int"}[k]


def standin_helper(t, entry, fn):
    tag = t["tag"]
    forms = {
        "btp_TypeOf": ("int %s(void** out)", "p", "out", "return g::type_of(T_%s, out);"),
        "btp_CastTo": ("int %s(const VariantArg* o, void** out)", "vp", "o, out", "return g::cast(T_%s, o ? o->value : nullptr, out);"),
        "btp_ReInterpretObj": ("int %s(void* o, void** out)", "hp", "o, out", "return g::cast(T_%s, o, out);"),
        "btp_CastAs": ("int %s(void* o, void** out)", "hp", "o, out", "return g::cast(T_%s, o, out);"),
        "btp_IsAssignable": ("int %s(void* o)", "h", "o", "return g::is_assignable(T_%s, o);"),
    }
    sig, letters, actual, body = forms[entry]
    if t["kind"] in ("interface", "struct") and entry in ("btp_CastAs", "btp_IsAssignable"):
        sig = sig.replace("void* o", "const VariantArg* o")
        letters = letters.replace("h", "v")
        body = body.replace("T_%s, o", "T_%s, o ? o->value : nullptr")
    return [sig % fn, "{", '    if (rt->call(CLS_%s, "%s", "%s", %s))' % (tag, entry, letters, actual),
            "        return 0;", "    " + body % tag, "}"]


# ---- driver ------------------------------------------------------------------------------------------

def write(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main(argv):
    root, outdir = argv[1], argv[2]
    model = Model(root)
    gen = os.path.join(outdir, "gen")
    os.makedirs(gen, exist_ok=True)
    for ns, m in model.modules.items():
        m["py"] = model.py_module(ns)
        m["last"] = m["py"].rpartition(".")[2]
        m["is_root"] = ns == "Tarnex.Terrava"
        m["is_package"] = m["package"] if m["package"] is not None else bool(m["children"])
        m["parent_py"] = m["py"].rpartition(".")[0] if not m["is_root"] else m["py"]
        m["sources"] = {m["source"]} | {t["source"] for t in m["types"] + m["enums"]}
        for c in m["children"]:
            if c not in model.modules:
                raise SystemExit("%s: child %s has no module" % (m["source"], c))
        names = [c.encode("utf-16-be") for c in m["children"]]
        if names != sorted(names):
            raise SystemExit("%s: children of %s are not in ordinal managed-name order" % (m["source"], ns))
    module_files, standin_files = [], []
    for ns, m in sorted(model.modules.items()):
        text = ModuleWriter(model, m).render()
        path = os.path.join(gen, "module_%s_%s.cpp" % (m["id"], m["last"]))
        write(path, text)
        module_files.append(path)
        if m["types"] or m["enums"]:
            path = os.path.join(gen, "standin_%s_%s.cpp" % (m["id"], m["last"]))
            write(path, standin_module(model, m))
            standin_files.append(path)
    write(os.path.join(gen, "bindings.h"), write_declarations(model))
    write(os.path.join(gen, "entry_sigs.h"), write_signatures(model))
    write(os.path.join(gen, "sources.cmake"),
          "set(TARNEX_GENERATED_MODULE_SOURCES\n%s)\nset(TARNEX_GENERATED_STANDIN_SOURCES\n%s)\n" % (
              "".join("  %s\n" % p for p in module_files), "".join("  %s\n" % p for p in standin_files)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

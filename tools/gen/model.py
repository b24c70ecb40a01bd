"""The model: every description under bindings/ loaded, resolved and given its entries in binding order."""
import glob
import os
import sys

from generic import Generic
from naming import py_name
from values import ARGS, BYREF_OUT, RECORDS, RESULTS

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

BUILTINS = set(ARGS) | set(RESULTS)
GENERIC_SEQUENCE = {"ro_list": "RL", "ro_collection": "RC", "list_sizable": "RL"}
# The writing entries of a sizable list (its reads are the element's read-only list); "e" is the element.
SIZABLE_ENTRIES = [("btp_SqSetItem", "i", ["h", "i", "e"]), ("btp_SqSetItemNoChek", "V", ["h", "i", "e"]),
                   ("btp_MpSetItemsSizable", "i", ["h", "v", "i", "i", "i", "i"])]
PREDEFINED = {"_IterableWrapper": "PyShIterableType", "_IDisposableWrapper": "PyShIDisposableType"}
# Predefined wrappers a generated class may derive from: the type object, the object layout, the validity
# query the derived class includes, and the managed base the stand-in gives it.
PREDEFINED_BASES = {"_StreamWrapper": {"type": "PyShStreamType", "object": "PyShStreamObject",
                                       "validity": "wrpPye_bltp_stream_is_not_valid", "managed": "System.IO.Stream"}}
# The indexer entries of each mode: (name, result letter, argument letters), handle first.
INDEXER_ENTRIES = {
    "ro_infinite": [("btp_SqGetItem", "i", ["h", "i", "P"]), ("btp_SqGetItemNoCheck", "h", ["h", "i"])],
    "rw_infinite": [("btp_SqGetItem", "i", ["h", "i", "P"]), ("btp_SqGetItemNoCheck", "h", ["h", "i"]),
                    ("btp_SqSetItem", "i", ["h", "i", "h"]), ("btp_SqSetItemNoChek", "V", ["h", "i", "h"]),
                    ("btp_MpSetItemsInfinite", "i", ["h", "v", "i", "i", "i"])],
}
# The same over interface elements: the reads fill an out-record, the writes pass a VariantArg. The sizable
# mode binds only its writes (after the count): its reads are a generic read-only list's slots.
INTERFACE_INDEXER_ENTRIES = {
    "ro_infinite": [("btp_SqGetItem", "i", ["h", "i", "o"]), ("btp_SqGetItemNoCheck", "i", ["h", "i", "o"])],
    "rw_sizable": [("btp_SqSetItem", "i", ["h", "i", "v"]), ("btp_SqSetItemNoChek", "V", ["h", "i", "v"]),
                   ("btp_MpSetItemsSizable", "i", ["h", "v", "i", "i", "i", "i"])],
}
# The reads over Double elements: the checked one into an out double, the unchecked one returning it.
DOUBLE_INDEXER_ENTRIES = {
    "ro_infinite": [("btp_SqGetItem", "i", ["h", "i", "D"]), ("btp_SqGetItemNoCheck", "d", ["h", "i"])],
}


class Model:
    def __init__(self, root):
        self.root = root
        self.modules = {}  # namespace -> module dict
        self.types = {}    # full name -> type or enum dict
        generic = {"ELEMENTS": [], "GENERIC_KINDS": [], "GENERIC_ORDER": [], "GENERIC_INTERFACES": {},
                   "GENERIC_CONVERTERS": {}, "GENERIC_CALLBACKS": []}
        for path in sorted(glob.glob(os.path.join(root, "bindings", "*", "*.py"))):
            if os.path.basename(path).startswith("_"):
                continue  # a helper the area's descriptions import
            scope = {"__file__": path}
            sys.path.insert(0, os.path.dirname(path))
            try:
                with open(path, encoding="utf-8") as f:
                    exec(compile(f.read(), path, "exec"), scope)
            finally:
                sys.path.pop(0)
            rel = os.path.relpath(path, root)
            for m in scope.get("MODULES", ()):
                m["source"] = rel
                self.modules[m["namespace"]] = m
            for key, value in generic.items():
                part = scope.get(key)
                if part:
                    value.update(part) if isinstance(value, dict) else value.extend(part)
            for t in list(scope.get("TYPES", ())) + list(scope.get("ENUMS", ())):
                t["source"] = rel
                known = self.types.get(t["full_name"])
                if known and not (known.get("pending") or t.get("pending")):
                    raise SystemExit("%s: %s described twice" % (rel, t["full_name"]))
                if not known or known.get("pending"):  # a full description replaces a pending identity
                    self.types[t["full_name"]] = t
        for m in self.modules.values():
            m["types"], m["enums"] = [], []
        for t in self.types.values():
            ns, _, t["name"] = t["full_name"].rpartition(".")
            t["namespace"] = ns
            if t["kind"] == "companion":
                continue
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
        self.generic_callbacks = generic["GENERIC_CALLBACKS"]
        self.generic = Generic(self, generic["ELEMENTS"], generic["GENERIC_KINDS"], generic["GENERIC_ORDER"],
                               generic["GENERIC_INTERFACES"], generic["GENERIC_CONVERTERS"])
        for t in self.types.values():
            if t["kind"] not in ("enum", "companion"):
                self.prepare(t)
        for t in self.types.values():
            if t["kind"] not in ("enum", "companion"):
                self.link_shared(t)

    def py_module(self, ns):
        parts = ns.split(".")
        return ".".join([p.lower() for p in parts])

    def resolve(self, ref, ns):
        if isinstance(ref, dict) and "generic" in ref:  # iterable(T), ro_list(T), list_of(T), ...
            key = self.generic.key(ref["generic"], self.resolve(ref["type"], ns))
            return key + ":handle" if ref.get("by_handle") else key
        if isinstance(ref, dict):
            ref = ref["type"]
        if ref in BUILTINS or ref.startswith("generic:"):  # a resolved generic type stays as it is
            return ref
        for name in (ns + "." + ref, ref):
            if name in self.types:
                return name
        raise SystemExit("unknown type %r (from namespace %s)" % (ref, ns))

    # The entries of a type in binding order, each {name, ret, args}. Shared forms of other interfaces
    # stand in the tables only: "method_table" and "prop_table" keep the described order, "methods" and
    # "props" the own members.
    def prepare(self, t):
        ns = t["namespace"]
        entries = []
        t["method_table"], t["prop_table"] = t["methods"], t["props"]
        t["methods"] = [m for m in t["methods"] if "shared" not in m]
        t["props"] = [p for p in t["props"] if "shared" not in p]
        if t["kind"] != "interface" and len(t["methods"]) + len(t["props"]) < len(t["method_table"]) + len(t["prop_table"]):
            raise SystemExit("%s: only interfaces list shared forms" % t["full_name"])
        t["predefined_base"] = PREDEFINED_BASES.get(t["base"])
        if t["predefined_base"] and t["kind"] != "class":
            raise SystemExit("%s: only classes derive from %s" % (t["full_name"], t["base"]))
        t["base_full"] = self.resolve(t["base"], ns) if t["base"] and not t["predefined_base"] else None

        def add(name, ret, args):
            entries.append({"name": name, "ret": ret, "args": args, "index": len(entries)})
            return entries[-1]

        t["ctor_entries"] = []
        ctors = list(t["ctors"])
        if t["kind"] == "struct" and [] not in ctors:
            ctors.append([])  # a value type is always constructible without arguments, last
        for n, o in enumerate(ctors):
            args = [self.param(p, ns) for p in o]
            t["ctor_entries"].append((add("ctor_%03d_%s" % (n, t["name"]), "h", self.letters(args)), args))
        for m in t["methods"]:
            statics = m["static"] if isinstance(m["static"], list) else [m["static"]] * len(m["overloads"])
            m["statics"] = statics
            m["mixed"] = len(set(statics)) > 1 or bool(m.get("static_from"))
            if m["mixed"] and (m["export"] or m["inherited"]):
                raise SystemExit("%s.%s: shared attempts of a mixed name are not generated yet" % (t["full_name"], m["name"]))
            if m.get("static_from") and any(statics):
                raise SystemExit("%s.%s: with static_from, the overloads are the instance form only" % (t["full_name"], m["name"]))
            m["py"] = m["python"] or py_name(m["name"])
            # One result for every overload, or a list of one per overload.
            results = m["result"] if isinstance(m["result"], list) else [m["result"]] * len(m["overloads"])
            m["results_full"] = [self.resolve(r, ns) for r in results]
            m["result_full"] = m["results_full"][0]
            m["result_nullable"] = isinstance(m["result"], dict) and m["result"].get("nullable", False)
            m["entries"] = []
            for n, o in enumerate(m["overloads"]):
                ret, extra = self.result_sig(m["results_full"][n], m["result_nullable"])
                args = [self.param(p, ns) for p in o]
                letters = ([] if statics[n] else ["h"]) + self.letters(args) + extra
                e = add("call_%03d_%s" % (n, m["name"]), ret, letters)
                m["entries"].append((e, args))
        for p in t["props"]:
            p["py"] = p["python"] or py_name(p["name"])
            p["full"] = self.resolve(p["type"], ns)
            p["nullable"] = p["nullable"] or (isinstance(p["type"], dict) and p["type"].get("nullable", False))
            ret, extra = self.result_sig(p["full"], p["nullable"])
            p["get_entry"] = add("get_" + p["name"], ret, ["h"] + extra)
            if p["set"]:
                p["param"] = self.param(("value", {"nullable": True, "type": p["full"]} if p["nullable"] else p["full"]), ns)
                p["set_entry"] = add("set_" + p["name"], "V", ["h"] + p["param"]["letters"])
        for f in t["statics"]:
            f["py"] = f["python"] or py_name(f["name"], upper=f["const"])
            f["full"] = self.resolve(f["type"], ns)
            ret, extra = self.result_sig(f["full"], False)
            f["entry"] = add("getsa_" + f["name"], ret, extra)
        t["indexer"] = t["generic_seq"] = t["sizable"] = None
        if t["sequence"] and t["sequence"]["mode"] in GENERIC_SEQUENCE:
            # A read-only list or collection of an element: the generic kind's slots, methods and property.
            code = GENERIC_SEQUENCE[t["sequence"]["mode"]]
            element = self.resolve(t["sequence"]["element"], ns)
            t["generic_seq"] = self.generic.api_tables(code, element)
            t["enumerable_of"] = t["enumerable_of"] or t["sequence"]["element"]
            if t["sequence"]["mode"] == "list_sizable":  # also item and slice assignment, never resizing
                t["sizable"] = {"element": self.generic.element_for(element)["id"], "entries": {},
                                "slots_from": self.resolve(t["sequence"]["slots_from"], ns)
                                if t["sequence"]["slots_from"] else None}
                if not t["sizable"]["slots_from"]:
                    letter = self.param_letter(element)
                    for name, ret, args in SIZABLE_ENTRIES:
                        t["sizable"]["entries"][name] = add(name, ret, [letter if a == "e" else a for a in args])
        elif t["sequence"]:
            seq = t["sequence"]
            element = self.resolve(seq["element"], ns)
            kind = "Double" if element == "Double" else self.kind_of(element)
            forms = {"class": INDEXER_ENTRIES, "interface": INTERFACE_INDEXER_ENTRIES,
                     "Double": DOUBLE_INDEXER_ENTRIES}.get(kind, {})
            if seq["mode"] not in forms:
                raise SystemExit("%s: indexers of mode %s over %s elements are not generated yet"
                                 % (t["full_name"], seq["mode"], kind))
            t["indexer"] = {"mode": seq["mode"], "element": element, "entries": {},
                            "slots_from": self.resolve(seq["slots_from"], ns) if seq["slots_from"] else None}
            if not t["indexer"]["slots_from"]:
                for name, ret, args in forms[seq["mode"]]:
                    t["indexer"]["entries"][name] = add(name, ret, args)
        t["iteration"] = None
        if t["enumerable_of"]:  # the element's generic iteration slot and enumerable validity query
            t["iteration"] = self.generic.iteration_slot(self.resolve(t["enumerable_of"], ns))
        t["first_helper"] = len(entries)
        for h in HELPERS[t["kind"]]:
            add(h, None, None)
        t["entries"] = entries

    # Resolves the shared forms a type lists into ("own", member) and ("shared", declarer, member) rows
    # and marks the declarers' members as shared forms.
    def link_shared(self, t):
        for table, own, key in (("method_table", "methods", "method_rows"), ("prop_table", "props", "prop_rows")):
            rows = []
            for r in t[table]:
                if "shared" not in r:
                    rows.append(("own", t, r))
                    continue
                owner = self.types[self.resolve(r["shared"], t["namespace"])]
                names = [x["name"] for x in owner[own]]
                if owner["kind"] != "interface" or (r["first"] != "*" and r["first"] not in names) or \
                        (r["to"] and r["to"] not in names):
                    raise SystemExit("%s: no shared form %s.%s" % (t["full_name"], r["shared"], r["first"]))
                if r["first"] == "*":
                    picked = owner[own]
                else:
                    first = names.index(r["first"])
                    picked = owner[own][first:names.index(r["to"]) + 1 if r["to"] else first + 1]
                for x in picked:
                    if x.get("set") or x.get("export") or x.get("inherited") or any(x.get("statics", ())):
                        raise SystemExit("%s: %s.%s cannot be a shared form" % (t["full_name"], owner["name"], x["name"]))
                    x["shared_form"] = True
                    rows.append(("shared", owner, x))
            t[key] = rows

    def param(self, p, ns):
        name, ref = p
        full = self.resolve(ref, ns)
        mod = None
        if isinstance(ref, dict):
            mod = ref.get("byref") or ("nullable" if ref.get("nullable") else None)
        base = self.param_letter(full)
        letters = [base]
        if mod == "nullable":
            letters = ["i", base]
        elif mod:
            letters = [base, BYREF_OUT[self.byref_key(full)][0]]
            if ref.get("release"):
                if letters[1] != "P":
                    raise SystemExit("a release slot needs a handle output, not %s" % full)
                if ref["release"] != "last":
                    letters.append("P")
        return {"managed": name, "py": py_name(name), "full": full, "mod": mod, "letters": letters,
                "release": mod in ("ref", "out") and ref.get("release", False)}

    # The native letters of an overload's parameters; release slots passed last close the list.
    @staticmethod
    def letters(args):
        return [x for a in args for x in a["letters"]] + ["P" for a in args if a["release"] == "last"]

    def byref_key(self, full):
        key = full if full in BUILTINS else self.kind_of(full)
        if key not in BYREF_OUT:
            raise SystemExit("by-reference parameters of %s are not generated yet" % full)
        return key

    def kind_of(self, full):
        if full.startswith("generic:"):
            return "generic"
        return "builtin" if full in BUILTINS else self.types[full]["kind"]

    def object_statics(self, t):
        """The static properties of `t` that hand out an object (of a class or value type), made once at
        registration: the stand-in keeps one each, by its owner and entry."""
        return [f for f in t.get("statics", ()) if self.kind_of(f["full"]) in ("class", "struct")]

    def param_letter(self, full):
        k = self.kind_of(full)
        if k == "builtin":
            if full not in ARGS:
                raise SystemExit("%s is not a parameter type" % full)
            return ARGS[full][0]
        if k == "enum":
            return ENUM_LETTER[self.types[full]["value"]]
        if k == "class":
            return "h"
        if k in ("struct", "interface", "generic"):
            return "v"
        if k == "companion":
            t = self.types[full]
            return RECORDS[t["record"]][0] if t["record"] else {"void*": "h", "int32_t": "i"}[t["arg"]]
        raise SystemExit("parameters of kind %s (%s) are not generated yet" % (k, full))

    # The entry's result letter and the out-record letters appended to its arguments.
    def result_sig(self, full, nullable):
        k = self.kind_of(full)
        if k == "builtin":
            ret, out = RESULTS[full][0], RESULTS[full][1]
            extra = [out] if out else []
        elif k == "enum":
            ret, extra = ENUM_LETTER[self.types[full]["value"]], []
        elif k == "companion" and self.types[full]["record"]:
            ret, extra = "V", [RECORDS[self.types[full]["record"]][1]]
        elif k in ("class", "struct", "companion"):
            ret, extra = "h", []
        elif k == "interface":
            ret, extra = "V", ["o"]
        elif k == "generic":
            ret, extra = ("h", []) if self.generic.by_handle(full) else ("V", ["c"])
        else:
            raise SystemExit("results of kind %s (%s) are not generated yet" % (k, full))
        if nullable:
            if extra or ret in ("V", "O") or (ret == "h" and k != "struct"):
                raise SystemExit("nullable results of %s are not generated yet" % full)
            extra = extra + ["I"]
        return ret, extra

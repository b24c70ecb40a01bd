"""The stand-in's table of described entries: for every class and entry the descriptions give, the native
signature the module calls, the keywords of its parameters and its member's managed types. The hand-written
entries of the stand-in (platform/assembly/core/entry.h) are checked against it when they are compiled and when
they are registered."""
import re

from generic import ENUM_ONLY_HELPERS, HELPERS
from model import HELPERS as HELPER_NAMES
from naming import c_str
from values import ARGS, CTYPES, RESULTS

# An enumeration's helpers over its value type: the value letter and the letter of a pointer to it.
ENUM_VALUE_LETTERS = {"i32": ("i", "I"), "u32": ("u", "W"), "u8": ("y", "G")}

CXX_WORDS = {"alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
             "catch", "char", "class", "compl", "const", "constexpr", "const_cast", "continue", "decltype",
             "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
             "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
             "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected",
             "public", "register", "reinterpret_cast", "return", "short", "signed", "sizeof", "static",
             "static_assert", "static_cast", "struct", "switch", "template", "this", "throw", "true", "try",
             "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
             "while", "xor", "xor_eq", "linux", "unix", "errno", "stdin", "stdout", "stderr"}


def listed(head, items):
    """`head {items...};` wrapped between items for a reader."""
    lines, line = [], ""
    for item in items:
        if line and len(line) + len(item) + 2 > 116:
            lines.append("    " + line + ",")
            line = ""
        line += (", " if line else "") + item
    return [head + " {"] + lines + ["    " + line, "};"]


def letters(ret, args):
    return ret + "_" + "".join(args)


def helper_letters(kind, entry):
    """A described type's helper entry as the module's cast helpers call it (Btp_* in abi.h): a class's take
    handles, an interface's variants; a value type's CastAs and IsAssignable take its value as a variant."""
    by_handle = kind in ("class", "static") or (kind == "struct" and entry not in ("btp_CastAs", "btp_IsAssignable"))
    return next(letters(r, a) for n, r, a in HELPERS[by_handle] if n == entry)


def enum_helper_form(entry):
    """An enumeration's helper as a class's of the same name, its out-handle a pointer to the value ("*"),
    or one of its own ("=" its value)."""
    own = [letters(r, a) for n, r, a in ENUM_ONLY_HELPERS if n == entry]
    return own[0] if own else helper_letters("class", entry).replace("vP", "v*").replace("hP", "h*")


ENUM_HELPERS = {entry: enum_helper_form(entry) for entry in HELPER_NAMES["enum"]}


def enumerator(text):
    """A C++ enumerator naming `text` in a diagnostic."""
    name = re.sub(r"\W", "_", text)
    if name[:1].isdigit():
        name = "_" + name
    return name + "_" if name in CXX_WORDS else name


def plain_types(table, shared_letters):
    """The runtime types of `table` whose letter no other type crosses with: their letters say it all."""
    letters = [v[0] for v in table.values()]
    return {t for t, v in table.items() if letters.count(v[0]) == 1 and v[0] not in shared_letters}


# Enumerations cross as their integer value, classes and value types as handles or variants.
PLAIN_ARGS = plain_types(ARGS, {"i", "u", "y", "h", "v"})
PLAIN_RESULTS = plain_types(RESULTS, {"i", "u", "y", "h"}) | {"Void"}


def short_name(managed):
    """A managed type's name without its namespaces, nor its generic arguments' (List`1[Coordinate])."""
    return re.sub(r"[\w`]+\.", "", managed)


def type_word(model, full):
    """A managed type as an entry's managed signature names it: a described type by its own name."""
    if full.startswith("generic:"):  # the generic type, its arguments without their namespaces
        return short_name(model.generic.stub_for(full)["managed"])
    return model.types[full]["name"] if full in model.types else full


def managed_signature(model, result, params):
    """`Result(Param, ...)` of a member's entry, and whether its letters leave any of these types open.
    `result` is (type, nullable); a by-reference parameter is written `ref T` or `out T`, a nullable one `T?`."""
    words, open_ = [], result[0] not in PLAIN_RESULTS or result[1]
    for p in params:
        word = type_word(model, p["full"])
        open_ = open_ or p["full"] not in PLAIN_ARGS or p["mod"] is not None
        words.append(word + "?" if p["mod"] == "nullable" else "%s %s" % (p["mod"], word) if p["mod"] else word)
    text = type_word(model, result[0]) + ("?" if result[1] else "")
    return text + ("(%s)" % ", ".join(words) if params else ""), open_


def member_signatures(model, t):
    """{id(entry): (managed signature, open)} of a type's constructors, methods, properties and fields."""
    sigs = {}
    for e, args in t["ctor_entries"]:
        sigs[id(e)] = managed_signature(model, (t["full_name"], False), args)
    for m in t["methods"]:
        for n, (e, args) in enumerate(m["entries"]):
            sigs[id(e)] = managed_signature(model, (m["results_full"][n], m["result_nullable"]), args)
    for p in t["props"]:
        sigs[id(p["get_entry"])] = managed_signature(model, (p["full"], p["nullable"]), [])
        if p["set"]:
            sigs[id(p["set_entry"])] = managed_signature(model, ("Void", False), [p["param"]])
    for f in t["statics"]:
        sigs[id(f["entry"])] = managed_signature(model, (f["full"], False), [])
    return sigs


def described_rows(model):
    """(wrapper class, entry, managed class, letters, keywords or None, managed signature or None, open) of
    every described entry; keywords are the Python keywords of a constructor's or method's parameters, in
    order; the managed signature is a member's (managed_signature), open where its letters leave a type open."""
    rows = []
    for t in model.types.values():
        if t["kind"] == "companion":
            continue
        if t["kind"] == "enum":
            value, pointer = ENUM_VALUE_LETTERS[t["value"]]
            for entry, form in ENUM_HELPERS.items():
                rows.append((t["wrapper"], entry, t["full_name"], form.replace("*", pointer).replace("=", value), None,
                             None, False))
            continue
        params = {id(e): args for e, args in t["ctor_entries"]}
        for m in t["methods"]:
            params.update({id(e): args for e, args in m["entries"]})
        managed = member_signatures(model, t)
        for e in t["entries"]:
            sig = helper_letters(t["kind"], e["name"]) if e["ret"] is None else letters(e["ret"], e["args"])
            keywords = params.get(id(e))
            text, open_ = managed.get(id(e), (None, False))
            rows.append((t["wrapper"], e["name"], t["full_name"], sig,
                         None if keywords is None else [p["py"] for p in keywords], text, open_))
    for s in model.generic.stubs:
        for e in s["entries"]:
            rows.append((s["adapter"], e["name"], s["managed"], letters(e["ret"], e["args"]), None, None, False))
    rows.sort(key=lambda r: (r[0].encode(), r[1].encode()))
    for a, b in zip(rows, rows[1:]):
        if a[:2] == b[:2]:
            raise SystemExit("entry %s of %s described twice" % (a[1], a[0]))
    return rows


def write_entry_table(model):
    rows = described_rows(model)
    classes = sorted({(r[0], r[2]) for r in rows}, key=lambda c: c[0].encode())
    entries = sorted({r[1] for r in rows}, key=str.encode)
    sigs = sorted({r[3] for r in rows}, key=str.encode)
    keywords = sorted({k for r in rows for k in r[4] or ()}, key=str.encode)
    class_index = {c[0]: i for i, c in enumerate(classes)}
    entry_index = {e: i for i, e in enumerate(entries)}
    sig_index = {s: i for i, s in enumerate(sigs)}
    names = [enumerator(c[1]) for c in classes]
    for i, n in enumerate(names):  # two managed names that differ only in punctuation: the wrapper class decides
        if n in names[:i]:
            names[i] = enumerator(classes[i][0])
    out = ["/* Generated by tools/gen/gen.py: every entry the descriptions give the stand-in, with the native",
           " * signature the module calls and the Python keywords of its parameters, for the check of the",
           " * hand-written entries (platform/assembly/core/entry_check.h). Do not edit. */",
           "#ifndef TARNEX_GEN_DESCRIBED_ENTRIES_H", "#define TARNEX_GEN_DESCRIBED_ENTRIES_H", "",
           "#include <cstdint>", "", "namespace standin::described {", "",
           "/// What a diagnostic names: the class by its managed name, the entry, the described signature",
           "/// (TxEntry_<result>_<arguments>) and keyword."]
    out += listed("enum class Class : int32_t", names)
    out += listed("enum class Entry : int32_t", [enumerator(e) for e in entries])
    out += listed("enum class Sig : int32_t", ["TxEntry_" + s for s in sigs])
    out += listed("enum class Keyword : int32_t", [enumerator(k) for k in keywords] + ["none"])
    out += ["", "/// Wrapper classes, entry names, signature letters and keywords, in byte order: an enumerator's",
            "/// value is its position."]
    out += listed("inline constexpr const char* CLASSES[] =", [c_str(c[0]) for c in classes])
    out += listed("inline constexpr const char* ENTRIES[] =", [c_str(e) for e in entries])
    out += listed("inline constexpr const char* SIGS[] =", [c_str(s) for s in sigs])
    out += listed("inline constexpr const char* KEYWORDS[] =", [c_str(k) for k in keywords or [""]])
    out += ["", "/// The short name of the managed type each of CLASSES stands for, by which a refusal names a member."]
    out += listed("inline constexpr const char* TYPE_NAMES[] =",
                  [c_str(model.types[c[1]]["name"] if c[1] in model.types else short_name(c[1])) for c in classes])
    out += ["", "/// One described entry; `keywords` joined by commas, null where the entry takes none by keyword;",
            "/// `managed` the member's managed types, `Result(Param, ...)` (null for a helper), which a",
            "/// hand-written entry states where `open`: where its signature letters leave a type open.",
            "struct Row {", "    int32_t cls, entry, sig;", "    const char* keywords;", "    const char* managed;",
            "    bool open;", "};", "",
            "/// Every described entry, by class and entry name.", "inline constexpr Row ROWS[] = {"]
    for r in rows:
        out.append("    {%d, %d, %d, %s, %s, %s}," % (class_index[r[0]], entry_index[r[1]], sig_index[r[3]],
                                                   "nullptr" if r[4] is None else c_str(", ".join(r[4])),
                                                   "nullptr" if r[5] is None else c_str(r[5]),
                                                   "true" if r[6] else "false"))
    out += ["};", "", "}  // namespace standin::described", "", "#endif", ""]
    return "\n".join(out)


def write_letters():
    """The signature letter of each C type that crosses an entry (values.CTYPES), for the stand-in's entries."""
    out = ["/* Generated by tools/gen/gen.py: the signature letter of every C type that crosses an entry, as",
           " * tools/gen/values.py gives them. Do not edit. */",
           "#ifndef TARNEX_GEN_ENTRY_LETTERS_H", "#define TARNEX_GEN_ENTRY_LETTERS_H", "",
           '#include "runtime/marshal/abi.h"', "", "namespace standin::described {", "",
           "/// '?' for a type that crosses no described entry.",
           "template <class T> struct Letter { static constexpr char value = '?'; };"]
    for letter, ctype in sorted(CTYPES.items()):
        out.append("template <> struct Letter<%s> { static constexpr char value = '%s'; };" % (ctype, letter))
    out += ["", "}  // namespace standin::described", "", "#endif", ""]
    return "\n".join(out)

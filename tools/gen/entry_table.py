"""The stand-in's table of described entries: for every class and entry the descriptions give, the native
signature the module calls and the keywords of its parameters. The hand-written entries of the stand-in
(platform/assembly/entry.h) are checked against it when they are compiled and when they are registered."""
import re

from generic import HELPERS
from naming import c_str
from values import CTYPES

# An enumeration's helpers over its value type: the value letter and the letter of a pointer to it.
ENUM_VALUE_LETTERS = {"i32": ("i", "I"), "u32": ("u", "W"), "u8": ("y", "G")}
ENUM_HELPERS = {"btp_TypeOf": "i_P", "btp_CastTo": "i_v*", "btp_ReInterpretObj": "i_h*", "btp_AsUniEnum": "i_=P",
                "btp_CastAs": "i_h*", "btp_IsAssignable": "i_h", "btp_GetType": "i_=P"}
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


def enumerator(text):
    """A C++ enumerator naming `text` in a diagnostic."""
    name = re.sub(r"\W", "_", text)
    if name[:1].isdigit():
        name = "_" + name
    return name + "_" if name in CXX_WORDS else name


def described_rows(model):
    """(wrapper class, entry, managed class, letters, keywords or None) of every described entry; keywords
    are the Python keywords of a constructor's or method's parameters, in order."""
    rows = []
    for t in model.types.values():
        if t["kind"] == "companion":
            continue
        if t["kind"] == "enum":
            value, pointer = ENUM_VALUE_LETTERS[t["value"]]
            for entry, form in ENUM_HELPERS.items():
                rows.append((t["wrapper"], entry, t["full_name"], form.replace("*", pointer).replace("=", value), None))
            continue
        params = {id(e): args for e, args in t["ctor_entries"]}
        for m in t["methods"]:
            params.update({id(e): args for e, args in m["entries"]})
        for e in t["entries"]:
            sig = helper_letters(t["kind"], e["name"]) if e["ret"] is None else letters(e["ret"], e["args"])
            keywords = params.get(id(e))
            rows.append((t["wrapper"], e["name"], t["full_name"], sig,
                         None if keywords is None else [p["py"] for p in keywords]))
    for s in model.generic.stubs:
        for e in s["entries"]:
            rows.append((s["adapter"], e["name"], s["managed"], letters(e["ret"], e["args"]), None))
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
           " * hand-written entries (platform/assembly/entry_check.h). Do not edit. */",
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
    out += ["", "/// One described entry; `keywords` joined by commas, null where the entry takes none by keyword.",
            "struct Row {", "    int32_t cls, entry, sig;", "    const char* keywords;", "};", "",
            "/// Every described entry, by class and entry name.", "inline constexpr Row ROWS[] = {"]
    for r in rows:
        out.append("    {%d, %d, %d, %s}," % (class_index[r[0]], entry_index[r[1]], sig_index[r[3]],
                                             "nullptr" if r[4] is None else c_str(", ".join(r[4]))))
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

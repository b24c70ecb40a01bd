#!/usr/bin/env python3
"""Generates the bindings from the type descriptions under bindings/ (see docs/description-format.md).

    gen.py <source root> <output folder>

Writes into <output folder>/gen/:
  generic.h, generic_<kind>.cpp, generic_elements.cpp, standin_generic.cpp
                               the closed generic wrappers (tools/gen/generic.py)
  generic_callbacks.cpp, generic_tables.h
                               the callback tables of Python collections passed to generic parameters,
                               and their list as the stand-in reads it (tools/gen/generic_callbacks.py)
  entry_sigs.h                 the native signature of every described entry (module and stand-in)
  standin_names.h              the wrapper class, managed name and generic element id of every described
                               type, named for the stand-in's hand-written entries (tools/gen/headers.py)
  described_entries.h          every described entry's signature and keywords, which the stand-in's
                               hand-written entries are checked against (tools/gen/entry_table.py)
  entry_letters.h              the signature letter of each C type that crosses an entry
  arg_families.h, arg_test_dispatch.h, arg_test_converters.h
                               the acceptance test families of overload groups, each family's test, and
                               its converter for the test-only C API module (tools/gen/arg_families.py)
  bindings.h                   cross-module declarations: type objects, validity, converters, attempts
  module_<id>_<name>.cpp       one per binding module: the fixed pattern of its types and enumerations
  standin_<id>_<name>.cpp      one per binding module: the stand-in entries of its types
  sources.cmake                the two file lists, for the build
Files are rewritten only when their text changes, so a rerun rebuilds only what changed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arg_families import write_dispatch, write_families, write_test_converters  # noqa: E402
from entry_table import write_entry_table, write_letters  # noqa: E402
from generic_callbacks import GenericCallbacks  # noqa: E402
from headers import write_declarations, write_names, write_signatures  # noqa: E402
from model import Model  # noqa: E402
from module_writer import ModuleWriter  # noqa: E402
from standin_writer import standin_module  # noqa: E402
from unnamed import unnamed_unused  # noqa: E402


def write(path, text):
    if path.endswith(".cpp"):
        text = unnamed_unused(text)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


USAGE = """usage: tools/gen/gen.py <source root> <output folder>
  generates the bindings of the type descriptions under <source root>/bindings/ into <output folder>/gen/
  (the build runs it)
"""


def arguments(argv):
    """(root, output folder), or the exit status of an answer already given: 0 for --help, 2 for a wrong call."""
    given = argv[1:]
    if given[:1] in (["-h"], ["--help"]):
        sys.stdout.write(USAGE)
        return 0
    flags = [a for a in given if a.startswith("-")]
    wrong = ("unknown option %s" % flags[0] if flags else
             "needs a source root and an output folder, given %d argument%s" % (len(given), "s"[len(given) == 1:])
             if len(given) != 2 else
             "no bindings/ folder under the source root %r" % given[0]
             if not os.path.isdir(os.path.join(given[0], "bindings")) else None)
    if wrong:
        sys.stderr.write("tools/gen/gen.py: %s\n%s" % (wrong, USAGE))
        return 2
    return tuple(given)


def main(argv):
    given = arguments(argv)
    if isinstance(given, int):
        return given
    root, outdir = given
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
    generic = model.generic
    write(os.path.join(gen, "generic.h"), generic.header())
    for code, name in zip(generic.kind_order + [None], generic.sources()):
        path = os.path.join(gen, name)
        write(path, generic.kind_unit(code) if code else generic.elements_unit())
        module_files.append(path)
    path = os.path.join(gen, "standin_generic.cpp")
    write(path, generic.standin_unit())
    standin_files.append(path)
    callbacks = GenericCallbacks(model)
    path = os.path.join(gen, "generic_callbacks.cpp")
    write(path, callbacks.module_side())
    module_files.append(path)
    write(os.path.join(gen, "generic_tables.h"), callbacks.tables_header())
    write(os.path.join(gen, "bindings.h"), write_declarations(model))
    write(os.path.join(gen, "entry_sigs.h"), write_signatures(model))
    write(os.path.join(gen, "described_entries.h"), write_entry_table(model))
    write(os.path.join(gen, "standin_names.h"), write_names(model))
    write(os.path.join(gen, "entry_letters.h"), write_letters())
    write(os.path.join(gen, "arg_families.h"), write_families())
    write(os.path.join(gen, "arg_test_dispatch.h"), write_dispatch())
    write(os.path.join(gen, "arg_test_converters.h"), write_test_converters())
    write(os.path.join(gen, "sources.cmake"),
          "set(TARNEX_GENERATED_MODULE_SOURCES\n%s)\nset(TARNEX_GENERATED_STANDIN_SOURCES\n%s)\n" % (
              "".join("  %s\n" % p for p in module_files), "".join("  %s\n" % p for p in standin_files)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""The stand-in's entries as the build and the registration check them: every hand-written entry agrees with
the descriptions (a differing one fails the build, or is left out with an error line when listed at run time),
and a C++ exception inside any entry reaches Python as the managed exception a managed runtime raises in its
place, never as an abort."""
import os
import re
import shutil
import subprocess
import sys

import pytest

import standin
import tarnex.terrava as tt

SRS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing.WrpCs_SpatialR_DD21683A"
WARP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Raster.WrpCs_WarpOpti_4237EC2E"
OUT_OF_MEMORY = r"^Proxy error\(OutOfMemoryException\): Insufficient memory to continue the execution of the program\.$"
EXTERNAL = r"^Proxy error\(SEHException\): External component has thrown an exception\.$"


@pytest.mark.parametrize("env", [{}, {"TARNEX_STANDIN_BENCH": "1"}], ids=["entries", "bench entries"])
def test_every_hand_written_entry_agrees_with_its_description(run, env):
    result = run("import tarnex.terrava", env)
    assert result.returncode == 0, result.stderr
    assert result.log.errors() == []


# A hand-written entry (the reference system's GetAxis) and a generated one (a getter of WarpOptions).
ENTRIES = {
    "hand-written": (SRS, "call_000_GetAxis", lambda: tt.spatialreferencing.SpatialReferenceSystem.wgs84.get_axis(0)),
    "generated": (WARP, "get_Width", lambda: tt.raster.WarpOptions().width),
}


@pytest.mark.parametrize("kind", sorted(ENTRIES))
@pytest.mark.parametrize("what, message", [
    ("bad_alloc", OUT_OF_MEMORY),
    ("length_error", OUT_OF_MEMORY),
    ("no such format", EXTERNAL),
    ("int", EXTERNAL),
])
def test_a_cxx_exception_leaves_no_entry(no_leak, kind, what, message):
    cls, entry, call = ENTRIES[kind]
    expected = call()
    standin.throw_native_on(cls, entry, what)
    try:
        with pytest.raises(RuntimeError, match=message):
            call()
    finally:
        standin.throw_clear()
    assert str(call()) == str(expected)


# ---- what fails the build ------------------------------------------------------------------------------------

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.dirname(os.environ["TARNEX_STANDIN_ROOT"])
EXTENT_CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Extent_FD1D736E"


def compiler():
    with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as f:
        found = re.search(r"^CMAKE_CXX_COMPILER:FILEPATH=(.*)$", f.read(), re.M)
    return found.group(1) if found else "c++"


def compile_entries(source, generated=BUILD):
    """Compiles an entry-point file of the stand-in against the descriptions generated into `generated`."""
    command = [compiler(), "-std=gnu++17", "-fsyntax-only", "-I", generated, "-I", ROOT, "-I",
               os.path.join(ROOT, "platform", "runtime"), "-I", os.path.join(ROOT, "platform", "assembly"), source]
    return subprocess.run(command, capture_output=True, text=True, cwd=ROOT)


def generate_with(tmp_path, path, old, new):
    """The descriptions generated with one of them changed from `old` to `new`; the folder to include."""
    tree = tmp_path / "tree"
    shutil.copytree(os.path.join(ROOT, "bindings"), tree / "bindings")
    described = tree / "bindings" / path
    text = described.read_text(encoding="utf-8")
    assert text.count(old) == 1
    described.write_text(text.replace(old, new), encoding="utf-8")
    out = tmp_path / "out"
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen", "gen.py"), str(tree), str(out)], check=True,
                   capture_output=True)
    return str(out)


# A description changed so that the native signature stays: the hand-written entries of the type no longer
# agree with it, and their file no longer compiles.
@pytest.mark.parametrize("path, old, new, source, diagnostic", [
    ("root/extent.py", 'prop("IsValid", "Boolean")', 'prop("IsValid", "Int32")', "root/extent.cpp",
     r"Tarnex_Terrava_Extent, standin::described::Entry::get_IsValid, "
     r"standin::check::described_as<'I', 'n', 't', '3', '2'>, standin::check::stated_as<'B', 'o', 'o'"),
    ("geometries/surfaces.py", 'method("ToEditable", ov(), result="Polygon")',
     'method("ToEditable", ov(), result="Surface")', "geometries/geometry_entries.cpp",
     r"Tarnex_Terrava_Geometries_Polygon, standin::described::Entry::call_000_ToEditable, "
     r"standin::check::described_as<'S', 'u', 'r', 'f', 'a', 'c', 'e'>, standin::check::stated_as<'P', 'o'"),
], ids=["Extent.IsValid Boolean to Int32", "Polygon.ToEditable result Polygon to Surface"])
def test_a_described_type_the_letters_leave_open_is_checked_when_compiled(tmp_path, path, old, new, source,
                                                                         diagnostic):
    hand_written = os.path.join(ROOT, "platform", "assembly", source)
    assert compile_entries(hand_written).returncode == 0
    result = compile_entries(hand_written, generate_with(tmp_path, path, old, new))
    assert result.returncode != 0
    assert "managed_types_differ_from_the_description" in result.stderr
    assert re.search(diagnostic, result.stderr), result.stderr


ENTRY_FILE = """#include "core/entry.h"
namespace {
int32_t IsValid(void* h) { return 1; }
}
%s
"""


@pytest.mark.parametrize("listing, diagnostic", [
    # The class name mistyped (its last digit).
    ('STANDIN_ENTRIES(bad, {"%s", "get_IsValid", STANDIN_FN(IsValid), "Boolean"});' % (EXTENT_CLS[:-1] + "F"),
     "no_description_gives_this_class"),
    # Stated as an Int32, described as a Boolean.
    ('STANDIN_ENTRIES(bad, {"%s", "get_IsValid", STANDIN_FN(IsValid), "Int32"});' % EXTENT_CLS,
     "managed_types_differ_from_the_description"),
    # Not stated where the letters leave the type open.
    ('STANDIN_ENTRIES(bad, {"%s", "get_IsValid", STANDIN_FN(IsValid)});' % EXTENT_CLS,
     "managed_types_differ_from_the_description"),
    # A hand-written list of generated entries, which no check and no guard would see.
    ('STANDIN_GENERATED_ENTRIES(bad, {"%s", "get_IsValid", STANDIN_FN(IsValid)});' % EXTENT_CLS,
     "only generated files list generated entries"),
    ('static const standin::EntryDef defs[] = {{"%s", "get_IsValid", STANDIN_FN(IsValid)}};\n'
     'static const standin::EntryList list(defs, 1, standin::GeneratedFile<false>());' % EXTENT_CLS,
     "only generated files list generated entries"),
    # The entry name mistyped in the listing, which is where its head takes the name its call line writes.
    ('STANDIN_ENTRIES(bad, {"%s", "get_IsVaild", STANDIN_METHOD(IsValid), "Boolean"});' % EXTENT_CLS,
     "no_described_entry_of_this_name"),
    # A head that would write more arguments than the entry has.
    ('STANDIN_ENTRIES(bad, {"%s", "get_IsValid", STANDIN_HEADED(method.first(2), IsValid), "Boolean"});' % EXTENT_CLS,
     "a head writes at most the entry's arguments"),
    # An argument logged by its address beyond those the head writes.
    ('STANDIN_ENTRIES(bad, {"%s", "get_IsValid", STANDIN_HEADED(method.by_address(1), IsValid), "Boolean"});'
     % EXTENT_CLS, "an argument logged by its address is one the head writes"),
    # A static property's object asked for by a key mistyped (Unit.Meter's), which no run-time name replaces.
    ('#include "core/statics.h"\nvoid* metre() { return standin::kept_static(statics::SpatialReferencing_Unit::Metre); }',
     r"Metre\W is not a member of \Wstandin::statics::SpatialReferencing_Unit\W"
     r"|no member named 'Metre' in namespace 'standin::statics::SpatialReferencing_Unit'"),
], ids=["mistyped class", "managed type differs", "managed type unstated", "generated list", "generated EntryList",
        "mistyped entry", "head beyond the arguments", "address beyond the arguments", "mistyped static key"])
def test_what_a_hand_written_file_cannot_list(tmp_path, listing, diagnostic):
    source = tmp_path / "bad_entries.cpp"
    source.write_text(ENTRY_FILE % listing, encoding="utf-8")
    result = compile_entries(str(source))
    assert result.returncode != 0
    assert re.search(diagnostic, result.stderr), result.stderr


def test_the_same_lists_compile_where_they_belong(tmp_path):
    good = tmp_path / "good_entries.cpp"
    good.write_text(ENTRY_FILE % ('STANDIN_ENTRIES(good, {"%s", "get_IsValid", STANDIN_FN(IsValid), "Boolean"});'
                                  % EXTENT_CLS), encoding="utf-8")
    generated = tmp_path / "gen" / "standin_extent.cpp"
    generated.parent.mkdir()
    generated.write_text(ENTRY_FILE % ('STANDIN_GENERATED_ENTRIES(good, {"%s", "get_IsValid", STANDIN_FN(IsValid)});'
                                       % EXTENT_CLS), encoding="utf-8")
    for source in (good, generated):
        result = compile_entries(str(source))
        assert result.returncode == 0, result.stderr


# The roads round the check that no compiler sees: registering through the runtime's services directly, or
# naming the token only the generated files' macro may name.
HAND_WRITTEN_ONLY = re.compile(r"(->|\.)\s*add_entry\b|\bGeneratedFile\b|\bSTANDIN_GENERATED_ENTRIES\b")


def test_no_hand_written_entry_file_registers_round_the_check():
    folder = os.path.join(ROOT, "platform", "assembly")
    found = []
    names = sorted(os.path.relpath(os.path.join(at, name), folder)
                   for at, _, names in os.walk(folder) for name in names)
    assert "core/entry.h" in names
    for name in names:
        if os.path.basename(name).startswith("entry") or not name.endswith((".cpp", ".h")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            found += ["%s:%d" % (name, n) for n, line in enumerate(f, 1) if HAND_WRITTEN_ONLY.search(line)]
    assert found == []

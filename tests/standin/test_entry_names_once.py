"""Every entry of the stand-in's assembly (platform/assembly) is named once, in its listing, where the build checks
its class and entry against the descriptions: read from the files themselves, each fault naming its file and line.

- An entry's name ("call_...", "get_...", "set_...", "ctor_...", a static property's "getsa_...", a helper's
  "btp_...": every prefix the generator gives an entry) is written in a listing only: in a STANDIN_ENTRIES or
  STANDIN_ENTRY_LIST, or in a macro that writes listing rows. A second spelling (a literal handed to a helper, a
  constant that names an entry) is a run-time string the build does not check; a static property's object is
  found by its generated key (statics::SpatialReferencing_Unit::Meter), which the build does.
- A described type's managed name comes from its generated constant (managed::SpatialReferencing_Axis), which
  the build checks: no literal outside a listing spells one, or a prefix of one ("Tarnex.Terrava.Geometries."),
  from which one is built at run time. A type of the stand-in's own, which no description names, is spelt once,
  in one constant.
- An entry writes its own head (`standin::head(`) only where its listing cannot say what it logs (ALLOWED, each
  with why); every other head is the listing's."""
import os
import pathlib
import re

import pytest

from test_source_rules import without_comments

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSEMBLY = "platform/assembly"
# Where the heads themselves are made.
HEAD_MAKER = "platform/assembly/core/entry.h"

# Heads an entry writes itself, each with why: (file, text on the line).
ALLOWED = [
    ("platform/assembly/generic/collection_adapters.cpp", 'standin::head(C, "CreateInstance", source)',
     "every CreateInstanceFrom... entry logs one call line under another name, CreateInstance"),
] + [
    ("platform/assembly/core/managed_streams.cpp", "standin::head(ADAPTER, %s" % what,
     "a stream made over this one drives it through its work functions, which write its call line there too")
    for what in ("entry_name, h)", '"Close", h)', '"Flush", h)', '"Read", h, buffer, count)',
                 '"Seek", h, offset, origin)', '"SetLength", h, use_current_position, length)',
                 '"Write", h, buffer, count)')
]

# The prefixes of the entry names the generator writes.
PREFIXES = ("btp", "call", "ctor", "get", "getsa", "set")
ENTRY_NAME = re.compile(r'"((?:%s)_\w*)"' % "|".join(PREFIXES))
LISTING = re.compile(r"\b(?:STANDIN_ENTRIES|STANDIN_ENTRY_LIST|STANDIN_GENERATED_ENTRIES)\s*\(")
DEFINE = re.compile(r"^[ \t]*#[ \t]*define\b(?:[^\n]*\\\n)*[^\n]*", re.M)
HEAD = re.compile(r"\bstandin::head\s*\(")


def closing(text, start):
    """Where the parenthesis open before `start` closes (string literals skipped), or the end."""
    depth, i = 1, start
    while depth and i < len(text):
        if text[i] == '"':
            i = text.find('"', i + 1)
            while i > 0 and text[i - 1] == "\\":
                i = text.find('"', i + 1)
            if i < 0:
                return len(text)
        elif text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
        i += 1
    return i


def listings(text):
    """The spans of the text that list entries: the listing macros' arguments, and the macros writing rows."""
    spans = [(m.start(), closing(text, m.end())) for m in LISTING.finditer(text)]
    spans += [(m.start(), m.end()) for m in DEFINE.finditer(text) if "STANDIN_" in m.group() and "{" in m.group()]
    return spans


def faults(name, text):
    """The rules `text` (the file `name`, relative to the tree) breaks, as "name:line: rule" lines."""
    clean = without_comments(text)
    spans = listings(clean)
    lines = text.split("\n")

    def at(offset):
        number = clean.count("\n", 0, offset) + 1
        return number, lines[number - 1]

    found = []
    for m in ENTRY_NAME.finditer(clean):
        if not any(a <= m.start() < b for a, b in spans):
            number, raw = at(m.start())
            found.append("%s:%d: %s named outside its listing: %s" % (name, number, m.group(1), raw.strip()))
    if name != HEAD_MAKER:
        for m in HEAD.finditer(clean):
            number, raw = at(m.start())
            if not any(name == f and snippet in raw for f, snippet, _ in ALLOWED):
                found.append("%s:%d: a head its listing can write: %s" % (name, number, raw.strip()))
    return found


TYPE_NAME = re.compile(r'"(Tarnex\.Terrava\b[^"\\\n]*)"')


def described_types():
    """The managed names of the described types of the library, from the generated constants."""
    names = pathlib.Path(os.environ["TARNEX_STANDIN_ROOT"]).parent / "gen" / "standin_names.h"
    text = names.read_text(encoding="utf-8")
    managed = re.search(r"^namespace standin::managed \{$(.*?)^\}", text, re.S | re.M).group(1)
    return {n for n in re.findall(r'= "([^"]+)";', managed) if n.startswith("Tarnex.Terrava.")}


def type_name_faults(sources, described):
    """The type names spelt by hand in `sources` ((name, text) pairs): a described type's name or a prefix of
    one outside a listing, and a type of the stand-in's own spelt more than once; as "name:line: rule" lines."""
    found, own = [], {}
    for name, text in sources:
        clean = without_comments(text)
        spans = listings(clean)
        for m in TYPE_NAME.finditer(clean):
            if any(a <= m.start() < b for a, b in spans):
                continue
            spelt, number = m.group(1), clean.count("\n", 0, m.start()) + 1
            line = text.split("\n")[number - 1].strip()
            if spelt in described:
                found.append("%s:%d: a described type named by hand: %s" % (name, number, line))
            elif any(d.startswith(spelt) for d in described):
                found.append("%s:%d: a prefix of described types' names: %s" % (name, number, line))
            else:
                own.setdefault(spelt, []).append("%s:%d" % (name, number))
    found += ["%s: the stand-in's own type %s spelt again (first at %s)" % (at, spelt, places[0])
              for spelt, places in sorted(own.items()) for at in places[1:]]
    return found


def assembly_sources():
    for path in sorted((ROOT / ASSEMBLY).rglob("*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            yield path.relative_to(ROOT).as_posix(), path.read_text(encoding="utf-8", errors="replace")


def test_every_entry_is_named_once_in_its_listing():
    found = [f for name, text in assembly_sources() for f in faults(name, text)]
    assert found == []


def test_every_described_type_is_named_by_its_constant_and_an_own_type_once():
    assert type_name_faults(assembly_sources(), described_types()) == []


def test_the_pattern_takes_every_prefix_the_generator_writes():
    described = pathlib.Path(os.environ["TARNEX_STANDIN_ROOT"]).parent / "gen" / "described_entries.h"
    text = described.read_text(encoding="utf-8")
    table = re.search(r"\bENTRIES\[\] = \{(.*?)\};", text, re.S).group(1)
    names = re.findall(r'"(\w+)"', table)
    assert len(names) > 1000
    assert {m.group(1) for m in map(re.compile(r"([a-z]+)_").match, names) if m} == set(PREFIXES)


def test_every_allowed_head_is_still_there():
    sources = dict(assembly_sources())
    for name, snippet, why in ALLOWED:
        assert name in sources and snippet in sources[name], (name, snippet, why)


PLANTED_FILE = "platform/assembly/common/planted.cpp"
ROWS = 'STANDIN_ENTRIES(planted,\n    {cls::Common_IO_BinaryDataReader, "call_000_ReadByte", STANDIN_CALL(ReadByte)});\n'

PLANTED = {
    "a name handed to a helper": 'int32_t ReadByte(void* h) { return read_value<uint8_t>("call_000_ReadByte", h); }\n',
    "a getter's name handed to a helper": 'void* TopLeft(void* self) { return corner<0, 0>("get_TopLeft", self); }\n',
    "a setter's name as a constant": 'constexpr char SET_X[] = "set_X";\n',
    "a constructor's name in a table": 'const char* const OPEN[] = {"ctor_000_MifTokenizer", "ctor_001_MifTokenizer"};\n',
    "a name chosen at run time": 'const char* entry = text ? "call_000_Open" : "call_001_Open";\n',
    "a name in a macro that writes no row": '#define NAME "call_000_Open"\n',
    "a static property's name handed to a helper": 'void define() { put_token("getsa_Eof", 7, ""); }\n',
    "a static property's name in a table": 'constexpr Constant SIZES[] = {{cls::MapInfoSizes, "getsa_HeaderSize", 512}};\n',
    "a helper's name handed to a helper": 'int32_t TypeOf(void** out) { return typed("btp_TypeOf", out); }\n',
    "a head its listing can write": "int32_t ReadByte(void* h) {\n"
                                    '    if (standin::head(cls::Common_IO_BinaryDataReader, entry, h))\n'
                                    "        return 0;\n    return 1;\n}\n",
    "an allowed head in another file": 'void* Create(void* s) { return standin::head(C, "CreateInstance", s) ? 0 : s; }\n',
}


@pytest.mark.parametrize("planted", sorted(PLANTED))
def test_a_planted_second_spelling_is_found(planted):
    found = faults(PLANTED_FILE, PLANTED[planted] + ROWS)
    assert found and all(f.startswith(PLANTED_FILE + ":1: ") or f.startswith(PLANTED_FILE + ":2: ") for f in found)


KEPT = {
    "rows in a listing": ROWS,
    "rows a macro writes": '#define READER(fn, entry) \\\n    {cls::Common_IO_BinaryDataReader, entry, STANDIN_CALL(fn)}\n'
                           'STANDIN_ENTRIES(planted, READER(ReadByte, "call_000_ReadByte"));\n',
    "a name in a comment": '// ReadByte is listed as "call_000_ReadByte".\n' + ROWS,
    "a property's name": 'double X(void* h) { return standin::get_double(h, "X"); }\n' + ROWS,
    "a static property's object by its key": 'void define() { put_token(statics::MifToken::Eof, 7, ""); }\n' + ROWS,
    "a static property's and a helper's rows": 'STANDIN_ENTRIES(planted,\n'
                                               '    {cls::PrecisionModel, "getsa_Exact", STANDIN_CALL(Exact)},\n'
                                               '    {cls::PrecisionModel, "btp_TypeOf", STANDIN_CALL(TypeOf)});\n',
}


@pytest.mark.parametrize("kept", sorted(KEPT))
def test_a_name_in_its_listing_is_kept(kept):
    assert faults(PLANTED_FILE, KEPT[kept]) == []


TYPES_FILE = "platform/assembly/spatialreferencing/planted.cpp"
OWN_TYPE = 'constexpr const char* ROW = "Tarnex.Terrava.Common.Formats.MapInfo.DataRow";\n'

PLANTED_TYPES = {
    "a described type's name": 'Held id(rt->new_object("Tarnex.Terrava.SpatialReferencing.Identifier"));\n',
    "a prefix a name is built on": 'constexpr const char* S = "Tarnex.Terrava.SpatialReferencing.";\n',
    "a prefix in a macro": '#define GDB_TYPE(name) "Tarnex.Terrava.Common.Formats.GdbTable." name\n',
    "a namespace's prefix without its dot": 'std::string ns = std::string("Tarnex.Terrava") + ".Geometries";\n',
    "the library's prefix": 'constexpr char PREFIX[] = "Tarnex.Terrava.";\n',
    "a type of the stand-in's own spelt again": 'Held row(rt->new_object("Tarnex.Terrava.Common.Formats.MapInfo.DataRow"));\n',
}


@pytest.mark.parametrize("planted", sorted(PLANTED_TYPES))
def test_a_planted_type_name_by_hand_is_found(planted):
    found = type_name_faults([(TYPES_FILE, OWN_TYPE + PLANTED_TYPES[planted])], described_types())
    assert len(found) == 1 and found[0].startswith(TYPES_FILE + ":2")


KEPT_TYPES = {
    "a described type by its constant": "Held id(rt->new_object(managed::SpatialReferencing_Identifier));\n",
    "a described type's name in a comment": '// made as "Tarnex.Terrava.SpatialReferencing.Identifier"\n',
    "a type of the stand-in's own in one constant": "Held row(rt->new_object(ROW));\n",
}


@pytest.mark.parametrize("kept", sorted(KEPT_TYPES))
def test_a_type_named_by_its_constant_is_kept(kept):
    assert type_name_faults([(TYPES_FILE, OWN_TYPE + KEPT_TYPES[kept])], described_types()) == []

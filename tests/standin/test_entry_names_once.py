"""Every entry of the stand-in's assembly (platform/assembly) is named once, in its listing, where the build checks
its class and entry against the descriptions: read from the files themselves, each fault naming its file and line.

- An entry's name ("call_...", "get_...", "set_...", "ctor_...", a static property's "getsa_...", a helper's
  "btp_...": every prefix the generator gives an entry) is written in a listing only: in a STANDIN_ENTRIES or
  STANDIN_ENTRY_LIST, or in a macro that writes listing rows. A second spelling (a literal handed to a helper, a
  constant that names an entry) is a run-time string the build does not check; a static property's object is
  found by its generated key (statics::SpatialReferencing_Unit::Meter), which the build does.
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


def assembly_sources():
    for path in sorted((ROOT / ASSEMBLY).rglob("*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            yield path.relative_to(ROOT).as_posix(), path.read_text(encoding="utf-8", errors="replace")


def test_every_entry_is_named_once_in_its_listing():
    found = [f for name, text in assembly_sources() for f in faults(name, text)]
    assert found == []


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

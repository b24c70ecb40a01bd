"""A file name becomes bytes as os.fsencode makes them, by every road that reads or creates a file: the
interpreter's file-system encoding with its error handler (surrogateescape), so that the stand-in opens the
file Python's open opens by the same name. A name that encoding cannot encode (a lone surrogate that is no
escape of a byte; under a locale's codeset a character it lacks) is refused as os.fsencode refuses it, in the
words of its codec, naming the file, and no file is made. A folder's listing names each entry as os.fsdecode
reads its bytes, so that every listed name opens its file again; so does a name by a sequence glibc's iconv
reads otherwise than the interpreter's codec."""
import ctypes
import errno
import json
import os
import pathlib

import pytest

import standin
from file_roads import BY_PATH, READERS, READS, WRITERS, name_refusal, shown
from locales import locale_or_skip

TESTS = str(pathlib.Path(__file__).resolve().parents[1])
# Lone surrogates: high and low, an escape of a byte before one, two in a row (one run, refused as a range).
UNENCODABLE = ["lone\ud800x", "\udfff", "\udc80\ud800", "a\ud800\ud801b"]


@pytest.mark.parametrize("name", UNENCODABLE)
@pytest.mark.parametrize("kind", list(WRITERS))
def test_a_name_the_encoding_cannot_encode_creates_no_file(no_leak, tmp_path, kind, name):
    path = os.path.join(str(tmp_path), name + ".out")
    expected = name_refusal(path)
    assert expected is not None
    before = sorted(os.listdir(tmp_path))
    with pytest.raises(RuntimeError) as e:
        WRITERS[kind](path, str(tmp_path))
    assert str(e.value) == expected
    assert sorted(os.listdir(tmp_path)) in (before, sorted(before + ["source.png"]))
    del e


@pytest.mark.parametrize("name", UNENCODABLE)
@pytest.mark.parametrize("kind, i, read", READS, ids=["%s %d" % (k, i) for k, i, _ in READS])
def test_a_name_the_encoding_cannot_encode_is_refused_by_every_reader(no_leak, tmp_path, kind, i, read, name):
    path = os.path.join(str(tmp_path), name + READERS[kind][0])
    with pytest.raises(RuntimeError) as e:
        read(path)
    assert str(e.value) == name_refusal(path)
    del e


# --- under a locale of each kind ------------------------------------------------------------------------------

LATIN1 = "de_DE.ISO-8859-1"
STEM = "Straße_café"

# Each locale a child runs under (with its settings): the file-system encoding the interpreter takes there, a
# stem it encodes (under ASCII the escapes of the Latin-1 stem's bytes) and a character it cannot encode, with the
# codec that refuses it in its own words.
LOCALES = {
    "Latin-1": (LATIN1, {}, "iso8859-1", STEM, "\u20ac", "latin-1"),
    "ASCII": ("C", {"PYTHONUTF8": "0"}, "ascii", STEM.encode("latin-1").decode("ascii", "surrogateescape"), "\xe9",
              "ascii"),
    "EUC-JP": ("ja_JP.EUC-JP", {}, "euc_jp", "\u5730\u56f3_\u30ab\u30d5\u30a7", "\u20ac", "euc_jp"),
    "GB18030": ("zh_CN.GB18030", {}, "gb18030", "\u5730\u56fe_caf\xe9", "\ud800", "gb18030"),
}


# In the child: each reader reads the file Python wrote under the name (a file of no content under the name's
# UTF-8 bytes beside it, a lone surrogate's as its 3-byte form, which a reader that opens those reads or refuses);
# each writer writes into a folder of its own; a name holding a character beyond the encoding is refused by a
# reader and a writer; the folder is listed, each name as the managed side holds it.
CHILD = r"""
import json, os, sys
sys.path.insert(0, %(tests)a)
from file_roads import READERS, READS, WRITERS, answer, held_location
folder, stem, beyond = %(folder)a, %(stem)a, %(beyond)a  # ASCII: the code crosses as bytes the locale decodes
out = {"encoding": [sys.getfilesystemencoding(), sys.getfilesystemencodeerrors()], "read": {}, "written": {},
       "refused": {}}
for kind, (suffix, content, expected, readers) in READERS.items():
    name = os.path.join(folder, stem + suffix)
    with open(name, "wb") as f:
        f.write(content)
    other = os.path.join(os.fsencode(folder), (stem + suffix).encode("utf-8", "surrogatepass"))
    assert other != os.fsencode(name)
    open(other, "wb").close()
for kind, i, read in READS:
    out["read"]["%%s %%d" %% (kind, i)] = answer(read, os.path.join(folder, stem + READERS[kind][0]))
for n, (kind, write) in enumerate(WRITERS.items()):
    own = os.path.join(folder, "w%%d" %% n)
    os.mkdir(own)
    answer(write, os.path.join(own, stem + ".out"), own)
    out["written"][kind] = [repr(b) for b in sorted(os.listdir(os.fsencode(own)))]
unnamed = os.path.join(folder, beyond + stem)
try:
    os.fsencode(unnamed)
except UnicodeEncodeError as e:
    out["refused"]["os.fsencode"] = str(e)
for kind, road in (("GeoJSON 0", READS[0][2]), ("path opened for writing", WRITERS["path opened for writing"])):
    try:
        road(unnamed) if kind == "GeoJSON 0" else road(unnamed, folder)
    except RuntimeError as e:
        out["refused"][kind] = str(e)
import tarnex.terrava as tt
out["listed"] = [held_location(p) for p in tt.common.LocalFilePath(folder).list_directory()]
out["named"] = [os.path.join(folder, os.fsdecode(b)) for b in sorted(os.listdir(os.fsencode(folder)))]
print(json.dumps(out))
"""


def run_under(tmp_path_factory, name, locale_name, code, values=(), options=(), **settings):
    """The child `code` (a template of tests, folder, stem and `values`) run under the locale `locale_name`, with
    `settings` in its environment too and the interpreter's `options`, and its folder of files."""
    base = tmp_path_factory.mktemp(name)
    env = locale_or_skip(base, locale_name)
    folder = base / "files"
    folder.mkdir()
    code = code % dict({"stem": STEM}, **dict(values), tests=TESTS, folder=str(folder))
    r = standin.run(code, dict(env, **settings), log=False, options=options)
    assert r.returncode == 0, r.stderr
    return r, folder


@pytest.fixture(scope="module", params=list(LOCALES))
def locale_run(request, tmp_path_factory):
    """What every road does in a child interpreter started under a locale of each kind, and that locale's row."""
    locale_name, settings, _, stem, beyond, _ = row = LOCALES[request.param]
    r, folder = run_under(tmp_path_factory, "locale", locale_name, CHILD, {"stem": stem, "beyond": beyond},
                          **settings)
    return json.loads(r.stdout), folder, row


def test_the_child_runs_under_its_locale(locale_run):
    out, _, (_, _, encoding, _, _, _) = locale_run
    assert out["encoding"] == [encoding, "surrogateescape"]


@pytest.mark.parametrize("kind, i", [(k, i) for k, i, _ in READS], ids=["%s %d" % (k, i) for k, i, _ in READS])
def test_every_reader_opens_a_name_by_the_bytes_of_the_locale(no_leak, tmp_path, locale_run, kind, i):
    out, _, _ = locale_run
    suffix, content, expected, readers = READERS[kind]
    if expected is None:  # what the reader reads of the same content under a plain name
        plain = tmp_path / ("plain" + suffix)
        plain.write_bytes(content)
        expected = readers[i](str(plain))
    assert out["read"]["%s %d" % (kind, i)] == repr(expected)


@pytest.mark.parametrize("kind", list(WRITERS))
def test_every_writer_creates_a_name_by_the_bytes_of_the_locale(locale_run, kind):
    out, _, (_, _, encoding, stem, _, _) = locale_run
    made = (stem + ".out").encode(encoding, "surrogateescape")
    assert repr(made) in out["written"][kind]
    assert repr((stem + ".out").encode("utf-8", "surrogatepass")) not in out["written"][kind]


def test_a_listed_name_is_the_name_python_reads_of_its_bytes(locale_run):
    # A name by the locale's bytes and the UTF-8 bytes of the same name beside it, each listed as os.fsdecode
    # reads it.
    out, _, (_, _, _, stem, _, _) = locale_run
    assert out["listed"] == out["named"]
    assert any(n.endswith(stem + ".json") for n in out["listed"])


def test_a_name_beyond_the_locale_is_refused_as_os_fsencode_refuses_it(locale_run):
    out, folder, (_, _, _, stem, beyond, codec) = locale_run
    words = out["refused"].pop("os.fsencode")
    assert words.startswith("'%s' codec can't encode character %s" % (codec, ascii(beyond)))
    unnamed = os.path.join(str(folder), beyond + stem)
    assert out["refused"] == {k: "Proxy error(ArgumentException): %s: '%s'" % (words, shown(unnamed))
                              for k in ("GeoJSON 0", "path opened for writing")}


UTF8_MODE = r"""
import os, sys
sys.path.insert(0, %(tests)a)
from file_roads import READS, WRITERS
folder, stem = %(folder)a, %(stem)a
with open(os.path.join(folder, stem + ".json"), "wb") as f:
    f.write(%(geojson)a)
print(sys.getfilesystemencoding(), READS[0][2](os.path.join(folder, stem + ".json")))
WRITERS["path opened for writing"](os.path.join(folder, stem + ".out"), folder)
print(sorted(os.listdir(os.fsencode(folder))))
"""


def test_the_utf8_mode_asked_for_under_latin1_names_files_by_utf8(tmp_path_factory):
    """PYTHONUTF8=1 makes the interpreter's file-system encoding UTF-8 whatever the locale: a reader and a writer
    follow it."""
    r, _ = run_under(tmp_path_factory, "utf8mode", LATIN1, UTF8_MODE, {"geojson": READERS["GeoJSON"][1]},
                     PYTHONUTF8="1")
    assert r.stdout.split("\n")[:2] == ["utf-8 %s" % READERS["GeoJSON"][2],
                                        repr(sorted((STEM + s).encode("utf-8") for s in (".json", ".out")))]


# --- listings under each kind of file-system encoding ---------------------------------------------------------

# Each locale a child runs under (with its settings) and the file-system encoding the interpreter takes there.
ENCODINGS = {
    "C.UTF-8": ("C.UTF-8", {}, "utf-8"),
    "UTF-8 mode under Latin-1": (LATIN1, {"PYTHONUTF8": "1"}, "utf-8"),
    "ASCII": ("C", {"PYTHONUTF8": "0"}, "ascii"),
    "EUC-JP": ("ja_JP.EUC-JP", {}, "euc_jp"),
    "GB18030": ("zh_CN.GB18030", {}, "gb18030"),
}
# Names by their bytes: one that is no UTF-8 (nor EUC-JP: 0x80 alone begins nothing there) and a UTF-8 one.
STEMS = [b"raw\xff\xfe\x80", "utf8_\u00e9".encode("utf-8")]

# In the child: a file of each reader's kind under each stem, made by its bytes; the folder listed, each entry's
# name as the managed side holds it (no lone surrogate crosses back as a str) beside the names os.listdir gives,
# and each listed entry opened again: as a stream, by a reader that takes the listed path, and by each reader
# given the name Python lists. JSON carries lone surrogates as escapes.
LISTED = r"""
import json, os, sys
sys.path.insert(0, %(tests)a)
import tarnex.taskel as taskel
import tarnex.terrava as tt
from file_roads import BY_PATH, READERS, READS, answer, held_location
folder = os.fsencode(%(folder)a)
for stem in %(stems)r:
    for suffix, content, _, _ in READERS.values():
        with open(os.path.join(folder, stem + suffix.encode()), "wb") as f:
            f.write(content)
def content(path):
    with path.open(taskel.FileAccess.Read) as stream:
        return stream.read().hex()
named = [os.fsdecode(os.path.join(folder, b)) for b in sorted(os.listdir(folder))]
out = {"encoding": sys.getfilesystemencoding(), "named": named, "read": []}
try:
    listed = list(tt.common.LocalFilePath(os.fsdecode(folder)).list_directory())
    out["listed"] = [held_location(p) for p in listed]
except RuntimeError as e:
    listed, out["listed"] = [], "refused: %%s" %% e
out["content"] = [answer(content, p) for p in listed]
for n, name in enumerate(named):
    kind = [k for k, r in READERS.items() if name.endswith(r[0])][0]
    reads = {"%%d" %% i: answer(read, name) for k, i, read in READS if k == kind}
    if kind in BY_PATH and n < len(listed):
        reads["listed"] = answer(BY_PATH[kind], listed[n])
    out["read"].append([kind, reads])
print(json.dumps(out))
"""


@pytest.fixture(scope="module", params=list(ENCODINGS))
def listed_run(request, tmp_path_factory):
    """A folder of names by their bytes, listed and opened again in a child under each kind of encoding."""
    locale_name, settings, encoding = ENCODINGS[request.param]
    r, _ = run_under(tmp_path_factory, "listed", locale_name, LISTED, {"stems": STEMS}, **settings)
    out = json.loads(r.stdout)
    assert out["encoding"] == encoding
    return out


def reading_of(folder, kind, i):
    """What the i-th reader of a kind reads of its content under a plain name."""
    suffix, content, expected, readers = READERS[kind]
    if expected is not None:
        return expected
    plain = folder / ("plain" + suffix)
    plain.write_bytes(content)
    return readers[i](str(plain))


def test_a_listed_name_is_the_name_os_listdir_gives(listed_run):
    assert listed_run["listed"] == listed_run["named"]
    assert len(listed_run["named"]) == len(STEMS) * len(READERS)


def test_a_listed_entry_opens_its_file_again(listed_run):
    contents = [repr(next(r[1] for r in READERS.values() if n.endswith(r[0])).hex()) for n in listed_run["named"]]
    assert listed_run["content"] == contents


def test_every_reader_opens_a_listed_name_again(no_leak, tmp_path, listed_run):
    for kind, reads in listed_run["read"]:
        expected = {("%d" % i): repr(reading_of(tmp_path, kind, i)) for k, i, _ in READS if k == kind}
        if kind in BY_PATH:  # every reader of a kind reads the same
            expected["listed"] = expected["0"]
        assert reads == expected, kind


# --- refusals in the words of each codec ------------------------------------------------------------------------

# Each locale (with its settings) and the codec its file-system encoding refuses a name with, in its own words: the
# interpreter's own encoders, a charmap codec (which names the whole run it cannot write, escapes among it) and
# multibyte ones (which name one character, and have no C1 control, which glibc writes as one byte).
CODECS = {
    "C.UTF-8": ("C.UTF-8", {}, "utf-8"),
    "ASCII": ("C", {"PYTHONUTF8": "0"}, "ascii"),
    "Latin-1": (LATIN1, {}, "latin-1"),
    "KOI8-R": ("ru_RU.KOI8-R", {}, "charmap"),
    "EUC-JP": ("ja_JP.EUC-JP", {}, "euc_jp"),
    "GB18030": ("zh_CN.GB18030", {}, "gb18030"),
    "GBK": ("zh_CN.GBK", {}, "gbk"),
    "EUC-KR": ("ko_KR.EUC-KR", {}, "euc_kr"),
}
NAMES = ["\u20ac", "\x80", "\udcff\u20ac\u20ac", "\xe9\ud800", "\U0001f600", "\u0416"]

# In the child: each name given to a writer and a reader in a folder of its own, beside Python's refusal of it
# (None for a name it encodes) and the bytes Python makes of it; ASCII, as the locale decodes the code.
REFUSED = r"""
import json, os, sys
sys.path.insert(0, %(tests)a)
from file_roads import READS, WRITERS, answer, name_refusal
folder = %(folder)a
out = []
for n, name in enumerate(%(names)a):
    own = os.path.join(folder, "n%%d" %% n)
    os.mkdir(own)
    path = os.path.join(own, name + ".out")
    refusal = name_refusal(path)
    out.append({"python": refusal, "written": answer(WRITERS["path opened for writing"], path, own),
                "read": answer(READS[0][2], path), "made": [repr(b) for b in os.listdir(os.fsencode(own))],
                "bytes": None if refusal else repr(os.path.basename(os.fsencode(path)))})
print(json.dumps(out))
"""


@pytest.mark.parametrize("codeset", list(CODECS))
def test_a_name_is_refused_in_the_words_of_the_codec(no_leak, tmp_path_factory, codeset):
    locale_name, settings, codec = CODECS[codeset]
    r, _ = run_under(tmp_path_factory, "refused", locale_name, REFUSED, {"names": NAMES}, **settings)
    out = json.loads(r.stdout)
    for name, got in zip(NAMES, out):
        if got["python"] is None:  # a name the codec writes names the file Python names
            assert got["made"] == [got["bytes"]], ascii(name)
        else:
            assert [got["written"], got["read"], got["made"]] == ["refused: " + got["python"]] * 2 + [[]], ascii(name)
    refusals = [got["python"] for got in out if got["python"] is not None]
    assert refusals and all(words.startswith("Proxy error(ArgumentException): '%s' codec can't encode " % codec)
                            for words in refusals)


# --- the interpreter's own options ------------------------------------------------------------------------------

# The options a child under Latin-1 starts with, and the file-system encoding the interpreter takes without and
# with PYTHONUTF8=1: -E and -I ignore the variable, -X utf8 asks for the UTF-8 mode and -X utf8=0 forbids it
# whatever the variable says; flags run together and an option's value joined to it are read alike.
OPTIONS = {
    "none": ([], "iso8859-1", "utf-8"),
    "-E": (["-E"], "iso8859-1", "iso8859-1"),
    "-I": (["-I"], "iso8859-1", "iso8859-1"),
    "-X utf8": (["-X", "utf8"], "utf-8", "utf-8"),
    "-X utf8=0": (["-X", "utf8=0"], "iso8859-1", "iso8859-1"),
    "-sE": (["-sE"], "iso8859-1", "iso8859-1"),
    "-IXutf8": (["-IXutf8"], "utf-8", "utf-8"),
}

# In the child: a file Python wrote under the name read by its text and one made by a writer, beside the bytes
# os.fsencode makes of both names. Under -E and -I the interpreter reads no PYTHONPATH nor
# PYTHONDONTWRITEBYTECODE: the code finds its modules and writes no caches beside them by itself.
OPTIONED = r"""
import sys
sys.dont_write_bytecode = True
sys.path[:0] = %(path)a
import json, os
from file_roads import READERS, READS, WRITERS
folder, stem = %(folder)a, "caf\u00e9"
with open(os.path.join(folder, stem + ".json"), "wb") as f:
    f.write(READERS["GeoJSON"][1])
read = READS[0][2](os.path.join(folder, stem + ".json"))
WRITERS["map render by its text"](os.path.join(folder, stem + ".svg"), folder)
print(json.dumps({"encoding": sys.getfilesystemencoding(), "read": read,
                  "made": sorted(repr(b) for b in os.listdir(os.fsencode(folder))),
                  "names": sorted(repr(os.fsencode(stem + s)) for s in (".json", ".svg"))}))
"""


@pytest.mark.parametrize("variable", [None, "1"], ids=["no PYTHONUTF8", "PYTHONUTF8=1"])
@pytest.mark.parametrize("given", list(OPTIONS))
def test_a_file_is_named_as_the_interpreter_started_with_its_options_names_it(tmp_path_factory, given, variable):
    options, plain, asked = OPTIONS[given]
    path = [TESTS] + os.environ.get("PYTHONPATH", "").split(os.pathsep)
    r, _ = run_under(tmp_path_factory, "options", LATIN1, OPTIONED, {"path": path}, options=options,
                     PYTHONUTF8=variable)
    out = json.loads(r.stdout)
    assert out["encoding"] == (asked if variable else plain)
    assert out["read"] == READERS["GeoJSON"][2]
    assert out["made"] == out["names"]


# --- byte sequences glibc reads otherwise than the interpreter ----------------------------------------------------

_libc = ctypes.CDLL(None, use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_size_t)] * 2
_libc.iconv_close.argtypes = [ctypes.c_void_p]
ICONV_FAILED = ctypes.c_size_t(-1).value


def by_iconv(to, source, pieces, separator_in, separator_out):
    """What glibc's iconv makes of each piece (all of one length), each converted alone from `source` to `to`:
    None where it refuses one. The pieces go through in one buffer, each followed by `separator_in`, which comes
    out as `separator_out`; a refused piece is taken back from the output and passed over."""
    step = len(pieces[0]) + len(separator_in)
    data = separator_in.join(pieces) + separator_in
    cd = _libc.iconv_open(to.encode(), source.encode())
    assert cd not in (None, ctypes.c_void_p(-1).value), (to, source)
    source_buffer = ctypes.create_string_buffer(data, len(data))
    room = len(data) * 8 + 64
    target_buffer = ctypes.create_string_buffer(room)
    start, target = ctypes.addressof(source_buffer), ctypes.addressof(target_buffer)
    at, left = ctypes.c_void_p(start), ctypes.c_size_t(len(data))
    out, out_left = ctypes.c_void_p(target), ctypes.c_size_t(room)
    unit = len(separator_out)
    refused = set()
    try:
        while left.value and _libc.iconv(cd, ctypes.byref(at), ctypes.byref(left), ctypes.byref(out),
                                         ctypes.byref(out_left)) == ICONV_FAILED:
            assert ctypes.get_errno() in (errno.EILSEQ, errno.EINVAL)
            i = (at.value - start) // step
            refused.add(i)
            # The output ends again at the separator of the last piece before the refused one.
            tail = max(0, (out.value - target - 64) // unit * unit)
            written = ctypes.string_at(target + tail, out.value - target - tail)
            ends = [k for k in range(0, len(written), unit) if written[k:k + unit] == separator_out]
            assert ends or tail == 0
            keep = tail + ends[-1] + unit if ends else 0
            out.value, out_left.value = target + keep, room - keep
            at.value, left.value = start + (i + 1) * step, len(data) - (i + 1) * step
            _libc.iconv(cd, None, None, None, None)
        written = ctypes.string_at(target, room - out_left.value)
    finally:
        _libc.iconv_close(cd)
    made = iter(written.split(separator_out)[:-1])
    return [None if i in refused else next(made) for i in range(len(pieces))]


def character_forms(codeset):
    """Every byte sequence of the form of a character in the codeset, by length: the high bytes alone, and the
    two-byte (and GB18030's four-byte, EUC-JP's three-byte) forms."""
    lead, euc, digits = range(0x81, 0xFF), range(0xA1, 0xFF), range(0x30, 0x3A)
    forms = {1: [bytes([a]) for a in range(0x80, 0x100)]}
    if codeset in ("GB18030", "GBK"):
        forms[2] = [bytes([a, b]) for a in lead for b in range(0x40, 0xFF) if b != 0x7F]
    else:
        forms[2] = [bytes([a, b]) for a in euc for b in euc]
    if codeset == "GB18030":
        forms[4] = [bytes([a, b, c, d]) for a in lead for b in digits for c in lead for d in digits]
    if codeset == "EUC-JP":
        forms[2] += [bytes([0x8E, b]) for b in euc]
        forms[3] = [bytes([0x8F, b, c]) for b in euc for c in euc]
    return forms


def python_reads(codec, pieces):
    """What the interpreter's codec reads of each piece alone: None where it refuses it (its escapes)."""
    read = b"\n".join(pieces).decode(codec, "surrogateescape").split("\n")
    assert len(read) == len(pieces)
    return [None if any(0xDC80 <= ord(c) <= 0xDCFF for c in text) else text for text in read]


def differing_sequences(codeset, codec):
    """The byte sequences the interpreter's codec and glibc's iconv read otherwise (one reads a character the
    other does not, or another one), and the bytes the codec writes for a character iconv writes otherwise."""
    found, characters = set(), set()
    utf32_newline = "\n".encode("utf-32-le")
    for pieces in character_forms(codeset).values():
        glibc = by_iconv("UTF-32LE", codeset, pieces, b"\n", utf32_newline)
        for sequence, ours, theirs in zip(pieces, python_reads(codec, pieces), glibc):
            theirs = None if theirs is None else theirs.decode("utf-32-le")
            if ours != theirs:
                found.add(sequence)
            characters.update(t for t in (ours, theirs) if t is not None and len(t) == 1)
    characters = sorted(characters)
    glibc = by_iconv(codeset, "UTF-32LE", [c.encode("utf-32-le") for c in characters], utf32_newline, b"\n")
    for character, theirs in zip(characters, glibc):
        try:
            ours = character.encode(codec)
        except UnicodeEncodeError:
            continue
        if ours != theirs:
            found.add(ours)
    return sorted(found)


# Each codeset, the locale of it and its codec; and a sequence of each that glibc reads otherwise, as a check
# that the comparison finds them.
DIFFERING = {
    "GB18030": ("zh_CN.GB18030", "gb18030", b"\xa6\xd9"),
    "GBK": ("zh_CN.GBK", "gbk", b"\x80"),
    "EUC-KR": ("ko_KR.EUC-KR", "euc_kr", b"\xa2\xe8"),
    "EUC-JP": ("ja_JP.EUC-JP", "euc_jp", b"\x8f\xa2\xb7"),
}

# In the child: a file named by each sequence (after "n"), holding the sequence's hex; the folder listed, each
# listed name beside the name os.listdir gives, and each file opened again by its listed path and by that name.
BY_SEQUENCE = r"""
import json, os, sys
sys.path.insert(0, %(tests)a)
import tarnex.taskel as taskel
import tarnex.terrava as tt
from file_roads import answer, held_location
folder = os.fsencode(%(folder)a)
for sequence in %(sequences)r:
    with open(os.path.join(folder, b"n" + sequence), "wb") as f:
        f.write(sequence.hex().encode())
def content(path):
    with path.open(taskel.FileAccess.Read) as stream:
        return stream.read().decode()
named = [os.fsdecode(os.path.join(folder, b)) for b in sorted(os.listdir(folder))]
listed = list(tt.common.LocalFilePath(os.fsdecode(folder)).list_directory())
print(json.dumps({"encoding": sys.getfilesystemencoding(), "named": named,
                  "listed": [held_location(p) for p in listed],
                  "by_listed": [answer(content, p) for p in listed],
                  "by_name": [answer(content, tt.common.LocalFilePath(n)) for n in named],
                  "is_file": [answer(lambda n: tt.common.LocalFilePath(n).is_file(), n) for n in named],
                  "python": [repr(open(n, "rb").read().decode()) if os.path.isfile(n) else None for n in named]}))
"""


@pytest.mark.parametrize("codeset", list(DIFFERING))
def test_a_name_glibc_reads_otherwise_lists_and_opens_as_the_interpreter_names_it(tmp_path_factory, codeset):
    locale_name, codec, known = DIFFERING[codeset]
    sequences = differing_sequences(codeset, codec)
    assert known in sequences
    r, _ = run_under(tmp_path_factory, "differing", locale_name, BY_SEQUENCE, {"sequences": sequences})
    out = json.loads(r.stdout)
    assert out["encoding"] == codec
    contents = [repr(name[1:].hex()) for name in sorted(b"n" + s for s in sequences)]
    assert out["listed"] == out["named"]
    # Each file opens by the name os.listdir gives as Python's open opens it (`python`: what it reads, None for
    # no file): a name the codec reads back into other bytes (EUC-JP's 8F A2 B7 as "~") names none for it either.
    python = out["python"]
    assert all(p in (c, None) for p, c in zip(python, contents)) and python.count(None) <= 1
    missing = "refused: Proxy error(FileNotFoundException): "
    for got in (out["by_listed"], out["by_name"]):
        assert [missing if g.startswith(missing) else g for g in got] == [p or missing for p in python]
    assert out["is_file"] == [repr(p is not None) for p in python]

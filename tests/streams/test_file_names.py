"""A file name becomes bytes as os.fsencode makes them, by every road that reads or creates a file: the
interpreter's file-system encoding with its error handler (surrogateescape), so that the stand-in opens the
file Python's open opens by the same name. A name that encoding cannot encode (a lone surrogate that is no
escape of a byte; under a Latin-1 locale a character beyond Latin-1) is refused as os.fsencode refuses it,
naming the file, and no file is made."""
import json
import locale
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

import standin
from file_roads import READERS, READS, WRITERS, name_refusal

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


# --- under a Latin-1 locale ---------------------------------------------------------------------------------

LATIN1 = "de_DE.ISO-8859-1"
STEM = "Straße_café"


def latin1_environment(folder):
    """The variables a child needs for a Latin-1 locale: LANG alone where the system has it, else the locale
    made under `folder` for this run (LOCPATH); None where neither can be."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split() \
        if shutil.which("locale") else []
    if any(locale.normalize(n).lower() == locale.normalize(LATIN1).lower() for n in listed):
        return {"LANG": LATIN1, "LC_ALL": None}
    if not shutil.which("localedef"):
        return None
    made = subprocess.run(["localedef", "-i", "de_DE", "-f", "ISO-8859-1", os.path.join(folder, LATIN1)],
                          capture_output=True)
    if made.returncode not in (0, 1) or not os.path.isdir(os.path.join(folder, LATIN1)):
        return None
    return {"LANG": LATIN1, "LC_ALL": None, "LOCPATH": folder}


# In the child: each reader reads the file Python wrote under the name (a file of no content under the name's
# UTF-8 bytes beside it, which a reader that opens those reads or refuses); each writer writes into a folder of
# its own; a name beyond Latin-1 is refused by a reader and a writer.
CHILD = r"""
import json, os, sys
sys.path.insert(0, %(tests)a)
from file_roads import READERS, READS, WRITERS
folder, stem = %(folder)a, %(stem)a  # ASCII: the code crosses as bytes the locale decodes
out = {"encoding": [sys.getfilesystemencoding(), sys.getfilesystemencodeerrors()], "read": {}, "written": {},
       "refused": {}}
for kind, (suffix, content, expected, readers) in READERS.items():
    name = os.path.join(folder, stem + suffix)
    with open(name, "wb") as f:
        f.write(content)
    other = os.path.join(os.fsencode(folder), (stem + suffix).encode("utf-8"))
    assert other != os.fsencode(name)
    open(other, "wb").close()
def answer(road, *args):
    try:
        return repr(road(*args))
    except RuntimeError as e:
        return "refused: %%s" %% e
for kind, i, read in READS:
    out["read"]["%%s %%d" %% (kind, i)] = answer(read, os.path.join(folder, stem + READERS[kind][0]))
for n, (kind, write) in enumerate(WRITERS.items()):
    own = os.path.join(folder, "w%%d" %% n)
    os.mkdir(own)
    answer(write, os.path.join(own, stem + ".out"), own)
    out["written"][kind] = [repr(b) for b in sorted(os.listdir(os.fsencode(own)))]
euro = os.path.join(folder, "\u20ac" + stem)
try:
    os.fsencode(euro)
except UnicodeEncodeError as e:
    out["refused"]["os.fsencode"] = str(e)
for kind, road in (("GeoJSON 0", READS[0][2]), ("path opened for writing", WRITERS["path opened for writing"])):
    try:
        road(euro) if kind == "GeoJSON 0" else road(euro, folder)
    except RuntimeError as e:
        out["refused"][kind] = str(e)
import tarnex.terrava as tt
out["listed"] = [p.location for p in tt.common.LocalFilePath(folder).list_directory()]
out["named"] = [os.path.join(folder, os.fsdecode(b)) for b in sorted(os.listdir(os.fsencode(folder)))]
print(json.dumps(out))
"""


def run_under_latin1(tmp_path_factory, name, code, values=(), **settings):
    """The child `code` (a template of tests, folder, stem and `values`) run under a Latin-1 locale, with
    `settings` in its environment too, and its folder of files."""
    base = tmp_path_factory.mktemp(name)
    env = latin1_environment(str(base))
    if env is None:
        pytest.skip("no %s locale here, and none can be made (localedef and the locale sources are missing)"
                    % LATIN1)
    folder = base / "files"
    folder.mkdir()
    code = code % dict(values, tests=TESTS, folder=str(folder), stem=STEM)
    r = standin.run(code, dict(env, **settings), log=False)
    assert r.returncode == 0, r.stderr
    return r, folder


@pytest.fixture(scope="module")
def latin1_run(tmp_path_factory):
    """What every road does in a child interpreter started under a Latin-1 locale."""
    r, folder = run_under_latin1(tmp_path_factory, "latin1", CHILD)
    return json.loads(r.stdout), folder


def test_the_child_runs_under_latin1(latin1_run):
    out, _ = latin1_run
    assert out["encoding"] == ["iso8859-1", "surrogateescape"]


@pytest.mark.parametrize("kind, i", [(k, i) for k, i, _ in READS], ids=["%s %d" % (k, i) for k, i, _ in READS])
def test_every_reader_opens_a_latin1_name_by_its_latin1_bytes(no_leak, tmp_path, latin1_run, kind, i):
    out, _ = latin1_run
    suffix, content, expected, readers = READERS[kind]
    if expected is None:  # what the reader reads of the same content under a plain name
        plain = tmp_path / ("plain" + suffix)
        plain.write_bytes(content)
        expected = readers[i](str(plain))
    assert out["read"]["%s %d" % (kind, i)] == repr(expected)


@pytest.mark.parametrize("kind", list(WRITERS))
def test_every_writer_creates_a_latin1_name_by_its_latin1_bytes(latin1_run, kind):
    out, _ = latin1_run
    made = (STEM + ".out").encode("latin-1")
    assert repr(made) in out["written"][kind]
    assert repr((STEM + ".out").encode("utf-8")) not in out["written"][kind]


def test_a_listed_name_is_the_name_python_reads_of_its_bytes(latin1_run):
    # A Latin-1 name and the UTF-8 bytes of the same name beside it, each listed as os.fsdecode reads it.
    out, _ = latin1_run
    assert out["listed"] == out["named"]
    assert any(n.endswith(STEM + ".json") for n in out["listed"])


def test_a_name_beyond_latin1_is_refused_as_os_fsencode_refuses_it(latin1_run):
    out, folder = latin1_run
    words = out["refused"].pop("os.fsencode")
    assert words.startswith("'latin-1' codec can't encode character '\\u20ac'")
    euro = os.path.join(str(folder), "\u20ac" + STEM)
    assert out["refused"] == {k: "Proxy error(ArgumentException): %s: '%s'" % (words, euro)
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
    r, _ = run_under_latin1(tmp_path_factory, "utf8mode", UTF8_MODE, {"geojson": READERS["GeoJSON"][1]},
                            PYTHONUTF8="1")
    assert r.stdout.split("\n")[:2] == ["utf-8 %s" % READERS["GeoJSON"][2],
                                        repr(sorted((STEM + s).encode("utf-8") for s in (".json", ".out")))]

"""The path types over a temporary folder: existence, opening (an EventableStream over the file, found
through the type registry), deletion, derived paths, refusal of bad paths, single-stream paths that keep
and give back their Python stream, CreateOrOpen's by-reference flag, and a listed name that is no text."""
import io
import os
import pathlib
import sys

import pytest

import tarnex.taskel as taskel
import tarnex.terrava as tt

c = tt.common
RW = taskel.FileAccess.ReadWrite


def test_local_file_path_over_a_temporary_folder(tmp_path):
    target = tmp_path / "a.bin"
    p = c.LocalFilePath(path=str(target))
    assert isinstance(p, c.AbstractPathInternal) and p.location == str(target) and p.separator == "/"
    assert p.is_file() is False
    with p.open(RW) as s:
        assert type(s) is tt.common.io.EventableStream and s.write(b"hello") == 5
    assert target.read_bytes() == b"hello" and p.is_file() is True
    with p.open(access=taskel.FileAccess.Read) as s:
        assert s.read() == b"hello"
    assert p.delete() is None and not target.exists() and p.is_file() is False
    with pytest.raises(RuntimeError, match="FileNotFoundException"):
        p.open(taskel.FileAccess.Read)


def test_derived_paths_are_abstract_paths(tmp_path):
    p = c.LocalFilePath(str(tmp_path / "a.bin"))
    for q, tail in ((p.combine(filename="x.txt"), "a.bin/x.txt"), (p.with_extension("txt"), "a.txt"),
                    (p.with_location(new_location=str(tmp_path / "b")), "b")):
        assert type(q) is c.AbstractPathInternal and q.location == str(tmp_path / tail)
    (tmp_path / "a.txt").write_bytes(b"x")
    assert p.with_extension(".txt").is_file() is True
    with pytest.raises(TypeError, match=r"^function missing required argument 'filename' \(pos 1\)$"):
        p.combine(path="x")
    with pytest.raises(TypeError, match=r"^function missing required argument 'path' \(pos 1\)$"):
        c.SingleStreamPath(io.BytesIO()).combine(filename="x")


@pytest.mark.parametrize("value, message", [
    (pathlib.Path("a"), "can't build String from '%s'" % type(pathlib.Path("a")).__name__),
    (b"a", "can't build String from 'bytes'"),
])
def test_a_path_is_a_str(value, message):
    with pytest.raises(TypeError) as e:
        c.LocalFilePath(value)
    assert str(e.value) == message


def test_nul_in_a_path_is_refused_before_the_file_system(tmp_path):
    with pytest.raises(RuntimeError, match="Null character in path"):
        c.LocalFilePath(str(tmp_path / "a\0b"))
    with pytest.raises(RuntimeError, match="Null character in path"):
        c.LocalFilePath(str(tmp_path / "a")).combine("b\0")
    with pytest.raises(RuntimeError, match="ArgumentNullException"):
        c.LocalFilePath(None)
    (tmp_path / "a").write_bytes(b"")
    with pytest.raises(RuntimeError, match="Null character in path"):  # never the file before the NUL
        tt.AbstractPath.from_local_path(str(tmp_path / "a\0b")).open(taskel.FileAccess.Read)


def test_undecodable_file_names_reach_the_file_system_as_bytes(tmp_path):
    raw = bytes(tmp_path) + b"/caf\xe9"
    with open(raw, "wb") as f:
        f.write(b"x")
    p = c.LocalFilePath(raw.decode(sys.getfilesystemencoding(), "surrogateescape"))
    assert p.is_file() is True
    p.delete()
    assert not pathlib.Path(raw.decode("utf-8", "surrogateescape")).exists()


def test_single_stream_path_keeps_and_gives_back_its_stream():
    stream = io.BytesIO(b"abc")
    base = sys.getrefcount(stream)
    p = c.SingleStreamPath(stream=stream)
    assert sys.getrefcount(stream) == base + 1
    assert p.open(RW) is stream and p.is_file() is True
    del p
    assert sys.getrefcount(stream) == base
    with open(__file__) as text:
        with pytest.raises(TypeError, match="can't build Stream from '_io.TextIOWrapper'"):
            c.SingleStreamPath(text)


def test_create_or_open_fills_its_flag(tmp_path):
    p = c.LocalFilePath(str(tmp_path / "new.bin"))
    for holder, after in (([], [True]), ([None], [False]), ([False], [False])):
        with c.AbstractPathInternalExtensions.create_or_open(p, holder) as s:
            assert type(s) is tt.common.io.EventableStream
        assert holder == after
    for holder, message in (((), "argument should be empty list or list contains default value, not 'tuple'"),
                            ([1], "can't build bool from 'int'")):
        with pytest.raises(TypeError) as e:
            c.AbstractPathInternalExtensions.create_or_open(p, holder)
        assert str(e.value) == message
    with pytest.raises(TypeError, match="can't build AbstractPathInternal value from 'str'"):
        c.AbstractPathInternalExtensions.create_or_open("x", [])


def test_a_derived_path_is_rewrapped_as_its_own_class_by_a_cast(tmp_path):
    q = c.LocalFilePath(str(tmp_path / "a")).combine("b")
    cast = c.LocalFilePath._cast_to(q)
    assert type(q) is c.AbstractPathInternal and cast.code == 1 and type(cast.value) is c.LocalFilePath
    assert c.SingleStreamPath._cast_as(q).code == 0


def test_list_directory_yields_abstract_paths_sorted(tmp_path):
    for name in ("b.txt", "a.bin"):
        (tmp_path / name).write_bytes(b"")
    (tmp_path / "sub").mkdir()
    listing = c.LocalFilePath(str(tmp_path)).list_directory()
    assert type(listing) is tt._wrpgen._generic._IterableWrapper_D28DD3C5
    items = list(listing)
    assert {type(x) for x in items} == {c.AbstractPathInternal}
    assert [(x.location, x.is_file()) for x in items] == [(str(tmp_path / n), f) for n, f in
                                                          (("a.bin", True), ("b.txt", True), ("sub", False))]
    assert list(c.LocalFilePath(str(tmp_path / "sub")).list_directory()) == []
    with pytest.raises(RuntimeError, match="DirectoryNotFoundException"):
        c.LocalFilePath(str(tmp_path / "missing")).list_directory()


# A LocalFilePath opens as an EventableStream; an AbstractPath as a FileStream, which no class wraps of its own.
@pytest.mark.parametrize("make, kind", [(c.LocalFilePath, tt.common.io.EventableStream),
                                        (tt.AbstractPath.from_local_path, tt._wrpgen._interop._StreamWrapper)],
                         ids=["LocalFilePath", "AbstractPath.from_local_path"])
def test_a_local_path_opens_as_a_stream_over_its_file(tmp_path, no_leak, make, kind):
    target = tmp_path / "a.bin"
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FileNotFoundException\): "):
        make(str(target)).open(taskel.FileAccess.Read)
    assert not target.exists()
    with make(str(target)).open(taskel.FileAccess.Write) as s:
        assert type(s) is kind and s.write(b"written") == 7
    assert target.read_bytes() == b"written"
    with make(str(target)).open(RW) as s:
        assert (s.read(3), s.tell(), s.write(b"-"), s.seek(0, io.SEEK_END)) == (b"wri", 3, 1, 7)
    assert target.read_bytes() == b"wri-ten"
    with make(str(target)).open(taskel.FileAccess.Read) as s, open(target, "rb") as f:
        assert (s.read(), s.tell()) == (f.read(), f.tell())
        with pytest.raises(RuntimeError, match=r"^Proxy error\(NotSupportedException\): Stream does not support writing"):
            s.write(b"x")


def test_a_listed_name_that_is_no_text_opens_its_file_but_gives_no_location(tmp_path, no_leak):
    raw = b"caf\xe9.txt"
    if "\udce9" not in os.fsdecode(raw):
        pytest.skip("the file-system encoding here (%s) reads every byte" % sys.getfilesystemencoding())
    with open(os.path.join(os.fsencode(tmp_path), raw), "wb") as f:
        f.write(b"content")
    (listed,) = list(c.LocalFilePath(str(tmp_path)).list_directory())
    assert listed.is_file() is True
    with listed.open(taskel.FileAccess.Read) as s:
        assert s.read() == b"content"
    with pytest.raises(LookupError) as e:
        listed.location
    assert str(e.value) == "unknown error handler name ''"
    del e

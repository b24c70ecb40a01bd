"""The index types: R-tree and QIX indexes over entry files in the test's temporary folder, their overload
groups, the options, the indexing exception and the value filters."""
import re

import pytest

import tarnex.terrava as tt
from support import balanced

ix = tt.indexing
R = ix.rtree.RTree
Q = ix.qixtree.QixTree
C, Rect, Path = tt.common.Coordinate, tt.common.BoundingRectangle, tt.common.LocalFilePath
IDX = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Indexing."
RTREE = IDX + "WrpNs_RTree.WrpCs_RTree_C591B95E"


def test_an_rtree_keeps_its_entries_in_its_file(tmp_path):
    name = str(tmp_path / "index.rtree")
    with balanced():
        with R.open(Path(name), 8) as tree:
            assert tree.is_new is True
            tree.insert(Rect(0, 0, 1, 1), 1)
            tree.insert(data_extent=Rect(5, 5, 6, 6), data_id=2)
            found = tree.where_intersects(Rect(0.5, 0.5, 5.5, 5.5))
            assert type(found) is tt._wrpgen._generic._ListWrapper_A4A29720 and list(found) == [1, 2]
            assert list(tree.nearest_candidate_to(C(4, 4))) == [2]
            assert found[0:1] == [1] and found is not tree.where_intersects(Rect(0, 0, 1, 1))
        again = R.open(name, ix.rtree.RTreeOptions())
        assert again.is_new is False and list(again.where_intersects(Rect(-1, -1, 9, 9))) == [1, 2]
        with Q.open(Path(name)) as qix:
            assert list(qix.where_intersects_candidates(Rect(4, 4, 5, 5))) == [2]
            assert list(qix.nearest_candidate_to(point=C(0, 0))) == [1]
        del found, again, tree, qix
    assert sorted(p.name for p in tmp_path.iterdir()) == ["index.rtree"]



@pytest.mark.parametrize("name", ["\u00e9t\u00e9.rtree", "\u6307\u6570.rtree", "\U0001f5fa\ufe0f map.rtree"])
def test_an_rtree_file_has_the_name_its_path_gives(tmp_path, name):
    with balanced():
        with R.open(Path(str(tmp_path / name)), 8) as tree:
            tree.insert(Rect(0, 0, 1, 1), 7)
        del tree
    assert [p.name for p in tmp_path.iterdir()] == [name]
    assert (tmp_path / name).read_text().split() == ["0", "0", "1", "1", "7"]

OPEN = """
import tarnex.terrava as tt
R, Q, P = tt.indexing.rtree.RTree, tt.indexing.qixtree.QixTree, tt.common.LocalFilePath
o = tt.indexing.rtree.RTreeOptions()
d = %r
R.open(P(d + "/a"), 4); R.open(d + "/b", o); R.open(P(d + "/c"), o); R.open(P(d + "/d"), None)
R.open(filename=None, options=None) if False else None
Q.open(P(d + "/a")); Q.open(P(d + "/a"), tt.indexing.qixtree.QixTreeOptions()); Q.open(P(d + "/a"), None)
try:
    R.open_in_memory(-2 ** 31)
except RuntimeError as e:
    print(e)
"""


def test_open_takes_the_first_attempt_that_parses(here, tmp_path):
    r = here(OPEN % str(tmp_path))
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(RTREE) if "Open" in c[2]] == [
        "call_000_Open", "call_001_Open", "call_002_Open", "call_002_Open", "call_000_OpenInMemory"]
    assert r.log.calls(RTREE, "call_002_Open")[1][4] == "0x0" and r.log.calls(RTREE, "call_000_OpenInMemory")[0][3] == \
        "-2147483648"
    qix = [c[2] for c in r.log.calls(IDX + "WrpNs_QixTree.WrpCs_QixTree_25A027E3") if "Open" in c[2]]
    assert qix == ["call_000_Open", "call_001_Open", "call_001_Open"]
    assert r.stdout.startswith("Proxy error(ArgumentOutOfRangeException)")


def test_open_groups_that_no_attempt_parses_list_their_messages(tmp_path):
    with pytest.raises(TypeError) as e:
        R.open(str(tmp_path / "x"), 8)
    assert e.value.args == (["can't build AbstractPathInternal value from 'str'",
                             "can't build RTreeOptions value from 'int'",
                             "can't build AbstractPathInternal value from 'str'"],)
    with pytest.raises(TypeError) as e:
        Q.open(str(tmp_path / "x"))
    assert e.value.args == (["can't build AbstractPathInternal value from 'str'"] * 2,)
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("value, error, message", [
    (True, TypeError, "^integer argument expected, got 'bool'$"),
    (2 ** 31, OverflowError, "^value '2147483648' is out of the INT32 range$"),
])
def test_integer_arguments(value, error, message, no_leak):
    with pytest.raises(error, match=message):
        R.open_in_memory(value)
    with pytest.raises(error, match=message):
        R.open_in_memory(8).insert(None, value)


def test_refusals_and_nulls():
    tree = R.open_in_memory(8)
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        tree.nearest_candidate_to(None)
    with pytest.raises(RuntimeError, match=r"^Proxy error\(ArgumentNullException\): Value cannot be null\. \(Parameter "
                                           r"'dataExtent'\)$"):
        tree.insert(None, 1)  # a null rectangle reaches the managed side
    with pytest.raises(RuntimeError, match=r"^Proxy error\(FileNotFoundException\): Could not find file "
                                           r"'/nonexistent/index\.qix'\.$"):
        Q.open(Path("/nonexistent/index.qix"))
    with pytest.raises(AttributeError, match=r"^attribute 'is_new' of 'tarnex\.terrava\.indexing\.rtree\.RTree' "
                                             "objects is not writable$"):
        tree.is_new = False


@pytest.mark.parametrize("cls, names", [
    (ix.bplustree.BPlusTreeOptions, ["max_values_per_node", "cache_size", "dirty_nodes_capacity"]),
    (ix.qixtree.QixTreeOptions, ["cache_size"]),
    (ix.rtree.RTreeOptions, ["max_values_per_node", "cache_size", "dirty_nodes_capacity"]),
])
def test_options(cls, names):
    o = cls()
    for k, name in enumerate(names):
        setattr(o, name, -2 ** 31 + k)
        assert getattr(o, name) == -2 ** 31 + k
    with pytest.raises(TypeError, match="^integer argument expected, got 'bool'$"):
        setattr(o, names[0], True)
    with pytest.raises(OverflowError, match=r"^value '2147483648' is out of the INT32 range$"):
        setattr(o, names[-1], 2 ** 31)
    assert getattr(o, names[-1]) == -2 ** 31 + len(names) - 1
    with pytest.raises(TypeError, match="^cannot delete the property '%s' of '%s' objects$" % (
            names[0], re.escape(cls.__module__ + "." + cls.__name__))):
        delattr(o, names[0])
    with pytest.raises(TypeError, match=r"^function takes at most 0 arguments \(1 given\)$"):
        cls(1)


def test_the_indexing_exception_is_a_plain_wrapper(here):
    assert not isinstance(ix.IndexingException(), BaseException)
    with pytest.raises(TypeError) as e:
        ix.IndexingException(5)
    assert e.value.args == (["function takes at most 0 arguments (1 given)", "can't build String from 'int'"],)
    r = here("import tarnex.terrava as tt\nE = tt.indexing.IndexingException\nE(); E('a'); E(message=None)")
    assert r.returncode == 0, r.stderr
    calls = r.log.calls(IDX + "WrpCs_Indexing_129CB5A0")
    assert [(c[2], c[3:]) for c in calls] == [("ctor_000_IndexingException", ()),
                                              ("ctor_001_IndexingException", ("'a'",)),
                                              ("ctor_001_IndexingException", ("None",))]


def test_value_filters():
    v = ix.ValuesFilterType
    assert v(4) is v.EQUAL and v.NOT_EQUAL == 5 and [m.value for m in v] == list(range(6))


# Index files as programs and people leave them: (what the file holds, the ids an all-covering search finds, or
# the number of the first line that holds no entry).
ENTRY_FILES = [
    ("", [], None),
    ("0 0 1 1 5\n0 0 2 2 8\n", [5, 8], None),
    ("0 0 1 1 5\r\n\t0  0 2 2   8 \r\n", [5, 8], None),
    ("\n\n0 0 1 1 5\n   \n0 0 2 2 8", [5, 8], None),
    ("0 0 1 1 +7\n-1.5 -2.5e0 0x1p1 3 2147483647\n0 0 1 1 -2147483648\n", [7, 2147483647, -2147483648], None),
    ("0 0 1 1 5\n0 0 1 1 7.5\n0 0 2 2 8\n", [], 2),
    ("0 0 1 1 5\n0 0 1 1 2147483648\n", [], 2),
    ("0 0 1 1 -2147483649\n", [], 1),
    ("0 0 1 1 9223372036854775808\n", [], 1),
    ("0 0 1 1 5\n\n0 0 1 1 7x\n", [], 3),
    ("0 0 1 1 0x10\n", [], 1),
    ("0 0 1 1 7e0\n", [], 1),
    ("0 0 1 1\n", [], 1),
    ("0 0 1 1 5 6\n", [], 1),
    ("0 0 1,5 1 5\n", [], 1),
    ("0 0 1 1x 5\n", [], 1),
    ("0 0 1 1 5 0 0 2 2 8\n", [], 1),
]


@pytest.mark.parametrize("opener", ["rtree", "qix"])
@pytest.mark.parametrize("text, ids, bad_line", ENTRY_FILES)
def test_an_index_file_is_read_a_line_at_a_time(tmp_path, opener, text, ids, bad_line):
    name = str(tmp_path / "entries.idx")
    with open(name, "w", newline="") as f:
        f.write(text)

    def search():
        if opener == "rtree":
            with R.open(Path(name), 8) as tree:
                return list(tree.where_intersects(Rect(-9, -9, 9, 9)))
        with Q.open(Path(name)) as tree:
            return list(tree.where_intersects_candidates(Rect(-9, -9, 9, 9)))

    with balanced():
        if bad_line is None:
            assert search() == ids
        else:
            line = text.split("\n")[bad_line - 1]
            with pytest.raises(RuntimeError) as e:
                search()
            assert str(e.value) == ("Proxy error(FormatException): The file '%s' is not an index file: line %d holds "
                                    "'%s', not \"x_min y_min x_max y_max id\" with an id of 32 bits." % (name, bad_line, line))
            del e
    with open(name, newline="") as f:
        assert f.read() == text


def test_a_long_line_is_quoted_in_part(tmp_path):
    name = str(tmp_path / "long.idx")
    line = "0 0 1 1 " + "\u00e9" * 100
    with open(name, "w", encoding="utf-8") as f:
        f.write("0 0 1 1 5\n" + line + "\n")
    with balanced():
        with pytest.raises(RuntimeError) as e:
            Q.open(Path(name))
        # 60 bytes at most, cut where a character begins: 8 ASCII bytes and 26 two-byte characters.
        assert str(e.value) == ("Proxy error(FormatException): The file '%s' is not an index file: line 2 holds "
                                "'%s...', not \"x_min y_min x_max y_max id\" with an id of 32 bits."
                                % (name, line[:8 + 26]))
        del e

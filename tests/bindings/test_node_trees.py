"""Node trees built by hand: a node never holds itself, and the searches over descendants go down any depth."""
import pytest

import _standin_probe as probe
import standin
import tarnex.terrava as tt

REFUSED = r"^Proxy error\(ArgumentException\): The node to add is this node or one of its ancestors\. " \
          r"\(Parameter 'child'\)$"


def node(name, cls=tt.JsonNodeLink):
    n = probe.wrap_collection(cls, standin.new_object("Tarnex.Terrava." + cls.__name__))
    n.node_name = name
    return n


def chain(depth):
    """A root, then nodes "n1" .. "n<depth>", each the only child of the one before."""
    root = last = node("root")
    for i in range(1, depth + 1):
        child = node("n%d" % i)
        last.add_child(child)
        last = child
    return root, last


@pytest.mark.parametrize("adds", [
    lambda root, inner: root.add_child(root),
    lambda root, inner: inner.add_child(root),
    lambda root, inner: inner.add_child(inner),
], ids=["itself", "its root", "the innermost itself"])
def test_a_node_that_would_hold_itself_is_refused(adds, no_leak):
    root, inner = chain(3)
    with pytest.raises(RuntimeError, match=REFUSED):
        adds(root, inner)
    assert [len(n.children) for n in (root, inner)] == [1, 0]
    assert root.find_node_by_name("nothing") is None and len(root.find_nodes_by_name("n3")) == 1


def test_the_searches_go_down_a_chain_one_hundred_thousand_deep(no_leak):
    before = standin.live_objects()
    root, inner = chain(100000)
    found = root.find_node_by_name("n100000")
    assert type(found) is tt.JsonNodeLink and found == inner
    assert [n.node_name for n in root.find_nodes_by_name("n99999")] == ["n99999"]
    assert root.find_node_by_name("n0") is None
    del root, inner, found
    assert standin.live_objects() == before


def test_a_search_finds_the_first_in_depth_first_order():
    root = node("root")
    for name, under in (("a", None), ("x", "a"), ("b", None), ("x", "b")):
        child = node(name)
        child.node_value = under or "top"
        (root if under is None else root.get_node_by_name(under)).add_child(child)
    assert root.find_node_by_name("x").node_value == "a"
    assert [n.node_value for n in root.find_nodes_by_name("x")] == ["a", "b"]

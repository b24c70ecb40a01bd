"""Node trees built by hand: a node never holds itself, and the searches over descendants go down any depth."""
import pytest

import standin
import tarnex.terrava as tt

REFUSED = r"^Proxy error\(ArgumentException\): The node to add is this node or one of its ancestors\. " \
          r"\(Parameter 'child'\)$"


def node(name, cls=tt.JsonNodeLink):
    n = standin.new_wrapped(cls, "Tarnex.Terrava." + cls.__name__)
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


# In a fresh interpreter: a search that went down by recursion would take the interpreter with it.
DEEP_CHAIN = """
import _standin_probe as probe, standin, tarnex.terrava as tt


def node(name):
    n = standin.new_wrapped(tt.JsonNodeLink, "Tarnex.Terrava.JsonNodeLink")
    n.node_name = name
    return n


before = standin.live_objects()
root = last = node("root")
for i in range(1, 100001):
    child = node("n%d" % i)
    last.add_child(child)
    last = child
found = root.find_node_by_name("n100000")
print(type(found) is tt.JsonNodeLink and found == last)
print([n.node_name for n in root.find_nodes_by_name("n99999")], root.find_node_by_name("n0"))
del root, last, child, found
print(standin.live_objects() - before, standin.live_handles())
"""


def test_the_searches_go_down_a_chain_one_hundred_thousand_deep(run):
    handles = run("import standin, tarnex.terrava; print(standin.live_handles())", log=False).stdout
    r = run(DEEP_CHAIN, log=False, timeout=300)
    assert r.returncode == 0, r.stderr[-2000:]
    assert r.stdout.splitlines() == ["True", "['n99999'] None", "0 " + handles.strip()]


def test_a_search_finds_the_first_in_depth_first_order():
    root = node("root")
    for name, under in (("a", None), ("x", "a"), ("b", None), ("x", "b")):
        child = node(name)
        child.node_value = under or "top"
        (root if under is None else root.get_node_by_name(under)).add_child(child)
    assert root.find_node_by_name("x").node_value == "a"
    assert [n.node_value for n in root.find_nodes_by_name("x")] == ["a", "b"]

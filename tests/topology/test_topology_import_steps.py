"""What a failing step of the topology and indexing initialisations leaves unready, each in a fresh interpreter,
through the test module's copy of the bindings (the step codes are in the shared table of test_pattern_tables)."""
import pytest

from support import COPY


def test_a_failing_child_stops_the_later_children(run):
    r = run(COPY % ("c.break_type('qixtree.QixTree')", "indexing") +
            "print(c.is_ready('rtree.RTree'), c.is_ready('qixtree.QixTree'))", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == "False False"


@pytest.mark.parametrize("broken, ready", [
    # The children come first: a failing buffer leaves graph and the package's own types unready.
    ("buffer.BufferOptions", "False False False"),
    # graph readies Edge, and Chain with it as its base, before its failure ends the package.
    ("graph.Edge", "True False True"),
])
def test_children_are_readied_before_the_package_s_own_types(run, broken, ready):
    r = run(COPY % ("c.break_type(%r)" % broken, "topology") +
            "print(c.is_ready('topology.Chain'), c.is_ready('graph.Edge'), c.is_ready('buffer.BufferOptions'))",
            log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines()[-1] == ready

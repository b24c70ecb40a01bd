"""The validity of the topology, indexing and relationship types whose own stub or a stub they depend on failed
to bind."""
import pytest

from support import missing_message, validity

W = "WrpNs_Tarnex.WrpNs_Terrava."
TOP, GRA, IDX = W + "WrpNs_Topology.", W + "WrpNs_Topology.WrpNs_Graph.", W + "WrpNs_Indexing."


G = "Tarnex.WrpGen.Generic.SiApi"


# A stub that fails to bind poisons the types whose validity lists it, and only those.
@pytest.mark.parametrize("missing, own, poisoned, valid", [
    (TOP + "WrpCs_Chain_B9CAA82D:btp_TypeOf", ["topology.Chain"], ["topology.graph.Edge"],
     ["topology.graph.EdgeEnd", "topology.TopologyGeometry"]),
    (G + "CntReadOnlyList_62BB5C86:btp_TypeOf", [], ["topology.Chain", "topology.graph.Edge"],
     ["topology.graph.NodeMap", "topology.ChainSegment"]),
    (G + "CntReadOnlyCollection_E66332DD:SqLength", [], ["topology.graph.NodeMap"],
     ["topology.graph.Node", "topology.graph.PlanarGraph"]),
    (G + "Enumerable_E66332DD:GetEnumerator", [], ["topology.graph.NodeMap"], ["topology.graph.Node"]),
    ("Tarnex.WrpGen.Interop.SiApiDisposable:btp_TypeOf", [], ["indexing.qixtree.QixTree", "indexing.rtree.RTree"],
     ["indexing.qixtree.QixTreeOptions", "indexing.rtree.RTreeOptions"]),
    (IDX + "WrpNs_RTree.WrpCs_RTree_C591B95E:get_IsNew", ["indexing.rtree.RTree"], [],
     ["indexing.rtree.RTreeOptions", "indexing.qixtree.QixTree"]),
    (GRA + "WrpCs_OverlayC_B962F3E1:btp_GetType", ["topology.graph.OverlayCode"], [], ["topology.graph.PlanarGraph"]),
])
def test_a_missing_entry_poisons_the_types_that_list_its_stub(run, missing, own, poisoned, valid):
    message = missing_message(*missing.split(":"))
    assert validity(run, missing, own + poisoned + valid) == (["%s own %s" % (n, message) for n in own]
                                                              + ["%s dependency %s" % (n, message) for n in poisoned]
                                                              + ["%s valid" % n for n in valid])

"""What the first use of each type of these modules binds, in order, and the validity of types whose own
stub or a stub they depend on failed to bind."""
import pytest

import standin
from support import missing_message, validity

W = "WrpNs_Tarnex.WrpNs_Terrava."
TOP, BUF, ALG, GRA = W + "WrpNs_Topology.", W + "WrpNs_Topology.WrpNs_Buffer.", W + "WrpNs_Topology.WrpNs_Algorithms.", \
    W + "WrpNs_Topology.WrpNs_Graph."
IDX, JOI = W + "WrpNs_Indexing.", W + "WrpNs_Relationship.WrpNs_Joins."
CLASS = "btp_TypeOf btp_CastTo btp_ReInterpretObj btp_CastAs btp_IsAssignable"
ENUM = "btp_TypeOf btp_CastTo btp_ReInterpretObj btp_AsUniEnum btp_CastAs btp_IsAssignable btp_GetType"

# Python path: (wrapper class, entries in binding order).
BINDINGS = {
    "topology.IntersectionMatrixDimension": (TOP + "WrpCs_Intersec_AA3558BF", ENUM),
    "topology.IntersectionType": (TOP + "WrpCs_Intersec_4147B2FC", ENUM),
    "topology.Location": (TOP + "WrpCs_Location_F1D33851", ENUM),
    "topology.Orientation": (TOP + "WrpCs_Orientat_E29C2635", ENUM),
    "topology.IntersectionMatrix": (TOP + "WrpCs_Intersec_EAD870D2",
                                    "ctor_000_IntersectionMatrix ctor_001_IntersectionMatrix call_000_IsValidPattern "
                                    "call_000_Matches call_000_IncreaseCanChangeMatches call_000_Get call_000_Set "
                                    "call_000_SetAtLeast " + CLASS),
    "topology.TopologyException": (TOP + "WrpCs_Topology_DA728E06",
                                   "ctor_000_TopologyException ctor_001_TopologyException " + CLASS),
    "topology.TopologyGeometry": (TOP + "WrpCs_Topology_EF88FE1E",
                                  "ctor_000_TopologyGeometry call_000_IsExteriorRing call_000_AddLineString "
                                  "call_000_AddPolygonExteriorRing call_000_AddPolygonInteriorRing call_000_AddPoint "
                                  "call_000_HasValidRingsNesting call_000_GetIntersections call_000_Buffer "
                                  "get_ExteriorRings get_InteriorRings get_Lines get_Points " + CLASS),
    "topology.Intersection": (TOP + "WrpCs_Intersec_F9DFB34C",
                              "get_IntersectionType get_HasSegment2 get_Segment1 get_Segment2 get_Chain1 get_Chain2 "
                              "get_Coordinate get_EndCoordinate " + CLASS),
    "topology.Chain": (TOP + "WrpCs_Chain_B9CAA82D",
                       "ctor_000_Chain ctor_001_Chain ctor_002_Chain call_000_ComputeIsClockwise call_000_SegmentAt "
                       "call_000_Locate call_000_TakeCoordinatesDangerous get_StartCoordinate get_EndCoordinate "
                       "get_SegmentsCount get_IsClosed get_IsClockwise " + CLASS),
    "topology.ChainSegment": (TOP + "WrpCs_ChainSeg_5A16B857",
                              "ctor_000_ChainSegment call_000_Contains call_000_IsSubsequentTo call_000_Equals get_C1 "
                              "get_C2 get_Chain get_IsUpward get_Index " + CLASS),
    "topology.ContainmentTree": (TOP + "WrpCs_Containm_20EC7086",
                                 "ctor_000_ContainmentTree call_000_GetTreeNodeOf get_IsValid get_TopLevelNodes "
                                 "get_Nodes " + CLASS),
    "topology.ContainmentTreeNode": (TOP + "WrpCs_Containm_604FE355", "get_Chain get_Children get_Depth " + CLASS),
    "topology.CoordinateExtensions": (TOP + "WrpCs_Coordina_9CC9C09C",
                                      "call_000_IsOnSegment call_000_IsInsideBoundingBox call_000_DistanceTo "
                                      "call_000_GetOrientation btp_TypeOf"),
    "topology.buffer.BufferEndCapStyle": (BUF + "WrpCs_BufferEn_F8D009B4", ENUM),
    "topology.buffer.BufferJoinStyle": (BUF + "WrpCs_BufferJo_EFEA3AE9", ENUM),
    "topology.buffer.BufferOptions": (BUF + "WrpCs_BufferOp_623C24D9",
                                      "ctor_000_BufferOptions call_000_AllRound get_JoinStyle set_JoinStyle "
                                      "get_EndCapStyle set_EndCapStyle get_QuadrantSegments set_QuadrantSegments "
                                      "get_MiterLimit set_MiterLimit " + CLASS),
    "topology.buffer.BufferLineSimplifier": (BUF + "WrpCs_BufferLi_06C18E6B",
                                             "call_000_SimplifyInside call_000_SimplifyOutside call_000_SimplifyLeft "
                                             "call_000_SimplifyRight btp_TypeOf"),
    "topology.buffer.CurveBuilder": (BUF + "WrpCs_CurveBui_74F5C9E5",
                                     "ctor_000_CurveBuilder call_000_AddCoordinate call_001_AddCoordinate "
                                     "call_000_BuildCircle call_000_ArcTo get_Curve " + CLASS),
    "topology.buffer.OffsetCurveBuilder": (BUF + "WrpCs_OffsetCu_F1395526",
                                           "call_000_BuildOneSideForLine call_001_BuildOneSideForLine "
                                           "call_000_BuildForLine call_001_BuildForLine call_000_BuildForRing "
                                           "call_001_BuildForRing " + CLASS),
    "topology.algorithms.Clipper": (ALG + "WrpCs_Clipper_8FDE3326", "call_000_Clip btp_TypeOf"),
    "topology.graph.OverlayCode": (GRA + "WrpCs_OverlayC_B962F3E1", ENUM),
    "topology.graph.Label": (GRA + "WrpCs_Label_10600594",
                             "call_000_LeftLocation call_000_OnLocation call_000_RightLocation call_000_IsArea "
                             + CLASS),
    "topology.graph.Node": (GRA + "WrpCs_Node_E66332DD",
                            "call_000_Location get_Coordinate get_EdgeEndStar get_IsIsolated get_Label " + CLASS),
    "topology.graph.NodeMap": (GRA + "WrpCs_NodeMap_32D215C6",
                               "call_000_GetNodeAt call_001_GetNodeAt get_Coordinates " + CLASS),
    "topology.graph.Edge": (GRA + "WrpCs_Edge_FD95F768",
                            "call_000_InnerLocation call_000_OuterLocation get_Label " + CLASS),
    "topology.graph.EdgeEnd": (GRA + "WrpCs_EdgeEnd_320151C8",
                               "get_Origin set_Origin get_Destination get_Opposite get_Edge get_StartCoordinate "
                               "get_EndCoordinate get_IsForward get_Label " + CLASS),
    "topology.graph.EdgeEndStar": (GRA + "WrpCs_EdgeEndS_E676337E",
                                   "call_000_GetIndexOf call_000_EnumerateClockwise call_000_EnumerateCounterClockwise "
                                   "call_000_EnumerateClockwiseFrom call_000_EnumerateCounterClockwiseFrom get_Node "
                                   "get_Coordinate get_Count btp_SqGetItem btp_SqGetItemNoCheck " + CLASS),
    "topology.graph.PlanarGraph": (GRA + "WrpCs_PlanarGr_5AC98684",
                                   "call_000_Build call_001_Build call_002_Build call_000_IsAreaLabelsConsistent "
                                   "call_001_IsAreaLabelsConsistent call_000_GetIntersectionMatrix "
                                   "call_000_HasSplittedEdges call_000_ThrowIsNotConsistent call_000_SelectOverlay "
                                   "call_000_SelectIntersection call_000_SelectUnion call_000_SelectDifference "
                                   "call_000_SelectSymDifference call_000_BuildGeometry call_000_Relate "
                                   "call_000_CompleteLabeling get_Edges get_EdgeEnds get_Nodes "
                                   "get_IntersectorEventsCount " + CLASS),
    "indexing.ValuesFilterType": (IDX + "WrpCs_ValuesFi_A30408D7", ENUM),
    "indexing.IndexingException": (IDX + "WrpCs_Indexing_129CB5A0",
                                   "ctor_000_IndexingException ctor_001_IndexingException " + CLASS),
    "indexing.bplustree.BPlusTreeOptions": (IDX + "WrpNs_BPlusTree.WrpCs_BPlusTre_9550D781",
                                            "ctor_000_BPlusTreeOptions get_MaxValuesPerNode set_MaxValuesPerNode "
                                            "get_CacheSize set_CacheSize get_DirtyNodesCapacity "
                                            "set_DirtyNodesCapacity " + CLASS),
    "indexing.qixtree.QixTree": (IDX + "WrpNs_QixTree.WrpCs_QixTree_25A027E3",
                                 "call_000_Open call_001_Open call_000_WhereIntersectsCandidates "
                                 "call_000_NearestCandidateTo " + CLASS),
    "indexing.qixtree.QixTreeOptions": (IDX + "WrpNs_QixTree.WrpCs_QixTreeO_55DE697E",
                                        "ctor_000_QixTreeOptions get_CacheSize set_CacheSize " + CLASS),
    "indexing.rtree.RTree": (IDX + "WrpNs_RTree.WrpCs_RTree_C591B95E",
                             "call_000_Open call_001_Open call_002_Open call_000_OpenInMemory call_000_Insert "
                             "call_000_WhereIntersects call_000_NearestCandidateTo get_IsNew " + CLASS),
    "indexing.rtree.RTreeOptions": (IDX + "WrpNs_RTree.WrpCs_RTreeOpt_7574CEED",
                                    "ctor_000_RTreeOptions get_MaxValuesPerNode set_MaxValuesPerNode get_CacheSize "
                                    "set_CacheSize get_DirtyNodesCapacity set_DirtyNodesCapacity " + CLASS),
    "relationship.joins.JoinByGeometryOptions": (JOI + "WrpCs_JoinByGe_E51250F7",
                                                 "ctor_000_JoinByGeometryOptions get_Radius set_Radius "
                                                 "get_JoinedAttributesPrefix set_JoinedAttributesPrefix " + CLASS),
    "relationship.joins.JoinOptions": (JOI + "WrpCs_JoinOpti_8CDEA4CC",
                                       "ctor_000_JoinOptions get_JoinAttributeName set_JoinAttributeName "
                                       "get_TargetAttributeName set_TargetAttributeName get_JoinAttributeNames "
                                       "set_JoinAttributeNames get_JoinedAttributesPrefix set_JoinedAttributesPrefix "
                                       + CLASS),
}


@pytest.fixture(scope="module")
def first_uses(request):
    """One fresh interpreter that uses each type once, in the table's order."""
    code = "import tarnex.terrava as tt\nfor p in %r:\n    t = tt\n    for part in p.split('.'):\n" \
           "        t = getattr(t, part)\n    t._type_of()\n" % sorted(BINDINGS)
    r = standin.run(code)
    assert r.returncode == 0, r.stderr
    return r.log


@pytest.mark.parametrize("path", sorted(BINDINGS))
def test_first_use_binds_the_entries_in_order(first_uses, path):
    cls, entries = BINDINGS[path]
    binds = first_uses.binds(cls)
    assert [b[2] for b in binds] == entries.split()
    assert {b[3] for b in binds} == {"0"}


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

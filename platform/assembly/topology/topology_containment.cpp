// The containment tree over real chains: one node per chain (Chain, Depth, Children), a chain nested in
// every closed chain that holds all its coordinates; and the coordinate extensions' geometry.
#include <string>
#include <vector>

#include "core/refusals.h"
#include "core/adapters.h"
#include "core/charged.h"
#include "core/geometry/predicates.h"
#include "core/held.h"
#include "core/properties.h"
#include "topology/topology.h"

using standin::Held;
using standin::rt;
namespace a = standin::adapters;
namespace geo = standin::geo;
using namespace standin::topo;

namespace {

// Decides nesting for NewTree. The ring must be closed with at least four points, and every vertex
// of inner must be placed INTERIOR. An open chain can thus sit inside a ring but never hold
// anything, and an empty inner is held by nothing.
bool holds(const Points& ring, const Points& inner) {
    if (ring.size() < 4 || !(ring.front() == ring.back()) || inner.empty())
        return false;
    for (const XY& c : inner)
        if (geo::locate(c, ring) != geo::Place::INTERIOR)
            return false;
    return true;
}

void* NewTree(const VariantArg* chains) {
    if (!chains || !chains->value) {
        standin::null_argument("chains");
        return nullptr;
    }
    // Taking a duplicate of a handle that came in directly lets read own its handle in both cases,
    // so the reset below releases only what this function holds.
    Held read = chains->kind <= 1 ? Held::dup(chains->value)
                                  : Held(a::collection_from_python(chains, element::Topology_Chain,
                                                                   managed::IEnumerable_Topology_Chain, true));
    if (!read)
        return nullptr;
    // The items are held on their own, which is why the collection can be released before the tree
    // is built.
    std::vector<Held> given = standin::held_items(read.get());
    read.reset();
    // Points are read once per chain because holds is called for every ordered pair, twice over.
    // The vectors given, points, nodes and depth share one index.
    standin::ChargedVector<Points> points;
    for (const Held& c : given)
        points.push_back(xy_items(c.get()));
    Held tree(rt->new_object(managed::Topology_ContainmentTree));
    standin::ChargedVector<Held> nodes;
    // All nodes are made before any is linked, because a parent may stand later in the input than
    // its child.
    for (size_t i = 0; i < given.size(); ++i) {
        Held node(rt->new_object(managed::Topology_ContainmentTreeNode));
        standin::set_handle(node.get(), "Chain", given[i].get());
        nodes.push_back(std::move(node));
    }
    // The parent of a chain is the deepest chain holding it: the one that itself lies in the most others.
    standin::ChargedVector<int> depth(given.size(), 0);
    // A chain's depth is the number of other chains that hold it. This must be complete before
    // parents are chosen, since the choice compares depths of chains anywhere in the input.
    for (size_t i = 0; i < given.size(); ++i)
        for (size_t j = 0; j < given.size(); ++j)
            depth[i] += i != j && holds(points[j], points[i]);
    for (size_t i = 0; i < given.size(); ++i) {
        standin::set_int(nodes[i].get(), "Depth", depth[i]);
        append_to_collection(tree.get(), "Nodes", managed::IEnumerable_Topology_ContainmentTreeNode, nodes[i].get());
        int parent = -1;
        // For a small ring C, a large A and a middle B, given in that order, the depths are 2, 0
        // and 1. C is held by A and B; A is taken first and then replaced by B, because 1 > 0.
        // Between holders of equal depth the earlier one stays.
        for (size_t j = 0; j < given.size(); ++j)
            if (i != j && holds(points[j], points[i]) && (parent < 0 || depth[j] > depth[parent]))
                parent = static_cast<int>(j);
        // Every node goes into Nodes, and besides that either into TopLevelNodes or into the
        // Children of one parent, in input order.
        if (parent < 0)
            append_to_collection(tree.get(), "TopLevelNodes", managed::IReadOnlyCollection_Topology_ContainmentTreeNode, nodes[i].get());
        else
            append_to_collection(nodes[parent].get(), "Children", managed::IReadOnlyCollection_Topology_ContainmentTreeNode, nodes[i].get());
    }
    standin::set_bool(tree.get(), "IsValid", true);
    return tree.release();
}

void* GetTreeNodeOf(void* tree, void* chain) {
    // A null chain skips the check and ends in a null result, the same as a chain the tree does
    // not know.
    if ((chain && rt->check(chain)))
        return nullptr;
    Held found;
    for (const Held& node : collection_items(tree, "Nodes", managed::IEnumerable_Topology_ContainmentTreeNode)) {
        Held kept = standin::held_prop(node.get(), "Chain");
        // The match is by identity, so a copy with equal coordinates is not found. When one chain
        // was given twice, the first of its nodes is returned.
        if (!found && chain && kept && rt->same_object(kept.get(), chain))
            found = Held::dup(node.get());
    }
    return found.release();
}

/* ---- CoordinateExtensions ----------------------------------------------------------------------- */

/// The three coordinates of an extension, or false with a managed exception raised.
bool three(const VariantArg* c, const VariantArg* p1, const VariantArg* p2, XY out[3]) {
    // The order matters to the callers: out[0] is the tested coordinate, and out[1] and out[2] are
    // the two others. Reading stops at the first argument that fails its check.
    const VariantArg* args[] = {c, p1, p2};
    for (int i = 0; i < 3; ++i) {
        if (rt->check(args[i] ? args[i]->value : nullptr))
            return false;
        out[i] = point_of(args[i]->value);
    }
    return true;
}

int IsOnSegment(const VariantArg* c, const VariantArg* p1, const VariantArg* p2) {
    XY p[3];
    // The && keeps the geometry from running on points that were not filled in when an argument
    // was refused.
    return three(c, p1, p2, p) && geo::on_segment(p[0], p[1], p[2]);
}

int IsInsideBoundingBox(const VariantArg* c, const VariantArg* p1, const VariantArg* p2) {
    XY p[3];
    return three(c, p1, p2, p) && geo::in_span(p[0], p[1], p[2]);
}

/// The distance from c to the segment l1-l2.
double DistanceTo(const VariantArg* c, const VariantArg* l1, const VariantArg* l2) {
    XY p[3];
    // A refused argument also gives 0, which is the distance of a point on the segment as well;
    // the raised exception tells them apart.
    return three(c, l1, l2, p) ? geo::to_segment(p[0], p[1], p[2]) : 0;
}

/// Collinear 0, clockwise 1, counter-clockwise 2: the turn from p1 to p2 to c.
int32_t GetOrientation(const VariantArg* c, const VariantArg* p1, const VariantArg* p2) {
    XY p[3];
    if (!three(c, p1, p2, p))
        return 0;
    // The tested coordinate comes first in the arguments but last in the turn. With p1 (0,0) and
    // p2 (1,0), c (1,1) lies to the left and gives 2, (1,-1) gives 1 and (2,0) gives 0.
    int turn = geo::side(p[1], p[2], p[0]);
    return turn > 0 ? 2 : turn < 0 ? 1 : 0;
}

/// The read-only lists of chains that clipping gives are enumerables of chains too.
void define_chain_lists() {
    // Clip creates its result under this type. Listing the enumerable interface here is what
    // declares that result as a sequence of chains, the kind of argument the ContainmentTree
    // constructor is declared to take.
    rt->define_type(managed::IReadOnlyList_Topology_Chain, 0, nullptr,
                    "System.Collections.Generic.IReadOnlyCollection`1[Tarnex.Terrava.Topology.Chain],"
                    "System.Collections.Generic.IEnumerable`1[Tarnex.Terrava.Topology.Chain]", STANDIN_REFERENCE);
}

}  // namespace

// The coordinate extensions have no object of their own, so the tested coordinate c is an ordinary
// first argument in their rows.
STANDIN_ENTRIES(topology_containment,
    {cls::Topology_ContainmentTree, "ctor_000_ContainmentTree", STANDIN_CALL(NewTree, chains), "ContainmentTree(IEnumerable`1[Chain])"},
    {cls::Topology_ContainmentTree, "call_000_GetTreeNodeOf", STANDIN_METHOD(GetTreeNodeOf, chain), "ContainmentTreeNode(Chain)"},
    {cls::Topology_CoordinateExtensions, "call_000_IsOnSegment", STANDIN_CALL(IsOnSegment, c, p1, p2),
     "Boolean(Coordinate, Coordinate, Coordinate)"},
    {cls::Topology_CoordinateExtensions, "call_000_IsInsideBoundingBox", STANDIN_CALL(IsInsideBoundingBox, c, p1, p2),
     "Boolean(Coordinate, Coordinate, Coordinate)"},
    {cls::Topology_CoordinateExtensions, "call_000_DistanceTo", STANDIN_CALL(DistanceTo, c, l1, l2),
     "Double(Coordinate, Coordinate, Coordinate)"},
    {cls::Topology_CoordinateExtensions, "call_000_GetOrientation", STANDIN_CALL(GetOrientation, c, p1, p2),
     "Orientation(Coordinate, Coordinate, Coordinate)"});
STANDIN_HAND_INIT(topology_containment, define_chain_lists);

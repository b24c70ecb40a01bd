// The overlay graph over real parts: a planar graph built from topology geometries holds one edge per chain
// of their lines and rings, two edge ends per edge, and one node per distinct end coordinate (and per point),
// each node with the star of the edge ends leaving it, ordered counter-clockwise by direction. Labels keep
// a location per geometry index ("On<i>", "Left<i>", "Right<i>", "Area<i>"). The parts refer to each other
// (node and star, an edge end and its opposite, a star and its edge ends): the loops they make are the
// runtime's collector's, so a handle to any of them keeps all it reaches, and all go once none is held.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/refusals.h"
#include "core/adapters.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/string_units.h"
#include "topology/topology.h"

using standin::Held;
using standin::rt;
namespace a = standin::adapters;
using namespace standin::topo;

namespace {

// The order of the numbers matters: Builder::node_at keeps the larger of two locations, so
// INTERIOR wins over BOUNDARY and BOUNDARY over EXTERIOR. Locate on a chain returns the same three
// numbers.
constexpr int EXTERIOR = 1, BOUNDARY = 2, INTERIOR = 3;


// Builds a label key, such as "Left1" for "Left" and 1. Callers use c_str() on the temporary
// string inside the call that needs it, since the string is gone at the end of that expression.
std::string at(const char* what, int32_t index) { return what + std::to_string(index); }

/* ---- building --------------------------------------------------------------------------------- */

struct Builder {
    // The graph is empty while the parts are made; build attaches edges, ends and map to it at the
    // end.
    Held graph;
    Held edges;
    Held ends;
    // This is the managed node map that the graph gives out, filled in the order nodes are first
    // met. The member nodes below finds the same nodes by position while building.
    Held map;
    // Keys are exact coordinates, so ends meet in one node only when both x and y are equal; 1.0
    // and 1.0000001 make two nodes. The handles held here keep the raw node pointers from node_at
    // valid until the builder goes.
    std::map<std::pair<double, double>, Held> nodes;

    /// The node at `p`, held by `nodes`.
    void* node_at(const XY& p, int geometry, int location) {
        auto found = nodes.find({p.x, p.y});
        void* node = found == nodes.end() ? nullptr : found->second.get();
        // A first visit makes the node with its star, label and coordinate; later visits only
        // raise its location.
        if (!node) {
            Held made(rt->new_object(managed::Topology_Graph_Node));
            node = made.get();
            // The raw pointer was taken before the move and stays valid, because the handle now
            // lives in nodes.
            nodes[{p.x, p.y}] = std::move(made);
            Held star(rt->new_object(managed::Topology_Graph_EdgeEndStar));
            Held label(rt->new_object(managed::Topology_Graph_Label));
            Held c(new_coordinate(p));
            // Node and star are given the same coordinate object.
            for (void* owner : {node, star.get()})
                standin::set_handle(owner, "Coordinate", c.get());
            standin::set_handle(node, "EdgeEndStar", star.get());
            standin::set_handle(star.get(), "Node", node);
            standin::set_handle(node, "Label", label.get());
            // The node counts as isolated until end_of makes an edge end leave it, so one that
            // comes from a point alone stays isolated.
            standin::set_bool(node, "IsIsolated", true);
            standin::append(map.get(), node);
        }
        Held label = standin::held_prop(node, "Label");
        // The larger location wins, whatever the order of arrival. Where geometry 0 has both a
        // line end (2) and a point (3) at one position, "On0" ends as 3. Each geometry index has
        // its own key, so geometries do not overwrite each other.
        standin::set_int(label.get(), at("On", geometry).c_str(), std::max(location, standin::get_int(label.get(), at("On", geometry).c_str())));
        return node;
    }

    // Makes one directed end and enters it in the star of the node it leaves and in the graph-wide
    // list. The stars must exist already, so node_at has to run for both nodes first.
    Held end_of(void* edge, void* label, void* from, void* to, const XY& start, const XY& next, bool forward) {
        Held end(rt->new_object(managed::Topology_Graph_EdgeEnd));
        Held origin = standin::held_prop(from, "EdgeEndStar");
        Held destination = standin::held_prop(to, "EdgeEndStar");
        Held c1(new_coordinate(start));
        Held c2(new_coordinate(next));
        // Origin and Destination are set to the stars of the two nodes, not to the nodes
        // themselves.
        standin::set_handle(end.get(), "Origin", origin.get());
        standin::set_handle(end.get(), "Destination", destination.get());
        standin::set_handle(end.get(), "Edge", edge);
        standin::set_handle(end.get(), "Label", label);
        standin::set_handle(end.get(), "StartCoordinate", c1.get());
        // EndCoordinate is the next distinct point along the chain, not the far end of the edge.
        // order_stars takes the direction from it, so for a bent chain it gives the course at the
        // node.
        standin::set_handle(end.get(), "EndCoordinate", c2.get());
        standin::set_bool(end.get(), "IsForward", forward);
        standin::append(origin.get(), end.get());
        standin::append(ends.get(), end.get());
        // Only the node being left is marked here. The other one is marked when add_chain makes
        // the opposite end.
        standin::set_bool(from, "IsIsolated", false);
        return end;
    }

    void add_chain(void* chain, int geometry, bool ring) {
        Points p = xy_items(chain);
        // A chain with fewer than two points leaves no edge and no node. The subtraction p.size()
        // - 2 below depends on this, as it would wrap for smaller sizes.
        if (p.size() < 2)
            return;
        Held edge(new_chain(managed::Topology_Graph_Edge, p));
        Held label(rt->new_object(managed::Topology_Graph_Label));
        // A ring is the boundary of its area, while a line's own points count as its interior.
        standin::set_int(label.get(), at("On", geometry).c_str(), ring ? BOUNDARY : INTERIOR);
        if (ring) {  // the interior lies to the right of a clockwise ring
            double s = 0;
            // This sum is twice the signed area, negative for a clockwise ring. For (0,0), (0,1),
            // (1,1), (1,0), (0,0) the terms are 0, -1, -1 and 0, so s is -2: Left becomes EXTERIOR
            // and Right INTERIOR. A sum of 0 takes the same branch as a counter-clockwise ring.
            for (size_t i = 0; i + 1 < p.size(); ++i)
                s += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
            standin::set_int(label.get(), at("Left", geometry).c_str(), s < 0 ? EXTERIOR : INTERIOR);
            standin::set_int(label.get(), at("Right", geometry).c_str(), s < 0 ? INTERIOR : EXTERIOR);
            standin::set_bool(label.get(), at("Area", geometry).c_str(), true);
        }
        standin::set_handle(edge.get(), "Label", label.get());
        // For a closed chain both calls find the same node, so both edge ends land in one star.
        // The first pointer survives the second call because inserting into a std::map does not
        // disturb other entries.
        void* from = node_at(p.front(), geometry, BOUNDARY);
        void* to = node_at(p.back(), geometry, BOUNDARY);
        // Each end leaves its node towards the first point that differs from it (the far end where none does).
        size_t ahead = 1, behind = p.size() - 2;
        // Repeated points at an end would give a direction of zero length. For A, A, B, C, C ahead
        // moves from 1 to 2 and behind from 3 to 2, so both ends point to B. The bounds stop the
        // search at the last and first point when all are equal.
        while (ahead + 1 < p.size() && p[ahead] == p.front())
            ++ahead;
        while (behind > 0 && p[behind] == p.back())
            --behind;
        // Both ends are given the edge's own label. Left and Right in it refer to the order of the
        // chain's points, so for the backward end they must be read together with IsForward.
        Held forward = end_of(edge.get(), label.get(), from, to, p.front(), p[ahead], true);
        Held backward = end_of(edge.get(), label.get(), to, from, p.back(), p[behind], false);
        // The ends can be linked only once both exist, which is why Opposite is set here and not
        // in end_of.
        standin::set_handle(forward.get(), "Opposite", backward.get());
        standin::set_handle(backward.get(), "Opposite", forward.get());
        standin::append(edges.get(), edge.get());
    }

    void add(void* geometry, int index) {
        // The first letter of the property name tells lines from rings: 'L' occurs only at the
        // start of "Lines". A new or renamed property must keep that test true.
        for (const char* prop : {"Lines", "ExteriorRings", "InteriorRings"})
            for (const Held& chain : collection_items(geometry, prop, managed::IReadOnlyCollection_Topology_Chain))
                add_chain(chain.get(), index, prop[0] != 'L');
        // Points add a node but no edge. At a position where a chain already ended, the existing
        // node is reused and its location raised to INTERIOR.
        for (const XY& p : points_of_collection(geometry))
            node_at(p, index, INTERIOR);
    }

    static Points points_of_collection(void* geometry) {
        Points out;
        for (const Held& c : collection_items(geometry, "Points",
                                              managed::IReadOnlyCollection_Common_Coordinate))
            out.push_back(point_of(c.get()));
        return out;
    }

    /// Each star's edge ends by their direction, counter-clockwise from east. The ends
    /// are put back in place, slot by slot: emptying a star from its front would move every end left behind
    /// it, a cost growing with the square of the lines meeting at one node.
    void order_stars() {
        for (auto& n : nodes) {
            // The star holds its ends in the order they were added until this runs, so it must
            // come after the last geometry. Enumeration in both directions relies on the sorted
            // order.
            Held star = standin::held_prop(n.second.get(), "EdgeEndStar");
            // The vector keeps a handle to every end, so one that is overwritten in the star can
            // still be put into its later slot.
            std::vector<Held> items = standin::held_items(star.get());
            standin::ChargedVector<std::pair<double, size_t>> order;  // each end's direction, read once
            order.reserve(items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                Held c1 = standin::held_prop(items[i].get(), "StartCoordinate");
                Held c2 = standin::held_prop(items[i].get(), "EndCoordinate");
                XY p = point_of(c1.get()), q = point_of(c2.get());
                double turn = std::atan2(q.y - p.y, q.x - p.x);
                // atan2 gives values from -pi to pi; adding a full turn to the negative ones makes
                // east the start. South, at -pi/2, becomes 3pi/2, so the order is east, north,
                // west, south.
                order.emplace_back(turn < 0 ? turn + 2 * M_PI : turn, i);
            }
            // Ends with the same direction keep the order in which they were added, which makes
            // the result repeatable for overlapping edges.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (size_t slot = 0; slot < order.size(); ++slot) {
                StandinValue v = standin::handle_value(items[order[slot].second].get());
                rt->item_set(star.get(), static_cast<int32_t>(slot), &v);
            }
        }
    }
};

// The pointers are borrowed, and the caller must keep the geometries alive through the call. A
// geometry's place in the vector becomes its index in every label: BuildTwo gives 0 and 1.
void* build(const standin::ChargedVector<void*>& geometries) {
    Builder b;
    b.graph.reset(rt->new_object(managed::Topology_Graph_PlanarGraph));
    b.edges.reset(rt->new_object(managed::ICollection_Topology_Graph_Edge));
    b.ends.reset(rt->new_object(managed::IReadOnlyList_Topology_Graph_EdgeEnd));
    b.map.reset(rt->new_object(managed::Topology_Graph_NodeMap));
    for (size_t i = 0; i < geometries.size(); ++i)
        b.add(geometries[i], static_cast<int>(i));
    // Sorting waits until all geometries are in, because a later one can add ends to a star that
    // an earlier one began.
    b.order_stars();
    standin::set_handle(b.graph.get(), "Edges", b.edges.get());
    standin::set_handle(b.graph.get(), "EdgeEnds", b.ends.get());
    standin::set_handle(b.graph.get(), "Nodes", b.map.get());
    // The caller becomes owner of the graph handle. The builder's other handles end here, and the
    // parts stay reachable through the three properties just set.
    return b.graph.release();
}

// A false result comes either from a null geometry, reported here, or from a nonzero rt->check.
bool usable(void* geometry) {
    if (!geometry) {
        standin::null_argument("geometry");
        return false;
    }
    return rt->check(geometry) == 0;
}

void* BuildOne(void* geometry) {
    if (!usable(geometry))
        return nullptr;
    return build({geometry});
}

void* BuildTwo(void* geometry0, void* geometry1) {
    // The || stops at the first unusable geometry, so at most one of the two is reported.
    if (!usable(geometry0) ||
        !usable(geometry1))
        return nullptr;
    return build({geometry0, geometry1});
}

void* BuildList(const VariantArg* geometries) {
    if (!geometries || !geometries->value) {
        standin::null_argument("geometries");
        return nullptr;
    }
    Held list = geometries->kind <= 1 ? Held::dup(geometries->value)
                                   : Held(a::collection_from_python(geometries, element::Topology_TopologyGeometry,
                                          managed::List_Topology_TopologyGeometry));
    if (!list)
        return nullptr;
    // The items vector holds the geometries while lent passes their bare pointers on. It has to
    // outlive the call to build, as the list itself is released on the next line.
    std::vector<Held> items = standin::held_items(list.get());
    list.reset();
    standin::ChargedVector<void*> lent;
    for (const Held& x : items)
        lent.push_back(x.get());
    // all_of stops at the first geometry that fails. It is true for an empty list, which therefore
    // gives a graph with no edges and no nodes.
    bool ok = std::all_of(lent.begin(), lent.end(), usable);
    return ok ? build(lent) : nullptr;
}

/* ---- consistency -------------------------------------------------------------------------------- */

/// The first star with an odd number of area edge ends for a geometry (a ring left open), or null.
void* inconsistent_star(void* graph, int32_t* geometry) {
    Held map = standin::held_prop(graph, "Nodes");
    if (!map)
        return nullptr;  // a graph never built has no nodes
    Held found;
    for (const Held& node : standin::held_items(map.get())) {
        Held star = standin::held_prop(node.get(), "EdgeEndStar");
        std::map<int32_t, int> counts;
        // A closed ring adds two area ends to its one node, an even count. A ring left open adds a
        // single end at each of two different nodes, so both of their stars count 1.
        for (const Held& end : standin::held_items(star.get())) {
            Held label = standin::held_prop(end.get(), "Label");
            // Indexes 0 to 7 are read from each label, and an edge's label carries "Area" for the
            // one geometry it came from.
            for (int32_t i = 0; i < 8; ++i)
                counts[i] += standin::get_bool(label.get(), at("Area", i).c_str());
        }
        // The map runs through its keys in rising order, so together with !found the lowest odd
        // index of the first such star is reported. The geometry index is written only then.
        for (auto& c : counts)
            if (!found && c.second % 2) {
                found = Held::dup(star.get());
                *geometry = c.first;
            }
    }
    return found.release();
}

int IsConsistent(void* h) {
    int32_t geometry = 0;
    // Held takes over the returned handle and releases it on return; only whether there was one
    // matters here.
    Held star(inconsistent_star(h, &geometry));
    return !star;
}

/// The by-reference form: the star and geometry index found, or the ones given when all is consistent.
/// The star given back is pinned for the call in a handle of its own.
int IsConsistentAt(void* h, void* star, void** star_out, int32_t geometry, int32_t* geometry_out, void** pin) {
    // Starting from the given index leaves it unchanged when no star is found, since
    // inconsistent_star writes it only on a find.
    int32_t found_geometry = geometry;
    void* found = inconsistent_star(h, &found_geometry);
    *star_out = found ? found : Held::dup(star).release();
    *geometry_out = found_geometry;
    *pin = Held::dup(*star_out).release();
    // The return value depends on found alone, because star_out may hold the caller's own star
    // even when the graph is consistent.
    return found == nullptr;
}

// Nothing happens for a consistent graph. Otherwise the two names are converted to UTF-8 and
// passed to the report.
void ThrowIsNotConsistent(void* h, const PyStringArg* left, const PyStringArg* right) {
    if (!standin::as_listed<IsConsistent>(h))
        standin::labels_inconsistent(standin::utf8(left), standin::utf8(right));
}

/* ---- parts -------------------------------------------------------------------------------------- */

int32_t StarCount(void* h) {
    return rt->item_count(h);
}

// Gives the position of the same object, or -1 when it is not in the star or end is null. After
// order_stars this is also its rank counter-clockwise from east.
int32_t index_in(void* star, void* end) {
    std::vector<Held> items = standin::held_items(star);
    int32_t found = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (found < 0 && end && rt->same_object(items[i].get(), end))
            found = static_cast<int32_t>(i);
    return found;
}

int32_t GetIndexOf(void* h, void* end) {
    return index_in(h, end);
}

/// The star's edge ends from position `first`, in order or reversed, as a new enumerable.
void enumerate(void* star, int32_t first, bool clockwise, PyCollectionArg* out) {
    // first must not be negative: it is converted to size_t in the sums below. The callers pass 0
    // or an index already tested by from.
    std::vector<Held> items = standin::held_items(star);
    Held result(rt->new_object(managed::IEnumerable_Topology_Graph_EdgeEnd));
    size_t n = items.size();
    // With n = 4 and first = 1, counter-clockwise visits 1, 2, 3, 0 and clockwise 1, 0, 3, 2.
    // Adding n before subtracting k keeps the unsigned value from wrapping. For an empty star the
    // loop does not run, so there is no remainder by zero.
    for (size_t k = 0; k < n; ++k)
        standin::append(result.get(), items[clockwise ? (first + n - k) % n : (first + k) % n].get());
    standin::hand_out(out, std::move(result));
}

// Starting at slot 0 and stepping backwards, a star of four gives 0, 3, 2, 1: both directions
// begin with the same edge end.
void Clockwise(void* h, PyCollectionArg* out) {
    enumerate(h, 0, true, out);
}

void CounterClockwise(void* h, PyCollectionArg* out) {
    enumerate(h, 0, false, out);
}

void from(void* h, void* start, bool clockwise, PyCollectionArg* out) {
    int32_t first = index_in(h, start);
    // GetIndexOf passes -1 on as an answer, but here there is nowhere to start, so it is reported
    // and out is not filled by this function.
    if (first < 0) {
        standin::edge_end_not_in_star("startEdgeEnd");
        return;
    }
    enumerate(h, first, clockwise, out);
}

void ClockwiseFrom(void* h, void* start, PyCollectionArg* out) {
    from(h, start, true, out);
}

void CounterClockwiseFrom(void* h, void* start, PyCollectionArg* out) {
    from(h, start, false, out);
}

// Looks up a finished map by walking its nodes, unlike the builder's function of the same name,
// which makes a missing node. Coordinates must be exactly equal; with no match the result is null
// and nothing is reported here.
void* node_at(void* map, const XY& p) {
    Held found;
    for (const Held& node : standin::held_items(map)) {
        Held c = standin::held_prop(node.get(), "Coordinate");
        if (!found && c && point_of(c.get()) == p)
            found = Held::dup(node.get());
    }
    return found.release();
}

void* NodeAtXY(void* h, double x, double y) {
    return node_at(h, {x, y});
}

void* NodeAt(void* h, const VariantArg* c) {
    // The coordinate is checked before it is read, and the search is then the same as for
    // NodeAtXY.
    if (rt->check(c ? c->value : nullptr))
        return nullptr;
    return node_at(h, point_of(c->value));
}

void MapCoordinates(void* h, PyCollectionArg* out) {
    Held result(rt->new_object(managed::IEnumerable_Common_Coordinate));
    // The coordinates come out in the order the nodes were first met while building, not sorted by
    // position.
    for (const Held& node : standin::held_items(h)) {
        Held c = standin::held_prop(node.get(), "Coordinate");
        add_points(result.get(), {point_of(c.get())});
    }
    standin::hand_out(out, std::move(result));
}

/// A location of a label for a geometry index; exterior for a geometry it does not touch.
int32_t location(const char* what, void* h, int32_t geometry) {
    // The key is looked up directly so that an absent one can be told from a stored value. On a
    // label made only for geometry 0, asking for index 1 finds no "On1" and gives EXTERIOR.
    StandinValue v{};
    return rt->get_prop(h, at(what, geometry).c_str(), &v) ? static_cast<int32_t>(v.i) : EXTERIOR;
}

int32_t LeftLocation(void* h, int32_t i) { return location("Left", h, i); }
int32_t OnLocation(void* h, int32_t i) { return location("On", h, i); }
int32_t RightLocation(void* h, int32_t i) { return location("Right", h, i); }

int IsArea(void* h, int32_t i) {
    // The "Area" key is written for edges made from rings; lines and points do not set it.
    return standin::get_bool(h, at("Area", i).c_str());
}

/// A location of the part's label.
int32_t label_location(const char* what, void* h, int32_t i) {
    Held label = standin::held_prop(h, "Label");
    StandinValue v{};
    // A part without a label is treated like a label without the key, and both give EXTERIOR.
    return label && rt->get_prop(label.get(), at(what, i).c_str(), &v) ? static_cast<int32_t>(v.i) : EXTERIOR;
}

int32_t NodeLocation(void* h, int32_t i) { return label_location("On", h, i); }
// The inner side is read from "Right" and the outer from "Left", the two keys add_chain writes for
// rings. The edge of a line has neither, so both give EXTERIOR for it.
int32_t InnerLocation(void* h, int32_t i) { return label_location("Right", h, i); }
int32_t OuterLocation(void* h, int32_t i) { return label_location("Left", h, i); }

/* ---- results of the graph ----------------------------------------------------------------------- */

void* same_graph(void* h) {
    return standin::Held::dup(h).release();  // a selection marks the graph's parts and gives the graph itself
}

void* SelectIntersection(void* h) { return same_graph(h); }
void* SelectUnion(void* h) { return same_graph(h); }
void* SelectDifference(void* h) { return same_graph(h); }
void* SelectSymDifference(void* h) { return same_graph(h); }

void* SelectOverlay(void* h, int32_t code) {
    if (code < 0 || code > 3) {
        standin::out_of_range(true);
        return nullptr;
    }
    return standin::Held::dup(h).release();
}

/// A topology geometry whose lines are copies of the graph's edges.
void* BuildGeometry(void* h, bool) {
    Held geometry(rt->new_object(managed::Topology_TopologyGeometry));
    Held edges = standin::held_prop(h, "Edges");
    for (const Held& edge : standin::held_items(edges.get())) {
        // Each edge was made from the full run of points of its chain, so the copy has all the
        // vertices and not just the two ends.
        Held chain(new_chain(managed::Topology_Chain, xy_items(edge.get())));
        append_to_collection(geometry.get(), "Lines", managed::IReadOnlyCollection_Topology_Chain, chain.get());
    }
    return geometry.release();
}

void* NodesOf(void* h) {
    // The handle taken from the property passes to the caller, who has to release it.
    return standin::held_prop(h, "Nodes").release();
}

}  // namespace

// The three Build entries differ in number and signature text and meet in the same build function.
// The two forms of IsAreaLabelsConsistent share one search, and the second also gives back the
// star and index it found.
STANDIN_ENTRIES(topology_graph,
    {cls::Topology_Graph_PlanarGraph, "call_000_Build", STANDIN_CALL(BuildOne, geometry), "PlanarGraph(TopologyGeometry)"},
    {cls::Topology_Graph_PlanarGraph, "call_001_Build", STANDIN_CALL(BuildTwo, geometry0, geometry1),
     "PlanarGraph(TopologyGeometry, TopologyGeometry)"},
    {cls::Topology_Graph_PlanarGraph, "call_002_Build", STANDIN_CALL(BuildList, geometries), "PlanarGraph(List`1[TopologyGeometry])"},
    {cls::Topology_Graph_PlanarGraph, "call_000_IsAreaLabelsConsistent", STANDIN_METHOD(IsConsistent), "Boolean"},
    {cls::Topology_Graph_PlanarGraph, "call_001_IsAreaLabelsConsistent", STANDIN_METHOD(IsConsistentAt, inconsistent_star, geometry_index),
     "Boolean(ref EdgeEndStar, ref Int32)"},
    {cls::Topology_Graph_PlanarGraph, "call_000_ThrowIsNotConsistent", STANDIN_METHOD(ThrowIsNotConsistent, left_name, right_name),
     "Void(String, String)"},
    {cls::Topology_Graph_PlanarGraph, "call_000_SelectOverlay", STANDIN_METHOD(SelectOverlay, code), "PlanarGraph(OverlayCode)"},
    {cls::Topology_Graph_PlanarGraph, "call_000_SelectIntersection", STANDIN_METHOD(SelectIntersection), "PlanarGraph"},
    {cls::Topology_Graph_PlanarGraph, "call_000_SelectUnion", STANDIN_METHOD(SelectUnion),
     "PlanarGraph"},
    {cls::Topology_Graph_PlanarGraph, "call_000_SelectDifference", STANDIN_METHOD(SelectDifference), "PlanarGraph"},
    {cls::Topology_Graph_PlanarGraph, "call_000_SelectSymDifference", STANDIN_METHOD(SelectSymDifference), "PlanarGraph"},
    {cls::Topology_Graph_PlanarGraph, "call_000_BuildGeometry", STANDIN_METHOD(BuildGeometry, join_lines),
     "TopologyGeometry(Boolean)"},
    {cls::Topology_Graph_PlanarGraph, "get_Nodes", STANDIN_METHOD(NodesOf), "NodeMap"},
    {cls::Topology_Graph_EdgeEndStar, "get_Count", STANDIN_METHOD(StarCount),
     "Int32"},
    {cls::Topology_Graph_EdgeEndStar, "call_000_GetIndexOf", STANDIN_METHOD(GetIndexOf, edge_end), "Int32(EdgeEnd)"},
    {cls::Topology_Graph_EdgeEndStar, "call_000_EnumerateClockwise", STANDIN_METHOD(Clockwise), "IEnumerable`1[EdgeEnd]"},
    {cls::Topology_Graph_EdgeEndStar, "call_000_EnumerateCounterClockwise", STANDIN_METHOD(CounterClockwise), "IEnumerable`1[EdgeEnd]"},
    {cls::Topology_Graph_EdgeEndStar, "call_000_EnumerateClockwiseFrom", STANDIN_METHOD(ClockwiseFrom, start_edge_end),
     "IEnumerable`1[EdgeEnd](EdgeEnd)"},
    {cls::Topology_Graph_EdgeEndStar, "call_000_EnumerateCounterClockwiseFrom", STANDIN_METHOD(CounterClockwiseFrom, start_edge_end),
     "IEnumerable`1[EdgeEnd](EdgeEnd)"},
    {cls::Topology_Graph_NodeMap, "call_000_GetNodeAt", STANDIN_METHOD(NodeAtXY, x, y),
     "Node(Double, Double)"},
    {cls::Topology_Graph_NodeMap, "call_001_GetNodeAt", STANDIN_METHOD(NodeAt, coordinate), "Node(Coordinate)"},
    {cls::Topology_Graph_NodeMap, "get_Coordinates", STANDIN_METHOD(MapCoordinates), "IEnumerable`1[Coordinate]"},
    {cls::Topology_Graph_Label, "call_000_LeftLocation", STANDIN_METHOD(LeftLocation, geometry_index), "Location(Int32)"},
    {cls::Topology_Graph_Label, "call_000_OnLocation", STANDIN_METHOD(OnLocation, geometry_index), "Location(Int32)"},
    {cls::Topology_Graph_Label, "call_000_RightLocation", STANDIN_METHOD(RightLocation, geometry_index), "Location(Int32)"},
    {cls::Topology_Graph_Label, "call_000_IsArea", STANDIN_METHOD(IsArea, geometry_index), "Boolean(Int32)"},
    {cls::Topology_Graph_Node, "call_000_Location", STANDIN_METHOD(NodeLocation, geometry_index), "Location(Int32)"},
    {cls::Topology_Graph_Edge, "call_000_InnerLocation", STANDIN_METHOD(InnerLocation, index), "Location(Int32)"},
    {cls::Topology_Graph_Edge, "call_000_OuterLocation", STANDIN_METHOD(OuterLocation, index), "Location(Int32)"});

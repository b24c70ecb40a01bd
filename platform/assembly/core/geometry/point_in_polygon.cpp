// Whether a figure lies inside a polygon of another (figure.h). A ray from the probe towards +x crosses the
// rings' edges (their pieces, closed as they were made) an odd number of times in a polygon it lies
// inside. The edges are held by a tree packed by place; a node that lies wholly east of the probe is crossed as
// often as the probe's line crosses it: in parity, as many times as the ends of the stretches of rings it holds
// lie above the line, the ends kept sorted by height, so that they are counted without being read. A probe costs
// about the logarithm of the edges, whatever its ray crosses. Where long edges' bounds overlap, so that a probe
// lies within those of many leaves (the spikes of a star), the edges are held by the bands of height they span
// instead (Bands), and a probe takes the logarithm of the edges in each of the few nodes above its band. A call
// of few probes builds neither: each of its probes crosses every edge once, which costs less than a tree.
//
// Where no point lies inside two polygons, a point lies inside one exactly where the rings of all of them are
// crossed an odd number of times: then one tree holds every polygon's edges, and a probe pays no polygon around
// it that it lies outside of (rings nested many deep). That is so where no edge of a polygon meets one of
// another and no ring's first point lies inside an odd number of the other polygons: had some point lain inside
// two, the boundary of the points inside two or more would run along a ring of one polygon inside exactly one
// other, and the whole of that ring with it. Otherwise each polygon has a tree of its own, and a probe asks
// those whose bounds hold it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/geometry/figure.h"
#include "core/geometry/predicates.h"
#include "core/geometry/tree.h"

namespace standin {
namespace geo {

namespace {

/// The edges of a figure's rings, ring by ring: ring r's pieces, closed where they were made (ring_pieces), ring r
/// holding the edges [firsts[r], firsts[r + 1]).
struct Edges {
    const Figure& f;
    ChargedVector<size_t> edges, firsts;

    explicit Edges(const Figure& figure) : f(figure) {
        for (const Ring& r : f.rings) {
            firsts.push_back(edges.size());
            for (size_t i = r.first; i < r.last; ++i)
                edges.push_back(i);
        }
        firsts.push_back(edges.size());
    }

    const Piece& piece(size_t e) const { return f.pieces[edges[e]]; }
    const Coord& from(size_t e) const { return piece(e).a; }
    const Coord& to(size_t e) const { return piece(e).b; }
    const arcs::Arc* arc(size_t e) const { return piece(e).arc ? &piece(e).shape : nullptr; }
    /// Its box, an arc's widened (searched_box), so that a box the probe's line misses holds no arc it crosses.
    Box box(size_t e) const { return searched_box(piece(e)); }
};

/// A height that counts as above no line: NaN's, which the crossing rule never takes for above.
double height(double y) { return y == y ? y : -INFINITY; }

/// One polygon's edges, [first, last) of its figure's, packed by place; for each node above the edges, the
/// heights of the ends of the stretches it holds (the ends of its runs of edges that follow each other along a
/// ring), sorted: node i of level k (k > 0) holds those of [ends_at[n], ends_at[n + 1]) of `heights`, n its
/// place among the nodes above the edges. A whole ring a node holds has no ends.
struct Polygon {
    Tree tree;
    ChargedVector<size_t> ends_at;
    ChargedVector<double> heights;
};

Polygon polygon_of(const Edges& e, size_t first_ring, size_t last_ring) {
    size_t first = e.firsts[first_ring], last = e.firsts[last_ring], n = last - first;
    ChargedVector<size_t> items(n);
    for (size_t i = 0; i < n; ++i)
        items[i] = first + i;
    Polygon p;
    p.tree = tree_of(items, Packing::along_curve, [&](size_t i) { return e.box(i); });
    const Tree& t = p.tree;
    ChargedVector<size_t> span(1, 1);  // the edges a node of each level holds
    while (span.size() <= t.top())
        span.push_back(span.back() * FAN);
    ChargedVector<size_t> at(n);  // each edge's place in the tree's order
    for (size_t i = 0; i < n; ++i)
        at[t.order[i] - first] = i;
    // An end of edge i is one of its node's stretches' unless the edge it meets there lies in the node too and
    // meets it at the same point.
    auto each_end = [&](auto&& fn) {
        for (size_t r = first_ring; r < last_ring; ++r)
            for (size_t i = e.firsts[r], end = e.firsts[r + 1]; i < end; ++i) {
                size_t before = i > e.firsts[r] ? i - 1 : end - 1, after = i + 1 < end ? i + 1 : e.firsts[r];
                const Coord &from = e.from(i), &to = e.to(i);
                bool joined_before = e.to(before).x == from.x && e.to(before).y == from.y;
                bool joined_after = e.from(after).x == to.x && e.from(after).y == to.y;
                for (size_t k = 1; k <= t.top(); ++k) {
                    size_t node = at[i - first] / span[k];
                    if (!(joined_before && at[before - first] / span[k] == node))
                        fn(k, node, from.y);
                    if (!(joined_after && at[after - first] / span[k] == node))
                        fn(k, node, to.y);
                }
            }
    };
    auto slot = [&](size_t k, size_t node) { return t.starts[k] - t.starts[1] + node; };
    size_t nodes = t.starts[t.top() + 1] - t.starts[1];
    p.ends_at.assign(nodes + 1, 0);
    each_end([&](size_t k, size_t node, double) { ++p.ends_at[slot(k, node) + 1]; });
    for (size_t i = 0; i < nodes; ++i)
        p.ends_at[i + 1] += p.ends_at[i];
    p.heights.resize(p.ends_at[nodes]);
    ChargedVector<size_t> filled(p.ends_at.begin(), p.ends_at.end() - 1);
    each_end([&](size_t k, size_t node, double y) { p.heights[filled[slot(k, node)]++] = height(y); });
    for (size_t i = 0; i < nodes; ++i)
        std::sort(p.heights.begin() + p.ends_at[i], p.heights.begin() + p.ends_at[i + 1]);
    rt->count_steps(n * t.top() + p.heights.size());
    return p;
}

enum class Answer { outside, inside, on_edge };

using Work = ChargedVector<std::pair<size_t, size_t>>;  // (level, index)

/// Where c lies against the rings p holds: inside (an odd number of crossings), on one of their straight edges
/// or arcs, or outside; a step for each node taken. With `on_edge` false, an edge c lies on is crossed as the
/// ray rule says (not at all, for a straight one), and the answer is the parity alone.
Answer locate_in(const Edges& e, const Polygon& p, const Coord& c, Work& work, uint64_t& steps,
                 bool on_edge = true) {
    const Tree& t = p.tree;
    bool odd = false;
    work.assign(1, {t.top(), 0});
    while (!work.empty()) {
        auto n = work.back();
        work.pop_back();
        ++steps;
        const Box& box = t.box(n.first, n.second);
        if (!(box.lo.y <= c.y && c.y <= box.hi.y && c.x <= box.hi.x))
            continue;  // the probe's line passes it by, or it lies west of the probe
        if (c.x < box.lo.x) {
            // Wholly east of the probe: the ray crosses it as often as the probe's line does, an odd number of
            // times where an odd number of its stretches' ends lie above the line.
            if (n.first == 0) {
                size_t i = t.order[n.second];
                odd ^= (e.from(i).y > c.y) != (e.to(i).y > c.y);
            } else {
                size_t s = t.starts[n.first] - t.starts[1] + n.second;
                auto lo = p.heights.begin() + p.ends_at[s], hi = p.heights.begin() + p.ends_at[s + 1];
                odd ^= (hi - std::upper_bound(lo, hi, c.y)) % 2 == 1;
            }
            continue;
        }
        if (n.first > 0) {
            for (size_t i = n.second * FAN, end = std::min(i + FAN, t.size(n.first - 1)); i < end; ++i)
                work.push_back({n.first - 1, i});
            continue;
        }
        size_t i = t.order[n.second];
        if (on_or_crossed(c, e.from(i), e.to(i), e.arc(i), on_edge, odd))
            return Answer::on_edge;
    }
    return odd ? Answer::inside : Answer::outside;
}

/// Where c lies against the polygons whose rings are [first_rings[k], first_rings[k + 1]) of `e`, each edge
/// crossed once: inside one of them (its rings crossed an odd number of times), on an edge, or outside; a step an
/// edge.
Answer crossed_once(const Edges& e, const ChargedVector<size_t>& first_rings, const Coord& c, uint64_t& steps) {
    for (size_t k = 0; k + 1 < first_rings.size(); ++k) {
        bool odd = false;
        for (size_t i = e.firsts[first_rings[k]], end = e.firsts[first_rings[k + 1]]; i < end; ++i) {
            ++steps;
            if (on_or_crossed(c, e.from(i), e.to(i), e.arc(i), true, odd))
                return Answer::on_edge;
        }
        if (odd)
            return Answer::inside;
    }
    return Answer::outside;
}

/// The straight edges of rings by the heights they span, for where a tree of bounds serves badly: long edges
/// whose bounds overlap, so that a probe lies within the bounds of many (the spikes of a star). The heights of
/// the edges' ends cut the plane into bands; a tree over the bands holds each edge in the few nodes whose bands
/// it spans whole, and in a node its edges lie side by side across its bands, ordered from west to east, so that
/// the edges of a node east of a probe are counted by halving. A probe takes the nodes from its band up, about the
/// logarithm of the edges each. An edge is crossed by the ray where its lower end is at or below the probe's
/// height and its upper end above (crosses_ray): a probe on an edge lies within the band it spans, on one of its
/// ends (a vertex) or on an edge along its height.
struct Bands {
    bool usable = false;
    ChargedVector<double> heights;     ///< the ends' heights, ascending, each once: band k is [k, k + 1)
    size_t leaves = 1;                 ///< a power of two, at least the bands
    ChargedVector<size_t> at, edges;   ///< node n (1 the root, leaves + k band k) holds edges[at[n], at[n + 1])
    ChargedVector<Coord> vertices;     ///< the ends, sorted
    struct Level {
        double y, lo, hi, reach;       ///< an edge along a height, by (y, lo); reach the largest hi of its y so far
    };
    ChargedVector<Level> levels;
};

/// Whether edge i's ends are finite: the only edges whose places the predicates decide.
bool finite_edge(const Edges& e, size_t i) { return detail::finite(e.from(i)) && detail::finite(e.to(i)); }

bool by_place(const Coord& p, const Coord& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }

const Coord& low(const Edges& e, size_t i) { return e.from(i).y < e.to(i).y ? e.from(i) : e.to(i); }
const Coord& high(const Edges& e, size_t i) { return e.from(i).y < e.to(i).y ? e.to(i) : e.from(i); }

/// For two edges that span a band and do not cross: 1 where the first lies west of the second across it, -1
/// east, 0 where they run along one line. The higher of their lower ends lies within the other's heights,
/// on its side of it; where it lies on the other, the lower of their upper ends.
int west_of(const Edges& e, size_t f, size_t g) {
    for (bool lower : {true, false}) {
        const Coord &a = lower ? low(e, f) : high(e, f), &b = lower ? low(e, g) : high(e, g);
        int s = (lower ? a.y >= b.y : a.y <= b.y) ? side(low(e, g), high(e, g), a) : -side(low(e, f), high(e, f), b);
        if (s != 0)
            return s;
    }
    return 0;
}

/// The edges [first, last) of `e` by their bands; not usable where one is an arc, a coordinate is not finite,
/// or two edges of a node cross or run along one line.
Bands bands_of(const Edges& e, size_t first, size_t last) {
    Bands s;
    for (size_t i = first; i < last; ++i) {
        const Coord &a = e.from(i), &b = e.to(i);
        if (e.piece(i).arc || !finite_edge(e, i))
            return s;
        s.heights.push_back(a.y);
        s.vertices.push_back(a);
        if (a.y == b.y)
            s.levels.push_back({a.y, std::fmin(a.x, b.x), std::fmax(a.x, b.x), 0});
    }
    std::sort(s.heights.begin(), s.heights.end());
    s.heights.erase(std::unique(s.heights.begin(), s.heights.end()), s.heights.end());
    std::sort(s.vertices.begin(), s.vertices.end(), by_place);
    std::sort(s.levels.begin(), s.levels.end(), [](const Bands::Level& p, const Bands::Level& q) {
        return p.y < q.y || (p.y == q.y && p.lo < q.lo);
    });
    for (size_t i = 0; i < s.levels.size(); ++i) {
        bool same = i > 0 && s.levels[i - 1].y == s.levels[i].y;
        s.levels[i].reach = same ? std::fmax(s.levels[i - 1].reach, s.levels[i].hi) : s.levels[i].hi;
    }
    size_t count = s.heights.size() > 1 ? s.heights.size() - 1 : 1;
    while (s.leaves < count)
        s.leaves *= 2;
    auto band = [&](double y) {
        return size_t(std::lower_bound(s.heights.begin(), s.heights.end(), y) - s.heights.begin());
    };
    // The nodes whose bands edge i spans whole, and no more: those of [band of its lower end, of its upper end).
    auto each_node = [&](size_t i, auto&& fn) {
        if (e.from(i).y == e.to(i).y)
            return;
        for (size_t l = band(low(e, i).y) + s.leaves, r = band(high(e, i).y) + s.leaves; l < r; l >>= 1, r >>= 1) {
            if (l & 1)
                fn(l++);
            if (r & 1)
                fn(--r);
        }
    };
    s.at.assign(2 * s.leaves + 1, 0);
    for (size_t i = first; i < last; ++i)
        each_node(i, [&](size_t n) { ++s.at[n + 1]; });
    for (size_t n = 0; n < 2 * s.leaves; ++n)
        s.at[n + 1] += s.at[n];
    s.edges.resize(s.at[2 * s.leaves]);
    ChargedVector<size_t> filled(s.at.begin(), s.at.end() - 1);
    for (size_t i = first; i < last; ++i)
        each_node(i, [&](size_t n) { s.edges[filled[n]++] = i; });
    uint64_t steps = s.edges.size() + s.vertices.size();
    ChargedVector<std::pair<double, size_t>> keyed;
    for (size_t n = 1; n < 2 * s.leaves; ++n) {
        size_t from = s.at[n], to = s.at[n + 1];
        if (to - from < 2)
            continue;
        size_t lo = n, hi = n + 1;  // the bands the node holds: [lo, hi) less the leaves
        while (lo < s.leaves)
            lo *= 2, hi *= 2;
        double y = midpoint(s.heights[lo - s.leaves], s.heights[std::min(hi - s.leaves, s.heights.size() - 1)]);
        // By where each edge crosses the middle of its bands, rounded; then the pairs the rounding took the wrong
        // way (edges that meet where the middle rounds to) put right exactly, a few moves each; then checked
        // exactly, pair by pair: two edges next to each other that cross or run along one line, or more moves
        // than that, leave the bands unused.
        keyed.clear();
        for (size_t k = from; k < to; ++k) {
            size_t i = s.edges[k];
            const Coord &a = low(e, i), &b = high(e, i);
            keyed.push_back({a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), i});
        }
        std::sort(keyed.begin(), keyed.end());
        for (size_t k = from; k < to; ++k)
            s.edges[k] = keyed[k - from].second;
        uint64_t moves = 0, most = 4 * (to - from);
        for (size_t k = from + 1; k < to && moves <= most; ++k)
            for (size_t j = k; j > from && moves <= most && west_of(e, s.edges[j - 1], s.edges[j]) == -1; --j)
                std::swap(s.edges[j - 1], s.edges[j]), ++moves;
        steps += moves;
        for (size_t k = from; k + 1 < to; ++k) {
            size_t f = s.edges[k], g = s.edges[k + 1];
            if (west_of(e, f, g) != 1 || crosses(e.from(f), e.to(f), e.from(g), e.to(g))) {
                rt->count_steps(steps);
                return s;
            }
        }
        steps += (to - from) * 2;
    }
    rt->count_steps(steps);
    s.usable = true;
    return s;
}

/// Where c lies against the rings of `s`: inside, on an edge or outside, as `locate_in` answers it; a step for each
/// node taken and each halving in it.
Answer locate_in(const Edges& e, const Bands& s, const Coord& c, uint64_t& steps) {
    ++steps;
    if (std::binary_search(s.vertices.begin(), s.vertices.end(), c, by_place))
        return Answer::on_edge;
    auto level = std::upper_bound(s.levels.begin(), s.levels.end(), c, [](const Coord& c, const Bands::Level& l) {
        return c.y < l.y || (c.y == l.y && c.x < l.lo);
    });
    if (level != s.levels.begin() && std::prev(level)->y == c.y && std::prev(level)->reach >= c.x)
        return Answer::on_edge;
    if (s.heights.size() < 2 || !(s.heights.front() <= c.y && c.y < s.heights.back()))
        return Answer::outside;
    size_t band = size_t(std::upper_bound(s.heights.begin(), s.heights.end(), c.y) - s.heights.begin()) - 1;
    bool odd = false;
    for (size_t n = band + s.leaves; n >= 1; n >>= 1) {
        auto from = s.edges.begin() + s.at[n], to = s.edges.begin() + s.at[n + 1];
        // West to east: the edges c lies east of, then those it lies on, then those it lies west of.
        auto sides = [&](size_t i) { return side(low(e, i), high(e, i), c); };
        auto on = std::partition_point(from, to, [&](size_t i) { return sides(i) < 0; });
        auto east = std::partition_point(on, to, [&](size_t i) { return sides(i) == 0; });
        steps += 1 + 2 * uint64_t(std::ceil(std::log2(double(to - from) + 1)));
        if (on != east)
            return Answer::on_edge;
        odd ^= (to - east) % 2 == 1;
    }
    return odd ? Answer::inside : Answer::outside;
}

/// Whether the edges' bounds overlap so that a probe lies within those of many leaves of `p`'s tree: their
/// leaves' areas sum to more than `deep` times the area of the whole.
bool overlapping(const Polygon& p, double deep) {
    const Tree& t = p.tree;
    if (t.top() == 0)
        return false;
    const Box& whole = t.box(t.top(), 0);
    double area = (whole.hi.x - whole.lo.x) * (whole.hi.y - whole.lo.y), leaves = 0;
    for (size_t i = 0; i < t.size(1); ++i) {
        const Box& b = t.box(1, i);
        leaves += (b.hi.x - b.lo.x) * (b.hi.y - b.lo.y);
    }
    return std::isfinite(area) && area > 0 && leaves > deep * area;
}

constexpr size_t MIXED = SIZE_MAX;

/// The probes from which a call builds trees over the edges it asks them of.
constexpr size_t TREE_PROBES = 16;

/// Whether an edge of one polygon meets an edge of another, or may: an arc whose bounds meet another polygon's
/// edge is taken to meet it, and a search that would take more than `budget` steps gives up and says they may.
/// `owner[i]` is the polygon of edge i; pairs of nodes whose bounds meet are opened, but none whose edges are
/// all of one polygon.
bool parts_may_meet(const Edges& e, const Tree& t, const ChargedVector<size_t>& owner, uint64_t budget) {
    ChargedVector<size_t> label(t.boxes.size());  // the polygon all of a node's edges are of, or MIXED
    for (size_t i = 0; i < t.size(0); ++i)
        label[i] = owner[t.order[i]];
    for (size_t k = 1; k <= t.top(); ++k)
        for (size_t i = 0; i < t.size(k); ++i) {
            size_t first = t.starts[k - 1] + i * FAN, last = t.starts[k - 1] + std::min((i + 1) * FAN, t.size(k - 1));
            size_t l = label[first];
            for (size_t j = first + 1; j < last && l != MIXED; ++j)
                l = label[j] == l ? l : MIXED;
            label[t.starts[k] + i] = l;
        }
    struct Pair {
        size_t la, a, lb, b;
    };
    ChargedVector<Pair> work(1, Pair{t.top(), 0, t.top(), 0});
    uint64_t steps = 0;
    bool may = false;
    while (!work.empty() && !may) {
        Pair n = work.back();
        work.pop_back();
        if (++steps > budget) {
            may = true;
            break;
        }
        size_t ga = t.starts[n.la] + n.a, gb = t.starts[n.lb] + n.b;
        if (!meets(t.boxes[ga], t.boxes[gb]) || (label[ga] != MIXED && label[ga] == label[gb]))
            continue;
        auto children = [&](size_t level, size_t i) {
            return std::make_pair(i * FAN, std::min((i + 1) * FAN, t.size(level - 1)));
        };
        if (n.la == 0 && n.lb == 0) {
            size_t i = t.order[n.a], j = t.order[n.b];
            may = e.piece(i).arc || e.piece(j).arc || meet(e.from(i), e.to(i), e.from(j), e.to(j));
        } else if (n.la == n.lb && n.a == n.b) {  // a node against itself: each pair of its children once
            auto c = children(n.la, n.a);
            for (size_t i = c.first; i < c.second; ++i)
                for (size_t j = i; j < c.second; ++j)
                    work.push_back(Pair{n.la - 1, i, n.la - 1, j});
        } else if (n.la >= n.lb) {
            auto c = children(n.la, n.a);
            for (size_t i = c.first; i < c.second; ++i)
                work.push_back(Pair{n.la - 1, i, n.lb, n.b});
        } else {
            auto c = children(n.lb, n.b);
            for (size_t i = c.first; i < c.second; ++i)
                work.push_back(Pair{n.la, n.a, n.lb - 1, i});
        }
    }
    rt->count_steps(steps);
    return may;
}

/// Whether every probe may be asked of one tree of all the polygons' rings (`all`): whether no point lies inside
/// two of the polygons, shown as the file's head says. Coordinates that are not finite show nothing.
bool apart(const Edges& e, const ChargedVector<Polygon>& polygons, const ChargedVector<size_t>& first_rings,
           const Polygon& all, Work& work) {
    ChargedVector<size_t> owner(e.edges.size());
    for (size_t k = 0; k < polygons.size(); ++k)
        for (size_t i = e.firsts[first_rings[k]]; i < e.firsts[first_rings[k + 1]]; ++i)
            owner[i] = k;
    for (size_t i = 0; i < e.edges.size(); ++i)
        if (!finite_edge(e, i))
            return false;
    if (parts_may_meet(e, all.tree, owner, 64 * uint64_t(e.edges.size()) + 1024))
        return false;
    uint64_t steps = 0;
    bool seen_apart = true;
    for (size_t k = 0; k < polygons.size() && seen_apart; ++k)
        for (size_t r = first_rings[k]; r < first_rings[k + 1] && seen_apart; ++r) {
            // Its first point lies on no other polygon's edge: the crossings of the others' edges alone are
            // those of all the edges but its polygon's own, taken by the same rule.
            const Coord& v = e.from(e.firsts[r]);
            seen_apart = (locate_in(e, all, v, work, steps, false) == Answer::inside) ==
                         (locate_in(e, polygons[k], v, work, steps, false) == Answer::inside);
        }
    rt->count_steps(steps);
    return seen_apart;
}

}  // namespace

bool inside_of(const Figure& a, const Figure& b) {
    if (b.rings.empty() || a.probes.empty())
        return false;
    Edges e(b);
    // The polygons' rings follow each other: ring r is of polygon b.rings[r].polygon, in order.
    ChargedVector<size_t> first_rings;  // polygon k's rings are [first_rings[k], first_rings[k + 1])
    for (size_t r = 0; r < b.rings.size(); ++r)
        if (r == 0 || b.rings[r].polygon != b.rings[r - 1].polygon)
            first_rings.push_back(r);
    first_rings.push_back(b.rings.size());
    uint64_t steps = 0;
    auto answer = [&](bool inside) {
        rt->count_steps(steps);
        return inside;  // inside, or on an edge: at no distance either
    };
    // A tree costs some tens of steps an edge to build and pays them back over many probes only: fewer probes
    // cross every edge once each.
    if (a.probes.size() < TREE_PROBES) {
        for (const Coord& c : a.probes)
            if (crossed_once(e, first_rings, c, steps) != Answer::outside)
                return answer(true);
        return answer(false);
    }
    ChargedVector<Polygon> polygons;
    for (size_t k = 0; k + 1 < first_rings.size(); ++k)
        polygons.push_back(polygon_of(e, first_rings[k], first_rings[k + 1]));
    Work work, edges_work;
    // One tree for every probe where the polygons do not overlap: the polygon's own, or one of them all.
    Polygon all;
    bool one = polygons.size() == 1;
    if (!one) {
        all = polygon_of(e, 0, b.rings.size());
        one = apart(e, polygons, first_rings, all, edges_work);
    }
    if (one) {
        const Polygon& p = polygons.size() == 1 ? polygons[0] : all;
        Bands bands;
        if (overlapping(p, 16))
            bands = bands_of(e, 0, e.edges.size());
        for (const Coord& c : a.probes)
            if ((bands.usable ? locate_in(e, bands, c, steps) : locate_in(e, p, c, edges_work, steps)) !=
                Answer::outside)
                return answer(true);
        return answer(false);
    }
    ChargedVector<size_t> every(polygons.size());
    for (size_t i = 0; i < every.size(); ++i)
        every[i] = i;
    Tree bounds = tree_of(every, Packing::by_place, [&](size_t i) {
        return polygons[i].tree.box(polygons[i].tree.top(), 0);
    });
    for (const Coord& c : a.probes) {
        work.assign(1, {bounds.top(), 0});
        while (!work.empty()) {
            auto n = work.back();
            work.pop_back();
            ++steps;
            if (!in_box(c, bounds.box(n.first, n.second)))
                continue;
            if (n.first > 0) {
                for (size_t i = n.second * FAN, end = std::min(i + FAN, bounds.size(n.first - 1)); i < end; ++i)
                    work.push_back({n.first - 1, i});
                continue;
            }
            if (locate_in(e, polygons[bounds.order[n.second]], c, edges_work, steps) != Answer::outside)
                return answer(true);
        }
    }
    return answer(false);
}

}  // namespace geo
}  // namespace standin

#include "org/brenlo/tavix/geom/GeomUtil.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <utility>

#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::PolyNode;
using ClipperLib::PolyTree;

// How often a piece may be cut in two to open its holes; far more than any outline needs.
constexpr int MAX_CUTS = 64;

// The two outlines on an integer grid of a power of two steps per unit, chosen so that the largest
// coordinate stays within the clipper's fast range: the usual float coordinates land on it exactly. The
// inputs' vertices are remembered, so that they come back exactly as they were.
class Grid {
public:
    Grid(const Shape& a, const Shape& b) {
        double largest = 1;
        for (const Shape* s : {&a, &b}) {
            for (float c : s->getPoints()) {
                if (!std::isfinite(c)) finite = false;
                largest = std::max(largest, double(std::abs(c)));
            }
        }
        if (finite) scale = std::ldexp(1.0, std::ilogb(double(ClipperLib::loRange) / largest));
    }

    bool finite = true;

    Path path(const Shape& s) {
        Path out;
        for (int i = 0; i < s.getPointCount(); ++i) {
            auto p = s.getPoint(i);
            IntPoint ip(cInt(std::llround(double(p[0]) * scale)), cInt(std::llround(double(p[1]) * scale)));
            vertices.emplace(std::make_pair(ip.X, ip.Y), Vector2f(p[0], p[1]));
            out.push_back(ip);
        }
        return out;
    }

    Vector2f point(const IntPoint& p) const {
        auto found = vertices.find({p.X, p.Y});
        if (found != vertices.end()) return found->second;
        return Vector2f(float(double(p.X) / scale), float(double(p.Y) / scale));
    }

private:
    double scale = 1;
    std::map<std::pair<cInt, cInt>, Vector2f> vertices;
};

void clip(ClipperLib::ClipType type, const Paths& subject, const Paths& clipping, PolyTree& out) {
    ClipperLib::Clipper c;
    // Outlines that touch themselves at a point come apart into separate outlines.
    c.StrictlySimple(true);
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clipping, ClipperLib::ptClip, true);
    c.Execute(type, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
}

// Outlines without holes covering the ground of the node's children: an outline with holes is cut in two
// by an upright line through the middle of its first hole, and each half again, until no piece has one.
void simpleOutlines(const PolyNode& node, Paths& out, int depth) {
    for (const PolyNode* outer : node.Childs) {
        const Path& contour = outer->Contour;
        cInt lo = std::numeric_limits<cInt>::max(), hi = std::numeric_limits<cInt>::min();
        if (!outer->Childs.empty()) {
            for (const IntPoint& p : outer->Childs.front()->Contour) {
                lo = std::min(lo, p.X);
                hi = std::max(hi, p.X);
            }
        }
        if (outer->Childs.empty() || depth >= MAX_CUTS || hi - lo < 2) {
            out.push_back(contour);
        } else {
            Paths region{contour};
            for (const PolyNode* hole : outer->Childs) region.push_back(hole->Contour);
            cInt minX = contour[0].X, maxX = minX, minY = contour[0].Y, maxY = minY;
            for (const IntPoint& p : contour) {
                minX = std::min(minX, p.X);
                maxX = std::max(maxX, p.X);
                minY = std::min(minY, p.Y);
                maxY = std::max(maxY, p.Y);
            }
            cInt cut = lo + (hi - lo) / 2;
            for (auto [from, to] : {std::pair{minX - 1, cut}, std::pair{cut, maxX + 1}}) {
                Path half{{from, minY - 1}, {to, minY - 1}, {to, maxY + 1}, {from, maxY + 1}};
                PolyTree part;
                clip(ClipperLib::ctIntersection, region, {half}, part);
                simpleOutlines(part, out, depth + 1);
            }
        }
        // Outlines standing inside the holes.
        for (const PolyNode* hole : outer->Childs) simpleOutlines(*hole, out, depth);
    }
}

double length(const Path& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const IntPoint& a = p[i];
        const IntPoint& b = p[(i + 1) % p.size()];
        sum += std::hypot(double(b.X - a.X), double(b.Y - a.Y));
    }
    return sum;
}

}  // namespace

std::vector<std::unique_ptr<Shape>> GeomUtil::union_(const Shape& target, const Shape& other) const {
    // Copies through the identity: every shape is handled as its outline, and the inputs stay as they are.
    return combine(target.transform(Transform()), other.transform(Transform()), false);
}

std::vector<std::unique_ptr<Shape>> GeomUtil::subtract(const Shape& target, const Shape& missing) const {
    return combine(target.transform(Transform()), missing.transform(Transform()), true);
}

std::vector<std::unique_ptr<Shape>> GeomUtil::combine(std::unique_ptr<Shape> target, std::unique_ptr<Shape> other,
                                                      bool subtract) const {
    std::vector<std::unique_ptr<Shape>> result;
    auto unchanged = [&](bool both) {
        result.push_back(std::move(target));
        if (both) result.push_back(std::move(other));
        return std::move(result);
    };
    Grid grid(*target, *other);
    if (!grid.finite) return unchanged(!subtract);
    Path t = grid.path(*target);
    Path o = grid.path(*other);
    double areaT = std::abs(ClipperLib::Area(t));
    double areaO = std::abs(ClipperLib::Area(o));
    // Each crossing is rounded to the grid, which moves an area by less than a step along the outlines.
    double slack = 2 * (length(t) + length(o)) + 1;
    if (areaT <= slack || (!subtract && areaO <= slack)) return unchanged(!subtract);

    Paths pieces;
    try {
        PolyTree tree;
        clip(subtract ? ClipperLib::ctDifference : ClipperLib::ctUnion, {t}, {o}, tree);
        simpleOutlines(tree, pieces, 0);
    } catch (const std::exception&) {
        // Only coordinates off the grid raise, and the grid is made to hold them.
        return unchanged(!subtract);
    }
    // Slivers thinner than a step of the grid are what rounding leaves of a touch, not pieces.
    std::erase_if(pieces, [](const Path& p) { return p.size() < 3 || std::abs(ClipperLib::Area(p)) <= length(p); });
    double area = 0;
    for (const Path& p : pieces) area += std::abs(ClipperLib::Area(p));

    if (subtract) {
        if (pieces.empty()) return result;
        if (std::abs(area - areaT) <= slack) return unchanged(false);
    } else {
        // Apart, or touching at single points.
        if (pieces.size() > 1 && std::abs(area - areaT - areaO) <= slack) return unchanged(true);
        if (std::abs(area - areaO) <= slack) {
            result.push_back(std::move(other));
            return result;
        }
        if (std::abs(area - areaT) <= slack) return unchanged(false);
    }

    // The pieces go the target's way round and each starts at the first vertex of the target it keeps;
    // pieces made of the other outline alone come last.
    bool forward = ClipperLib::Area(t) > 0;
    std::map<std::pair<cInt, cInt>, int> targetIndex;
    for (std::size_t i = 0; i < t.size(); ++i) targetIndex.emplace(std::make_pair(t[i].X, t[i].Y), int(i));
    std::vector<std::pair<int, Path>> ordered;
    for (Path& piece : pieces) {
        if ((ClipperLib::Area(piece) > 0) != forward) ClipperLib::ReversePath(piece);
        int first = INT_MAX;
        std::size_t at = 0;
        for (std::size_t k = 0; k < piece.size(); ++k) {
            auto found = targetIndex.find({piece[k].X, piece[k].Y});
            if (found != targetIndex.end() && found->second < first) {
                first = found->second;
                at = k;
            }
        }
        std::rotate(piece.begin(), piece.begin() + std::ptrdiff_t(at), piece.end());
        ordered.emplace_back(first, std::move(piece));
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    if (listener && subtract) {
        for (int i = 0; i < target->getPointCount(); ++i) {
            auto p = target->getPoint(i);
            if (other->contains(p[0], p[1])) listener->pointExcluded(p[0], p[1]);
        }
    }
    for (const auto& entry : ordered) {
        auto poly = std::make_unique<Polygon>();
        for (const IntPoint& ip : entry.second) {
            Vector2f p = grid.point(ip);
            poly->addPoint(p.x, p.y);
        }
        // Points of the grid that fall on one float are one point.
        if (poly->getPointCount() < 3) continue;
        if (listener) {
            for (int i = 0; i <= poly->getPointCount(); ++i) {
                auto p = poly->getPoint(i % poly->getPointCount());
                if (i < poly->getPointCount() && onPath(*target, p[0], p[1]) && onPath(*other, p[0], p[1]))
                    listener->pointIntersected(p[0], p[1]);
                listener->pointUsed(p[0], p[1]);
            }
        }
        result.push_back(std::move(poly));
    }
    return result;
}

std::optional<HitResult> GeomUtil::intersect(const Shape& shape, const Line& line) const {
    std::optional<HitResult> hit;
    float best = std::numeric_limits<float>::max();
    Vector2f pt;
    for (int i = 0; i < shape.getPointCount(); ++i) {
        int next = rationalPoint(shape, i + 1);
        Line edge = getLine(shape, i, next);
        if (!line.intersect(edge, true, pt)) {
            continue;
        }
        // A crossing at the step's own start is the one the walk stands on.
        float d = pt.distance(line.getStart());
        if (d < best && d > EPSILON) {
            hit = HitResult{edge, i, next, pt};
            best = d;
        }
    }
    return hit;
}

int GeomUtil::rationalPoint(const Shape& shape, int i) {
    int count = shape.getPointCount();
    if (count == 0) {
        return 0;
    }
    int r = i % count;
    return r < 0 ? r + count : r;
}

bool GeomUtil::onPath(const Shape& shape, float x, float y) {
    Vector2f point(x, y);
    int count = shape.getPointCount();
    for (int i = 0; i < count; ++i) {
        if (getLine(shape, i, rationalPoint(shape, i + 1)).distance(point) <= 0.01f) {
            return true;
        }
    }
    return false;
}

Line GeomUtil::getLine(const Shape& shape, int s, int e) {
    auto start = shape.getPoint(s);
    auto end = shape.getPoint(e);
    return Line(start[0], start[1], end[0], end[1]);
}

Line GeomUtil::getLine(const Shape& shape, float sx, float sy, int e) {
    auto end = shape.getPoint(e);
    return Line(sx, sy, end[0], end[1]);
}

}  // namespace tavix

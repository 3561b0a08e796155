#include "org/brenlo/tavix/geom/GeomUtil.h"

#include <algorithm>
#include <limits>

#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

namespace {
Vector2f vertex(const Shape& shape, int i) {
    return Vector2f(shape.getPoint(i));
}
}  // namespace

void GeomUtil::excluded(const Vector2f& p) const {
    if (listener) listener->pointExcluded(p.x, p.y);
}

void GeomUtil::intersected(const Vector2f& p) const {
    if (listener) listener->pointIntersected(p.x, p.y);
}

void GeomUtil::used(const Vector2f& p) const {
    if (listener) listener->pointUsed(p.x, p.y);
}

std::vector<std::unique_ptr<Shape>> GeomUtil::union_(const Shape& target, const Shape& other) const {
    // Copies through the identity: every shape is handled as its outline, and the inputs stay as they are.
    std::unique_ptr<Shape> t = target.transform(Transform());
    std::unique_ptr<Shape> o = other.transform(Transform());
    std::vector<std::unique_ptr<Shape>> result;
    if (!t->intersects(*o)) {
        result.push_back(std::move(t));
        result.push_back(std::move(o));
        return result;
    }
    bool inside = false;
    int shared = 0;
    for (int i = 0; i < t->getPointCount(); ++i) {
        auto p = t->getPoint(i);
        if (o->contains(p[0], p[1]) && !o->hasVertex(p[0], p[1])) {
            inside = true;
            break;
        }
        if (o->hasVertex(p[0], p[1])) {
            ++shared;
        }
    }
    for (int i = 0; i < o->getPointCount(); ++i) {
        auto p = o->getPoint(i);
        if (t->contains(p[0], p[1]) && !t->hasVertex(p[0], p[1])) {
            inside = true;
            break;
        }
    }
    // Crossing outlines with no vertex inside the other and at most one shared vertex stay apart.
    if (!inside && shared < 2) {
        result.push_back(std::move(t));
        result.push_back(std::move(o));
        return result;
    }
    return combine(std::move(t), std::move(o), false);
}

std::vector<std::unique_ptr<Shape>> GeomUtil::subtract(const Shape& target, const Shape& missing) const {
    std::unique_ptr<Shape> t = target.transform(Transform());
    std::unique_ptr<Shape> m = missing.transform(Transform());
    std::vector<std::unique_ptr<Shape>> result;
    int count = 0;
    for (int i = 0; i < t->getPointCount(); ++i) {
        auto p = t->getPoint(i);
        if (m->contains(p[0], p[1])) {
            ++count;
        }
    }
    if (count == t->getPointCount()) {
        return result;
    }
    if (!t->intersects(*m)) {
        result.push_back(std::move(t));
        return result;
    }
    int found = 0;
    for (int i = 0; i < m->getPointCount(); ++i) {
        auto p = m->getPoint(i);
        if (t->contains(p[0], p[1]) && !onPath(*t, p[0], p[1])) {
            ++found;
        }
    }
    for (int i = 0; i < t->getPointCount(); ++i) {
        auto p = t->getPoint(i);
        if (m->contains(p[0], p[1]) && !onPath(*m, p[0], p[1])) {
            ++found;
        }
    }
    if (found < 1) {
        result.push_back(std::move(t));
        return result;
    }
    return combine(std::move(t), std::move(m), true);
}

std::vector<std::unique_ptr<Shape>> GeomUtil::combine(std::unique_ptr<Shape> target, std::unique_ptr<Shape> other,
                                                      bool subtract) const {
    std::vector<std::unique_ptr<Shape>> result;
    int count = target->getPointCount();
    if (subtract) {
        // A vertex cut away, or already in a piece, never starts a piece.
        std::vector<Vector2f> spent;
        for (int i = 0; i < count; ++i) {
            Vector2f p = vertex(*target, i);
            if (other->contains(p.x, p.y)) {
                spent.push_back(p);
                excluded(p);
            }
        }
        for (int i = 0; i < count; ++i) {
            Vector2f p = vertex(*target, i);
            if (std::find(spent.begin(), spent.end(), p) != spent.end()) {
                continue;
            }
            std::unique_ptr<Shape> piece = combineSingle(*target, *other, true, i);
            for (int j = 0; j < piece->getPointCount(); ++j) {
                spent.push_back(vertex(*piece, j));
            }
            result.push_back(std::move(piece));
        }
        return result;
    }
    for (int i = 0; i < count; ++i) {
        auto p = target->getPoint(i);
        if (!other->contains(p[0], p[1]) && !other->hasVertex(p[0], p[1])) {
            result.push_back(combineSingle(*target, *other, false, i));
            return result;
        }
    }
    // The target lies within the other shape.
    result.push_back(std::move(other));
    return result;
}

std::unique_ptr<Shape> GeomUtil::combineSingle(const Shape& target, const Shape& missing, bool subtract,
                                               int start) const {
    auto poly = std::make_unique<Polygon>();
    const Shape* current = &target;
    const Shape* other = &missing;
    int point = start;
    int dir = 1;
    bool first = true;
    int steps = 0;
    Vector2f p = vertex(*current, point);
    auto swap = [&] { std::swap(current, other); };
    // Until the walk is back on the target at a point it has collected.
    while (!poly->hasVertex(p.x, p.y) || first || current != &target) {
        first = false;
        if (++steps > MAX_POINTS) {
            break;
        }
        poly->addPoint(p.x, p.y);
        used(p);
        Line line = getLine(*current, p.x, p.y, rationalPoint(*current, point + dir));
        std::optional<HitResult> hit = intersect(*other, line);
        if (!hit) {
            point = rationalPoint(*current, point + dir);
            p = vertex(*current, point);
            continue;
        }
        p = hit->pt;
        intersected(p);
        if (other->hasVertex(p.x, p.y)) {
            point = other->indexOf(p.x, p.y);
            dir = 1;
            swap();
            continue;
        }
        // A short probe along the hit edge tells which way the boundary of the result goes on.
        Vector2f d(hit->line.getDX(), hit->line.getDY());
        d.normalise();
        d.scale(EDGE_SCALE);
        // Backwards heads for the hit edge's start vertex, forwards for its end vertex.
        auto follow = [&](bool backwards) {
            point = backwards ? hit->p2 : hit->p1;
            dir = backwards ? -1 : 1;
            swap();
        };
        if (current->contains(p.x + d.x, p.y + d.y)) {
            follow(!subtract || current == &missing);
        } else if (current->contains(p.x - d.x, p.y - d.y)) {
            follow(subtract && current == &target);
        } else if (subtract) {
            break;
        } else {
            point = hit->p1;
            swap();
            point = rationalPoint(*current, point + 1);
            p = vertex(*current, point);
        }
    }
    poly->addPoint(p.x, p.y);
    used(p);
    return poly;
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

/*
 * Triangulates an outline with holes by ear clipping over doubly linked rings of pooled points,
 * each ring held by a bag. addPolyPoint stores a position and appends a point for it to the newest
 * hole, or to the outline when no hole has been started. triangulate then orients the rings,
 * computes each point's turn and normal, splices every hole into the outline through a bridge, and
 * cuts ears into triples of position indices. Those triples become corner vectors appended to
 * triangles. Afterwards the outline ring and the positions are emptied for the next outline, while
 * the point and bag pools keep their free lists.
 */
#include "org/brenlo/tavix/geom/MannTriangulator.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace tavix {

// The outline's ring is the first bag and is only ever cleared, never released, so contour stays a
// valid index for the object's whole life.
MannTriangulator::MannTriangulator() : contour(newBag()) {}

namespace {
// A fresh entry of the pool, recycled from the free list when one is there.
template <class T>
int take(std::vector<T>& pool, std::vector<int>& free) {
    if (free.empty()) {
        pool.emplace_back();
        return static_cast<int>(pool.size()) - 1;
    }
    int index = free.back();
    free.pop_back();
    // A recycled entry is reset to its defaults, so no stale links, position or angle carry over
    // into its new use.
    pool[index] = T{};
    return index;
}
}  // namespace

int MannTriangulator::newPoint(int position) {
    int index = take(points, freePoints);
    points[index].pt = position;
    return index;
}

int MannTriangulator::newBag() {
    return take(bags, freeBags);
}

void MannTriangulator::clearBag(int bag) {
    // The whole ring goes back to the free list.
    int first = bags[bag].first;
    if (first != NONE) {
        int p = first;
        // The walk follows next from the head until it comes round again, reading each point's
        // next before the point is reset.
        do {
            int next = points[p].next;
            points[p] = Point{};
            freePoints.push_back(p);
            p = next;
        } while (p != first && p != NONE);
    }
    bags[bag].first = NONE;
}

void MannTriangulator::releaseBag(int bag) {
    clearBag(bag);
    // Both callers advance holes past this bag before releasing it, so the stack never names a
    // freed bag.
    bags[bag].next = NONE;
    freeBags.push_back(bag);
}

void MannTriangulator::addToBag(int bag, int point) {
    int first = bags[bag].first;
    // An empty ring starts as one point linked to itself; otherwise inserting before the head puts
    // the point at the ring's end, so points keep the order they were added.
    if (first == NONE) {
        bags[bag].first = point;
        points[point].prev = point;
        points[point].next = point;
    } else {
        insertBefore(first, point);
    }
}

void MannTriangulator::insertAfter(int point, int added) {
    int next = points[point].next;
    points[added].prev = point;
    points[added].next = next;
    points[next].prev = added;
    points[point].next = added;
}

void MannTriangulator::insertBefore(int point, int added) {
    int prev = points[point].prev;
    points[added].next = point;
    points[added].prev = prev;
    points[prev].next = added;
    points[point].prev = added;
}

void MannTriangulator::unlink(int point) {
    int prev = points[point].prev;
    int next = points[point].next;
    points[prev].next = next;
    points[next].prev = prev;
    // The ring's head is not touched here, so a caller removing the head must move it first, as
    // cutEars does.
    points[point].prev = NONE;
    points[point].next = NONE;
}

void MannTriangulator::addPolyPoint(float x, float y) {
    positions.emplace_back(x, y);
    int point = newPoint(static_cast<int>(positions.size()) - 1);
    // Once any hole has been started, every later point goes to the newest hole rather than the
    // outline.
    addToBag(holes != NONE ? holes : contour, point);
}

void MannTriangulator::startHole() {
    int bag = newBag();
    bags[bag].next = holes;
    holes = bag;
}

std::array<float, 2> MannTriangulator::getTrianglePoint(int tri, int index) const {
    if (index < 0 || index > 2) {
        throw std::out_of_range("triangle corner " + std::to_string(index));
    }
    // tri is checked by at: a negative or too-large value also throws std::out_of_range.
    const Vector2f& v = triangles.at(static_cast<std::size_t>(tri) * 3 + static_cast<std::size_t>(index));
    return {v.x, v.y};
}

void MannTriangulator::computeAngle(int point) {
    Point& p = points[point];
    Vector2f& pt = positions[p.pt];
    const Vector2f& prev = positions[points[p.prev].pt];
    const Vector2f& next = positions[points[p.next].pt];
    // A neighbour on the very same spot would leave no direction: nudge this point off it.
    if (prev.equals(pt)) {
        // The nudge changes the shared position itself, so every point referring to it, such as a
        // bridge copy, moves too.
        pt.x += 0.01f;
    }
    double d1x = pt.x - prev.x, d1y = pt.y - prev.y;
    double len1 = std::hypot(d1x, d1y);
    d1x /= len1;
    d1y /= len1;
    if (next.equals(pt)) {
        pt.y += 0.01f;
    }
    double d2x = next.x - pt.x, d2y = next.y - pt.y;
    double len2 = std::hypot(d2x, d2y);
    d2x /= len2;
    d2y /= len2;
    // n is the mean of the left normals of the unit incoming edge d1 and outgoing edge d2, so n·d2
    // is half the cross product of d1 and d2: for d1 = (1, 0) and d2 = (0, 1), n = (-0.5, 0.5) and
    // angle = 0.5, a left turn, which on a positive-area ring is a convex corner.
    double nx = (-d1y - d2y) / 2;
    double ny = (d1x + d2x) / 2;
    if (nx * nx + ny * ny < EPSILON) {
        // The two edges run back on each other.
        nx = d1x;
        ny = d2y;
        // With the normals cancelling, the point is given angle 1, so cutEars treats it as convex.
        p.angle = 1;
        if (d1x * d2x + d1y * d2y > 0) {
            nx = -d1x;
            ny = -d1y;
        }
    } else {
        p.angle = nx * d2x + ny * d2y;
    }
    p.nx = nx;
    p.ny = ny;
}

void MannTriangulator::computeAngles(int bag) {
    int first = bags[bag].first;
    if (first == NONE) {
        return;
    }
    int p = first;
    do {
        computeAngle(p);
        p = points[p].next;
    } while (p != first);
}

double MannTriangulator::ringArea(int bag) const {
    int first = bags[bag].first;
    if (first == NONE) {
        return 0;
    }
    double sum = 0;
    int p = first;
    do {
        const Vector2f& a = positions[points[p].pt];
        const Vector2f& b = positions[points[points[p].next].pt];
        // For the square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so the sum is 2:
        // twice the area, and positive for this counter-clockwise order.
        sum += double(a.x) * b.y - double(b.x) * a.y;
        p = points[p].next;
    } while (p != first);
    return sum;
}

void MannTriangulator::orient(int bag, bool positive) {
    double area = ringArea(bag);
    // A ring of zero area, an empty one included, is left as it is.
    if (area == 0 || (area > 0) == positive) {
        return;
    }
    int first = bags[bag].first;
    int p = first;
    do {
        // After the swap the old next sits in prev, so stepping along prev still walks the
        // original order and reaches first after one full circuit.
        std::swap(points[p].prev, points[p].next);
        p = points[p].prev;
    } while (p != first);
}

bool MannTriangulator::isInfront(int point, double dx, double dy) const {
    const Point& p = points[point];
    const Vector2f& pt = positions[p.pt];
    const Vector2f& prev = positions[points[p.prev].pt];
    const Vector2f& next = positions[points[p.next].pt];
    // Each test asks whether (dx, dy) points left of an edge or along it: the incoming edge prev
    // to pt for sidePrev, the outgoing edge pt to next for sideNext.
    bool sidePrev = (double(prev.y) - pt.y) * dx + (double(pt.x) - prev.x) * dy >= 0;
    bool sideNext = (double(pt.y) - next.y) * dx + (double(next.x) - pt.x) * dy >= 0;
    // At a convex point the direction must lie left of both edges, at a reflex point left of
    // either, so true means the direction leaves the point into the region on the ring's left.
    return p.angle < 0 ? (sidePrev || sideNext) : (sidePrev && sideNext);
}

bool MannTriangulator::isInfront(int point, int other) const {
    const Vector2f& from = positions[points[point].pt];
    const Vector2f& to = positions[points[other].pt];
    return isInfront(point, double(to.x) - from.x, double(to.y) - from.y);
}

bool MannTriangulator::doesIntersectSegment(int bag, int v1, int v2) const {
    int first = bags[bag].first;
    if (first == NONE) {
        return false;
    }
    const Vector2f& a = positions[v1];
    const Vector2f& b = positions[v2];
    double dAx = double(b.x) - a.x, dAy = double(b.y) - a.y;
    int p = first;
    do {
        int n = points[p].next;
        int s = points[p].pt;
        int e = points[n].pt;
        // Edges that end on the segment's own positions never block it.
        if (s != v1 && s != v2 && e != v1 && e != v2) {
            const Vector2f& start = positions[s];
            const Vector2f& end = positions[e];
            double dBx = double(end.x) - start.x, dBy = double(end.y) - start.y;
            // d is the cross product of the two edge directions; edges parallel within EPSILON
            // never count as crossing, even when they overlap.
            double d = dBy * dAx - dBx * dAy;
            if (std::abs(d) > EPSILON) {
                double ox = double(start.x) - a.x, oy = double(start.y) - a.y;
                double tA = (ox * dAy - oy * dAx) / d;
                double tB = (dBy * ox - dBx * oy) / d;
                // Both parameters lie in 0 .. 1 with the ends included, so a segment that only
                // touches an edge counts as crossing it.
                if (tA >= 0 && tA <= 1 && tB >= 0 && tB <= 1) {
                    return true;
                }
            }
        }
        p = n;
    } while (p != first);
    return false;
}

void MannTriangulator::bridgeHoles() {
    // Holes are taken newest first, since startHole pushes onto the front of the list.
    while (holes != NONE) {
        int hole = holes;
        int holeFirst = bags[hole].first;
        int contourFirst = bags[contour].first;
        bool joined = false;
        if (holeFirst != NONE && contourFirst != NONE) {
            int ph = holeFirst;
            do {
                if (points[ph].angle <= 0) {
                    int pc = contourFirst;
                    do {
                        // A bridge needs each end to see the other inside its own corner, and it
                        // must cross no outline edge and no hole still waiting, this one included.
                        if (isInfront(ph, pc) && isInfront(pc, ph) &&
                            !doesIntersectSegment(contour, points[ph].pt, points[pc].pt)) {
                            bool blocked = false;
                            for (int h = holes; h != NONE && !blocked; h = bags[h].next) {
                                blocked = doesIntersectSegment(h, points[ph].pt, points[pc].pt);
                            }
                            if (!blocked) {
                                // The outline walks to the hole, around it, and back along the same edge.
                                int contourCopy = newPoint(points[pc].pt);
                                int holeCopy = newPoint(points[ph].pt);
                                // With a = pc's old next and b = ph's old prev, the ring becomes
                                // pc, ph, around the hole to b, holeCopy, contourCopy, a.
                                insertAfter(pc, contourCopy);
                                insertBefore(ph, holeCopy);
                                points[pc].next = ph;
                                points[ph].prev = pc;
                                points[holeCopy].next = contourCopy;
                                points[contourCopy].prev = holeCopy;
                                for (int p : {pc, contourCopy, ph, holeCopy}) {
                                    computeAngle(p);
                                }
                                // The hole's points now belong to the outline ring, so the head is
                                // cleared to keep releaseBag from freeing them.
                                bags[hole].first = NONE;
                                joined = true;
                                break;
                            }
                        }
                        pc = points[pc].next;
                    } while (pc != contourFirst);
                }
                if (joined) {
                    break;
                }
                ph = points[ph].next;
            } while (ph != holeFirst);
        }
        // Joined or not, the hole is done; a hole with no bridge is dropped.
        holes = bags[hole].next;
        releaseBag(hole);
    }
}

void MannTriangulator::cutEars(std::vector<int>& result) {
    while (true) {
        int first = bags[contour].first;
        // A ring of one or two points, where prev equals next, has no triangle left.
        if (first == NONE || points[first].prev == points[first].next) {
            return;
        }
        int p = first;
        do {
            const Point& candidate = points[p];
            if (candidate.angle > 0) {
                int prev = candidate.prev;
                int next = candidate.next;
                // A three-point ring is an ear outright; otherwise the diagonal prev to next must
                // leave both ends into the interior and cross no outline edge.
                if ((points[next].next == prev || (isInfront(prev, next) && isInfront(next, prev))) &&
                    !doesIntersectSegment(contour, points[prev].pt, points[next].pt)) {
                    // The corners go out as candidate, next, prev, a rotation of prev, candidate,
                    // next, so each triangle keeps the ring's winding.
                    result.push_back(candidate.pt);
                    result.push_back(points[next].pt);
                    result.push_back(points[prev].pt);
                    break;
                }
            }
            p = points[p].next;
        } while (p != first);
        // The ear, or after a full circuit without one the first point, leaves the ring: each pass
        // removes a point, so the walk always ends.
        int prev = points[p].prev;
        int next = points[p].next;
        // The head moves to prev before the unlink, so it never names the removed point, and the
        // next pass starts beside the cut.
        bags[contour].first = prev;
        unlink(p);
        // Only the links were cleared; take resets the rest when the index is reused.
        freePoints.push_back(p);
        computeAngle(prev);
        computeAngle(next);
    }
}

bool MannTriangulator::triangulate() {
    // Orientation comes before the angles, since the sign of every angle depends on which way its
    // ring runs.
    orient(contour, true);
    for (int h = holes; h != NONE; h = bags[h].next) {
        orient(h, false);
    }
    computeAngles(contour);
    for (int h = holes; h != NONE; h = bags[h].next) {
        computeAngles(h);
    }
    bridgeHoles();
    // Corners are kept as positions until the end, since a later nudge may still move one.
    std::vector<int> result;
    cutEars(result);
    // Triangles are appended, so those from earlier calls stay.
    for (int position : result) {
        triangles.push_back(positions[position]);
    }
    // bridgeHoles has already released every hole; what is left of the outline is freed, and
    // positions is emptied, which ends the meaning of the indices in result.
    clearBag(contour);
    positions.clear();
    return true;
}

void MannTriangulator::reset() {
    while (holes != NONE) {
        int hole = holes;
        holes = bags[hole].next;
        releaseBag(hole);
    }
    clearBag(contour);
    positions.clear();
}

}  // namespace tavix

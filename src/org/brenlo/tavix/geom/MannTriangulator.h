#pragma once
// Ear clipping over a ring of linked points that also takes holes: each hole is bridged into the outline
// by a double edge before the ears are cut. It never fails: coinciding neighbours are nudged apart, and
// a point without an ear is dropped, which also ends the walk on bad input. Either winding is taken: the
// outline is turned to run with positive area and each hole against it before the ears are cut.
//
// Points and rings live in pools addressed by index and are recycled through free lists. Every point
// refers to its position by an index into the positions of the outline being built; the two points on
// either end of a bridge share one position, and the segment test tells positions apart by that index,
// never by value, so the bridge's own edges never block it.
#include <array>
#include <vector>

#include "org/brenlo/tavix/geom/Triangulator.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class MannTriangulator : public Triangulator {
public:
    static constexpr double EPSILON = 1E-5;

    MannTriangulator();

    void addPolyPoint(float x, float y) override;
    int getTriangleCount() const override { return static_cast<int>(triangles.size() / 3); }
    std::array<float, 2> getTrianglePoint(int tri, int index) const override;
    /// Later points form a hole; the newest hole is bridged first.
    void startHole() override;
    /// Appends the triangles of the outline and its holes, which are consumed; always true.
    bool triangulate() override;
    /// Drops the outline and the holes not yet triangulated.
    void reset();

private:
    static constexpr int NONE = -1;

    struct Point {
        int pt = NONE;  // index into positions
        int prev = NONE;
        int next = NONE;
        double nx = 0;
        double ny = 0;
        double angle = 0;
    };
    struct PointBag {
        int first = NONE;
        int next = NONE;  // the next (older) hole
    };

    int newPoint(int position);
    int newBag();
    void clearBag(int bag);
    void releaseBag(int bag);
    void addToBag(int bag, int point);
    void insertAfter(int point, int added);
    void insertBefore(int point, int added);
    void unlink(int point);

    void computeAngle(int point);
    void computeAngles(int bag);
    /// Twice the signed area of the bag's ring (the shoelace sum).
    double ringArea(int bag) const;
    /// Turns the ring round when its area has the wrong sign: positive for the outline, negative for a hole.
    void orient(int bag, bool positive);
    bool isInfront(int point, double dx, double dy) const;
    bool isInfront(int point, int other) const;
    bool doesIntersectSegment(int bag, int v1, int v2) const;

    void bridgeHoles();
    void cutEars(std::vector<int>& result);

    std::vector<Vector2f> positions;
    std::vector<Point> points;
    std::vector<int> freePoints;
    std::vector<PointBag> bags;
    std::vector<int> freeBags;
    int contour;
    int holes = NONE;
    std::vector<Vector2f> triangles;
};

}  // namespace tavix

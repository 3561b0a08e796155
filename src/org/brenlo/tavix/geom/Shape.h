#pragma once
// A shape is an outline stored as a flat list of x, y coordinates. Concrete shapes regenerate the
// outline from their own parameters when one changes; every query brings it up to date first, so the
// outline, the bounds and the triangulation are computed at most once per change.
#include <array>
#include <memory>
#include <vector>

#include "org/brenlo/tavix/geom/Triangulator.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class Transform;

class Shape {
public:
    virtual ~Shape() = default;

    /// The outline array itself.
    const std::vector<float>& getPoints() const;
    int getPointCount() const;
    std::array<float, 2> getPoint(int index) const;

    const std::array<float, 2>& getCenter() const;
    virtual float getCenterX() const;
    virtual float getCenterY() const;
    float getMinX() const;
    float getMinY() const;
    float getMaxX() const;
    float getMaxY() const;
    float getBoundingCircleRadius() const;
    /// From the stored bounds, without a refresh.
    virtual float getWidth() const { return maxX - minX; }
    virtual float getHeight() const { return maxY - minY; }
    virtual float getX() const { return x; }
    virtual float getY() const { return y; }

    /// Whether the last vertex joins the first.
    virtual bool closed() const { return true; }

    /// The even-odd rule over the closed outline; a point exactly on an edge does not count that edge.
    virtual bool contains(float px, float py) const;
    /// No crossing, and every vertex of other inside.
    virtual bool contains(const Shape& other) const;
    /// Whether any edge of this outline meets an edge of other's (parallel edges never do).
    virtual bool intersects(const Shape& other) const;
    /// Whether (px, py) lies exactly on an edge of the closed outline.
    bool includes(float px, float py) const;
    bool hasVertex(float px, float py) const;
    /// The first vertex equal to (px, py) in the current outline, without a refresh; -1 when none.
    int indexOf(float px, float py) const;
    /// The unit normal at a vertex: the mean of its two edges' normals, or one edge's at an open end.
    std::array<float, 2> getNormal(int index) const;
    /// A polygon of the outline's corners, without the vertices in the middle of straight runs.
    std::unique_ptr<Shape> prune() const;

    /// The triangulation of the current outline, built on first use after a change; null below 3 vertices.
    Triangulator* getTriangles() const;
    /// Triangulates ahead of drawing.
    void preCache() const;
    /// Splits every triangle of the current triangulation into six; again on each call, until the
    /// outline changes.
    void increaseTriangulation() const;

    /// The union with other: both outlines unchanged when they do not overlap, else one combined outline.
    std::vector<std::unique_ptr<Shape>> union_(const Shape& other) const;
    /// What is left of this outline with other cut out.
    std::vector<std::unique_ptr<Shape>> subtract(const Shape& other) const;

    /// A new shape with every vertex passed through t; this shape is unchanged.
    virtual std::unique_ptr<Shape> transform(const Transform& t) const = 0;

    /// Moves the outline in place.
    virtual void setX(float nx);
    virtual void setY(float ny);
    void setLocation(float nx, float ny);
    void setLocation(const Vector2f& location);
    void setCenterX(float cx);
    void setCenterY(float cy);

    /// A shape that decides its own intersection with rectangles (the circle) answers true.
    virtual bool decidesRectangleIntersection() const { return false; }

protected:
    Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;

    /// Rebuilds points (and may set bounds) from the shape's own parameters.
    virtual void createPoints() const = 0;
    /// Refreshes the outline, centre, radius and bounds when they are stale.
    void checkPoints() const;
    virtual void findCenter() const;
    virtual void calculateRadius() const;
    void calculateTriangles() const;
    /// The unit normal of the segment from start to end.
    static std::array<float, 2> getNormal(const std::array<float, 2>& start, const std::array<float, 2>& end);
    /// A refreshed polygon of this outline passed through t.
    std::unique_ptr<Shape> outlineThrough(const Transform& t) const;
    /// Another shape's outline as it stands, without a refresh.
    static const std::vector<float>& storedPoints(const Shape& shape) { return shape.points; }

    // The outline and what derives from it are a cache of the shape's parameters.
    mutable std::vector<float> points;
    mutable std::array<float, 2> center{0.0f, 0.0f};
    mutable bool hasCenter = false;
    float x = 0.0f;
    float y = 0.0f;
    mutable float maxX = 0.0f;
    mutable float maxY = 0.0f;
    mutable float minX = 0.0f;
    mutable float minY = 0.0f;
    mutable float boundingCircleRadius = 0.0f;
    mutable bool pointsDirty = true;
    mutable std::shared_ptr<Triangulator> tris;
    mutable bool trianglesDirty = false;

private:
    void moveBy(int axis, float delta);
};

}  // namespace tavix

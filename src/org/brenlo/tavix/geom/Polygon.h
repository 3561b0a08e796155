#pragma once
// A polygon kept as the list of its vertices. (x, y) is the smallest x and y of the list it was built
// from; moves shift the stored outline, which is never regenerated.
#include <span>
#include <vector>

#include "org/brenlo/tavix/geom/Shape.h"

namespace tavix {

class Polygon : public Shape {
public:
    /// An empty outline, with bounds that any first point replaces.
    Polygon();
    /// x, y pairs; a trailing odd coordinate is ignored.
    explicit Polygon(std::span<const float> coords);
    Polygon(std::initializer_list<float> coords) : Polygon(std::span<const float>(coords.begin(), coords.size())) {}
    Polygon(const Polygon&) = default;
    Polygon& operator=(const Polygon&) = default;

    /// Appends (px, py) unless it is already a vertex and duplicates are not allowed.
    void addPoint(float px, float py);
    void setAllowDuplicatePoints(bool allow) { allowDups = allow; }
    void setClosed(bool value) { closed_ = value; }
    bool closed() const override { return closed_; }
    /// A closed polygon of the same outline that refuses duplicates.
    Polygon copy() const;

    void setX(float nx) override;
    void setY(float ny) override;

    std::unique_ptr<Shape> transform(const Transform& t) const override;

protected:
    void createPoints() const override {}

private:
    bool allowDups = false;
    bool closed_ = true;
};

}  // namespace tavix

#pragma once
// Observes the boundary walk of union and subtraction point by point.
namespace tavix {

class GeomUtilListener {
public:
    virtual ~GeomUtilListener() = default;

    /// A vertex of the cut shape lies inside the cutting shape and is dropped.
    virtual void pointExcluded(float x, float y) = 0;
    /// The walk found a crossing here.
    virtual void pointIntersected(float x, float y) = 0;
    /// The walk added this point to the result.
    virtual void pointUsed(float x, float y) = 0;
};

}  // namespace tavix

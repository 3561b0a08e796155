#pragma once
// A blend between key frame outlines of equal length. The key frames are shared, not copied: a change
// to one shows in the morph on its next regeneration.
#include <memory>
#include <vector>

#include "org/brenlo/tavix/geom/Shape.h"

namespace tavix {

class MorphShape : public Shape {
public:
    explicit MorphShape(std::shared_ptr<Shape> base);

    /// Throws std::runtime_error when s's outline has another length. An outline equal to the last key
    /// frame's adds that frame again.
    void addShape(std::shared_ptr<Shape> s);
    /// Time 2.25 blends key frame 2 into key frame 3 (wrapped) at 0.25.
    void setMorphTime(float time);
    /// Moves the blend factor; past 1 the pair moves one key frame on, below 0 one key frame back.
    void updateMorphTime(float delta);
    /// Blends from a shape outside the key frames towards the first one; the outline is not regenerated.
    void setExternalFrame(std::shared_ptr<Shape> s);

    /// A polygon of the current blended outline passed through t.
    std::unique_ptr<Shape> transform(const Transform& t) const override;

protected:
    void createPoints() const override;

private:
    /// Equal outlines coordinate by coordinate, both refreshed first.
    static bool equalShapes(const Shape& a, const Shape& b);
    /// n brought into 0 .. key frame count - 1.
    int rational(int n) const;
    void setFrame(int a, int b, float blend);
    /// The position of s among the key frames, or -1.
    int indexOf(const std::shared_ptr<Shape>& s) const;

    std::vector<std::shared_ptr<Shape>> shapes;
    float offset = 0.0f;
    std::shared_ptr<Shape> current;
    std::shared_ptr<Shape> next;
};

}  // namespace tavix

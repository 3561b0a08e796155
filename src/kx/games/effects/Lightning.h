#pragma once
// A procedural lightning bolt between two points: a chain of vertices along the bolt's own +y axis that bows
// to one side and back with random jitter, with short side branches.
#include <memory>
#include <optional>
#include <vector>

#include "kx/utils/Random.h"

namespace kx {

class Lightning {
public:
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
    };

    class Bolt {
    public:
        /// A main bolt of the given length with the generator's ranges.
        explicit Bolt(float height);
        /// A branch of parent: its ranges, the given length, origin and angle.
        Bolt(const Bolt& parent, float height, float x, float y, float angle);

        void generate(int depth);
        void generate() { generate(0); }
        int children() const { return children_ ? int(children_->size()) : 0; }
        int vertices() const { return int(vertices_.size()); }
        const Bolt& getChild(int i) const { return (*children_)[std::size_t(i)]; }
        Bolt& getChild(int i) { return (*children_)[std::size_t(i)]; }
        const Vertex& getVertex(int i) const { return vertices_[std::size_t(i)]; }
        /// A vertex drawn at random; the origin for a bolt without vertices (zero length).
        Vertex getRandomVertex() const;
        void destroy();
        void trimToSize();

        float x = 0.0f;
        float y = 0.0f;
        float angle = 0.0f;
        float height = 0.0f;
        float xMin, xMax, yMin, yMax, bendMin, bendMax;
        std::vector<Vertex> vertices_;
        int childCountMin, childCountMax;
        float childScaleMin, childScaleMax, childAngleMin, childAngleMax;
        std::optional<std::vector<Bolt>> children_;
    };

    static constexpr float X_MIN = -5.0f;
    static constexpr float X_MAX = 5.0f;
    static constexpr float Y_MIN = 2.0f;
    static constexpr float Y_MAX = 14.0f;
    static constexpr float BEND_MIN = 0.6f;
    static constexpr float BEND_MAX = 3.7f;
    static constexpr int CHILD_COUNT_MIN = 3;
    static constexpr int CHILD_COUNT_MAX = 7;
    static constexpr float CHILD_SCALE_MIN = 0.04f;
    static constexpr float CHILD_SCALE_MAX = 0.05f;
    static constexpr float CHILD_ANGLE_MIN = -90.0f;
    static constexpr float CHILD_ANGLE_MAX = 90.0f;

    explicit Lightning(int recursions = 1) : recursions(recursions) {}
    virtual ~Lightning() = default;

    void generate(Vertex a, Vertex b);
    virtual void generate(float x1, float y1, float x2, float y2) { generate(Vertex{x1, y1}, Vertex{x2, y2}); }
    bool generated() const { return mainBolt.has_value(); }
    const Bolt& getMainBolt() const { return *mainBolt; }
    Bolt& getMainBolt() { return *mainBolt; }
    const Vertex& getPointA() const { return pointA; }
    const Vertex& getPointB() const { return pointB; }
    void destroy() { mainBolt.reset(); }

    static float rnd(float min, float max);
    static int rnd(int min, int max);
    static float dist(Vertex a, Vertex b);
    /// The one generator shared by every bolt; tests hand in their own.
    static void setRandom(std::shared_ptr<Random> random);
    static Random& RND();

    int recursions;
    std::optional<Bolt> mainBolt;
    Vertex pointA;
    Vertex pointB;
};

}  // namespace kx
